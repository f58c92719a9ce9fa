// The drill's texts: the rounding, the two speeds, durations, the clock, the details of an
// exercise and the speed units.
#include "core/drill/TPsmExam.h"
#include "core/drill/TPsmExamSummaryList.h"
#include "core/drill/TPsmExamUtils.h"
#include "core/drill/TPsmSpeedUnitList.h"

#include <QtTest>

// Checks plain functions that turn numbers into display text. The expected texts are compared
// character by character, so blanks used as padding count too.
class TestDrillTexts : public QObject
{
    Q_OBJECT

private slots:
    void roundHalfEven_data();
    void roundHalfEven();
    void speed0_data();
    void speed0();
    void speed2_data();
    void speed2();
    void duration_data();
    void duration();
    void speedUnits();
    void examInfo();
    void finishText();
    void summaryColumns();
};

// Only exact halves go to the even neighbour: 47.5 and 48.5 both give 48. Anything past the half
// rounds up as usual, as 48.51 does. Halves are exact in a double, so these rows do not depend on
// representation errors.
void TestDrillTexts::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    QTest::newRow("2.5") << 2.5 << qint64(2);
    QTest::newRow("47.5") << 47.5 << qint64(48);
    QTest::newRow("48.5") << 48.5 << qint64(48);
    QTest::newRow("48.51") << 48.51 << qint64(49);
    QTest::newRow("94.4") << 94.4 << qint64(94);
}

void TestDrillTexts::roundHalfEven()
{
    QFETCH(double, value);
    QTEST(TPsmExamUtils::RoundHalfEven(value), "rounded");
}

// With minutes above 0 the text gives the answers per countdown; with 0 it gives the time used for
// the number of answers.
void TestDrillTexts::speed0_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("95 s for 20") << 0 << qint64(95000) << 20 << "1分35秒/20题";
    QTest::newRow("45 s for 20") << 0 << qint64(45000) << 20 << "45秒/20题";
    QTest::newRow("5-minute countdown, 60 answers") << 5 << qint64(300000) << 60 << "60题/5分钟";
    // Seconds after a minute are padded with a blank to two places. DurationText has no such row,
    // and the details in examInfo show the same 65 s without the blank.
    QTest::newRow("65 s: seconds in two places") << 0 << qint64(65000) << 10 << "1分 5秒/10题";
    // Rounding to seconds comes before the split into minutes: 59.5 becomes 60 and then 1 minute 0
    // seconds, so 60秒 never shows. In the next row 58.5 goes to the even 58.
    QTest::newRow("59.5 s rounds to 60") << 0 << qint64(59500) << 10 << "1分 0秒/10题";
    QTest::newRow("58.5 s rounds to 58") << 0 << qint64(58500) << 10 << "58秒/10题";
    QTest::newRow("nothing") << 0 << qint64(0) << 0 << "0秒/0题";
}

void TestDrillTexts::speed0()
{
    QFETCH(int, minutes);
    QFETCH(qint64, ms);
    QFETCH(int, count);
    QTEST(TPsmExamUtils::GetSpeed0String(minutes, ms, count), "text");
}

// A unit in questions scales the time, a unit in minutes scales the number of answers. The two
// kinds also round differently, which the rows below pin down.
void TestDrillTexts::speed2_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // 94000 ms / 20 answers * 10 = 47000 ms.
    QTest::newRow("10Questions, 94 s for 20") << "10Questions" << qint64(94000) << 20 << "47秒/10题";
    QTest::newRow("5Minutes, 60 in 300000 ms") << "5Minutes" << qint64(300000) << 60 << "60题/5分钟";
    QTest::newRow("unknown unit is 5Minutes") << "7Minutes" << qint64(300000) << 60 << "60题/5分钟";
    // 10 answers in 150 s are 20 in 300 s. An empty or unknown unit name falls back to 5Minutes
    // and does not fail.
    QTest::newRow("empty unit is 5Minutes") << "" << qint64(150000) << 10 << "20题/5分钟";
    QTest::newRow("name without case") << "10questions" << qint64(94000) << 20 << "47秒/10题";
    // 60000 / 7000 = 8.57 answers, cut to 8, because a started answer does not count. Times are
    // rounded to the even half instead, as the next three rows show.
    QTest::newRow("minutes truncated") << "1Minutes" << qint64(7000) << 1 << "8题/1分钟";
    QTest::newRow("4.75 s to 5") << "1Questions" << qint64(47500) << 10 << "5秒/1题";
    QTest::newRow("47.5 s to 48") << "10Questions" << qint64(95000) << 20 << "48秒/10题";
    QTest::newRow("48.5 s to 48") << "10Questions" << qint64(97000) << 20 << "48秒/10题";
    // 95000 / 20 * 100 = 475000 ms, which is 7 minutes 55 seconds.
    QTest::newRow("minutes and seconds") << "100Questions" << qint64(95000) << 20 << "7分55秒/100题";
    // No time or no answers would mean dividing by zero or a meaningless speed, so a fixed text
    // stands in for both.
    QTest::newRow("no time") << "5Minutes" << qint64(0) << 20 << "无记录";
    QTest::newRow("no answers") << "10Questions" << qint64(1000) << 0 << "无记录";
}

