// The course of exercises without their window: answers, the last question, review
// exercises, the countdown's end and the record filled at the end.
#include "core/drill/TPsmExamRun.h"
#include "core/drill/TPsmQuestion.h"
#include "core/drill/TPsmRule.h"

#include <QtTest>

namespace {
// The one rule used by all the tests here: addition only. It is returned by value, and a run gets
// a pointer to the caller's copy, so that copy is declared before the run and outlives it.
TPsmRule_801 plusRule(int AMaxValue = 10)
{
    TPsmRule_801 rule;
    rule.RuleID = 801001001;
    rule.RuleName = QStringLiteral("10以内加法");
    rule.MaxValue = AMaxValue;
    rule.Operators = QStringLiteral("+");
    rule.Flags = QStringLiteral("none");
    return rule;
}

// Reads the solution from the question now shown, so it has to be called anew for each answer. As
// an argument of Answer it is worked out before Answer moves on to the next question. The cast
// holds because the rules here are of type 801, and it needs a current question: call it only
// between Begin and the end.
QString rightAnswer(const TPsmExamRun &ARun)
{
    return QString::number(static_cast<TPsmQuestion_801 *>(ARun.CurrentQuestion())->RightAnswerValue());
}

// The calendar time of the beginning, which goes into the record. The clock that the run measures
// with is a separate millisecond count, passed in by the tests.
const QDateTime Start(QDate(2024, 3, 5), QTime(10, 0, 0));
} // namespace

// No test waits for real time: Begin, Answer, ClockText, IsTimeOver and FinishByTime are given the
// current milliseconds, so a minute passes in one call. A run is begun, answered until it reports
// arFinished or is ended by FinishByTime, and then FillExam copies the result into a TPsmExam.
class TestDrillExams : public QObject
{
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void tenQuestionsAllRight();
    void wrongThenRightCountsWrong();
    void emptyInputIgnored();
    void countdownEnd_data();
    void countdownEnd();
    void clock();
    void reviewCopiesTheOldQuestions();
};

// The value is a number of questions for ltCount and of minutes for ltMinutes. The two review
// types pass 0, because their length comes from the old list, which holds two questions.
void TestDrillExams::captions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("ready");
    QTest::addColumn<QString>("first");
    QTest::newRow("count") << int(ltCount) << 20 << "10以内加法  【共20题】"
                           << "10以内加法  【第1题，共20题】";
    QTest::newRow("minutes") << int(ltMinutes) << 5 << "10以内加法  【倒计时5分钟】"
                             << "10以内加法  【第1题，倒计时5分钟】";
    QTest::newRow("old") << int(ltReviewOld) << 0 << "10以内加法  【重做旧题】"
                         << "10以内加法  【重做旧题，第1题，共2题】";
    QTest::newRow("wrong") << int(ltReviewWrong) << 0 << "10以内加法  【重做错题】"
                           << "10以内加法  【重做错题，第1题，共2题】";
}

void TestDrillExams::captions()
{
    QFETCH(int, type);
    QFETCH(int, value);
    TPsmRule_801 rule = plusRule();
    TPsmQuestionList old;
    // The first old question is stored as right (last item 0), the second as wrong (1). The
    // caption still says two questions for ltReviewWrong, so the run takes the list as it is
    // given; picking out the wrong ones is left to the caller.
    old.AssignQuestionsText(
        rule.RuleID, QStringLiteral("[001][1][+][2][3][C][3][1][0]\n[001][2][+][2][4][B][1][2][1]"));
    TPsmExamRun run(&rule, TExamLimitType(type), value, &old);
    QTEST(run.ReadyCaption(), "ready");
    run.Begin(0, Start);
    QTEST(run.QuestionCaption(), "first");
}

