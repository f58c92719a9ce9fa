// Questions of the drill: store lines, display, copies, the list's counts and its picks, the
// factory, and the errors of the base class.
#include "core/drill/TPsmError.h"
#include "core/drill/TPsmQuestion.h"
#include "core/drill/TPsmQuestionFactory.h"
#include "core/drill/TPsmQuestionList.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {
// Builds a question in any state without going through a store line. The caller owns the result
// and gives it to a unique_ptr or to a list. With the default arguments it is a question nobody
// has answered yet: no input, no tries, state wrong.
TPsmQuestion_801 *make(int A, const char *AOpt, int B, int C, const char *AMissing, int AInput = 0, int ATimes = 0,
    TAnsweState AState = asWrong)
{
    auto *q = new TPsmQuestion_801;
    q->A = A;
    q->Opt = QLatin1String(AOpt);
    q->B = B;
    q->C = C;
    q->FMissingField = QLatin1String(AMissing);
    q->FInputValue = AInput;
    q->FInputTimes = ATimes;
    q->FAnswerState = AState;
    return q;
}
} // namespace

// Most tests work through the store line, whose items are the format 001, A, Opt, B, C, the
// missing field, the input, the number of tries and the state (0 right, 1 wrong, 2 skipped). A
// change to this order or to the numbers of the states would make stored exercises unreadable, so
// the lines are written out in full here.
class TestDrillQuestions : public QObject
{
    Q_OBJECT

private slots:
    void newQuestion();
    void storeLine_data();
    void storeLine();
    void storeLineRoundTrip();
    void lineWithout001LeavesTheQuestion_data();
    void lineWithout001LeavesTheQuestion();
    void display_data();
    void display();
    void rightAnswer_data();
    void rightAnswer();
    void copyFromOldQuestion();
    void countsAndPicks();
    void assignQuestionsText();
    void factory();
    void baseErrors_data();
    void baseErrors();
};

// A question counts as wrong until it is answered, so one left open needs no step of its own to be
// counted.
void TestDrillQuestions::newQuestion()
{
    TPsmQuestion_801 q;
    QCOMPARE(q.FInputTimes, 0);
    QCOMPARE(q.FAnswerState, asWrong);
}

// The columns follow the order of the items in the line. In the last row x, ? and an empty item
// are read as 0, while the items next to them keep their values: one bad number does not spoil the
// line.
void TestDrillQuestions::storeLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("opt");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("state");
    QTest::newRow("example") << "[001][7][+][5][12][C][12][1][0]" << 7 << "+" << 5 << 12 << "C" << 12 << 1 << 0;
    QTest::newRow("wrong middle") << "[001][15][-][8][7][B][9][3][1]" << 15 << "-" << 8 << 7 << "B" << 9 << 3 << 1;
    QTest::newRow("skipped") << "[001][0][-][0][0][A][0][0][2]" << 0 << "-" << 0 << 0 << "A" << 0 << 0 << 2;
    QTest::newRow("items that are no numbers")
        << "[001][x][+][5][?][C][][1][0]" << 0 << "+" << 5 << 0 << "C" << 0 << 1 << 0;
}

void TestDrillQuestions::storeLine()
{
    QFETCH(QString, line);
    TPsmQuestion_801 q;
    // The result is not looked at; the call only has to get through on a question whose fields
    // were not filled.
    q.StoreLine(); // a new question has a line too
    q.SetStoreLineText(line);
    QTEST(q.A, "a");
    QTEST(q.Opt, "opt");
    QTEST(q.B, "b");
    QTEST(q.C, "c");
    QTEST(q.FMissingField, "missing");
    QTEST(q.FInputValue, "input");
    QTEST(q.FInputTimes, "times");
    QTEST(int(q.FAnswerState), "state");
}

// The same object takes both lines one after the other, so the second also shows that each field
// is replaced and nothing of the first question stays behind.
void TestDrillQuestions::storeLineRoundTrip()
{
    std::unique_ptr<TPsmQuestion_801> q(make(7, "+", 5, 12, "C", 12, 1, asRight));
    QCOMPARE(q->StoreLine(), QStringLiteral("[001][7][+][5][12][C][12][1][0]"));
    TPsmQuestion_801 back;
    back.SetStoreLine(q->StoreLine());
    QCOMPARE(back.StoreLine(), q->StoreLine());
    std::unique_ptr<TPsmQuestion_801> wrong(make(15, "-", 8, 7, "B", 9, 3, asWrong));
    back.SetStoreLine(wrong->StoreLine());
    QCOMPARE(back.StoreLine(), QStringLiteral("[001][15][-][8][7][B][9][3][1]"));
}

