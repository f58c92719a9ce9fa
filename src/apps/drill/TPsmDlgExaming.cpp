/*
 * Runs one exercise in a modal dialog, while FRun keeps the questions and their state. Showing the
 * window leads through StartCountdown and CountdownTick to BeginExam; from then on AnswerEntered
 * reacts to input and ClockTick to time, until one of them calls Finish, which stores the record,
 * shows the result and accepts. The close button, Escape and closing the main window all go
 * through CanClose. FTicks is the shared time base, started in BeginExam.
 */
#include "apps/drill/TPsmDlgExaming.h"

#include "apps/drill/TPsmFrameExaming_801.h"
#include "core/drill/TPsmApp.h"
#include "core/drill/TPsmExamRun.h"
#include "core/drill/TPsmExamSummaryList.h"
#include "core/drill/TPsmExamUtils.h"
#include "core/drill/TPsmQuestion.h"
#include "core/drill/TPsmRule.h"
#include "core/settings/TOptions.h"
#include "core/util/TProcedure.h"
#include "gui/views/TDialogPlacement.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

int TPsmDlgExaming::CountdownStepMs = 800;

namespace {
constexpr int ClockIntervalMs = 100;
constexpr int NoCloseAfterBeginMs = 500;
constexpr int WrongPanelMs = 2000;
} // namespace

TPsmDlgExaming::TPsmDlgExaming(
    TPsmRule *ARule, TExamLimitType ALimitType, int ALimitValue, const TPsmQuestionList *AReviewList, QWidget *AParent)
    : QDialog(AParent)
    , FRun(std::make_unique<TPsmExamRun>(ARule, ALimitType, ALimitValue, AReviewList))
{
    setObjectName(QStringLiteral("PsmDlgExaming"));
    setWindowTitle(FRun->ReadyCaption());
    resize(900, 560);
    auto *root = new QVBoxLayout(this);
    lblClock = new QLabel(this);
    lblClock->setObjectName(QStringLiteral("lblClock"));
    QFont cf = lblClock->font();
    cf.setPointSize(cf.pointSize() + 5);
    lblClock->setFont(cf);
    lblClock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    root->addWidget(lblClock);
    FrameExaming = new TPsmFrameExaming_801(this);
    FrameExaming->hide();
    root->addWidget(FrameExaming, 1);
    connect(FrameExaming, &TPsmFrameExaming_801::AnswerEntered, this, &TPsmDlgExaming::AnswerEntered);

    pnlWrong = new QLabel(QStringLiteral("答题错误，请重试"), this);
    pnlWrong->setObjectName(QStringLiteral("pnlWrong"));
    pnlWrong->setAlignment(Qt::AlignCenter);
    pnlWrong->setStyleSheet(QStringLiteral("QLabel{background:#FFFF66;color:#C00000;border:1px solid #C0A000;}"));
    QFont wf = pnlWrong->font();
    wf.setPointSize(wf.pointSize() + 8);
    wf.setBold(true);
    pnlWrong->setFont(wf);
    pnlWrong->hide();
    FWrongTimer = new QTimer(this);
    FWrongTimer->setSingleShot(true);
    connect(FWrongTimer, &QTimer::timeout, pnlWrong, &QWidget::hide);

    lblCountdown = new QLabel(this);
    lblCountdown->setObjectName(QStringLiteral("lblCountdown"));
    lblCountdown->setAlignment(Qt::AlignCenter);
    lblCountdown->setAutoFillBackground(true);
    lblCountdown->setStyleSheet(QStringLiteral("QLabel{background:white;color:red;}"));
    QFont df = lblCountdown->font();
    df.setPointSize(150);
    df.setBold(true);
    lblCountdown->setFont(df);
    lblCountdown->hide();

    FClock = new QTimer(this);
    FClock->setInterval(ClockIntervalMs);
    connect(FClock, &QTimer::timeout, this, &TPsmDlgExaming::ClockTick);
    FCountdown = new QTimer(this);
    connect(FCountdown, &QTimer::timeout, this, &TPsmDlgExaming::CountdownTick);

    // Closing the main window while the exercise runs asks the same question.
    if (AParent && AParent->window()) {
        // The filter sees the main window's close event before that window does, so the dialog can
        // hold it back.
        FWatchedMain = AParent->window();
        FWatchedMain->installEventFilter(this);
    }
}

