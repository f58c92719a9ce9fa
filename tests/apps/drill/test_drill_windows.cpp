// The drill's windows offscreen on a real database: a whole exercise typed on the real
// dialog with its record and summary shown afterwards, closing during an exercise, and the
// login of one or several pupils.
#include "apps/drill/TPsmDlgExaming.h"
#include "apps/drill/TPsmDlgSelectStudent.h"
#include "apps/drill/TPsmFormExamGrid.h"
#include "apps/drill/TPsmFormStudent.h"
#include "apps/drill/TPsmFrameExamGrid.h"
#include "apps/drill/TPsmFrameExamInfo.h"
#include "apps/drill/TPsmFrameExaming_801.h"
#include "apps/drill/TPsmFrameRulesListView.h"
#include "apps/drill/TPsmMainForm.h"
#include "apps/drill/TShell_004_PrimarySchoolMath.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppUtils.h"
#include "core/drill/T004DatabaseUpdate.h"
#include "core/drill/TPsmApp.h"
#include "core/drill/TPsmExamRun.h"
#include "core/drill/TPsmExamSummaryList.h"
#include "core/drill/TPsmQuestion.h"
#include "core/drill/TPsmRule.h"
#include "core/drill/TPsmRuleList.h"
#include "core/drill/TPsmStudentList.h"
#include "core/util/TProcedure.h"
#include "gui/grid/TDBGrid.h"
#include "gui/views/TDBEdit.h"

#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"
#include "TestDatabase.h"
#include "UserTyping.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int RuleID = 801001003; // 10以内加减法

// An empty database of the drill with its tables, the rules loaded and pupil 1 logged in.
struct DrillSetup
{
    // As a member it is opened before the constructor body runs and closed after the destructor
    // body, so the globals are made and freed while the database is there.
    TestDatabase Db { false, QStringLiteral("mini004.fdb") };
    // The order matters: the app ID and its configuration come first, then the tables, then the
    // global objects, and last the lists that are filled from resources and tables. No pupil is
    // inserted here, so a test that needs one inserts it and calls LoadFromDB again.
    DrillSetup()
    {
        TMiniAppUtils::SetCompiledAppID(4);
        CurrentAppConfig = MiniAppConfigList->Find_ByAppID(4);
        // AlterStruct_All returns true when it changed the structure, and the connection is then
        // opened anew before the tables are used.
        if (T004DatabaseUpdate::AlterStruct_All())
            Db.Reopen();
        TPsmGlobals::Create();
        PsmRuleList->Clear();
        PsmRuleList->LoadFromRes_All();
        PsmStudentList->LoadFromDB();
        // The summaries start empty, so a count found later comes from the test's own exercise.
        PsmExamSummaryList->Clear();
        PsmApp->StudentID = 1;
        // Three steps of 30 ms make the countdown last about a tenth of a second. The value is
        // static and is not set back, so it holds for the tests that follow too.
        TPsmDlgExaming::CountdownStepMs = 30;
    }
    ~DrillSetup() { TPsmGlobals::Free(); }
};

// The cast is unchecked. It fits because the tests here run RuleID, whose questions are of the 801
// kind; a rule of another kind would need its own helper.
TPsmQuestion_801 *current(TPsmDlgExaming &ADlg)
{
    return static_cast<TPsmQuestion_801 *>(ADlg.Run()->CurrentQuestion());
}

// The captions of the grid's visible columns, left to right as shown.
QStringList shownColumns(QTableView *AGrid)
{
    // The key is the visual position, and a QMap gives its values in key order, so moved columns
    // come out as the user sees them and not in model order.
    QMap<int, QString> byVisual;
    for (int c = 0; c < AGrid->model()->columnCount(); ++c)
        if (!AGrid->isColumnHidden(c))
            byVisual.insert(
                AGrid->horizontalHeader()->visualIndex(c), AGrid->model()->headerData(c, Qt::Horizontal).toString());
    return byVisual.values();
}

// Finds the column by its caption, so the checks do not depend on column numbers. A missing
// caption gives a marker text instead of a crash, and the failed comparison then names the column.
QString cell(QTableView *AGrid, int ARow, const QString &ACaption)
{
    for (int c = 0; c < AGrid->model()->columnCount(); ++c)
        if (AGrid->model()->headerData(c, Qt::Horizontal).toString() == ACaption)
            return AGrid->model()->index(ARow, c).data().toString();
    return QStringLiteral("<no column %1>").arg(ACaption);
}

