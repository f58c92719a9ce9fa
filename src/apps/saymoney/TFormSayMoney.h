#pragma once

#include "gui/app/TBaseChildForm.h"

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TSayMoneyCurrencyList;

// The converter's module window: an amount typed in digits, shown in Chinese capitals
// (with the 亿/万 grouping) and in English cheque wording for each currency. It converts as
// the amount is typed; the last amount and the comma choice are kept in the options.
class TFormSayMoney : public TBaseChildForm
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFormSayMoney(QWidget *parent = nullptr);
    ~TFormSayMoney() override;

    void FormActivate() override;

    // The amount as typed, cleaned (full-width digits, "。", commas).
    QString GetCorrectionAmountString() const;
    // False with the help or the error in Memo1 when the amount cannot be converted.
    bool Check_IsValidAmount();
    // EditChs and Memo1 from the amount; EditChs keeps its text when the amount is not valid.
    void DoConvert();

    QFrame *pnlToolbar = nullptr;
    QFrame *pnlAmountNumber = nullptr;
    QLineEdit *EditAmountNumber = nullptr;
    QToolButton *SpeedButton1 = nullptr; // 转换
    QToolButton *btnCopy = nullptr;
    QToolButton *btnClear = nullptr;
    QCheckBox *cbxGroupByComma = nullptr;
    QFrame *pnlChs = nullptr;
    QLineEdit *EditChs = nullptr;
    QFrame *layoutClient = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QFrame *pnlNotice = nullptr;

private:
    void BuildLayout();
    void AppendMemoLines(const QStringList &ALines);
    // Changes convert only when the user made them: the form is shown and the control has
    // the focus of its window.
    bool IsUserChange(QWidget *AControl) const;
    void EditAmountNumberChange();
    void cbxGroupByCommaClick();
    void SpeedButton1Click();
    void btnClearClick();
    void btnCopyClick();

    std::unique_ptr<TSayMoneyCurrencyList> FCurrencyList;
};
