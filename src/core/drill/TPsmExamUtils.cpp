/*
 * Turns exercise records and per-rule summaries into the Chinese texts shown to the user. Speeds,
 * durations and rates are each formatted in one helper, and the longer texts are put together from
 * these. Times come in as milliseconds and are rounded to seconds by RoundHalfEven, so the same
 * time reads alike everywhere. Some speeds are padded for alignment, and the callers that want
 * compact text pass them through RemoveBlanks.
 */
#include "core/drill/TPsmExamUtils.h"

#include "core/drill/TPsmExam.h"
#include "core/drill/TPsmExamSummaryList.h"
#include "core/drill/TPsmQuestion.h"
#include "core/drill/TPsmQuestionList.h"
#include "core/drill/TPsmSpeedUnitList.h"

#include <cfenv>
#include <cmath>

namespace {
// "%d分%2d秒" or "%d秒" before "/" and the count.
QString minutesSeconds(qint64 ASeconds)
{
    // The seconds are padded to two places after minutes, so 125 gives "2分 5秒", while below a
    // minute nothing is padded.
    if (ASeconds >= 60)
        return QStringLiteral("%1分%2秒").arg(ASeconds / 60).arg(ASeconds % 60, 2);
    return QStringLiteral("%1秒").arg(ASeconds);
}

QString percent(double ARate)
{
    // Takes a fraction, not a percentage: 0.875 gives "87.50%".
    return QString::asprintf("%.2f%%", ARate * 100);
}
} // namespace

qint64 TPsmExamUtils::RoundHalfEven(double AValue)
{
    // nearbyint rounds in the current mode; the default mode is to nearest, ties to even.
    const int mode = std::fegetround();
    // The rounding mode belongs to the thread, so the mode found is put back after the one call
    // that needs this one.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(AValue);
    std::fesetround(mode);
    return qint64(rounded);
}

QString TPsmExamUtils::GetSpeed0String(int ALimiteMinutes, qint64 ATotalMillSeconds, int AAnsweredCount)
{
    // A countdown names its full limit and not the time used; otherwise 95000 ms for 20 questions
    // gives "1分35秒/20题".
    if (ALimiteMinutes > 0)
        return QStringLiteral("%1题/%2分钟").arg(AAnsweredCount).arg(ALimiteMinutes);
    const qint64 s = RoundHalfEven(double(ATotalMillSeconds) / 1000);
    return QStringLiteral("%1/%2题").arg(minutesSeconds(s)).arg(AAnsweredCount);
}

QString TPsmExamUtils::GetSpeed2String(const QString &ASpeedUnitName, qint64 ATotalMillSeconds, int AAnsweredCount)
{
    // Each of the two values is a divisor in one of the branches below, so both must be above 0.
    if (ATotalMillSeconds <= 0 || AAnsweredCount <= 0)
        return QStringLiteral("无记录");
    // Stands in while the global list is not set, so the lookup has a list to ask in either case.
    TPsmSpeedUnitList fallback;
    const TPsmSpeedUnitList *list = PsmSpeedUnitList ? PsmSpeedUnitList : &fallback;
    const TPsmSpeedUnit unit = list->Find_OrDefault(ASpeedUnitName);
    // Integer arithmetic: the truncations are exact (60 questions in 300000 ms are 60 per 5 minutes).
    if (unit.IsMinutesUnit()) {
        // Scales the answers to the unit's minutes: 20 answers in 95000 ms at 5 minutes are
        // 6000000 / 95000 = 63. The cast comes first so that the product is formed in 64 bits.
        const qint64 count = qint64(AAnsweredCount) * unit.Minutes * 60000 / ATotalMillSeconds;
        return QStringLiteral("%1题/%2分钟").arg(count).arg(unit.Minutes);
    }
    // Scales the time to the unit's number of questions: 95000 ms for 20 answers at 10 questions
    // is 47500 ms, which rounds to 48 seconds.
    const qint64 c = ATotalMillSeconds * unit.Questions / AAnsweredCount;
    const qint64 s = RoundHalfEven(double(c) / 1000);
    return QStringLiteral("%1/%2题").arg(minutesSeconds(s)).arg(unit.Questions);
}