// Fetches the input edit anew on each call, because a right answer moves the dialog to another
// question. A failing QVERIFY leaves this helper but not the calling test, which goes on with the
// failure recorded.
void answer(TPsmDlgExaming &ADlg, int AValue)
{
    QLineEdit *input = ADlg.FrameExaming->InputEdit();
    QVERIFY(input);
    UserTyping::Replace(input, QString::number(AValue));
    QTest::keyClick(input, Qt::Key_Return);
}
} // namespace

// Each test builds its own DrillSetup, so no pupils or records carry over from one to the next.
// Message boxes are caught by a MsgBoxRecorder made before the action that raises them, and
// dialogs that block the test are answered by a callback or timer prepared beforehand.
class TestDrillWindows : public QObject
{
    Q_OBJECT

private slots:
    void wholeExerciseTyped();
    void closingTheMainWindowAsks();
    void login_data();
    void login();
    void pupilsWindow();
};

// Follows one exercise from the typing to its stored record, the summary in memory, the rule list
// and the records window. One question is answered wrong once on purpose, and the later figures
// rest on it: 4 of 5 right, or 80.00%.
void TestDrillWindows::wholeExerciseTyped()
{
    DrillSetup s;
    QVERIFY(TPsmStudentList::DB_Insert(1, QStringLiteral("小橙橙")));
    PsmStudentList->LoadFromDB();
    TPsmRule *rule = PsmRuleList->Find_ByRuleID(RuleID);
    QVERIFY(rule);
    MsgBoxRecorder boxes;
    TPsmDlgExaming dlg(rule, ltCount, 5, nullptr);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("10以内加减法  【共5题】"));
    dlg.show();
    QTRY_VERIFY(dlg.lblCountdown->isVisible());
    // The steps are short, so the check may see the label at any of its three numbers.
    QVERIFY((QStringList { "3", "2", "1" }).contains(dlg.lblCountdown->text()));
    QTRY_VERIFY(dlg.Run()->IsBegun());
    QVERIFY(!dlg.lblCountdown->isVisible());
    QCOMPARE(dlg.FrameExaming->lblHint->text(), QStringLiteral("请用键盘输入答案，按【Enter键】进入下一题"));
    QVERIFY(dlg.lblClock->text().startsWith(QStringLiteral("已用时间：")));

    // The first question answered wrong, then right: it stays on screen until right.
    TPsmQuestion_801 *first = current(dlg);
    // The result C is the missing field, so A is shown filled in and locked while the input edit
    // is empty. The answers typed below rely on this.
    QCOMPARE(first->FMissingField, QStringLiteral("C"));
    QVERIFY(dlg.FrameExaming->InputEdit()->text().isEmpty());
    QVERIFY(!dlg.FrameExaming->EditA->isEnabled());
    QCOMPARE(dlg.FrameExaming->EditA->text(), QString::number(first->A));
    // One above the right result is sure to be wrong. The question stays counted as wrong although
    // the next try is right.
    answer(dlg, first->C + 1);
    QVERIFY(dlg.pnlWrong->isVisible());
    QCOMPARE(dlg.pnlWrong->text(), QStringLiteral("答题错误，请重试"));
    // The pointers are compared: it is still the same question, not a new one with equal numbers.
    QCOMPARE(current(dlg), first);
    answer(dlg, first->C);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("10以内加减法  【第2题，共5题】"));
    // The current question is read again in each round, since the right answer before it has
    // brought up the next. The fourth round answers question 5 and ends the exercise.
    for (int i = 2; i <= 5; ++i)
        answer(dlg, current(dlg)->C);
    QTRY_VERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.IsStored());

    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().caption, QStringLiteral("练习结束"));
    QCOMPARE(boxes.Last().flag, int(MB_INFORMATION));
    const QStringList lines = boxes.Last().text.split(QLatin1Char('\n'));
    // The first six lines are fixed by the answers. The later ones depend on the time taken, so
    // just their beginnings or ends are compared.
    QCOMPARE(lines.mid(0, 6),
        (QStringList { "练习结束。", "", "题目数量：5", "正确数量：4，正确率80.00%", "错误数量：1", "" }));
    QVERIFY(lines.value(6).startsWith(QStringLiteral("答题用时：")));
    QVERIFY(lines.value(8).endsWith(QStringLiteral("/5题")));
    QVERIFY(lines.value(9).endsWith(QStringLiteral("/5分钟")));

    // Stored, and merged into the summary.
    QCOMPARE(s.Db.Count(QStringLiteral("t_Psm_Exam")), 1);
    QCOMPARE(s.Db.Scalar(QStringLiteral("select RightCount from t_Psm_Exam")).toInt(), 4);
    // With a single wrong question the stored text is exactly that question's line.
    QCOMPARE(s.Db.Scalar(QStringLiteral("select WrongQuestionsText from t_Psm_Exam")).toString(), first->StoreLine());
    const TPsmExamSummary *summary = PsmExamSummaryList->Find_ByRuleID(RuleID);
    QVERIFY(summary);
    QCOMPARE(summary->Times, 1);
    QCOMPARE(summary->Sum_QuestionCount, 5);

    // The rule list shows the summary line.
    TPsmMainForm main;
    // The rules are loaded after the exercise, so the line is built when the summary already
    // exists.
    main.FrameRules->LoadRules(PsmRuleList->Rules_ByGrade(1));
    QVERIFY(main.FrameRules->SelectRule(RuleID));
    QTreeWidgetItem *line = main.FrameRules->ListView->currentItem();
    QCOMPARE(line->text(0), QStringLiteral("10以内加减法"));
    QCOMPARE(line->text(1), QStringLiteral("1次"));
    QCOMPARE(line->text(2), QStringLiteral("5题"));
    QCOMPARE(line->text(3), QStringLiteral("正确4，错误1，平均正确率80.00%"));
    QVERIFY(line->text(4).endsWith(QStringLiteral(" (今天)")));

    // The records window shows the row and its details.
    TPsmFormExamGrid grid(rule);
    QCOMPARE(grid.windowTitle(), QStringLiteral("查看练习记录 - 10以内加减法"));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QStringList columns = shownColumns(grid.Grid->Grid1);
    QCOMPARE(columns,
        (QStringList { u"练习时间"_qs, u"题目类型"_qs, u"练习情况"_qs, u"正确率"_qs, u"速度"_qs, u"学生"_qs }));
    QCOMPARE(grid.Grid->Grid1->model()->rowCount(), 1);
    QCOMPARE(grid.CurrentExamID(), s.Db.Scalar(QStringLiteral("select ExamID from t_Psm_Exam")).toInt());
    QCOMPARE(cell(grid.Grid->Grid1, 0, u"题目类型"_qs), QStringLiteral("10以内加减法"));
    QVERIFY(cell(grid.Grid->Grid1, 0, u"练习情况"_qs).startsWith(QStringLiteral("随机出题5题")));
    QCOMPARE(cell(grid.Grid->Grid1, 0, u"正确率"_qs), QStringLiteral("80.00%"));
    QVERIFY(cell(grid.Grid->Grid1, 0, u"速度"_qs).endsWith(QStringLiteral("/5分钟")));
    QCOMPARE(cell(grid.Grid->Grid1, 0, u"学生"_qs), QStringLiteral("小橙橙"));
    // Like every list: Ctrl+F opens the search bar.
    QVERIFY(!grid.Grid->pnlSearch->isVisible());
    QTest::keyClick(grid.Grid->Grid1, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(grid.Grid->pnlSearch->isVisible());
    // The key matches the row's text about 4 right answers. The next key does not occur in the row
    // and hides it, and the empty key brings it back.
    UserTyping::Replace(grid.Grid->cboKey, QStringLiteral("对4题"));
    grid.Grid->btnSearchOK->click();
    QCOMPARE(grid.Grid->Grid1->model()->rowCount(), 1);
    UserTyping::Replace(grid.Grid->cboKey, QStringLiteral("倒计时"));
    grid.Grid->btnSearchOK->click();
    QCOMPARE(grid.Grid->Grid1->model()->rowCount(), 0);
    UserTyping::Replace(grid.Grid->cboKey, QString());
    grid.Grid->btnSearchOK->click();
    QCOMPARE(grid.Grid->Grid1->model()->rowCount(), 1);
    // The lines are checked by position. value() gives an empty string past the end, so a shorter
    // text fails the comparison instead of crashing.
    const QStringList info = grid.FrameInfo->Memo1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(info.value(0), QStringLiteral("题目类型：10以内加减法"));
    QCOMPARE(info.value(3), QStringLiteral("出题数量：5"));
    // The details keep the wrong answer as it was typed, in brackets and with a cross: for a
    // result of 7 the line shows [8].
    QCOMPARE(info.value(12), first->OutputText(QStringLiteral("[%1]").arg(first->C + 1)) + QStringLiteral("   ╳"));
}