TPsmDlgExaming::~TPsmDlgExaming()
{
    if (FWatchedMain)
        FWatchedMain->removeEventFilter(this);
}

void TPsmDlgExaming::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    // A window gets a show event again when it is restored, but the countdown may run just once.
    // The short delay lets the window appear first, as StartCountdown takes its size.
    if (!FStarted) {
        FStarted = true;
        QTimer::singleShot(50, this, &TPsmDlgExaming::StartCountdown);
    }
}

void TPsmDlgExaming::StartCountdown()
{
    FCountdownDigit = 3;
    // The label is in no layout, so it is sized by hand to cover the window and raised above the
    // other widgets.
    lblCountdown->setGeometry(rect());
    lblCountdown->setText(QString::number(FCountdownDigit));
    lblCountdown->show();
    lblCountdown->raise();
    // CountdownStepMs is read here, so a change must be made before this point. At 800 ms the
    // ticks show 2, then 1, and the third one begins the exercise, 3 x 800 = 2400 ms after the 3
    // appeared.
    FCountdown->start(CountdownStepMs);
}

void TPsmDlgExaming::CountdownTick()
{
    --FCountdownDigit;
    if (FCountdownDigit > 0) {
        lblCountdown->setText(QString::number(FCountdownDigit));
        return;
    }
    FCountdown->stop();
    lblCountdown->hide();
    BeginExam();
}

void TPsmDlgExaming::BeginExam()
{
    // Started together with Begin(0, ...), so every later FTicks.elapsed() is the time since the
    // exercise began.
    FTicks.start();
    FRun->Begin(0, QDateTime::currentDateTime());
    FClock->start();
    FrameExaming->show();
    // Fills the clock label now instead of after the first interval.
    ClockTick();
    ShowQuestion();
}

void TPsmDlgExaming::ShowQuestion()
{
    setWindowTitle(FRun->QuestionCaption());
    // The cast gives null for a question of another type, and Display is then called with null.
    FrameExaming->Display(dynamic_cast<const TPsmQuestion_801 *>(FRun->CurrentQuestion()));
}

void TPsmDlgExaming::AnswerEntered()
{
    // The run judges the answer. After a wrong one the same question stays, since just
    // arNextQuestion leads to ShowQuestion.
    switch (FRun->Answer(FrameExaming->InputText(), FTicks.elapsed())) {
    case TPsmExamRun::arWrong:
        FrameExaming->SelectInput();
        // Centred by hand: at the initial width of 900, x is (900 - 360) / 2 = 270.
        pnlWrong->setGeometry((width() - 360) / 2, 60, 360, 70);
        pnlWrong->show();
        pnlWrong->raise();
        // Starting a running timer restarts it, so a second mistake after 1.5 s keeps the panel
        // until 3.5 s.
        FWrongTimer->start(WrongPanelMs);
        break;
    case TPsmExamRun::arNextQuestion:
        pnlWrong->hide();
        ShowQuestion();
        break;
    case TPsmExamRun::arFinished:
        Finish();
        break;
    default:
        break;
    }
}

void TPsmDlgExaming::ClockTick()
{
    if (!FRun->IsBegun() || FRun->IsFinished())
        return;
    const qint64 tick = FTicks.elapsed();
    lblClock->setText(FRun->ClockText(tick));
    // The limit is checked on clock ticks, so its end can be noticed about 100 ms late. The run is
    // told before Finish reads its results.
    if (FRun->IsTimeOver(tick)) {
        FClock->stop();
        FRun->FinishByTime(tick);
        Finish();
    }
}