// The run begins at 1000 and an answer follows each 3000 ms, the tenth at 31000. That gives 31000
// - 1000 = 30000 ms in total and 3000 ms per question, so the starting value must be subtracted.
// The last right answer reports arFinished in place of arNextQuestion.
void TestDrillExams::tenQuestionsAllRight()
{
    TPsmRule_801 rule = plusRule();
    TPsmExamRun run(&rule, ltCount, 10, nullptr);
    run.Begin(1000, Start);
    for (int i = 1; i < 10; ++i)
        QCOMPARE(run.Answer(rightAnswer(run), 1000 + i * 3000), TPsmExamRun::arNextQuestion);
    QCOMPARE(run.Answer(rightAnswer(run), 31000), TPsmExamRun::arFinished);
    QVERIFY(run.IsFinished());
    TPsmExam exam;
    run.FillExam(exam, 3, Start.addSecs(30), 31000);
    QCOMPARE(exam.QuestionCount, 10);
    QCOMPARE(exam.RightCount, 10);
    QCOMPARE(exam.RightRate, 1.0);
    // Without a wrong question the text is empty, and the limit that does not apply, the minutes,
    // is stored as 0.
    QCOMPARE(exam.WrongQuestionsText, QString());
    QCOMPARE(exam.WrongCount, 0);
    QCOMPARE(exam.SkippedCount, 0);
    QCOMPARE(exam.TotalMillSeconds, 30000);
    QCOMPARE(exam.MillSecondsPerQuestion, 3000);
    QCOMPARE(exam.StudentID, 3);
    QCOMPARE(exam.RuleID, 801001001);
    QCOMPARE(exam.LimiteType, int(ltCount));
    QCOMPARE(exam.LimiteQuestionCount, 10);
    QCOMPARE(exam.LimiteMinutes, 0);
    QCOMPARE(exam.BeginDateTime, Start);
    QCOMPARE(exam.QuestionsText.split(QLatin1Char('\n')).size(), 10);
    // After the end an answer changes nothing; it is ignored and not counted as wrong.
    QCOMPARE(run.Answer(QStringLiteral("1"), 32000), TPsmExamRun::arIgnored);
}

// The first answer alone decides the result. Later tries add to FInputTimes and the right one lets
// the pupil go on, but the question stays wrong: one of two is right, a rate of 0.5.
void TestDrillExams::wrongThenRightCountsWrong()
{
    TPsmRule_801 rule = plusRule();
    TPsmExamRun run(&rule, ltCount, 2, nullptr);
    run.Begin(0, Start);
    auto *first = static_cast<TPsmQuestion_801 *>(run.CurrentQuestion());
    // One more than the solution is sure to be wrong, whatever numbers the rule has drawn.
    const int wrong = first->RightAnswerValue() + 1;
    QCOMPARE(run.Answer(QString::number(wrong), 1000), TPsmExamRun::arWrong);
    QCOMPARE(run.CurrentQuestion(), first); // the same question again
    // Text that is no number is a wrong try and is counted, unlike blank input, which is ignored.
    QCOMPARE(run.Answer(QStringLiteral("x"), 1500), TPsmExamRun::arWrong);
    QCOMPARE(run.Answer(rightAnswer(run), 2000), TPsmExamRun::arNextQuestion);
    QCOMPARE(first->FInputTimes, 3);
    QCOMPARE(first->FInputValue, wrong); // the first answer is kept
    QCOMPARE(first->FAnswerState, asWrong);
    QCOMPARE(run.Answer(rightAnswer(run), 3000), TPsmExamRun::arFinished);
    TPsmExam exam;
    run.FillExam(exam, 1, Start.addSecs(3), 3000);
    QCOMPARE(exam.RightCount, 1);
    QCOMPARE(exam.WrongCount, 1);
    QCOMPARE(exam.RightRate, 0.5);
    QCOMPARE(exam.WrongQuestionsText, first->StoreLine());
    // The last three items of the stored line are the first input, the number of tries and the
    // state, here 3 tries and 1 for wrong.
    QVERIFY(exam.WrongQuestionsText.endsWith(QStringLiteral("[%1][3][1]").arg(wrong)));
}

void TestDrillExams::emptyInputIgnored()
{
    TPsmRule_801 rule = plusRule();
    TPsmExamRun run(&rule, ltCount, 2, nullptr);
    QCOMPARE(run.Answer(QStringLiteral("1"), 0), TPsmExamRun::arIgnored); // not begun
    run.Begin(0, Start);
    // Blanks alone are no try: the question stays and FInputTimes remains 0, so an Enter pressed
    // by accident costs nothing.
    QCOMPARE(run.Answer(QStringLiteral("  "), 10), TPsmExamRun::arIgnored);
    QCOMPARE(run.CurrentQuestion()->FInputTimes, 0);
}

// What happens to the question still open when the time is up depends on how long it has been
// shown. After 1.5 s it is left out and three questions remain; after 3 s it stays as a fourth and
// counts as wrong.
void TestDrillExams::countdownEnd_data()
{
    QTest::addColumn<qint64>("shownBeforeEnd");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("wrong");
    QTest::newRow("1.5 s: dropped") << qint64(1500) << 3 << 0;
    QTest::newRow("3 s: kept as wrong") << qint64(3000) << 4 << 1;
}