// The exercise is given the main window, so closing either of the two must ask first. No keeps
// both open, while Yes closes both and stores nothing.
void TestDrillWindows::closingTheMainWindowAsks()
{
    DrillSetup s;
    TPsmRule *rule = PsmRuleList->Find_ByRuleID(RuleID);
    QWidget mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // No is the answer to every box for which none is queued.
    MsgBoxRecorder boxes(ID_NO);
    TPsmDlgExaming dlg(rule, ltMinutes, 5, nullptr, &mainWindow);
    dlg.show();
    QTRY_VERIFY(dlg.Run()->IsBegun());
    QTest::qWait(600); // past the first half second, in which the window does not close
    // close() returns false when the window refuses the close event.
    QVERIFY(!mainWindow.close());
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, QStringLiteral("真的要退出练习吗？"));
    QCOMPARE(boxes.Last().flag, int(MB_WARNING_YESNO));
    QVERIFY(dlg.isVisible() && mainWindow.isVisible());
    dlg.reject(); // the exercise's own close asks the same
    QCOMPARE(boxes.Count(), 2);
    QVERIFY(dlg.isVisible());
    // The queued answer goes before the standing No and serves the next box.
    boxes.QueueAnswer(ID_YES);
    QVERIFY(mainWindow.close());
    QVERIFY(!dlg.isVisible());
    // An exercise that was broken off leaves no record.
    QCOMPARE(s.Db.Count(QStringLiteral("t_Psm_Exam")), 0);
}

