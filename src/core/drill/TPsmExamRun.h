#pragma once

#include "core/drill/TPsmExam.h"
#include "core/drill/TPsmQuestionList.h"

#include <QDateTime>
#include <QString>

class TPsmRule;
class TPsmQuestion;

// The course of one exercise without its window: the questions asked, the answers, the
// clock and the end. Times are ticks in milliseconds given by the caller.
class TPsmExamRun
{
public:
    // AReviewList (review exercises only) is copied question by question as they are asked.
    TPsmExamRun(
        TPsmRule *ARule, TExamLimitType ALimitType, int ALimitValue, const TPsmQuestionList *AReviewList = nullptr);

    enum TAnswerResult { arIgnored, arWrong, arNextQuestion, arFinished };

    TPsmRule *Rule() const { return FRule; }
    TExamLimitType LimitType() const { return FLimitType; }
    int LimitValue() const { return FLimitValue; }
    // The questions to answer: the count, or the review list's size (0 for countdowns).
    int TotalCount() const;
    bool IsBegun() const { return FBegun; }
    bool IsFinished() const { return FFinished; }
    const TPsmQuestionList &Questions() const { return FQuestions; }
    TPsmQuestion *CurrentQuestion() const { return FQuestions.Last(); }

    // "%s  【共%d题】" and the like, before the first question.
    QString ReadyCaption() const;
    // "%s  【第%d题，共%d题】" and the like, for the question on screen.
    QString QuestionCaption() const;

    // Notes the start and asks the first question.
    void Begin(qint64 ATick, const QDateTime &ANow);
    // An answer typed for the question on screen; empty input is ignored.
    TAnswerResult Answer(const QString &AInput, qint64 ATick);
    // "已用时间：%s" or "倒计时：%s".
    QString ClockText(qint64 ATick) const;
    bool IsTimeOver(qint64 ATick) const;
    // The countdown's end: a question shown less than 2 s ago does not count.
    void FinishByTime(qint64 ATick);

    // The record of the finished exercise.
    void FillExam(TPsmExam &AExam, int AStudentID, const QDateTime &AEnd, qint64 ATick) const;

    static constexpr qint64 MinShownMs = 2000;

private:
    void NextQuestion(qint64 ATick);
    bool IsLastQuestion() const;

    TPsmRule *FRule;
    TExamLimitType FLimitType;
    int FLimitValue;
    const TPsmQuestionList *FReviewList;
    TPsmQuestionList FQuestions;
    bool FBegun = false;
    bool FFinished = false;
    qint64 FBeginTick = 0;
    qint64 FEndTick = 0;
    qint64 FShownTick = 0;
    QDateTime FBeginDateTime;
};
