#pragma once

#include "core/drill/TPsmExam.h"

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class QLabel;
class QTimer;
class TPsmExamRun;
class TPsmFrameExaming_801;
class TPsmQuestionList;
class TPsmRule;

// The exercise: a 3-2-1 countdown over the window, then the questions one after another
// with the clock; at the end the record is stored, merged into the summary and shown.
// Closing before the end asks first and stores nothing; so does closing the main window.
class TPsmDlgExaming : public QDialog
{
    Q_OBJECT
public:
    TPsmDlgExaming(TPsmRule *ARule, TExamLimitType ALimitType, int ALimitValue, const TPsmQuestionList *AReviewList,
        QWidget *AParent = nullptr);
    ~TPsmDlgExaming() override;

    TPsmExamRun *Run() const { return FRun.get(); }
    const TPsmExam &Exam() const { return FExam; }
    bool IsStored() const { return FStored; }

    // The length of each of the digits 3, 2, 1 (tests make it short).
    static int CountdownStepMs;

    QLabel *lblClock = nullptr;
    QLabel *lblCountdown = nullptr;
    QLabel *pnlWrong = nullptr;
    TPsmFrameExaming_801 *FrameExaming = nullptr;

    // Escape and the close button: asks while the exercise runs.
    void reject() override;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    bool eventFilter(QObject *AObject, QEvent *AEvent) override;

private:
    void StartCountdown();
    void CountdownTick();
    void BeginExam();
    void ShowQuestion();
    void AnswerEntered();
    void ClockTick();
    void Finish();
    // Whether the window may close now (asking when the exercise is running).
    bool CanClose();

    std::unique_ptr<TPsmExamRun> FRun;
    TPsmExam FExam;
    QTimer *FClock = nullptr;
    QTimer *FCountdown = nullptr;
    QTimer *FWrongTimer = nullptr;
    QElapsedTimer FTicks;
    int FCountdownDigit = 3;
    bool FStarted = false;
    bool FStored = false;
    bool FClosing = false;
    QWidget *FWatchedMain = nullptr;
};

class TPsmDlgExaming_UI
{
public:
    // Each true when the exercise finished and was stored.
    static bool UI_Show_ByQuestionCount(QWidget *AOwner, TPsmRule *ARule, int ACount);
    static bool UI_Show_ByMinutes(QWidget *AOwner, TPsmRule *ARule, int AMinutes);
    static bool UI_Show_ForReviewOld(QWidget *AOwner, TPsmRule *ARule, const TPsmQuestionList *AList);
    static bool UI_Show_ForReviewWrong(QWidget *AOwner, TPsmRule *ARule, const TPsmQuestionList *AList);
    static bool Show(QWidget *AOwner, TPsmRule *ARule, TExamLimitType AType, int AValue, const TPsmQuestionList *AList);
};