QString TPsmExamUtils::DurationText(qint64 AMillSeconds)
{
    // Rounded before the form is chosen, so 59600 ms becomes 60 and reads "1分钟", and 500 ms
    // becomes 0 and reads "0分0秒".
    const qint64 s = RoundHalfEven(double(AMillSeconds) / 1000);
    if (s <= 0)
        return QStringLiteral("0分0秒");
    if (s < 60)
        return QStringLiteral("%1秒").arg(s);
    if (s % 60 == 0)
        return QStringLiteral("%1分钟").arg(s / 60);
    return QStringLiteral("%1分%2秒").arg(s / 60).arg(s % 60);
}

QString TPsmExamUtils::ClockText(qint64 ASeconds)
{
    // A countdown that has run past its end would give negative seconds; they show as 0.
    const qint64 s = qMax<qint64>(0, ASeconds);
    return QStringLiteral("%1分%2秒").arg(s / 60).arg(s % 60);
}

QString TPsmExamUtils::RemoveBlanks(const QString &AText)
{
    QString text = AText;
    text.remove(QLatin1Char(' '));
    // The full-width space of Chinese text, which the removal of plain spaces leaves in place.
    text.remove(QChar(0x3000));
    return text;
}

QStringList TPsmExamUtils::QuestionLines(const TPsmQuestionList *AQuestions)
{
    QStringList lines;
    if (!AQuestions)
        return lines;
    for (int i = 0; i < AQuestions->Count(); ++i) {
        // Groups of five.
        if (i > 0 && i % 5 == 0)
            lines.append(QString());
        const auto *q = dynamic_cast<const TPsmQuestion_801 *>(AQuestions->Items(i));
        if (!q)
            continue;
        // The input count decides whether there was an answer, because an input value of 0 can be
        // a real answer.
        const QString answer = q->FInputTimes > 0 ? QStringLiteral("[%1]").arg(q->FInputValue) : QStringLiteral("[  ]");
        QString verdict;
        switch (q->FAnswerState) {
        case asRight:
            verdict = QStringLiteral(" √");
            break;
        case asSkipped:
            verdict = QStringLiteral("╳ 跳过未答题");
            break;
        default:
            verdict = QStringLiteral("╳");
        }
        lines.append(q->OutputText(answer) + QStringLiteral("   ") + verdict);
    }
    return lines;
}

QStringList TPsmExamUtils::ExamInfoLines(const TPsmExam *AExam, const QString &ARuleName, const QString &ASpeedUnitName)
{
    QStringList lines;
    if (!AExam)
        return lines;
    lines << QStringLiteral("题目类型：") + ARuleName
          << QStringLiteral("练习时间：") + AExam->EndDateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
          << QString() << QStringLiteral("出题数量：%1").arg(AExam->QuestionCount)
          << QStringLiteral("正确数量：%1，正确率%2").arg(AExam->RightCount).arg(percent(AExam->RightRate))
          << QStringLiteral("错误数量：%1").arg(AExam->WrongCount + AExam->SkippedCount) << QString()
          << QStringLiteral("答题速度：")
            + RemoveBlanks(GetSpeed0String(AExam->LimiteMinutes, AExam->TotalMillSeconds, AExam->ActualAnsweredCount()))
          << QString()
          << QStringLiteral("速度换算：")
            + RemoveBlanks(GetSpeed2String(ASpeedUnitName, AExam->TotalMillSeconds, AExam->ActualAnsweredCount()))
          << QString() << QString();
    // The questions are rebuilt from their stored text in a list that owns them. It may die on
    // return, since QuestionLines hands back only strings. For a rule without a question class the
    // list stays empty and the details end after the speeds.
    TPsmQuestionList questions;
    questions.AssignQuestionsText(AExam->RuleID, AExam->QuestionsText);
    lines << QuestionLines(&questions);
    return lines;
}

