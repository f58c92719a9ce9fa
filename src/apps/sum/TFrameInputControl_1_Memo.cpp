/*
 * Builds the input frame for a plain list of numbers, one a line, and the tools that work on it. A
 * change of Memo1, typed or made by a tool, restarts the timer of the base, and the sum follows
 * when it fires. DoSum then reads the whole text anew, fills FSumResult and shows errors by colour
 * and hint. Aligning, grouping and sorting compute a new text from the old one and put it back
 * through ReplaceText, which sets off the same path.
 */
#include "apps/sum/TFrameInputControl_1_Memo.h"

#include "apps/sum/TDlgSum1Sort.h"
#include "apps/sum/TSumFonts.h"
#include "apps/sum/TSumLineTools.h"
#include "apps/sum/TSumWait.h"
#include "core/config/TClassRegistry.h"
#include "core/sum/TSumInputText.h"
#include "core/util/TProcedure.h"
#include "gui/views/THintPanel.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TFrameInputControl_1_Memo);

namespace {
QToolButton *toolButton(QFrame *ABar, const char *AName, const QString &ACaption)
{
    auto *button = new QToolButton(ABar);
    button->setObjectName(QLatin1String(AName));
    button->setText(ACaption);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // ABar must already own a QHBoxLayout: the static_cast checks nothing, and without a layout
    // this line would call through a null pointer. Buttons stand in the order of the calls.
    static_cast<QHBoxLayout *>(ABar->layout())->addWidget(button);
    return button;
}
} // namespace

TFrameInputControl_1_Memo::TFrameInputControl_1_Memo(QWidget *AParent)
    : TFrameInputControl_0_Base(AParent)
{
    auto *bar = new QFrame(this);
    bar->setFixedHeight(41);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 4, 6, 4);
    barLayout->setSpacing(2);
    btnClear = toolButton(bar, "btnClear", QStringLiteral("清空"));
    btnCopy = toolButton(bar, "btnCopy", QStringLiteral("复制"));
    btnAlign = toolButton(bar, "btnAlign", QStringLiteral("对齐"));
    btnSortAsc = toolButton(bar, "btnSortAsc", QStringLiteral("排序"));
    btnDemo = toolButton(bar, "btnDemo", QStringLiteral("填写演示数据"));
    btnMore = toolButton(bar, "btnMore", QStringLiteral("更多"));
    // With InstantPopup a press opens the menu and the button's own click does nothing, so btnMore
    // has no clicked handler.
    btnMore->setPopupMode(QToolButton::InstantPopup);
    barLayout->addStretch(1);
    SetToolbar(bar);

    PopupMenuMore = new QMenu(this);
    PopupMenuMore->setObjectName(QStringLiteral("PopupMenuMore"));
    for (int n : { 2, 3, 4, 5, 10 }) {
        QAction *a = PopupMenuMore->addAction(QStringLiteral("分组（%1行一组）").arg(n));
        a->setObjectName(QStringLiteral("popGroup%1").arg(n));
        connect(a, &QAction::triggered, this, [this, n] { Sub_Group(n); });
    }
    QAction *noGroup = PopupMenuMore->addAction(QStringLiteral("不分组"));
    noGroup->setObjectName(QStringLiteral("popGroup0"));
    connect(noGroup, &QAction::triggered, this, [this] { Sub_Group(0); });
    PopupMenuMore->addSeparator();
    QAction *left = PopupMenuMore->addAction(QStringLiteral("左对齐"));
    left->setObjectName(QStringLiteral("popAlignLeft"));
    connect(left, &QAction::triggered, this, &TFrameInputControl_1_Memo::Sub_AlignLeft);
    QAction *right = PopupMenuMore->addAction(QStringLiteral("右对齐"));
    right->setObjectName(QStringLiteral("popAlignRight"));
    connect(right, &QAction::triggered, this, &TFrameInputControl_1_Memo::Sub_AlignRight);
    PopupMenuMore->addSeparator();
    QAction *asc = PopupMenuMore->addAction(QStringLiteral("排序（从小到大）"));
    asc->setObjectName(QStringLiteral("popSortAsc"));
    connect(asc, &QAction::triggered, this, &TFrameInputControl_1_Memo::Sub_SortAsc);
    QAction *desc = PopupMenuMore->addAction(QStringLiteral("排序（从大到小）"));
    desc->setObjectName(QStringLiteral("popSortDesc"));
    connect(desc, &QAction::triggered, this, &TFrameInputControl_1_Memo::Sub_SortDesc);
    btnMore->setMenu(PopupMenuMore);

    auto *client = new QVBoxLayout(layoutClient);
    client->setContentsMargins(6, 4, 6, 4);
    client->setSpacing(4);
    lblCaption = new QLabel(QStringLiteral("一行一个数据，自动累加求和"), layoutClient);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    client->addWidget(lblCaption);
    Memo1 = new QPlainTextEdit(layoutClient);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(TSumFonts::MemoFont());
    client->addWidget(Memo1, 1);

    // textChanged is also emitted for changes made by code, so SetInputValuesText, ReplaceText and
    // the clear button need no call of their own for a new sum.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TFrameInputControl_0_Base::RestartDelayCalc);
    connect(btnClear, &QToolButton::clicked, this, &TFrameInputControl_1_Memo::btnClearClick);
    connect(btnCopy, &QToolButton::clicked, this, &TFrameInputControl_1_Memo::btnCopyClick);
    connect(btnAlign, &QToolButton::clicked, this, &TFrameInputControl_1_Memo::btnAlignClick);
    connect(btnSortAsc, &QToolButton::clicked, this, [this] {
        QString sorted;
        if (TDlgSum1Sort::UI_Show_Last(this, Memo1->toPlainText(), sorted))
            ReplaceText(sorted);
    });
    connect(btnDemo, &QToolButton::clicked, this, &TFrameInputControl_1_Memo::btnDemoClick);

    TimerDelayCalc->setInterval(20);
}

