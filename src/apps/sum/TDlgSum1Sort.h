#pragma once

#include "gui/views/TBaseDlgOKCancel.h"

class QPlainTextEdit;
class QRadioButton;

// The valid number lines sorted, in a read-only memo; two radio buttons switch between
// ascending and descending at once. OK hands the sorted text back.
class TDlgSum1Sort : public TBaseDlgOKCancel
{
    Q_OBJECT
public:
    explicit TDlgSum1Sort(QWidget *AOwner = nullptr);

    QPlainTextEdit *MemoSorted = nullptr;
    QRadioButton *rbAsc = nullptr;
    QRadioButton *rbDesc = nullptr;

    void SetOldText(const QString &AText);
    void SetDescending(bool ADescending);
    bool IsDescending() const;
    QString SortedText() const;

    static bool UI_Show_Asc(QWidget *AOwner, const QString &AOldText, QString &ANewText);
    static bool UI_Show_Desc(QWidget *AOwner, const QString &AOldText, QString &ANewText);
    // In the order chosen last in this run (ascending at first).
    static bool UI_Show_Last(QWidget *AOwner, const QString &AOldText, QString &ANewText);

private:
    static bool UI_Show(QWidget *AOwner, const QString &AOldText, bool ADescending, QString &ANewText);
    void Resort();

    QString FOldText;
    static bool FLastDescending;
};
