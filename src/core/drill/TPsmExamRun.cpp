/*
 * Runs one exercise from the first question to the finished record. Begin starts the clock and
 * adds a question; Answer checks the input and either stays, moves on or finishes; in a timed run
 * the caller watches IsTimeOver and calls FinishByTime. FillExam then turns the question list and
 * times into a record. Ticks are milliseconds and must come from the same clock in all calls.
 */
#include "core/drill/TPsmExamRun.h"

#include "core/drill/TPsmExamUtils.h"
#include "core/drill/TPsmQuestion.h"
#include "core/drill/TPsmQuestionFactory.h"
#include "core/drill/TPsmRule.h"

// The rule and the review list are kept as pointers, so both must outlive the run.
TPsmExamRun::TPsmExamRun(
    TPsmRule *ARule, TExamLimitType ALimitType, int ALimitValue, const TPsmQuestionList *AReviewList)
    : FRule(ARule)
    , FLimitType(ALimitType)
    , FLimitValue(ALimitValue)
    , FReviewList(AReviewList)
{ }

int TPsmExamRun::TotalCount() const
{
    switch (FLimitType) {
    case ltCount:
        return FLimitValue;
    case ltReviewOld:
    case ltReviewWrong:
        return FReviewList ? FReviewList->Count() : 0;
    default:
        // A timed run has no fixed number of questions.
        return 0;
    }
}

QString TPsmExamRun::ReadyCaption() const
{
    const QString name = FRule ? FRule->RuleName : QString();
    switch (FLimitType) {
    case ltCount:
        return QStringLiteral("%1  【共%2题】").arg(name).arg(FLimitValue);
    case ltMinutes:
        return QStringLiteral("%1  【倒计时%2分钟】").arg(name).arg(FLimitValue);
    case ltReviewOld:
        return QStringLiteral("%1  【重做旧题】").arg(name);
    default:
        return QStringLiteral("%1  【重做错题】").arg(name);
    }
}

QString TPsmExamRun::QuestionCaption() const
{
    const QString name = FRule ? FRule->RuleName : QString();
    // The question on screen is already in the list, so the count is also its number.
    const int n = FQuestions.Count();
    switch (FLimitType) {
    case ltCount:
        return QStringLiteral("%1  【第%2题，共%3题】").arg(name).arg(n).arg(TotalCount());
    case ltMinutes:
        return QStringLiteral("%1  【第%2题，倒计时%3分钟】").arg(name).arg(n).arg(FLimitValue);
    case ltReviewOld:
        return QStringLiteral("%1  【重做旧题，第%2题，共%3题】").arg(name).arg(n).arg(TotalCount());
    default:
        return QStringLiteral("%1  【重做错题，第%2题，共%3题】").arg(name).arg(n).arg(TotalCount());
    }
}

void TPsmExamRun::Begin(qint64 ATick, const QDateTime &ANow)
{
    FBegun = true;
    FBeginTick = ATick;
    FBeginDateTime = ANow;
    NextQuestion(ATick);
}

void TPsmExamRun::NextQuestion(qint64 ATick)
{
    TPsmQuestion *question = nullptr;
    // Counted and timed runs take new questions from the rule, which is given the questions so
    // far.
    if (FLimitType == ltCount || FLimitType == ltMinutes) {
        if (FRule)
            question = FRule->CreateNextQuestion(&FQuestions);
    } else if (FReviewList && FQuestions.Count() < FReviewList->Count()) {
        // The number of questions already shown is the index of the next old one: after two,
        // Items(2) is the third. It is copied into a new object, so the reviewed list keeps its
        // earlier answers.
        const TPsmQuestion *old = FReviewList->Items(FQuestions.Count());
        question = TPsmQuestionFactory::Create_ByRuleID(FRule ? FRule->RuleID : 0);
        if (question)
            question->CopyFromOldQuestion(old);
    }
    FQuestions.Add(question);
    // Remembered for FinishByTime, which judges how long the last question was on screen.
    FShownTick = ATick;
}

bool TPsmExamRun::IsLastQuestion() const
{
    if (FLimitType == ltMinutes)
        return false;
    // The current question is counted: the tenth of ten is the last.
    return FQuestions.Count() >= TotalCount();
}

