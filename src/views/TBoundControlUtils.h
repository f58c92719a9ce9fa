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
    // the decimal point and exponent).
    static bool IsValidChar(const TDbField *AField, QChar AChar);
    // Leaving a control writes its value into the record. When the field refuses it, the
    // message is shown, the focus returns to the control and its text is selected.
    static void WriteOnExit(QWidget *AControl, TFieldDataLink *ALink, const std::function<void()> &ASelectAll);
    // "错误提示" with the field's message, once per refused value; the focus goes back.
    static void ReportRefusedValue(QWidget *AControl, TFieldDataLink *ALink, const QString &AError);
    // Characters a text field holds at most (0: no limit).
    static int MaxLengthOf(const TDbField *AField);
    static void Beep();
};
