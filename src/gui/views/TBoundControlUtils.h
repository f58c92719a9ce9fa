#pragma once

#include <QString>
#include <functional>

class QWidget;
class TDbField;
class TFieldDataLink;

// What the bound controls share.
class TBoundControlUtils
{
public:
    // Whether a typed character can be part of the field's value (numbers: digits, signs,
    // the decimal point and exponent, also in their full-width forms).
    static bool IsValidChar(const TDbField *AField, QChar AChar);
    // A number as typed, trimmed, its full-width characters ("１２３", "－") read as the
    // ASCII ones they stand for.
    static QString NumberText(const QString &AText);
    // Writes a control's text into the field (a number field reads it with NumberText).
    static void SetFieldText(TDbField *AField, const QString &AText);
    // Leaving a control writes its value into the record. When the field refuses it, the
    // message is shown, the focus returns to the control and its text is selected.
    static void WriteOnExit(QWidget *AControl, TFieldDataLink *ALink, const std::function<void()> &ASelectAll);
    // The "错误提示" box of a value or record the database refused, with its message.
    static void ShowDataError(QWidget *AOwner, const QString &AError);
    // "错误提示" with the field's message, once per refused value; the focus goes back.
    static void ReportRefusedValue(QWidget *AControl, TFieldDataLink *ALink, const QString &AError);
    // Characters a text field holds at most (0: no limit).
    static int MaxLengthOf(const TDbField *AField);
    // The maximum length of a one-line edit showing the field (32767 when it sets none).
    static int EditMaxLength(const TDbField *AField);
    // Whether the control only shows its field: the link, the field or a calculated field.
    static bool IsReadOnly(const TFieldDataLink *ALink);
    // Puts the record into edit state for a change the user makes; beeps when it cannot be
    // edited (the result is then false).
    static bool EditOrBeep(TFieldDataLink *ALink);
    static void Beep();
    // Input beyond the characters a text field holds was refused: a beep and a hint over the
    // control naming the limit (one hint at a time, however fast the user types on).
    static void ShowLengthLimitHint(QWidget *AControl, int AMaxLength);
};
