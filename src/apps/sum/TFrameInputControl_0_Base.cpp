/*
 * Gives the input frames their shared footer, calculation and saving, while the descendant
 * supplies the input and DoSum. RestartDelayCalc starts a short timer; when it fires, DoSum fills
 * FSumResult and the footer shows either the sum or the faulty rows. Saving goes through
 * btnSaveResultClick, which writes a new record or offers to overwrite FPreSum, the record the
 * input came from or was last saved to. The unsaved text is kept in Sys, in a field chosen by
 * GetKind.
 */
#include "apps/sum/TFrameInputControl_0_Base.h"

#include "apps/sum/TDlgInputSumTitle.h"
#include "core/db/TSys.h"
#include "core/sum/TSumFormat.h"
#include "core/util/TProcedure.h"
#include "gui/views/TLayoutUtils.h"

#include <QAction>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFrameInputControl_0_Base::TFrameInputControl_0_Base(QWidget *AParent)
    : QWidget(AParent)
{
    setFont(TLayoutUtils::StandardFont());
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);

    layoutClient = new QWidget(this);
    layoutClient->setObjectName(QStringLiteral("layoutClient"));
    FLayout->addWidget(layoutClient, 1);

    pnlFooterError = new QFrame(this);
    pnlFooterError->setObjectName(QStringLiteral("pnlFooterError"));
    pnlFooterError->setFixedHeight(41);
    auto *errorRow = new QHBoxLayout(pnlFooterError);
    errorRow->setContentsMargins(10, 4, 10, 4);
    lblError = new QLabel(pnlFooterError);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setStyleSheet(QStringLiteral("color: red;"));
    QFont bold = lblError->font();
    bold.setBold(true);
    lblError->setFont(bold);
    errorRow->addWidget(lblError, 1);
    // The two footer panels take turns: DisplaySumResult and DisplaySumError each hide one and
    // show the other.
    pnlFooterError->hide();
    FLayout->addWidget(pnlFooterError);

    pnlFooterSummary = new QFrame(this);
    pnlFooterSummary->setObjectName(QStringLiteral("pnlFooterSummary"));
    pnlFooterSummary->setFixedHeight(41);
    auto *sumRow = new QHBoxLayout(pnlFooterSummary);
    sumRow->setContentsMargins(10, 4, 10, 4);
    sumRow->setSpacing(6);
    lblSumHeader = new QLabel(pnlFooterSummary);
    lblSumHeader->setObjectName(QStringLiteral("lblSumHeader"));
    EditSumValue = new QLineEdit(pnlFooterSummary);
    EditSumValue->setObjectName(QStringLiteral("EditSumValue"));
    EditSumValue->setReadOnly(true);
    EditSumValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditSumValue->setFont(bold);
    EditSumValue->setFixedWidth(170);
    btnSaveResult = new QPushButton(QStringLiteral("保存记录"), pnlFooterSummary);
    btnSaveResult->setObjectName(QStringLiteral("btnSaveResult"));
    btnSaveResult->setCursor(Qt::PointingHandCursor);
    btnSaveResult->setFixedSize(90, 28);
    sumRow->addWidget(lblSumHeader);
    sumRow->addWidget(EditSumValue);
    sumRow->addSpacing(10);
    sumRow->addWidget(btnSaveResult);
    sumRow->addStretch(1);
    FLayout->addWidget(pnlFooterSummary);

    PopupMenuSaveResult = new QMenu(this);
    PopupMenuSaveResult->setObjectName(QStringLiteral("PopupMenuSaveResult"));
    popSaveResultToPre = PopupMenuSaveResult->addAction(QStringLiteral("保存记录 - "));
    popSaveResultToPre->setObjectName(QStringLiteral("popSaveResultToPre"));
    popSaveResultToNew = PopupMenuSaveResult->addAction(QStringLiteral("保存为新记录"));
    popSaveResultToNew->setObjectName(QStringLiteral("popSaveResultToNew"));
    connect(popSaveResultToPre, &QAction::triggered, this, [this] { Sub_SaveToPre(); });
    connect(popSaveResultToNew, &QAction::triggered, this, [this] { Sub_SaveToNew(); });
    connect(btnSaveResult, &QPushButton::clicked, this, &TFrameInputControl_0_Base::btnSaveResultClick);

    TimerDelayCalc = new QTimer(this);
    TimerDelayCalc->setObjectName(QStringLiteral("TimerDelayCalc"));
    TimerDelayCalc->setSingleShot(true);
    // Each restart begins the 20 ms again, so a burst of changes closer together than that ends in
    // one calculation.
    TimerDelayCalc->setInterval(20);
    connect(TimerDelayCalc, &QTimer::timeout, this, &TFrameInputControl_0_Base::TimerDelayCalcTimer);

    DisplaySumResult(0, 0);
}

void TFrameInputControl_0_Base::SetToolbar(QFrame *AToolbar)
{
    pnlToolbar = AToolbar;
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    FLayout->insertWidget(0, pnlToolbar);
    TLayoutUtils::SetToolBarAsMaster(pnlToolbar);
}

void TFrameInputControl_0_Base::SetReviewMode()
{
    btnSaveResult->hide();
}

QString TFrameInputControl_0_Base::FormatSumValue(double AValue) const
{
    return TSumFormat::FormatG(AValue);
}

