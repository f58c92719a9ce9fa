// The drill's records on a real database: the structure made on an empty database, pupils,
// stored exercises and the summaries read back and merged.
#include "TestDatabase.h"

#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppUtils.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbConnection.h"
#include "core/drill/T004DatabaseUpdate.h"
#include "core/drill/TPsmExam.h"
#include "core/drill/TPsmExamSummaryList.h"
#include "core/drill/TPsmStudentList.h"

#include <QtTest>

namespace {
// A drill database with its tables, made anew for each test that declares one. The member is built
// before the constructor's body, so the database is open when the body chooses program 4 and its
// configuration and then makes the structure. It is opened again only when the structure was in
// fact changed.
struct DrillDatabase
{
    TestDatabase Db { false, QStringLiteral("mini004.fdb") };
    DrillDatabase()
    {
        TMiniAppUtils::SetCompiledAppID(4);
        CurrentAppConfig = MiniAppConfigList->Find_ByAppID(4);
        if (T004DatabaseUpdate::AlterStruct_All())
            Db.Reopen();
    }
};

// An exercise filled in by hand, without a run. The beginning is worked out backwards from the
// end, and the rate and the time per question from the arguments, so AQuestions must not be 0. The
// two stored lines stay the same whatever the counts say; nothing here derives the counts from the
// text.
TPsmExam makeExam(int AStudentID, int ARuleID, int AQuestions, int ARight, int AMs, const QDateTime &AEnd)
{
    TPsmExam e;
    e.StudentID = AStudentID;
    e.RuleID = ARuleID;
    e.LimiteType = ltCount;
    e.LimiteQuestionCount = AQuestions;
    e.QuestionsText = QStringLiteral("[001][7][+][5][12][C][12][1][0]\n[001][1][+][1][2][C][3][2][1]");
    e.QuestionCount = AQuestions;
    e.BeginDateTime = AEnd.addMSecs(-AMs);
    e.EndDateTime = AEnd;
    e.RightCount = ARight;
    e.RightRate = double(ARight) / AQuestions;
    e.TotalMillSeconds = AMs;
    e.MillSecondsPerQuestion = AMs / AQuestions;
    e.WrongQuestionsText = QStringLiteral("[001][1][+][1][2][C][3][2][1]");
    e.WrongCount = AQuestions - ARight;
    return e;
}
} // namespace

// The path runs from an empty file to the summaries: first the structure, then pupils and single
// exercises written and read back, then the sums over several exercises. Each test works on a
// database of its own, so key numbers start from 1 and no test depends on another.
class TestDrillRecords : public QObject
{
    Q_OBJECT

private slots:
    void structureOnAnEmptyDatabase();
    void pupils();
    void examRoundTrip();
    void summaries();
};

void TestDrillRecords::structureOnAnEmptyDatabase()
{
    TestDatabase d(false, QStringLiteral("mini004.fdb"));
    QVERIFY(d.IsOpen());
    // The starting point must really be empty, or the tables found later might not have been made
    // by this call.
    QCOMPARE(d.Connection()->TableNames(), QStringList());
    QVERIFY(T004DatabaseUpdate::AlterStruct_All());
    QVERIFY(d.Reopen());
    QVERIFY(TDatabaseUpdateUtils::IsExistTables(d.Connection(), T004DatabaseUpdate::DrillTableNames()));
    // Firebird fills the names in its system tables up with blanks, hence the trim. Ordering by
    // position makes this a test of the column order too, not only of the names.
    QCOMPARE(d.Db()->DoSelect_StringList(QStringLiteral(
                 "select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name='T_PSM_EXAM' "
                 "order by rdb$field_position")),
        (QStringList { "EXAMID", "STUDENTID", "RULEID", "LIMITETYPE", "LIMITEMINUTES", "LIMITEQUESTIONCOUNT",
            "QUESTIONSTEXT", "QUESTIONCOUNT", "BEGINDATETIME", "ENDDATETIME", "RIGHTCOUNT", "RIGHTRATE", "SKIPPEDCOUNT",
            "TOTALMILLSECONDS", "MILLSECONDSPERQUESTION", "WRONGQUESTIONSTEXT", "WRONGCOUNT" }));
    // The keys.
    QCOMPARE(d.Scalar(QStringLiteral("select count(*) from rdb$relation_constraints where rdb$constraint_type="
                                     "'PRIMARY KEY' and rdb$relation_name in ('T_PSM_EXAM','T_PSM_STUDENT')"))
                 .toInt(),
        2);
    // A second time there is nothing to make.
    QVERIFY(!T004DatabaseUpdate::AlterStruct_All());
}

// An empty table is loaded with success and gives no pupils. The pupils are stored as 2 and then
// 1, yet number 1 comes first in the list, so it does not follow the order of storing. An unknown
// number has an empty name, and a number already taken is refused with false.
void TestDrillRecords::pupils()
{
    DrillDatabase d;
    TPsmStudentList list;
    QVERIFY(list.LoadFromDB());
    QCOMPARE(list.Count(), 0);
    QVERIFY(TPsmStudentList::DB_Insert(2, QStringLiteral("小明")));
    QVERIFY(TPsmStudentList::DB_Insert(1, QStringLiteral("小橙橙")));
    QVERIFY(list.LoadFromDB());
    QCOMPARE(list.Count(), 2);
    QCOMPARE(list.Items(0)->StudentName, QStringLiteral("小橙橙"));
    QCOMPARE(list.GetName_ByID(2), QStringLiteral("小明"));
    QCOMPARE(list.GetName_ByID(3), QString());
    QVERIFY(!TPsmStudentList::DB_Insert(1, QStringLiteral("重复")));
}

