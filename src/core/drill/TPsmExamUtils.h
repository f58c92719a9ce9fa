#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class TPsmExam;
class TPsmExamSummary;
class TPsmQuestionList;

// The texts of the drill's records: speeds, durations, details and the rule list's columns.
class TPsmExamUtils
{
public:
    // The one rounding of these texts: to the nearest whole number, halves to the even one
    // (47.5 -> 48, 48.5 -> 48).
    static qint64 RoundHalfEven(double AValue);

    // The speed as done: "%d题/%d分钟" for a countdown, else "%d分%2d秒/%d题" or "%d秒/%d题".
    static QString GetSpeed0String(int ALimiteMinutes, qint64 ATotalMillSeconds, int AAnsweredCount);
    // The speed in a unit of the speed unit list ("5Minutes" when unknown); "无记录" without
    // time or answers.
    static QString GetSpeed2String(const QString &ASpeedUnitName, qint64 ATotalMillSeconds, int AAnsweredCount);
    // "0分0秒", "%d分%d秒", "%d分钟" or "%d秒", the seconds rounded.
    static QString DurationText(qint64 AMillSeconds);
    // The clock: "%d分%d秒" of whole seconds, never below 0.
    static QString ClockText(qint64 ASeconds);
    static QString RemoveBlanks(const QString &AText);

    // A question as in the details: the first answer in brackets, then the verdict.
    static QStringList QuestionLines(const TPsmQuestionList *AQuestions);
    // The details of an exercise (the speeds in the given unit).
    static QStringList ExamInfoLines(const TPsmExam *AExam, const QString &ARuleName, const QString &ASpeedUnitName);
    // The lines of the box at the end of an exercise.
    static QString FinishText(const TPsmExam *AExam, const QString &ASpeedUnitName);
    // What kind of exercise a record was, with its time and counts.
    static QString ExamStateText(const TPsmExam *AExam);

    // The rule list's columns from a summary: "%d次", "%d题", the rate, the last time.
    static QString TimesText(const TPsmExamSummary *ASummary);
    static QString QuestionsText(const TPsmExamSummary *ASummary);
    static QString RateText(const TPsmExamSummary *ASummary);
    static QString LastTimeText(const QDateTime &AEnd, const QDate &AToday);
};