// The line must begin with [001] exactly. Even one blank in front makes it another format, and an
// empty line is treated the same way.
void TestDrillQuestions::lineWithout001LeavesTheQuestion_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("other format") << "[002][1][+][1][2][C][2][1][0]";
    QTest::newRow("no format") << "[1][+][1][2][C][2][1][0]";
    QTest::newRow("leading blank") << " [001][1][+][1][2][C][2][1][0]";
    QTest::newRow("empty") << "";
}

// A line that is not accepted leaves all fields as they were, without an error. The question
// starts with an input and two tries, so that a silent reset would show in the comparison.
void TestDrillQuestions::lineWithout001LeavesTheQuestion()
{
    QFETCH(QString, line);
    std::unique_ptr<TPsmQuestion_801> q(make(7, "+", 5, 12, "A", 7, 2, asWrong));
    const QString before = q->StoreLine();
    q->SetStoreLine(line);
    QCOMPARE(q->StoreLine(), before);
}

// Numbers are filled up with blanks to two places, so the exercises stand in columns; a number
// with three digits is shown in full. The gap is a pair of brackets with two blanks and takes the
// place of the number named by the missing field.
void TestDrillQuestions::display_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("C missing") << "[001][7][+][5][12][C][0][0][1]"
                               << " 7 +  5 = [  ]";
    QTest::newRow("B missing") << "[001][7][+][5][12][B][0][0][1]"
                               << " 7 + [  ] = 12";
    QTest::newRow("A missing") << "[001][17][-][5][12][A][0][0][1]"
                               << "[  ] -  5 = 12";
    QTest::newRow("three digits") << "[001][100][-][45][55][C][0][0][1]"
                                  << "100 - 45 = [  ]";
}

void TestDrillQuestions::display()
{
    QFETCH(QString, line);
    TPsmQuestion_801 q;
    q.SetStoreLine(line);
    QTEST(q.GetOutputText_001(), "text");
}

// The solution is the value of the missing field itself and is not worked out from the other two.
// A field name that is empty or none of A, B and C gives -1.
void TestDrillQuestions::rightAnswer_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("answer");
    QTest::newRow("A") << "A" << 7;
    QTest::newRow("B") << "B" << 5;
    QTest::newRow("C") << "C" << 12;
    QTest::newRow("none") << "" << -1;
    QTest::newRow("other") << "D" << -1;
}

void TestDrillQuestions::rightAnswer()
{
    QFETCH(QString, missing);
    std::unique_ptr<TPsmQuestion_801> q(make(7, "+", 5, 12, "C"));
    q->FMissingField = missing;
    QTEST(q->RightAnswerValue(), "answer");
}

// The numbers, the sign and the gap are taken over; the input 3 and the two tries are not. An old
// question of another class is turned down with false, and no error is thrown.
void TestDrillQuestions::copyFromOldQuestion()
{
    std::unique_ptr<TPsmQuestion_801> old(make(9, "-", 4, 5, "B", 3, 2, asWrong));
    TPsmQuestion_801 fresh;
    QVERIFY(fresh.CopyFromOldQuestion(old.get()));
    QCOMPARE(fresh.StoreLine(), QStringLiteral("[001][9][-][4][5][B][0][0][1]"));
    TPsmQuestion base;
    QVERIFY(!fresh.CopyFromOldQuestion(&base));
}

// Five questions cover the cases the counts must keep apart: right at once, wrong and later right,
// not answered, skipped. The total is 2 right + 2 wrong + 1 skipped, the unanswered one being
// among the wrong.
void TestDrillQuestions::countsAndPicks()
{
    TPsmQuestionList list;
    list.Add(make(1, "+", 1, 2, "C", 2, 1, asRight));
    list.Add(make(3, "+", 1, 4, "C", 5, 2, asWrong)); // wrong, then right
    list.Add(make(5, "-", 1, 4, "C", 0, 0, asWrong)); // never answered
    list.Add(make(6, "-", 1, 5, "A", 0, 0, asSkipped));
    list.Add(make(2, "+", 2, 4, "C", 4, 1, asRight));
    QCOMPARE(list.GetCount_Total(), 5);
    QCOMPARE(list.GetCount_Right(), 2);
    QCOMPARE(list.GetCount_Wrong(), 2);
    QCOMPARE(list.GetCount_Skipped(), 1);
    // A repeat needs the same A, B, C and sign; one difference is enough to make it a new
    // question.
    QVERIFY(list.IsExistRepeatQuestion_801(3, 1, 4, QStringLiteral("+")));
    QVERIFY(!list.IsExistRepeatQuestion_801(3, 1, 4, QStringLiteral("-")));
    QVERIFY(!list.IsExistRepeatQuestion_801(3, 2, 4, QStringLiteral("+")));
    {
        // The pick takes the skipped question along with the two wrong ones, hence three and not
        // GetCount_Wrong's two. Its entries are the same objects as in the full list, not copies,
        // so they must not be used after the full list is gone.
        const auto wrong = list.PickWrongQuestionList();
        QCOMPARE(wrong->Count(), 3);
        QCOMPARE(wrong->Items(0), list.Items(1));
    } // the picked list frees only itself
    QCOMPARE(list.Count(), 5);
    QCOMPARE(list.PickWrongQuestionList_ToStringsText(),
        QStringLiteral("[001][3][+][1][4][C][5][2][1]\n[001][5][-][1][4][C][0][0][1]\n[001][6][-][1][5][A][0][0][2]"));
    QCOMPARE(list.QuestionsText().split(QLatin1Char('\n')).size(), 5);
    // The last entry is one of the two right ones. The count of right answers falls to 1 with it,
    // so it follows the present content of the list.
    list.Delete(4);
    QCOMPARE(list.Count(), 4);
    QCOMPARE(list.GetCount_Right(), 1);
}