// The columns boxes and loggedIn are not fetched in login(): QTEST reads them by name from the
// current row.
void TestDrillWindows::login_data()
{
    QTest::addColumn<QStringList>("pupils");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("loggedIn");
    QTest::newRow("none: 小橙橙 made") << QStringList() << 1 << false << 1;
    QTest::newRow("one") << QStringList { "小橙橙" } << 0 << false << 1;
    // The expected pupil is 2 because the test picks the second line of the dialog, although
    // DrillSetup had set pupil 1.
    QTest::newRow("a second one makes it ask") << QStringList { "小橙橙", "小明" } << 0 << true << 2;
}

// The pupils go into the table and the list is loaded before Sub_Login, which decides by their
// number: none makes a pupil, one logs in silently, two bring up the dialog.
void TestDrillWindows::login()
{
    QFETCH(QStringList, pupils);
    QFETCH(bool, asks);
    DrillSetup s;
    for (int i = 0; i < pupils.size(); ++i)
        QVERIFY(TPsmStudentList::DB_Insert(i + 1, pupils.at(i)));
    PsmStudentList->LoadFromDB();
    MsgBoxRecorder boxes;
    // Declared outside the condition so that it lives until Sub_Login has returned. It is made
    // just for the row that expects the dialog.
    std::unique_ptr<ModalAnswer> choice;
    if (asks)
        choice = std::make_unique<ModalAnswer>([](QDialog *ADialog) {
            // This runs while Sub_Login waits in its modal dialog. A failing check here leaves
            // just the callback, before OK is pressed.
            auto *dlg = qobject_cast<TPsmDlgSelectStudent *>(ADialog);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("请选择学生（只有一名学生时，不显示本窗口）"));
            QCOMPARE(dlg->lstStudents->count(), 2);
            QCOMPARE(dlg->lstStudents->currentRow(), 0);
            dlg->lstStudents->setCurrentRow(1);
            dlg->btnOK->click();
        });
    TShell_004_PrimarySchoolMath shell;
    QVERIFY(shell.Sub_Login());
    QTEST(boxes.Count(), "boxes");
    if (boxes.Count() > 0)
        QCOMPARE(boxes.Last().text,
            QStringLiteral("您是第一次使用本软件。\n\n系统自动为您创建了一个名为【小橙橙】的账号！"));
    if (choice)
        QVERIFY(choice->Answered());
    QTEST(PsmApp->StudentID, "loggedIn");
    // Holds for every row: pupil 1 was either inserted above or made by the login.
    QCOMPARE(s.Db.Scalar(QStringLiteral("select StudentName from t_Psm_Student where StudentID=1")).toString(),
        QStringLiteral("小橙橙"));
}

