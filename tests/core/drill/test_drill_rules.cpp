// The drill's rules from the program's resource and from texts, the random numbers of the
// additions and subtractions, and questions drawn without repeats.
#include "core/drill/TMyRand_801.h"
#include "core/drill/TPsmError.h"
#include "core/drill/TPsmQuestion.h"
#include "core/drill/TPsmQuestionList.h"
#include "core/drill/TPsmRule.h"
#include "core/drill/TPsmRuleList.h"
#include "core/drill/TRuleUtils.h"

#include <QtTest>

#include <memory>

namespace {
// Repetitions for the tests that sample random results. Tests that also demand that certain
// outcomes turn up, such as the eight sums in carriesUpToTwenty, depend on this being large.
constexpr int Draws = 3000;

// Builds a rule in memory, so that a test picks the limit, operators and flags itself instead of
// depending on a rule of the resource. MinValue is not set here and keeps the default of the
// class.
TPsmRule_801 rule801(int AMaxValue, const QString &AOperators, const QString &AFlags)
{
    TPsmRule_801 rule;
    rule.RuleID = 801001001;
    rule.RuleName = QStringLiteral("测试");
    rule.MaxValue = AMaxValue;
    rule.Operators = AOperators;
    rule.Flags = AFlags;
    return rule;
}

// Hands each drawn question to a unique_ptr, so loops of thousands of draws free each one. The
// cast is unchecked: it holds as long as CreateOneQuestion_801 makes a TPsmQuestion_801.
std::unique_ptr<TPsmQuestion_801> draw(const TPsmRule_801 &ARule)
{
    return std::unique_ptr<TPsmQuestion_801>(static_cast<TPsmQuestion_801 *>(ARule.CreateOneQuestion_801()));
}
} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot once per row of its
// _data partner. Lists and rules are built inside each test, so no state passes from one to the
// next.
class TestDrillRules : public QObject
{
    Q_OBJECT

private slots:
    void resourceRules_data();
    void resourceRules();
    void resourceHoldsFourSections();
    void ruleNumbers_data();
    void ruleNumbers();
    void sectionsSkipped_data();
    void sectionsSkipped();
    void groupNamesAndLookUps();
    void additionsAndSubtractionsUpToTen();
    void carriesUpToTwenty();
    void borrowsUpToTwenty();
    void carriesAndBorrowsUpToHundred();
    void missingField_data();
    void missingField();
    void operatorsDrawn();
    void nextQuestionAvoidsRepeats();
    void baseRuleRaises();
};

void TestDrillRules::resourceRules_data()
{
    QTest::addColumn<int>("ruleID");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("operators");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("maxValue");
    QTest::newRow("line 3 of the 10 section") << 801001003 << "10以内加减法"
                                              << "+-"
                                              << "none" << 1 << 10;
    // The flag shows in the name as well: Middle adds (中间填空) and Mix adds (综合), while a rule with
    // none gets no suffix.
    QTest::newRow("Middle suffix") << 801001004 << "10以内加法(中间填空)"
                                   << "+"
                                   << "Middle" << 1 << 10;
    QTest::newRow("Mix suffix") << 801002007 << "20以内加减法(综合)"
                                << "+-"
                                << "Mix" << 1 << 20;
    QTest::newRow("hundred") << 801003002 << "100以内减法"
                             << "-"
                             << "none" << 2 << 100;
    QTest::newRow("carry") << 801004001 << "20以内进位加法"
                           << "+"
                           << "IsCarry" << 1 << 20;
    QTest::newRow("borrow") << 801004002 << "20以内退位减法"
                            << "-"
                            << "IsCarry" << 1 << 20;
}

void TestDrillRules::resourceRules()
{
    QFETCH(int, ruleID);
    TPsmRuleList list;
    list.LoadFromRes_All();
    // dynamic_cast gives null both when no rule has the number and when the rule is of another
    // class, so the next check covers both cases.
    auto *rule = dynamic_cast<TPsmRule_801 *>(list.Find_ByRuleID(ruleID));
    QVERIFY(rule);
    // QTEST compares with the named column of the current row, which is why only ruleID is fetched
    // above.
    QTEST(rule->RuleName, "name");
    QTEST(rule->Operators, "operators");
    QTEST(rule->Flags, "flags");
    QTEST(rule->GradeID, "grade");
    QTEST(rule->MaxValue, "maxValue");
    QCOMPARE(rule->MinValue, 0);
    // Ties the method to the flag in both directions: the rows with none, Middle and Mix must
    // answer false.
    QCOMPARE(rule->IsCarry(), rule->Flags == QLatin1String("IsCarry"));
}