TPsmExamRun::TAnswerResult TPsmExamRun::Answer(const QString &AInput, qint64 ATick)
{
    auto *q = dynamic_cast<TPsmQuestion_801 *>(CurrentQuestion());
    const QString input = AInput.trimmed();
    // Empty input is ignored and does not use up the first try.
    if (!FBegun || FFinished || !q || input.isEmpty())
        return arIgnored;
    bool isNumber = false;
    const int value = input.toInt(&isNumber);
    const bool right = isNumber && value == q->RightAnswerValue();
    q->FInputTimes += 1;
    // Only the first try is scored. If the answer is 12, entering 13 and then 12 leaves the
    // question wrong, though the run moves on.
    if (q->FInputTimes == 1) {
        q->FInputValue = isNumber ? value : 0;
        q->FAnswerState = right ? asRight : asWrong;
    }
    // The same question stays until it is answered correctly.
    if (!right)
        return arWrong;
    if (IsLastQuestion()) {
        FFinished = true;
        FEndTick = ATick;
        return arFinished;
    }
    NextQuestion(ATick);
    return arNextQuestion;
}

QString TPsmExamRun::ClockText(qint64 ATick) const
{
    // After the finish the clock stands still at the end tick.
    const qint64 elapsed = (FFinished ? FEndTick : ATick) - FBeginTick;
    if (FLimitType == ltMinutes) {
        const qint64 remaining = qint64(FLimitValue) * 60000 - elapsed;
        // Whole seconds still to go, so the clock starts at the full minutes.
        return QStringLiteral("倒计时：") + TPsmExamUtils::ClockText((qMax<qint64>(0, remaining) + 999) / 1000);
    }
    return QStringLiteral("已用时间：") + TPsmExamUtils::ClockText(elapsed / 1000);
}

bool TPsmExamRun::IsTimeOver(qint64 ATick) const
{
    return FBegun && FLimitType == ltMinutes && ATick - FBeginTick >= qint64(FLimitValue) * 60000;
}

void TPsmExamRun::FinishByTime(qint64 ATick)
{
    if (FFinished)
        return;
    // A question that appeared just before the end is removed, so it does not count as skipped.
    if (ATick - FShownTick < MinShownMs && FQuestions.Count() > 0)
        FQuestions.Delete(FQuestions.Count() - 1);
    FFinished = true;
    FEndTick = ATick;
}

void TPsmExamRun::FillExam(TPsmExam &AExam, int AStudentID, const QDateTime &AEnd, qint64 ATick) const
{
    AExam.ExamID = 0;
    AExam.RuleID = FRule ? FRule->RuleID : 0;
    AExam.StudentID = AStudentID;
    AExam.LimiteType = FLimitType;
    AExam.LimiteMinutes = FLimitType == ltMinutes ? FLimitValue : 0;
    AExam.LimiteQuestionCount = FLimitType == ltCount ? FLimitValue : 0;
    AExam.BeginDateTime = FBeginDateTime;
    AExam.EndDateTime = AEnd;
    AExam.QuestionsText = FQuestions.QuestionsText();
    AExam.QuestionCount = FQuestions.GetCount_Total();
    AExam.RightCount = FQuestions.GetCount_Right();
    // An exercise without questions gets a rate of 0 instead of a division by zero.
    AExam.RightRate = AExam.QuestionCount == 0 ? 0 : double(AExam.RightCount) / AExam.QuestionCount;
    AExam.SkippedCount = FQuestions.GetCount_Skipped();
    const qint64 end = FFinished ? FEndTick : ATick;
    // A timed run is recorded with its full limit, whenever it ended: 5 minutes give 300000.
    AExam.TotalMillSeconds = FLimitType == ltMinutes ? FLimitValue * 60000 : qint32(end - FBeginTick);
    const int answered = AExam.QuestionCount - AExam.SkippedCount;
    // Skipped questions do not share the time: 300000 ms with 42 questions, 2 of them skipped,
    // gives 7500 each.
    AExam.MillSecondsPerQuestion = answered == 0 ? 0 : AExam.TotalMillSeconds / answered;
    AExam.WrongQuestionsText = FQuestions.PickWrongQuestionList_ToStringsText();
    AExam.WrongCount = FQuestions.GetCount_Wrong();
}