void TPsmDlgExaming::Finish()
{
    // Stopped first, because the message box below runs an event loop in which the clock would go
    // on ticking.
    FClock->stop();
    pnlWrong->hide();
    const qint64 tick = FTicks.elapsed();
    lblClock->setText(FRun->ClockText(tick));
    // The record must be filled before it is inserted, merged and turned into text. Without PsmApp
    // it is stored for student 0.
    FRun->FillExam(FExam, PsmApp ? PsmApp->StudentID : 0, QDateTime::currentDateTime(), tick);
    FStored = FExam.DB_Insert();
    if (PsmExamSummaryList)
        PsmExamSummaryList->MergeNewExam(&FExam);
    const QString unit = Options ? Options->PrimarySchoolMath->SpeedUnitName : QString();
    TProcedure::MsgBox(this, TPsmExamUtils::FinishText(&FExam, unit), MB_INFORMATION, QStringLiteral("练习结束"));
    // Set before accept, so that a close event arriving now passes CanClose without a question.
    FClosing = true;
    accept();
}

bool TPsmDlgExaming::CanClose()
{
    if (FClosing || FRun->IsFinished())
        return true;
    // Right after the start a request to close is dropped without asking. IsBegun is tested first
    // because FTicks does not run before BeginExam.
    if (FRun->IsBegun() && FTicks.elapsed() < NoCloseAfterBeginMs)
        return false;
    if (TProcedure::MsgBox(this, QStringLiteral("真的要退出练习吗？"), MB_WARNING_YESNO) != ID_YES)
        return false;
    // QDialog::closeEvent calls the virtual reject(), which comes back to CanClose; this flag
    // keeps the user from being asked twice. The timers are stopped so that neither can begin or
    // end the exercise any more.
    FClosing = true;
    FClock->stop();
    FCountdown->stop();
    return true;
}

void TPsmDlgExaming::closeEvent(QCloseEvent *AEvent)
{
    if (!CanClose()) {
        AEvent->ignore();
        return;
    }
    QDialog::closeEvent(AEvent);
}

void TPsmDlgExaming::reject()
{
    if (CanClose())
        QDialog::reject();
}

bool TPsmDlgExaming::eventFilter(QObject *AObject, QEvent *AEvent)
{
    if (AObject == FWatchedMain && AEvent->type() == QEvent::Close && isVisible()) {
        if (!CanClose()) {
            // Ignoring the event and returning true keeps the main window open.
            AEvent->ignore();
            return true;
        }
        // The base version is called because CanClose has just agreed. The event then goes on to
        // the main window, which closes as well.
        QDialog::reject();
    }
    return QDialog::eventFilter(AObject, AEvent);
}

// The four UI_Show_ functions all end here. Without a rule no dialog is opened, and leaving early
// gives false because the dialog is then rejected.
bool TPsmDlgExaming_UI::Show(
    QWidget *AOwner, TPsmRule *ARule, TExamLimitType AType, int AValue, const TPsmQuestionList *AList)
{
    if (!ARule)
        return false;
    TPsmDlgExaming dlg(ARule, AType, AValue, AList, AOwner);
    TDialogPlacement::PlaceInUpperMiddle(&dlg);
    return dlg.exec() == QDialog::Accepted && dlg.IsStored();
}

bool TPsmDlgExaming_UI::UI_Show_ByQuestionCount(QWidget *AOwner, TPsmRule *ARule, int ACount)
{
    return Show(AOwner, ARule, ltCount, ACount, nullptr);
}

bool TPsmDlgExaming_UI::UI_Show_ByMinutes(QWidget *AOwner, TPsmRule *ARule, int AMinutes)
{
    return Show(AOwner, ARule, ltMinutes, AMinutes, nullptr);
}

bool TPsmDlgExaming_UI::UI_Show_ForReviewOld(QWidget *AOwner, TPsmRule *ARule, const TPsmQuestionList *AList)
{
    // Reviews bring their own list of questions and pass 0 as the limit value.
    return Show(AOwner, ARule, ltReviewOld, 0, AList);
}

bool TPsmDlgExaming_UI::UI_Show_ForReviewWrong(QWidget *AOwner, TPsmRule *ARule, const TPsmQuestionList *AList)
{
    return Show(AOwner, ARule, ltReviewWrong, 0, AList);
}