void TestDrillRules::resourceHoldsFourSections()
{
    TPsmRuleList list;
    list.LoadFromRes_All();
    // Written as a sum of rules per section, 23 in total, so that a changed section is easy to
    // match with its term.
    QCOMPARE(list.Count(), 7 + 7 + 7 + 2);
    QStringList grade1;
    // Three of the four sections belong to grade 1 and one to grade 2. The order of the names is
    // part of the check.
    list.PickGroupNames(1, grade1);
    QCOMPARE(grade1, (QStringList { "10以内加减法", "20以内加减法", "20以内进位加法和退位减法" }));
    QStringList grade2;
    list.PickGroupNames(2, grade2);
    QCOMPARE(grade2, QStringList { "100以内加减法" });
}

void TestDrillRules::ruleNumbers_data()
{
    QTest::addColumn<int>("ruleID");
    QTest::addColumn<int>("res");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("detail");
    // The number is built as res * 1000000 + section * 1000 + detail: 801 * 1000000 + 2 * 1000 + 4
    // = 801002004.
    QTest::newRow("rule 4 of section 2") << 801002004 << 801 << 2 << 4;
    QTest::newRow("rule 3 of section 1") << 801001003 << 801 << 1 << 3;
    // Section and detail at 999, the most that three digits hold. One more would run into the part
    // to the left.
    QTest::newRow("large parts") << 802999999 << 802 << 999 << 999;
}

void TestDrillRules::ruleNumbers()
{
    QFETCH(int, ruleID);
    QFETCH(int, res);
    QFETCH(int, section);
    QFETCH(int, detail);
    QCOMPARE(TRuleUtils::GetResID(ruleID), res);
    QCOMPARE(TRuleUtils::GetSectionID(ruleID), section);
    QCOMPARE(TRuleUtils::GetDetailID(ruleID), detail);
    // Putting the parts together again must give the starting number, so splitting and building
    // cannot drift apart.
    QCOMPARE(TRuleUtils::MakeRuleID(res, section, detail), ruleID);
    TPsmRule rule;
    rule.RuleID = ruleID;
    QCOMPARE(rule.RuleID_ResID(), res);
    QCOMPARE(rule.RuleID_SectionID(), section);
    QCOMPARE(rule.RuleID_DetailID(), detail);
}

void TestDrillRules::sectionsSkipped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    // Two rule lines that are good in themselves, as name@operators@flags. When a row below
    // expects no names, the cause is therefore the head of its section.
    const QString rules = QStringLiteral("1=xx以内加法@+@none\n2=xx以内减法@-@none\n");
    // The range must not be empty: equal limits drop the whole section, just as reversed ones do.
    QTest::newRow("MinValue equal to MaxValue")
        << QStringLiteral("[001_1_甲]\nxx=10\nMinValue=10\nMaxValue=10\n") + rules << QStringList();
    QTest::newRow("MinValue above MaxValue")
        << QStringLiteral("[001_1_甲]\nxx=10\nMinValue=20\nMaxValue=10\n") + rules << QStringList();
    QTest::newRow("no MaxValue") << QStringLiteral("[001_1_甲]\nxx=10\n") + rules << QStringList();
    // A section's title is number_grade_group. Number 0 drops the section, and so does a group
    // name made of blanks in the next row.
    QTest::newRow("section number 0") << QStringLiteral("[000_1_甲]\nxx=10\nMaxValue=10\n") + rules << QStringList();
    QTest::newRow("no group name") << QStringLiteral("[001_1_ ]\nxx=10\nMaxValue=10\n") + rules << QStringList();
    QTest::newRow("lines that are no rules") << QStringLiteral(
        "[001_1_甲]\nxx=10\nyy=题\nMaxValue=10\nIsNeedCarry=1\n0=零@+@none\nabc=x@+@none\n"
        "3=\n4=xx以内yy@ +? @ Middle \n") << QStringList { "10以内题(中间填空)" };
}

void TestDrillRules::sectionsSkipped()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    TPsmRuleList list;
    list.LoadFromText_801(text);
    QStringList got;
    for (int i = 0; i < list.Count(); ++i)
        got.append(list.Items(i)->RuleName);
    // QCOMPARE leaves the test on a mismatch, so Items(0) below is reached only when the list
    // holds the expected rules.
    QCOMPARE(got, names);
    if (!names.isEmpty()) {
        auto *rule = static_cast<TPsmRule_801 *>(list.Items(0));
        // The detail part comes from the key 4 in the text and not from the position: this is the
        // first rule in the list, yet its number ends in 004.
        QCOMPARE(rule->RuleID, 801001004);
        QCOMPARE(rule->Operators, QStringLiteral("+"));
        QCOMPARE(rule->Flags, QStringLiteral("Middle"));
    }
}