// DB_Insert gives the record its number and writes it back into the object: 1 for the first, 2 for
// the next. The first one is loaded after the second was stored, which shows that Load_ByID picks
// by number and not simply the latest.
void TestDrillRecords::examRoundTrip()
{
    DrillDatabase d;
    const QDateTime end(QDate(2024, 3, 5), QTime(10, 1, 2));
    TPsmExam exam = makeExam(1, 801001003, 20, 18, 95000, end);
    QVERIFY(exam.DB_Insert());
    QCOMPARE(exam.ExamID, 1);
    TPsmExam second = makeExam(1, 801001003, 10, 10, 30000, end);
    QVERIFY(second.DB_Insert());
    QCOMPARE(second.ExamID, 2);
    TPsmExam back;
    QVERIFY(back.Load_ByID(1));
    QCOMPARE(back.RuleID, 801001003);
    QCOMPARE(back.QuestionCount, 20);
    QCOMPARE(back.RightCount, 18);
    QCOMPARE(back.RightRate, 0.9);
    QCOMPARE(back.TotalMillSeconds, 95000);
    QCOMPARE(back.EndDateTime, end);
    QCOMPARE(back.QuestionsText, exam.QuestionsText);
    QCOMPARE(back.WrongQuestionsText, exam.WrongQuestionsText);
    // The exercise has 20 - 18 = 2 wrong answers and none skipped. That makes 2 wrong or skipped,
    // and all 20 count as answered.
    QCOMPARE(back.WrongOrSkippedCount(), 2);
    QCOMPARE(back.ActualAnsweredCount(), 20);
}

// A summary adds up the exercises of one pupil and one rule. Exercises a and b belong together;
// the third belongs to another pupil and must not be counted, and the fourth has another rule and
// makes an entry of its own, hence two entries.
void TestDrillRecords::summaries()
{
    DrillDatabase d;
    const QDateTime day1(QDate(2024, 3, 4), QTime(9, 0, 0));
    const QDateTime day2(QDate(2024, 3, 5), QTime(9, 0, 0));
    TPsmExam a = makeExam(1, 801001003, 20, 18, 95000, day1);
    TPsmExam b = makeExam(1, 801001003, 10, 7, 40000, day2);
    TPsmExam other = makeExam(2, 801001003, 50, 50, 1000, day2);
    TPsmExam rule2 = makeExam(1, 801002001, 10, 5, 20000, day1);
    QVERIFY(a.DB_Insert() && b.DB_Insert() && other.DB_Insert() && rule2.DB_Insert());
    TPsmExamSummaryList list;
    QVERIFY(list.LoadFromDB(1));
    QCOMPARE(list.Count(), 2);
    TPsmExamSummary *s = list.Find_ByRuleID(801001003);
    QVERIFY(s);
    QCOMPARE(s->Times, 2);
    QCOMPARE(s->Sum_QuestionCount, 30);
    QCOMPARE(s->Sum_RightCount, 25);
    QCOMPARE(s->Sum_SkippedCount, 0);
    QCOMPARE(s->Sum_TotalMillSeconds, 135000);
    QCOMPARE(s->Max_EndDateTime, day2);
    // Average and rate come from the sums: 135000 / 30 = 4500 ms, and 25 / 30 is about 0.83. The
    // mean of the two single rates, 0.9 and 0.7, would be 0.8 and would give the short exercise
    // too much weight.
    QCOMPARE(s->Get_AvgMillSeconds(), 4500);
    QCOMPARE(s->Get_RightRate(), 25.0 / 30);
    // A new exercise merged in memory gives what the database gives after it is stored.
    TPsmExam c = makeExam(1, 801001003, 5, 4, 10000, day2.addSecs(60));
    // This exercise joins an entry that exists, while the next one has a rule not yet in the list
    // and must create its entry. Both are merged before they are stored, and this list is not
    // loaded again, so its numbers come from the merging alone.
    list.MergeNewExam(&c);
    TPsmExam d3 = makeExam(1, 801003001, 5, 5, 10000, day2.addSecs(60));
    list.MergeNewExam(&d3);
    QVERIFY(c.DB_Insert() && d3.DB_Insert());
    TPsmExamSummaryList fresh;
    QVERIFY(fresh.LoadFromDB(1));
    QCOMPARE(fresh.Count(), 3);
    QCOMPARE(list.Count(), 3);
    // Only the two rules touched by the merge are compared, one for each way of merging.
    for (int rule : { 801001003, 801003001 }) {
        const TPsmExamSummary *m = list.Find_ByRuleID(rule);
        const TPsmExamSummary *f = fresh.Find_ByRuleID(rule);
        QVERIFY(m && f);
        QCOMPARE(m->Times, f->Times);
        QCOMPARE(m->Sum_QuestionCount, f->Sum_QuestionCount);
        QCOMPARE(m->Sum_RightCount, f->Sum_RightCount);
        QCOMPARE(m->Sum_TotalMillSeconds, f->Sum_TotalMillSeconds);
        QCOMPARE(m->Max_EndDateTime, f->Max_EndDateTime);
        // The merged exercise begins 50 s and ends 60 s after day2, later than both stored ones,
        // so a merge that left the old dates in place would fail here.
        QCOMPARE(m->Max_BeginDateTime, f->Max_BeginDateTime);
    }
    // Two stored exercises and the merged one. The fixed number guards against both lists being
    // wrong in the same way.
    QCOMPARE(list.Find_ByRuleID(801001003)->Times, 3);
}

QTEST_GUILESS_MAIN(TestDrillRecords)
#include "test_drill_records.moc"