QString TFrameInputControl_1_Memo::GetInputValuesText() const
{
    return Memo1->toPlainText();
}

void TFrameInputControl_1_Memo::SetInputValuesText(const QString &AValue)
{
    // setPlainText resets the undo history, so a loaded text can't be undone back to the one
    // before it.
    Memo1->setPlainText(AValue);
}

QString TFrameInputControl_1_Memo::GetInputValuesDesc() const
{
    return TSumInputText::Desc_NumberLines(Memo1->toPlainText());
}

QWidget *TFrameInputControl_1_Memo::InputControl() const
{
    return Memo1;
}

bool TFrameInputControl_1_Memo::DoSum()
{
    // The hint of the previous run goes first, so a message about older text doesn't stay beside
    // the new result.
    if (FErrorHint)
        FErrorHint->close();
    FStat.Stat_ByMemoText(Memo1->toPlainText());
    FSumResult.NumberCount = FStat.NumberCount();
    FSumResult.SumValue = FStat.SumValue();
    FSumResult.SumQty = FStat.NumberCount();
    FSumResult.IsSuccess = !FStat.IsExistError();
    FSumResult.ErrorRows = FStat.ErrorLineIndexs();
    QPalette palette = Memo1->palette();
    // The colour covers the whole text, not just the bad lines, and is set on success too, or the
    // text would stay red after the entry is corrected.
    palette.setColor(QPalette::Text, FSumResult.IsSuccess ? Qt::black : Qt::red);
    Memo1->setPalette(palette);
    if (!FSumResult.IsSuccess)
        FErrorHint = THintPanel::Show(
            Memo1, QStringLiteral("第%1行发现无效数字！").arg(FSumResult.ErrorRows), 1500, MB_WARNING);
    return FSumResult.IsSuccess;
}