void TestDrillRules::groupNamesAndLookUps()
{
    TPsmRuleList list;
    // Three sections of grade 3, two of them sharing the group name 甲, to show that groups are
    // gathered by name across sections.
    list.LoadFromText_801(QStringLiteral("[001_3_甲]\nMaxValue=9\n1=一@+@none\n[002_3_乙]\nMaxValue=9\n1=二@+@none\n"
                                         "[003_3_甲]\nMaxValue=9\n1=三@-@none\n"));
    // PickGroupNames adds to what the caller's list already holds. A name found twice is added
    // once, at the place where it first turns up.
    QStringList groups { QStringLiteral("已有") };
    list.PickGroupNames(3, groups);
    QCOMPARE(groups, (QStringList { "已有", "甲", "乙" }));
    QCOMPARE(list.Rules_ByGrade(3).size(), 3);
    QCOMPARE(list.Rules_ByGrade(3, QStringLiteral("甲")).size(), 2);
    QCOMPARE(list.GetGrade_ByRuleID(801002001), 3);
    // A number that is not in the list gives grade 0, an empty name and a null rule, so callers
    // can tell it from a real grade.
    QCOMPARE(list.GetGrade_ByRuleID(801009001), 0);
    QCOMPARE(list.GetRuleName_ByRuleID(801003001), QStringLiteral("三"));
    QCOMPARE(list.GetRuleName_ByRuleID(801009001), QString());
    QVERIFY(!list.Find_ByRuleID(1));
}

void TestDrillRules::additionsAndSubtractionsUpToTen()
{
    for (int i = 0; i < Draws; ++i) {
        int a, b, c;
        // The results come back through a, b and c. The first number is at least 1, while b may be
        // 0, as in 10 + 0 = 10.
        TMyRand_801::RandAdditionABC(10, false, a, b, c);
        QVERIFY2(
            1 <= a && a <= c && c <= 10 && a + b == c, qPrintable(QStringLiteral("%1+%2=%3").arg(a).arg(b).arg(c)));
        // The difference may be 0 and may equal a, so b runs from 0 up to a and the result is
        // never negative.
        TMyRand_801::RandSubtractionABC(10, false, a, b, c);
        QVERIFY2(
            0 <= c && c <= a && a <= 10 && a - b == c, qPrintable(QStringLiteral("%1-%2=%3").arg(a).arg(b).arg(c)));
        // Carry is asked for only above 10.
        TMyRand_801::RandAdditionABC(10, true, a, b, c);
        QVERIFY(1 <= a && a <= c && c <= 10 && a + b == c);
    }
}

void TestDrillRules::carriesUpToTwenty()
{
    const TPsmRule_801 rule = rule801(20, QStringLiteral("+"), QStringLiteral("IsCarry"));
    QSet<int> sums;
    for (int i = 0; i < Draws; ++i) {
        const auto q = draw(rule);
        QCOMPARE(q->Opt, QStringLiteral("+"));
        // Two one-digit numbers whose sum passes 10 reach from 11 to 9 + 9 = 18, so the limit of
        // 20 is never met. On a failure the store line shows the question drawn.
        QVERIFY2(
            q->A + q->B == q->C && q->C >= 11 && q->C <= 18 && q->A <= 9 && q->B <= 9, qPrintable(q->GetStoreLine()));
        sums.insert(q->C);
    }
    // 11 to 18 are eight values. Together with the range check above, this proves that each of
    // them was drawn.
    QCOMPARE(sums.size(), 8);
}

void TestDrillRules::borrowsUpToTwenty()
{
    const TPsmRule_801 rule = rule801(20, QStringLiteral("-"), QStringLiteral("IsCarry"));
    for (int i = 0; i < Draws; ++i) {
        const auto q = draw(rule);
        QVERIFY(q->A - q->B == q->C && q->A >= 10 && q->A <= 20 && q->B >= 1 && q->B <= 9);
        // B has one digit and cannot exceed 9, so for A = 19 only 19 - 9 = 10 is expected. For
        // other values B must be larger than the units of A: with A = 13 it lies between 4 and 9.
        if (q->A % 10 == 9)
            QCOMPARE(q->B, 9);
        else
            QVERIFY2(q->B > q->A % 10, qPrintable(q->GetStoreLine()));
    }
}