void TestDrillExams::countdownEnd()
{
    QFETCH(qint64, shownBeforeEnd);
    TPsmRule_801 rule = plusRule(100);
    TPsmExamRun run(&rule, ltMinutes, 1, nullptr);
    run.Begin(0, Start);
    const qint64 end = 60000;
    QCOMPARE(run.Answer(rightAnswer(run), 10000), TPsmExamRun::arNextQuestion);
    QCOMPARE(run.Answer(rightAnswer(run), 20000), TPsmExamRun::arNextQuestion);
    // This third answer brings up the fourth question, so the moment of the answer sets how long
    // that one is shown: from 58500 or from 57000 until 60000.
    QCOMPARE(run.Answer(rightAnswer(run), end - shownBeforeEnd), TPsmExamRun::arNextQuestion);
    // The limit itself already belongs to the end: at 59999 ms the run goes on, at 60000 it is
    // over.
    QVERIFY(!run.IsTimeOver(end - 1));
    QVERIFY(run.IsTimeOver(end));
    run.FinishByTime(end);
    QVERIFY(run.IsFinished());
    TPsmExam exam;
    run.FillExam(exam, 1, Start.addSecs(60), end);
    QTEST(exam.QuestionCount, "questions");
    QCOMPARE(exam.RightCount, 3);
    QTEST(exam.WrongCount, "wrong");
    QCOMPARE(exam.TotalMillSeconds, 60000);
    QCOMPARE(exam.LimiteMinutes, 1);
    QCOMPARE(exam.LimiteQuestionCount, 0);
    // The whole minute is divided by the questions that were kept: 20000 ms for three, 15000 ms
    // for four.
    QCOMPARE(exam.MillSecondsPerQuestion, 60000 / exam.QuestionCount);
}

// Counting up, part seconds are cut off: 65900 ms after the start shows 1 minute 5 seconds.
// Counting down, 300000 - 61000 = 239000 ms shows 3 minutes 59 seconds, and a time past the end
// stays at zero and does not turn negative.
void TestDrillExams::clock()
{
    TPsmRule_801 rule = plusRule();
    TPsmExamRun up(&rule, ltCount, 5, nullptr);
    up.Begin(1000, Start);
    QCOMPARE(up.ClockText(1000), QStringLiteral("已用时间：0分0秒"));
    QCOMPARE(up.ClockText(1000 + 65900), QStringLiteral("已用时间：1分5秒"));
    TPsmExamRun down(&rule, ltMinutes, 5, nullptr);
    down.Begin(0, Start);
    QCOMPARE(down.ClockText(0), QStringLiteral("倒计时：5分0秒"));
    QCOMPARE(down.ClockText(61000), QStringLiteral("倒计时：3分59秒"));
    QCOMPARE(down.ClockText(400000), QStringLiteral("倒计时：0分0秒"));
}

// A review repeats the old numbers and the same gap, but with the answer cleared: the old
// [4][2][1] becomes [0][0][1], no input, no tries, wrong until answered. The final text holds the
// new inputs 3 and 2, each right at the first try, and nothing of the old ones.
void TestDrillExams::reviewCopiesTheOldQuestions()
{
    TPsmRule_801 rule = plusRule();
    TPsmQuestionList old;
    old.AssignQuestionsText(
        rule.RuleID, QStringLiteral("[001][1][+][2][3][C][4][2][1]\n[001][2][+][2][4][B][1][2][1]"));
    TPsmExamRun run(&rule, ltReviewWrong, 0, &old);
    run.Begin(0, Start);
    QCOMPARE(run.CurrentQuestion()->StoreLine(), QStringLiteral("[001][1][+][2][3][C][0][0][1]"));
    QCOMPARE(run.Answer(QStringLiteral("3"), 1000), TPsmExamRun::arNextQuestion);
    QCOMPARE(run.CurrentQuestion()->StoreLine(), QStringLiteral("[001][2][+][2][4][B][0][0][1]"));
    QCOMPARE(run.Answer(QStringLiteral("2"), 2000), TPsmExamRun::arFinished);
    TPsmExam exam;
    run.FillExam(exam, 1, Start, 2000);
    QCOMPARE(exam.LimiteType, int(ltReviewWrong));
    QCOMPARE(exam.RightCount, 2);
    QCOMPARE(exam.QuestionsText, QStringLiteral("[001][1][+][2][3][C][3][1][0]\n[001][2][+][2][4][B][2][1][0]"));
}

QTEST_GUILESS_MAIN(TestDrillExams)
#include "test_drill_exams.moc"