QString TPsmExamUtils::FinishText(const TPsmExam *AExam, const QString &ASpeedUnitName)
{
    QStringList lines;
    // AExam is read without a check here, unlike in ExamInfoLines, so the caller must pass a
    // record.
    if (AExam->LimiteType == ltMinutes)
        lines << QStringLiteral("倒计时%1分钟，时间已到，练习结束。").arg(AExam->LimiteMinutes);
    else
        lines << QStringLiteral("练习结束。");
    lines << QString() << QStringLiteral("题目数量：%1").arg(AExam->QuestionCount)
          << QStringLiteral("正确数量：%1，正确率%2").arg(AExam->RightCount).arg(percent(AExam->RightRate))
          << QStringLiteral("错误数量：%1").arg(AExam->WrongOrSkippedCount()) << QString()
          << QStringLiteral("答题用时：") + DurationText(AExam->TotalMillSeconds) << QString()
          << QStringLiteral("答题速度：")
            + RemoveBlanks(GetSpeed0String(AExam->LimiteMinutes, AExam->TotalMillSeconds, AExam->ActualAnsweredCount()))
          << QStringLiteral("答题速度：")
            + RemoveBlanks(GetSpeed2String(ASpeedUnitName, AExam->TotalMillSeconds, AExam->ActualAnsweredCount()));
    return lines.join(QStringLiteral("#13#10"));
}

QString TPsmExamUtils::ExamStateText(const TPsmExam *AExam)
{
    QString kind;
    switch (AExam->LimiteType) {
    case ltMinutes:
        kind = QStringLiteral("倒计时%1分钟").arg(AExam->LimiteMinutes);
        break;
    case ltReviewOld:
        kind = QStringLiteral("重做旧题");
        break;
    case ltReviewWrong:
        kind = QStringLiteral("重做错题");
        break;
    default:
        kind = QStringLiteral("随机出题%1题").arg(AExam->LimiteQuestionCount);
    }
    // The two texts are filled in by one call, so a percent sign in the first is not taken for a
    // place marker by the second.
    return QStringLiteral("%1，用时%2，对%3题，错%4题")
        .arg(kind, DurationText(AExam->TotalMillSeconds))
        .arg(AExam->RightCount)
        .arg(AExam->WrongOrSkippedCount());
}

QString TPsmExamUtils::TimesText(const TPsmExamSummary *ASummary)
{
    return QStringLiteral("%1次").arg(ASummary->Times);
}

QString TPsmExamUtils::QuestionsText(const TPsmExamSummary *ASummary)
{
    return QStringLiteral("%1题").arg(ASummary->Sum_QuestionCount);
}

QString TPsmExamUtils::RateText(const TPsmExamSummary *ASummary)
{
    // Skipped questions count as wrong here. The rate is taken over all questions, not as a mean
    // of the exercises: 10 of 10 and 10 of 30 give 50.00%.
    return QStringLiteral("正确%1，错误%2，平均正确率%3")
        .arg(ASummary->Sum_RightCount)
        .arg(ASummary->Sum_QuestionCount - ASummary->Sum_RightCount)
        .arg(percent(ASummary->Get_RightRate()));
}

QString TPsmExamUtils::LastTimeText(const QDateTime &AEnd, const QDate &AToday)
{
    if (!AEnd.isValid())
        return QString();
    QString text = AEnd.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    // Calendar days are compared, not hours: an exercise ended at 23:50 is "昨天" twenty minutes
    // later. A date after today gets no note.
    const qint64 days = AEnd.date().daysTo(AToday);
    if (days == 0)
        text += QStringLiteral(" (今天)");
    else if (days == 1)
        text += QStringLiteral(" (昨天)");
    else if (days == 2)
        text += QStringLiteral(" (前天)");
    return text;
}