void TestDrillRules::carriesAndBorrowsUpToHundred()
{
    for (int i = 0; i < Draws; ++i) {
        int a, b, c;
        TMyRand_801::RandAdditionABC(100, true, a, b, c);
        // a / 10 * 10 + 10 is the next full ten in whole-number division: for a = 47 the sum must
        // reach at least 50. With a at most 89, that ten is at most 90 and stays within 100.
        QVERIFY(a >= 2 && a <= 89 && c <= 100 && c >= a / 10 * 10 + 10 && a + b == c);
        TMyRand_801::RandSubtractionABC(100, true, a, b, c);
        // c >= a - 9 says that no more than 9 is taken away.
        QVERIFY(a >= 10 && a <= 100 && a - b == c && c >= a - 9);
    }
}

void TestDrillRules::missingField_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("none") << "none" << QStringList { "C" };
    QTest::newRow("Middle") << "Middle" << QStringList { "A", "B" };
    // Same fields as the row above, so the flag is matched without regard to case.
    QTest::newRow("middle, any case") << "MIDDLE" << QStringList { "A", "B" };
    QTest::newRow("Mix") << "Mix" << QStringList { "A", "B", "C" };
}

void TestDrillRules::missingField()
{
    QFETCH(QString, flags);
    QFETCH(QStringList, fields);
    const TPsmRule_801 rule = rule801(10, QStringLiteral("+-"), flags);
    QSet<QString> seen;
    // The question lives until the end of this statement, so the set has its copy of the field
    // before the question is deleted.
    for (int i = 0; i < Draws; ++i)
        seen.insert(draw(rule)->FMissingField);
    // Equal sizes plus the loop below mean exactly the expected fields: nothing missing and
    // nothing extra.
    QCOMPARE(QStringList(seen.begin(), seen.end()).size(), fields.size());
    for (const QString &field : fields)
        QVERIFY(seen.contains(field));
}

void TestDrillRules::operatorsDrawn()
{
    const TPsmRule_801 rule = rule801(10, QStringLiteral("+-"), QStringLiteral("none"));
    QSet<QString> ops;
    for (int i = 0; i < 200; ++i)
        ops.insert(draw(rule)->Opt);
    QCOMPARE(ops, (QSet<QString> { "+", "-" }));
}

// The three additions are 1 + 0, 1 + 1 and 2 + 0. So small a pool forces repeats, while the larger
// one in the second half makes them very unlikely.
void TestDrillRules::nextQuestionAvoidsRepeats()
{
    // Up to 2 there are 3 additions; three tries find a new one most of the time, and the
    // fourth draw is taken even when it repeats.
    TPsmRule_801 rule = rule801(2, QStringLiteral("+"), QStringLiteral("none"));
    TPsmQuestionList asked;
    int repeats = 0;
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<TPsmQuestion> q(rule.CreateNextQuestion(&asked));
        auto *q801 = static_cast<TPsmQuestion_801 *>(q.get());
        // Asked before the question is added, since afterwards it would be found as its own
        // repeat.
        if (asked.IsExistRepeatQuestion_801(q801->A, q801->B, q801->C, q801->Opt))
            ++repeats;
        // release() gives the pointer up, so that the unique_ptr does not delete a question the
        // list still points to.
        asked.Add(q.release());
    }
    // The first question meets an empty list and cannot be a repeat, which leaves two at most.
    QVERIFY(repeats <= 2);
    // By now all three additions may have been asked. A question must still come back, never null.
    std::unique_ptr<TPsmQuestion> more(rule.CreateNextQuestion(&asked));
    QVERIFY(more);
    // Without a list there is nothing to compare with, and a question is drawn all the same.
    std::unique_ptr<TPsmQuestion> single(rule.CreateNextQuestion(nullptr));
    QVERIFY(single);
    // With many possible questions, ten in a row do not repeat.
    rule.MaxValue = 100;
    TPsmQuestionList many;
    for (int i = 0; i < 10; ++i) {
        auto *q = static_cast<TPsmQuestion_801 *>(rule.CreateNextQuestion(&many));
        QVERIFY(!many.IsExistRepeatQuestion_801(q->A, q->B, q->C, q->Opt));
        many.Add(q);
    }
}

void TestDrillRules::baseRuleRaises()
{
    TPsmRule rule;
    try {
        // Were a question returned after all, delete would free it before QFAIL ends the test.
        delete rule.CreateNextQuestion(nullptr);
        QFAIL("no error");
    } catch (const EPsmError &e) {
        // The message names CreateOneQuestion although CreateNextQuestion was called: it tells
        // which method a derived rule has to supply.
        QCOMPARE(e.Message, QStringLiteral("请重写 TPsmRule.CreateOneQuestion 方法"));
    }
}

// Makes a main with a QCoreApplication and no window system. The .moc include below is needed
// because a class with Q_OBJECT is defined in a .cpp.
QTEST_GUILESS_MAIN(TestDrillRules)
#include "test_drill_rules.moc"