void TestDrillWindows::pupilsWindow()
{
    DrillSetup s;
    QVERIFY(TPsmStudentList::DB_Insert(1, QStringLiteral("小橙橙")));
    QVERIFY(TPsmStudentList::DB_Insert(2, QStringLiteral("小明")));
    PsmStudentList->LoadFromDB();
    MsgBoxRecorder boxes;
    // The window deletes itself after closing. The QPointer then turns null, which the wait
    // further down looks for; a plain pointer would dangle.
    QPointer<TPsmFormStudent> form = new TPsmFormStudent;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->windowTitle(), QStringLiteral("多学生账号 [共2条记录]"));
    QCOMPARE(shownColumns(form->Grid), (QStringList { u"学生ID"_qs, u"学生姓名"_qs }));
    QCOMPARE(cell(form->Grid, 1, u"学生姓名"_qs), QStringLiteral("小明"));

    // A new pupil gets the next number; an empty name is refused and the edit stays open.
    form->btnAdd->click();
    QVERIFY(form->IsDetailShown());
    QCOMPARE(form->windowTitle(), QStringLiteral("多学生账号 [增加]"));
    UserTyping::Replace(form->EditStudentName, QStringLiteral("小红"));
    form->btnOK->click();
    QVERIFY(!form->IsDetailShown());
    QCOMPARE(s.Db.Scalar(QStringLiteral("select StudentName from t_Psm_Student where StudentID=3")).toString(),
        QStringLiteral("小红"));
    QCOMPARE(form->Grid->model()->rowCount(), 3);
    // OK is pressed with nothing typed: the edit starts empty again and does not keep the name
    // entered before.
    form->btnAdd->click();
    form->btnOK->click();
    QCOMPARE(boxes.Last().text, QStringLiteral("学生姓名不能为空！"));
    QVERIFY(form->IsDetailShown());
    form->btnCancel->click();
    QCOMPARE(s.Db.Count(QStringLiteral("t_Psm_Student")), 3);

    // Pupil 1 and the logged-in pupil stay; another one goes after the question.
    const struct
    {
        // The grid line to delete. The pupil's number is the line plus one, which holds while the
        // numbers have no gap, so the case that really deletes comes last.
        int row;
        int loggedIn;
        QString box;
        // Pupils in the table afterwards: the two refusals leave 3, the confirmed deletion 2.
        int left;
    } cases[] = {
        { 0, 1, u"编号为1的学生账号为默认账号，不能删除！"_qs, 3 },
        { 1, 2, u"不能删除当前的学生账号。\n\n请以1号学生账号登录，再删除其它学生账号！"_qs, 3 },
        { 2, 1, u"真的要删除吗？"_qs, 2 },
    };
    for (const auto &c : cases) {
        PsmApp->StudentID = c.loggedIn;
        // visualRect gives coordinates of the viewport, so the click must go to the viewport and
        // not to the grid itself.
        const QRect rect = form->Grid->visualRect(form->Grid->model()->index(c.row, 1));
        QTest::mouseClick(form->Grid->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(form->CurrentStudentID(), c.row + 1);
        form->btnDelete->click();
        QCOMPARE(boxes.Last().text, c.box);
        QCOMPARE(s.Db.Count(QStringLiteral("t_Psm_Student")), c.left);
    }
    form->btnClose->click();
    // The deletion happens in the event loop, so it is waited for.
    QTRY_VERIFY(!form);

    // Shown from the main window: modal, and the pupil list is read again when it closes.
    QVERIFY(TPsmStudentList::DB_Insert(5, QStringLiteral("小刚")));
    // Show does not return until the window is closed, so the timer that closes it must be running
    // before the call. Without it the test would hang.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&closer] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TPsmFormStudent *>(w); f && f->isVisible()) {
                // Stopped before the click, so that it does not fire again while the window
                // closes.
                closer.stop();
                f->btnClose->click();
            }
    });
    closer.start(20);
    TPsmFormStudent_UI::Show(nullptr);
    // Pupil 5 was written straight to the table after the list was last loaded by the test, so
    // finding the name shows that the list was read again.
    QCOMPARE(PsmStudentList->GetName_ByID(5), QStringLiteral("小刚"));
}

// Widgets need a QApplication, which this main() creates.
QTEST_MAIN(TestDrillWindows)
#include "test_drill_windows.moc"