bool TFrameInputControl_1_Memo::Check_IsEmpty()
{
    // Trimmed first, so a memo of blanks and line breaks counts as empty.
    if (!Memo1->toPlainText().trimmed().isEmpty())
        return false;
    TProcedure::MsgBox(this, QStringLiteral("内容为空，不能保存！"), MB_ERROR, QStringLiteral("保存"));
    return true;
}

void TFrameInputControl_1_Memo::SetReviewMode()
{
    TFrameInputControl_0_Base::SetReviewMode();
    // Clearing and demo data would replace the text under review; the tools that rearrange it
    // stay.
    btnClear->hide();
    btnDemo->hide();
}

void TFrameInputControl_1_Memo::ReplaceText(const QString &AText)
{
    // Through the cursor, so that the change can be undone.
    QTextCursor cursor(Memo1->document());
    cursor.select(QTextCursor::Document);
    // Inserting over the selection removes the old text and adds the new in one step, so a single
    // undo restores it.
    cursor.insertText(AText);
    Memo1->setFocus();
}

void TFrameInputControl_1_Memo::btnClearClick()
{
    Memo1->clear();
    Memo1->setFocus();
    TProcedure::ShowHintText(Memo1, QStringLiteral("已经清空！"), 1500, MB_INFORMATION);
}

void TFrameInputControl_1_Memo::btnCopyClick()
{
    if (Memo1->toPlainText().isEmpty())
        return;
    // copy takes the selection, so the whole text is selected first; an empty memo has returned
    // above and leaves the clipboard untouched.
    Memo1->selectAll();
    Memo1->copy();
    Memo1->setFocus();
    TProcedure::ShowHintText(Memo1, QStringLiteral("成功复制到剪贴板！"), 1500, MB_INFORMATION);
}

void TFrameInputControl_1_Memo::btnAlignClick()
{
    ReplaceText(TSumLineTools::AlignToggle(Memo1->toPlainText()));
}

void TFrameInputControl_1_Memo::Sub_Group(int AGroupSize)
{
    // AGroupSize is the number of lines in a group; the menu passes 2, 3, 4, 5, 10, or 0 for no
    // grouping.
    ReplaceText(TSumLineTools::Group(Memo1->toPlainText(), AGroupSize));
}

void TFrameInputControl_1_Memo::Sub_AlignLeft()
{
    ReplaceText(TSumLineTools::AlignLeft(Memo1->toPlainText()));
}

void TFrameInputControl_1_Memo::Sub_AlignRight()
{
    ReplaceText(TSumLineTools::AlignRight(Memo1->toPlainText()));
}

void TFrameInputControl_1_Memo::Sub_SortAsc()
{
    QString sorted;
    if (TDlgSum1Sort::UI_Show_Asc(this, Memo1->toPlainText(), sorted))
        ReplaceText(sorted);
}

void TFrameInputControl_1_Memo::Sub_SortDesc()
{
    QString sorted;
    if (TDlgSum1Sort::UI_Show_Desc(this, Memo1->toPlainText(), sorted))
        ReplaceText(sorted);
}

void TFrameInputControl_1_Memo::btnDemoClick()
{
    if (!Memo1->toPlainText().isEmpty()
        && TProcedure::MsgBox(this, QStringLiteral("清空当前内容，填写示范数据？"), MB_QUESTION_YESNO) != ID_YES)
        return;
    Memo1->clear();
    // Sums the empty memo at once, without waiting for the timer, so the footer doesn't show the
    // old sum during the pause.
    TimerDelayCalcTimer();
    TSumWait::Wait(200);
    Memo1->setFocus();
    for (int i = 1; i <= 9; ++i) {
        Memo1->moveCursor(QTextCursor::End);
        // The line break goes before each line but the first: the memo ends as 100 to 900 on nine
        // lines, sum 4500, with no empty line at the end.
        Memo1->insertPlainText((i > 1 ? QStringLiteral("\n") : QString()) + QString::number(i * 100));
        TSumWait::Wait(100);
    }
}