void TestDrillTexts::speed2()
{
    QFETCH(QString, unit);
    QFETCH(qint64, ms);
    QFETCH(int, count);
    QTEST(TPsmExamUtils::GetSpeed2String(unit, ms, count), "text");
}

// A part that is zero is left out: 45 s shows no minutes, and 2 minutes show no seconds. When both
// are zero, both are shown, and 0.4 s lands there because it is rounded first.
void TestDrillTexts::duration_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0分0秒";
    QTest::newRow("0.4 s") << qint64(400) << "0分0秒";
    QTest::newRow("45 s") << qint64(45000) << "45秒";
    QTest::newRow("2 minutes") << qint64(120000) << "2分钟";
    QTest::newRow("95 s") << qint64(95000) << "1分35秒";
    QTest::newRow("2.5 s to 2") << qint64(2500) << "2秒";
    QTest::newRow("3.5 s to 4") << qint64(3500) << "4秒";
}

void TestDrillTexts::duration()
{
    QFETCH(qint64, ms);
    QTEST(TPsmExamUtils::DurationText(ms), "text");
}

void TestDrillTexts::speedUnits()
{
    TPsmSpeedUnitList list;
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names.append(list.Items(i).SpeedUnitName);
    // The order is fixed, minutes before questions, and the checks by index below rely on it: 1 is
    // 5Minutes and 6 is 10Questions.
    QCOMPARE(names,
        (QStringList { "1Minutes", "5Minutes", "6Minutes", "8Minutes", "10Minutes", "1Questions", "10Questions",
            "20Questions", "50Questions", "60Questions", "80Questions", "100Questions", "120Questions" }));
    QCOMPARE(list.Find_ByName(QStringLiteral("8minutes"))->Minutes, 8);
    QCOMPARE(list.Find_ByName(QStringLiteral("120QUESTIONS"))->Questions, 120);
    // Find_ByName answers null for an unknown name, whereas Find_OrDefault gives a usable unit in
    // its place.
    QVERIFY(!list.Find_ByName(QStringLiteral("2Minutes")));
    QCOMPARE(list.Find_OrDefault(QStringLiteral("x")).SpeedUnitName, QStringLiteral("5Minutes"));
    QCOMPARE(list.Items(1).MenuCaption(), QStringLiteral("xx题 / 5分钟"));
    QCOMPARE(list.Items(6).MenuCaption(), QStringLiteral("xx分钟xx秒 / 10题"));
}

void TestDrillTexts::examInfo()
{
    TPsmExam exam;
    exam.RuleID = 801001003;
    exam.LimiteType = ltCount;
    exam.LimiteQuestionCount = 6;
    exam.EndDateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7));
    // One stored question per line: the number, A, the operator, B, C, the missing field and the
    // answer typed come first. In these rows a last value of 0 shows as right, 1 as wrong and 2 as
    // skipped.
    exam.QuestionsText = QStringLiteral("[001][7][+][5][12][C][12][1][0]\n[001][9][-][4][5][B][3][2][1]\n"
                                        "[001][1][+][1][2][A][0][0][1]\n[001][2][+][2][4][C][4][1][0]\n"
                                        "[001][3][+][3][6][C][6][1][0]\n[001][8][-][8][0][A][0][0][2]");
    // The totals are set by hand and agree with the six lines above: three right, two wrong, one
    // skipped. The count of errors shown is 3, so it includes the skipped question.
    exam.QuestionCount = 6;
    exam.RightCount = 3;
    exam.RightRate = 0.5;
    exam.SkippedCount = 1;
    exam.WrongCount = 2;
    exam.TotalMillSeconds = 65000;
    // The speed counts the 5 questions answered and leaves out the skipped one. 65 s / 5 * 10 =
    // 130 s gives the 2分10秒 of the converted speed.
    const QStringList lines = TPsmExamUtils::ExamInfoLines(&exam, QStringLiteral("10以内加减法"), "10Questions");
    QCOMPARE(lines,
        (QStringList { "题目类型：10以内加减法", "练习时间：2024-03-05 09:08:07", "", "出题数量：6",
            "正确数量：3，正确率50.00%", "错误数量：3", "", "答题速度：1分5秒/5题", "", "速度换算：2分10秒/10题", "",
            "", " 7 +  5 = [12]    √", " 9 - [3] = 5   ╳", "[  ] +  1 = 2   ╳", " 2 +  2 = [4]    √",
            " 3 +  3 = [6]    √", "", "[  ] -  8 = 0   ╳ 跳过未答题" }));
}

