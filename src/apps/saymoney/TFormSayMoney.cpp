/*
 * Turns an amount typed in figures into Chinese and English words as the user types. Each
 * conversion runs through DoConvert: the input is corrected and checked, the check's lines go into
 * the memo, and only a valid amount is then converted. Signals from the edit and the checkbox pass
 * IsUserChange first, so values set by the program while the form is hidden convert nothing. The
 * last amount and the comma choice are read from Options at construction and written back at
 * destruction.
 */
#include "apps/saymoney/TFormSayMoney.h"

#include "core/config/TClassRegistry.h"
#include "core/config/TVendorSettings.h"
#include "core/saymoney/TSayMoneyAmount.h"
#include "core/saymoney/TSayMoneyConversion.h"
#include "core/saymoney/TSayMoneyCurrencyList.h"
#include "core/settings/TOptions.h"
#include "core/util/TProcedure.h"
#include "gui/views/TLayoutUtils.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TFormSayMoney);

namespace {
QFrame *makePanel(QWidget *AParent, const char *AName)
{
    auto *panel = new QFrame(AParent);
    panel->setObjectName(QLatin1String(AName));
    return panel;
}

QToolButton *makeButton(QWidget *AParent, const char *AName, const QString &ACaption)
{
    auto *button = new QToolButton(AParent);
    button->setObjectName(QLatin1String(AName));
    button->setText(ACaption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(64, 26);
    return button;
}

// The fixed width lines up the three rows: with a margin of 10, a label of 60 and a gap of 6, each
// field starts at 76.
QLabel *makeLabel(QWidget *AParent, const QString &ACaption, int AWidth)
{
    auto *label = new QLabel(ACaption, AParent);
    label->setFixedWidth(AWidth);
    return label;
}
} // namespace

TFormSayMoney::TFormSayMoney(QWidget *parent)
    : TBaseChildForm(parent)
    , FCurrencyList(std::make_unique<TSayMoneyCurrencyList>())
{
    BuildLayout();
    UnifyStyles_003_Toolbar();
    EditAmountNumber->setFocus();
    // The signals are connected already, so setText and setChecked reach the handlers; the form is
    // not visible yet, and IsUserChange turns them away. The conversion waits for FormActivate.
    if (Options) {
        // A stored text that is no decimal number is left out, and the edit stays empty.
        if (TSayMoneyAmount::IsDecimalNumber(Options->SayMoney->LastNumber))
            EditAmountNumber->setText(Options->SayMoney->LastNumber);
        cbxGroupByComma->setChecked(Options->SayMoney->IsGroupByComma);
    }
}

TFormSayMoney::~TFormSayMoney()
{
    // The child widgets can still be read here, as QWidget deletes them only after this body. Text
    // that is no decimal number leaves the earlier LastNumber in place, while the checkbox is
    // stored in any case.
    if (Options) {
        if (TSayMoneyAmount::IsDecimalNumber(EditAmountNumber->text()))
            Options->SayMoney->LastNumber = EditAmountNumber->text();
        Options->SayMoney->IsGroupByComma = cbxGroupByComma->isChecked();
    }
}

void TFormSayMoney::BuildLayout()
{
    setObjectName(QStringLiteral("FormSayMoney"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    pnlToolbar = makePanel(this, "pnlToolbar");
    auto *toolbar = new QHBoxLayout(pnlToolbar);
    auto *title = new QLabel(QStringLiteral("输入小写金额，自动转换为中文大写金额和英文大写金额"), pnlToolbar);
    title->setObjectName(QStringLiteral("lblTitle"));
    toolbar->addSpacing(8);
    toolbar->addWidget(title);
    toolbar->addStretch(1);
    root->addWidget(pnlToolbar);

    pnlAmountNumber = makePanel(this, "pnlAmountNumber");
    auto *amount = new QHBoxLayout(pnlAmountNumber);
    amount->setContentsMargins(10, 10, 10, 6);
    amount->setSpacing(6);
    amount->addWidget(makeLabel(pnlAmountNumber, QStringLiteral("小写金额"), 60));
    EditAmountNumber = new QLineEdit(pnlAmountNumber);
    EditAmountNumber->setObjectName(QStringLiteral("EditAmountNumber"));
    EditAmountNumber->setMinimumWidth(200);
    EditAmountNumber->setFixedHeight(26);
    amount->addWidget(EditAmountNumber, 1);
    SpeedButton1 = makeButton(pnlAmountNumber, "SpeedButton1", QStringLiteral("转换"));
    btnCopy = makeButton(pnlAmountNumber, "btnCopy", QStringLiteral("复制"));
    btnClear = makeButton(pnlAmountNumber, "btnClear", QStringLiteral("清空"));
    amount->addWidget(SpeedButton1);
    amount->addWidget(btnCopy);
    amount->addWidget(btnClear);
    cbxGroupByComma = new QCheckBox(QStringLiteral("英文大写金额用逗号分隔千位"), pnlAmountNumber);
    cbxGroupByComma->setObjectName(QStringLiteral("cbxGroupByComma"));
    amount->addSpacing(6);
    amount->addWidget(cbxGroupByComma);
    root->addWidget(pnlAmountNumber);

    pnlChs = makePanel(this, "pnlChs");
    auto *chs = new QHBoxLayout(pnlChs);
    chs->setContentsMargins(10, 4, 10, 6);
    chs->setSpacing(6);
    chs->addWidget(makeLabel(pnlChs, QStringLiteral("中文大写"), 60));
    EditChs = new QLineEdit(pnlChs);
    EditChs->setObjectName(QStringLiteral("EditChs"));
    EditChs->setReadOnly(true);
    EditChs->setFixedHeight(26);
    chs->addWidget(EditChs, 1);
    root->addWidget(pnlChs);

    layoutClient = makePanel(this, "layoutClient");
    auto *client = new QGridLayout(layoutClient);
    client->setContentsMargins(10, 4, 10, 6);
    client->setHorizontalSpacing(6);
    client->setVerticalSpacing(4);
    auto *english = makeLabel(layoutClient, QStringLiteral("英文大写"), 60);
    english->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    english->setContentsMargins(0, 4, 0, 0);
    client->addWidget(english, 0, 0);
    Memo1 = new QPlainTextEdit(layoutClient);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    client->addWidget(Memo1, 0, 1);
    pnlNotice = makePanel(layoutClient, "pnlNotice");
    auto *notice = new QHBoxLayout(pnlNotice);
    notice->setContentsMargins(0, 2, 0, 2);
    auto *note = new QLabel(QStringLiteral("注：以上转换结果仅供参考，如发现转换错误，请反馈给我们。"), pnlNotice);
    note->setObjectName(QStringLiteral("lblNotice"));
    notice->addWidget(note);
    client->addWidget(pnlNotice, 1, 1);
    // Row 0 holds the memo and takes all the spare height; the notice in row 1 keeps its own.
    client->setRowStretch(0, 1);
    root->addWidget(layoutClient, 1);

    // Connected last, when every widget the handlers touch has been made.
    connect(EditAmountNumber, &QLineEdit::textChanged, this, &TFormSayMoney::EditAmountNumberChange);
    connect(cbxGroupByComma, &QCheckBox::toggled, this, &TFormSayMoney::cbxGroupByCommaClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormSayMoney::SpeedButton1Click);
    connect(btnClear, &QToolButton::clicked, this, &TFormSayMoney::btnClearClick);
    connect(btnCopy, &QToolButton::clicked, this, &TFormSayMoney::btnCopyClick);
}

void TFormSayMoney::FormActivate()
{
    TBaseChildForm::FormActivate();
    if (!IsFirstActive)
        return;
    IsFirstActive = false;
    // The last amount is converted at once.
    EditAmountNumber->setFocus();
    // Goes through the same check as typing, so it converts only because the edit was given the
    // focus just before.
    EditAmountNumberChange();
}

QString TFormSayMoney::GetCorrectionAmountString() const
{
    return TSayMoneyAmount::CorrectionAmountString(EditAmountNumber->text());
}

// Adds lines below what the memo holds. For an empty memo the lines \"\" and \"a\" are set as one
// text, a line break followed by a, which keeps the blank first line.
void TFormSayMoney::AppendMemoLines(const QStringList &ALines)
{
    // Appending to an empty memo would drop a leading empty line: the first lines are set.
    if (Memo1->document()->isEmpty()) {
        Memo1->setPlainText(ALines.join(QLatin1Char('\n')));
        return;
    }
    // appendPlainText starts a new paragraph for each line, so no line breaks are needed here.
    for (const QString &line : ALines)
        Memo1->appendPlainText(line);
}

// Besides answering, this writes the check's lines into the memo. Call it once for each conversion
// and after the memo is cleared, or the messages pile up.
bool TFormSayMoney::Check_IsValidAmount()
{
    const TSayMoneyAmount::TCheck check = TSayMoneyAmount::Check(GetCorrectionAmountString());
    // Falls back on a default TVendorSettings when the global one has not been made, so the lines
    // can be built either way.
    const QString website = VendorSettings ? VendorSettings->CompanyWebsite : TVendorSettings().CompanyWebsite;
    AppendMemoLines(TSayMoneyAmount::CheckLines(check, website));
    return check == TSayMoneyAmount::ckValid;
}

// The memo is cleared first because the check and the conversion both append to it. An invalid
// amount ends here with the check's lines as the only content.
void TFormSayMoney::DoConvert()
{
    Memo1->clear();
    if (!Check_IsValidAmount())
        return;
    const QString s = GetCorrectionAmountString();
    EditChs->setText(TSayMoneyConversion::ChsText(s));
    // Setting the text leaves the cursor at its end; back at 0, a text longer than the field shows
    // its beginning.
    EditChs->setCursorPosition(0);
    // The empty string appended to the list gives the English text a blank last line. The checkbox
    // is read anew at each conversion.
    AppendMemoLines(TSayMoneyConversion::EnglishLines(s, *FCurrencyList, cbxGroupByComma->isChecked()) << QString());
    // Appending can leave the view at the bottom, so the cursor goes to the top and the view
    // follows it.
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->ensureCursorVisible();
}

// Takes a change as the user's if the form and the control are visible and the control holds the
// focus within its window. focusWidget is asked rather than hasFocus, so the answer does not
// depend on the window being the active one.
bool TFormSayMoney::IsUserChange(QWidget *AControl) const
{
    return isVisible() && AControl->isVisible() && AControl->window()->focusWidget() == AControl;
}

void TFormSayMoney::EditAmountNumberChange()
{
    if (IsUserChange(EditAmountNumber))
        DoConvert();
}

void TFormSayMoney::cbxGroupByCommaClick()
{
    // Converts again at once, since the choice alters the English text; a setChecked during
    // construction is stopped here.
    if (IsUserChange(cbxGroupByComma))
        DoConvert();
}

void TFormSayMoney::SpeedButton1Click()
{
    // Emptied first, so that a conversion giving the same text is seen to happen.
    Memo1->clear();
    // repaint draws the empty memo immediately; update would wait for the event loop, which does
    // not run during the sleep. DoConvert is then called directly, because a click on the button
    // is a request wherever the focus is.
    Memo1->repaint();
    QThread::msleep(100);
    DoConvert();
}

void TFormSayMoney::btnClearClick()
{
    Memo1->clear();
}

void TFormSayMoney::btnCopyClick()
{
    // copy takes just the selection, so everything is selected first. The focus shows the user
    // which text was taken.
    Memo1->selectAll();
    Memo1->setFocus();
    Memo1->copy();
    TProcedure::ShowHintText(Memo1, QStringLiteral("成功复制到剪贴板"), 1500, MB_INFORMATION);
}