void TestDrillQuestions::assignQuestionsText()
{
    // Mixed line ends and blank lines at the end are accepted, and written back they become single
    // line feeds with none at the end.
    const QString text = QStringLiteral("[001][7][+][5][12][C][12][1][0]\r\n[001][15][-][8][7][B][9][3][1]\n\n");
    TPsmQuestionList list;
    QVERIFY(list.AssignQuestionsText(801001001, text));
    QCOMPARE(list.Count(), 2);
    QCOMPARE(list.QuestionsText(), QStringLiteral("[001][7][+][5][12][C][12][1][0]\n[001][15][-][8][7][B][9][3][1]"));
    // With false the questions are added to those already there, 2 + 2 = 4. The default replaces
    // them, so the next call brings the list back to 2.
    QVERIFY(list.AssignQuestionsText(801001001, text, false));
    QCOMPARE(list.Count(), 4);
    QVERIFY(list.AssignQuestionsText(801001001, text));
    QCOMPARE(list.Count(), 2);
    // The rule number chooses the class of the questions. There is none for 802001001, so the call
    // returns false.
    QVERIFY(!list.AssignQuestionsText(802001001, text));
}

// A question can be made from the number 801 or from a full rule number that begins with it, such
// as 801002004. An unknown number gives a null pointer and no error, so callers have to check. The
// caller owns what is returned.
void TestDrillQuestions::factory()
{
    std::unique_ptr<TPsmQuestion> q(TPsmQuestionFactory::Create_ByResID(801));
    QVERIFY(dynamic_cast<TPsmQuestion_801 *>(q.get()));
    std::unique_ptr<TPsmQuestion> r(TPsmQuestionFactory::Create_ByRuleID(801002004));
    QVERIFY(dynamic_cast<TPsmQuestion_801 *>(r.get()));
    QVERIFY(!TPsmQuestionFactory::Create_ByResID(802));
    QVERIFY(!TPsmQuestionFactory::Create_ByRuleID(802001001));
}

// The operation is the index into the array of calls in baseErrors, so the rows and the calls must
// keep the same order.
void TestDrillQuestions::baseErrors_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("message");
    QTest::newRow("get store line") << 0 << "子类未覆盖父类方法，请重写 TPsmQuestion.Dyn_Get_StoreLine 方法";
    QTest::newRow("set store line") << 1 << "子类未覆盖父类方法，请重写 TPsmQuestion.Dyn_Set_StoreLine 方法";
    QTest::newRow("copy") << 2 << "子类未覆盖父类方法，请重写 TPsmQuestion.Dyn_CopyFrom 方法";
    QTest::newRow("display") << 3 << "子类未覆盖父类方法，请重写 TPsmQuestion.Dyn_GetOutputText_001 方法";
}

// The base class can be created, but each of these four operations throws an EPsmError that names
// the method a subclass has to supply.
void TestDrillQuestions::baseErrors()
{
    QFETCH(int, operation);
    TPsmQuestion q;
    TPsmQuestion_801 other;
    const std::function<void()> calls[] = {
        [&] { q.StoreLine(); },
        [&] { q.SetStoreLine(QStringLiteral("[001]")); },
        [&] { q.CopyFromOldQuestion(&other); },
        [&] { q.GetOutputText_001(); },
    };
    try {
        calls[operation]();
        // Reached only when the call returns normally, which is the failure here: without this
        // line a missing error would pass unnoticed.
        QFAIL("no error");
    } catch (const EPsmError &e) {
        QTEST(e.Message, "message");
    }
}

QTEST_GUILESS_MAIN(TestDrillQuestions)
#include "test_drill_questions.moc"