void TestDrillTexts::finishText()
{
    TPsmExam exam;
    exam.LimiteType = ltMinutes;
    exam.LimiteMinutes = 5;
    exam.QuestionCount = 60;
    exam.RightCount = 57;
    exam.RightRate = 0.95;
    exam.TotalMillSeconds = 300000;
    // Line ends are expected as the literal characters #13#10, not as real line breaks. The last
    // line converts the speed: 300 s / 60 * 10 = 50 s.
    QCOMPARE(TPsmExamUtils::FinishText(&exam, QStringLiteral("10Questions")),
        QStringLiteral(
            "倒计时5分钟，时间已到，练习结束。#13#10#13#10题目数量：60#13#10正确数量：57，正确率95.00%#13#10"
            "错误数量：3#13#10#13#10答题用时：5分钟#13#10#13#10答题速度：60题/5分钟#13#10答题速度：50秒/10题"));
    // An exercise limited by count has no countdown to report, so the text opens directly with the
    // closing words.
    exam.LimiteType = ltCount;
    exam.LimiteMinutes = 0;
    exam.TotalMillSeconds = 95000;
    QVERIFY(TPsmExamUtils::FinishText(&exam, QString()).startsWith(QStringLiteral("练习结束。#13#10")));
    QVERIFY(TPsmExamUtils::FinishText(&exam, QString()).contains(QStringLiteral("答题用时：1分35秒")));
}

void TestDrillTexts::summaryColumns()
{
    TPsmExamSummary s;
    s.Times = 3;
    s.Sum_QuestionCount = 40;
    s.Sum_RightCount = 30;
    QCOMPARE(TPsmExamUtils::TimesText(&s), QStringLiteral("3次"));
    QCOMPARE(TPsmExamUtils::QuestionsText(&s), QStringLiteral("40题"));
    // The errors are the difference 40 - 30, and the rate is 30 / 40 with two decimals.
    QCOMPARE(TPsmExamUtils::RateText(&s), QStringLiteral("正确30，错误10，平均正确率75.00%"));
    // The day is passed in, so the words for today and the days before do not depend on when the
    // test runs.
    const QDate today(2024, 3, 5);
    const QTime t(14, 30, 59);
    // The seconds are cut and not rounded: 14:30:59 stays 14:30.
    QCOMPARE(TPsmExamUtils::LastTimeText(QDateTime(today, t), today), QStringLiteral("2024-03-05 14:30 (今天)"));
    QCOMPARE(
        TPsmExamUtils::LastTimeText(QDateTime(today.addDays(-1), t), today), QStringLiteral("2024-03-04 14:30 (昨天)"));
    QCOMPARE(
        TPsmExamUtils::LastTimeText(QDateTime(today.addDays(-2), t), today), QStringLiteral("2024-03-03 14:30 (前天)"));
    // The words end at two days back. From the third day on only the date and time remain, and an
    // invalid time gives an empty text.
    QCOMPARE(TPsmExamUtils::LastTimeText(QDateTime(today.addDays(-3), t), today), QStringLiteral("2024-03-02 14:30"));
    QCOMPARE(TPsmExamUtils::LastTimeText(QDateTime(), today), QString());
    // A summary without exercises has nothing to divide by and must answer zeros.
    TPsmExamSummary empty;
    QCOMPARE(empty.Get_RightRate(), 0.0);
    QCOMPARE(empty.Get_AvgMillSeconds(), 0);
}

QTEST_GUILESS_MAIN(TestDrillTexts)
#include "test_drill_texts.moc"