void TFrameInputControl_0_Base::DisplaySumResult(int ANumberCount, double ASumValue)
{
    pnlFooterError->hide();
    pnlFooterSummary->show();
    // The count is padded to two places: 5 is shown with a leading space, 12 without.
    lblSumHeader->setText(QString::asprintf("共 %2d 个有效数据，合计：", ANumberCount));
    EditSumValue->setText(FormatSumValue(ASumValue));
    EditSumValue->setStyleSheet(QStringLiteral("color: black;"));
    EditSumValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TFrameInputControl_0_Base::DisplaySumError(const QString &AErrorLines)
{
    // The summary panel holds btnSaveResult, so hiding it also takes the button away while a row
    // is faulty.
    pnlFooterSummary->hide();
    pnlFooterError->show();
    lblError->setText(QStringLiteral("第%1行发现无效数字，请检查！").arg(AErrorLines));
}

bool TFrameInputControl_0_Base::IsErrorShown() const
{
    // isHidden tells whether the panel itself was hidden; isVisible would also be false while the
    // window is not yet shown, and the error would be missed.
    return !pnlFooterError->isHidden();
}

void TFrameInputControl_0_Base::RestartDelayCalc()
{
    TimerDelayCalc->stop();
    TimerDelayCalc->start();
}

void TFrameInputControl_0_Base::TimerDelayCalcTimer()
{
    // This is also called directly, on the first activation of a tab and by the review dialog;
    // stopping the timer drops a pending run that this call makes needless.
    TimerDelayCalc->stop();
    FSumResult.Reset();
    if (DoSum())
        DisplaySumResult(FSumResult.NumberCount, FSumResult.SumValue);
    else
        DisplaySumError(FSumResult.ErrorRows);
}

bool TFrameInputControl_0_Base::Check_IsEmpty()
{
    return false;
}

QString TFrameInputControl_0_Base::StoredInputValuesText() const
{
    if (!Sys)
        return QString();
    switch (GetKind()) {
    case T001_Sum::kNameValues:
        return Sys->Sum2_InputValuesText;
    case T001_Sum::kGoods:
        return Sys->Sum3_InputValuesText;
    default:
        return Sys->Sum1_InputValuesText;
    }
}

// Changes only the copy in memory; writing it to the database is a separate step, taken by
// TFormSumBase::SaveUnsavedInput.
void TFrameInputControl_0_Base::SetStoredInputValuesText(const QString &AText) const
{
    if (!Sys)
        return;
    switch (GetKind()) {
    case T001_Sum::kNameValues:
        Sys->Sum2_InputValuesText = AText;
        break;
    case T001_Sum::kGoods:
        Sys->Sum3_InputValuesText = AText;
        break;
    default:
        Sys->Sum1_InputValuesText = AText;
        break;
    }
}

void TFrameInputControl_0_Base::LoadLastSum()
{
    FPreSum.Clear();
    if (!FPreSum.Load_LastRecord(GetKind()))
        return;
    const QString stored = StoredInputValuesText();
    if (FPreSum.InputValuesText.isEmpty() || FPreSum.InputValuesText != stored)
        FPreSum.Clear();
}

void TFrameInputControl_0_Base::btnSaveResultClick()
{
    BeforeSave();
    if (Check_IsEmpty())
        return;
    bool asNew = FPreSum.SumID <= 0;
    if (!asNew) {
        T001_Sum stored;
        // The record may have been deleted or edited in the history since FPreSum was read, so it
        // is loaded again. If it is gone, or its text differs in more than outer blanks, the input
        // is saved as new and that change is not overwritten.
        asNew
            = !stored.Load_ByID(FPreSum.SumID) || stored.InputValuesText.trimmed() != FPreSum.InputValuesText.trimmed();
    }
    if (asNew) {
        Sub_SaveToNew();
        return;
    }
    const QString title = FPreSum.Title.isEmpty() ? QStringLiteral("[]") : FPreSum.Title;
    popSaveResultToPre->setText(QStringLiteral("保存记录 - %1").arg(title));
    // popup returns at once; the saving is done by the triggered handlers of the two actions.
    PopupMenuSaveResult->popup(btnSaveResult->mapToGlobal(QPoint(0, btnSaveResult->height())));
}

bool TFrameInputControl_0_Base::Sub_SaveToNew()
{
    QString remark, title;
    if (!TDlgInputSumTitle::UI_Show(this, EditSumValue->text(), remark, title))
        return false;
    T001_Sum sum;
    sum.Clear();
    sum.Kind = GetKind();
    sum.Title = title.trimmed();
    sum.Remark = remark.trimmed();
    sum.InputValuesText = GetInputValuesText();
    sum.InputValuesDesc = GetInputValuesDesc();
    sum.NumberCount = GetNumberCount();
    sum.SumQty = GetNumberCount();
    sum.SumValue = GetSumValue();
    sum.CreationDateTime = QDateTime::currentDateTime();
    if (!sum.DB_Insert())
        return false;
    // Reads the inserted record back by the SumID that DB_Insert left in sum, so the next click on
    // save offers to overwrite it instead of adding another at once.
    FPreSum.Load_ByID(sum.SumID);
    ShowSavedHint();
    return true;
}

bool TFrameInputControl_0_Base::Sub_SaveToPre()
{
    // Zero or less means that no record is attached, so there is nothing to update.
    if (FPreSum.SumID <= 0)
        return false;
    // Title, remark and creation time stay as loaded; only the input, its description and the
    // figures are replaced.
    FPreSum.InputValuesText = GetInputValuesText();
    FPreSum.InputValuesDesc = GetInputValuesDesc();
    FPreSum.NumberCount = GetNumberCount();
    FPreSum.SumQty = GetNumberCount();
    FPreSum.SumValue = GetSumValue();
    if (!FPreSum.DB_Update_All())
        return false;
    ShowSavedHint();
    return true;
}

QWidget *TFrameInputControl_0_Base::HintControl()
{
    return this;
}

void TFrameInputControl_0_Base::ShowSavedHint()
{
    TProcedure::ShowHintText(
        HintControl(), QStringLiteral("成功保存到数据库，可以在【历史记录】中查看"), 1500, MB_INFORMATION);
}
