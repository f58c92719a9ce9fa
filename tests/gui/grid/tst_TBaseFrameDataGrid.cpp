/*
 * Drives TBaseFrameDataGrid through real frames, a real database file and simulated mouse and
 * keyboard input, and checks what the grid, dataset, table, message boxes, hint panels and ini
 * file then hold. One database is filled once and shared by the cases, while the ini file, the
 * message box recorder and the save dialog handler are set up anew for each. A case usually builds
 * a FrameFixture, loads the records and then acts on the frame. Since rows live on between cases,
 * a case that adds or deletes rows must leave the five original ones behind. Exported files are
 * read back by the Python readers through ExternalReader.
 */
#include "ExternalReader.h"
#include "GridTestDatabase.h"
#include "MsgBoxRecorder.h"
#include "TestGridFrames.h"
#include "core/config/TApp.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbField.h"
#include "core/ini/TxIniFile.h"
#include "core/util/TProcedure.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/grid/TDBGridModel.h"
#include "gui/grid/TGridExportSource.h"
#include "gui/grid/TGridFooter.h"
#include "gui/grid/TOriginalColumnWidths.h"
#include "gui/grid/TxSaveDialog.h"
#include "gui/views/THintPanel.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {
// A form holding a records frame over a few rows with Chinese texts.
struct FrameFixture
{
    // The form owns the frame as its child widget, so the frame goes with the fixture; a case may
    // also delete it earlier, and the form then forgets it.
    TFormTestBook Form;
    TFrameTestRecords *Frame;

    // Leaves the dataset closed, so that a case can look at the empty state or set up footers
    // before it calls LoadRecords_All(). The form must be shown, as many checks ask whether child
    // widgets are visible.
    FrameFixture()
    {
        Form.resize(900, 420);
        Frame = new TFrameTestRecords(&Form);
        Frame->setGeometry(0, 0, 900, 420);
        Form.show();
    }
    TDbDataSet *DataSet() const { return Frame->FDQuery1; }
};

// Looks through the whole top-level window, so any widget in it may be passed. With several panels
// the last in the child list counts; an empty string means that no panel is there.
QString hintText(QWidget *AWindow)
{
    const auto panels = AWindow->window()->findChildren<THintPanel *>();
    return panels.isEmpty() ? QString() : panels.last()->Text();
}

// Picks the same panel as hintText(); -1 stands for no panel.
int hintIcon(QWidget *AWindow)
{
    const auto panels = AWindow->window()->findChildren<THintPanel *>();
    return panels.isEmpty() ? -1 : panels.last()->IconFlag();
}

// Deletes the panels at once instead of waiting for them to go, so the next hintText() cannot
// return an older message. Pointers to panels taken before this call are dead afterwards.
void clearHints(QWidget *AWindow)
{
    qDeleteAll(AWindow->window()->findChildren<THintPanel *>());
}
} // namespace

// Qt Test runs the private slots in the order they are declared, and that order matters here
// because the cases share one database. A slot ending in _data supplies the rows for the slot of
// the same name, which then runs once per row.
class TestTBaseFrameDataGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridShowsFieldsWithCaptionsAndHiddenKey();
    void fieldsArrivingWithTheFirstOpeningGetTranslatedAndLaidOut();
    void scrollBurstGivesOneNotification();
    void postGivesAfterModifyAtOnceAndAfterScrollLater();
    void ctrlDeleteDeletesNothing();
    void deleteAsksAndDeletesFromTable_data();
    void deleteAsksAndDeletesFromTable();
    void modelKeepsItsContractThroughEveryChange();
    void badFilterTextsLeaveRowsUnfiltered_data();
    void badFilterTextsLeaveRowsUnfiltered();
    void currentRowGetters();
    void refreshVariantsKeepOrMoveTheCurrentRow();
    void footerSumsFollowRowsAndFilter();
    void footerSaysTotalUnderFirstColumn();
    void checkIsNoRecordsShowsHint();
    void checkColumnOperationsWithoutTheField();
    void pickListsCountEveryRow();
    void titleClickSortsByTheColumn();
    void groupChangeOperations();
    void doubleClickPressesTheButton();
    void rightClickAndToolsBoxShowMenus();
    void searchBarTogglesAndEnterPressesSearch();
    void columnHelpers();
    void exportNameAndExtension_data();
    void exportNameAndExtension();
    void exportedFilesReadBackWithFooter_data();
    void exportedFilesReadBackWithFooter();
    void exportEmptyGridAndFailure();
    void layoutKeptPerFormAcrossRuns();
    void resetCommandsAndTheirHints();
    void screenshot();

private:
    // Lives from initTestCase() to the end of the run; changes posted by one case are seen by the
    // later ones.
    std::unique_ptr<GridTestDatabase> FDb;
    // Made in init() and dropped in cleanup(), so counts and queued answers do not carry over to
    // the next case.
    std::unique_ptr<MsgBoxRecorder> FBoxes;
    // What the frame asked of the save dialog, in order; an empty list proves that no dialog was
    // opened.
    QList<TSaveDialogRequest> FSaveRequests;
    // Read by the handler at the moment of the call and not reset by init(), so a case sets it
    // before it starts an export that reaches the dialog.
    TSaveDialogResult FSaveAnswer;
};

// Runs once. The five records have keys 1 to 5, amounts 100 to 500 (1500 in all) and dates from
// 2024-05-02 to 2024-05-06. A failed check here makes Qt Test skip all the cases, which could not
// work without these rows.
void TestTBaseFrameDataGrid::initTestCase()
{
    FDb = std::make_unique<GridTestDatabase>();
    QVERIFY(FDb->IsOpen());
    // 结婚 stands twice on purpose: the filter, pick list and sorting cases need a repeated value.
    const QStringList reasons = { QStringLiteral("结婚"), QStringLiteral("满月"), QStringLiteral("乔迁"),
        QStringLiteral("生日"), QStringLiteral("结婚") };
    // Friend 11 gets the odd keys 1, 3 and 5, friend 10 the even keys 2 and 4. The remark carries
    // a comma and double quotes, which a CSV export has to escape.
    for (int i = 1; i <= 5; ++i)
        QVERIFY(FDb->AddRecord(
            i, 10 + i % 2, reasons.at(i - 1), i * 100, QStringLiteral("表哥家, \"喜酒\" 第%1笔").arg(i)));
    QVERIFY(FDb->AddFriend(1, 3, QStringLiteral("张三")));
    QVERIFY(FDb->AddFriend(2, 4, QStringLiteral("李四")));
}

// Runs before each case and before each data row of a case.
void TestTBaseFrameDataGrid::init()
{
    // Every case starts without a stored grid layout.
    QFile::remove(App->OptionsIniFilePath());
    // ID_NO goes in as the recorder's answer; cases that want a deletion queue ID_YES themselves.
    FBoxes = std::make_unique<MsgBoxRecorder>(ID_NO);
    FSaveRequests.clear();
    // Replaces the real dialog, which would block the run: the request is kept for checking and
    // the prepared answer is returned.
    TxSaveDialog::SetHandler([this](const TSaveDialogRequest &ARequest) {
        FSaveRequests.append(ARequest);
        return FSaveAnswer;
    });
}

// The handler holds a pointer to this object, so it is taken out again before the object can go
// away.
void TestTBaseFrameDataGrid::cleanup()
{
    TxSaveDialog::SetHandler({});
    FBoxes.reset();
}

// Checks the frame before and after the first load: the declared columns are there from the start,
// the rows come with LoadRecords_All().
void TestTBaseFrameDataGrid::gridShowsFieldsWithCaptionsAndHiddenKey()
{
    FrameFixture f;
    TDBGrid *grid = f.Frame->Grid1;
    QCOMPARE(grid->objectName(), QStringLiteral("Grid1"));
    QVERIFY(grid->editTriggers() == QAbstractItemView::NoEditTriggers);
    QVERIFY(grid->horizontalHeader()->sectionsMovable());
    QVERIFY(!f.DataSet()->Active());
    QCOMPARE(grid->model()->rowCount(), 0);
    QVERIFY(f.Frame->LoadRecords_All());
    QCOMPARE(grid->model()->rowCount(), 5);
    // Blanks around the name and a different letter case must not keep the field from being found.
    const int money = grid->FindColumn_ByFieldName(QStringLiteral(" money "));
    QCOMPARE(grid->model()->headerData(money, Qt::Horizontal).toString(), QStringLiteral("收红包金额"));
    QVERIFY(!grid->IsColumnVisible(grid->FindColumn_ByFieldName(QStringLiteral("InOutID"))));
    QCOMPARE(grid->model()->index(0, money).data().toString(), QStringLiteral("100"));
    // Record 1 has day 1 + 1 % 9 = 2, shown through the field's yyyy-mm-dd format.
    QCOMPARE(
        grid->model()->index(0, grid->FindColumn_ByFieldName(QStringLiteral("BusinessDateTime"))).data().toString(),
        QStringLiteral("2024-05-02"));
    // The row header numbers the rows from one, so section 2 reads 3.
    QCOMPARE(grid->model()->headerData(2, Qt::Vertical).toInt(), 3);
    // Toolbar order: refresh, own buttons, search, tools box.
    QList<QToolButton *> visible;
    // The search button is hidden by default and drops out here, which is why three captions
    // remain.
    for (QToolButton *b : f.Frame->pnlBasicToolBar->findChildren<QToolButton *>())
        if (!b->isHidden())
            visible.append(b);
    // findChildren follows the order of creation, so the buttons are sorted by their position on
    // the screen.
    std::sort(visible.begin(), visible.end(), [](QToolButton *a, QToolButton *b) { return a->x() < b->x(); });
    QStringList captions;
    for (QToolButton *b : visible)
        captions << b->text();
    QCOMPARE(captions, (QStringList { QStringLiteral("刷新"), QStringLiteral("修改"), QStringLiteral("工具箱") }));
}

// A frame without declared fields has no columns until its query opens. Only then can the
// translator's lines and the layout stored in the ini file be applied, and this case checks that
// both happen, in that order.
void TestTBaseFrameDataGrid::fieldsArrivingWithTheFirstOpeningGetTranslatedAndLaidOut()
{
    const QString key = QStringLiteral("FormTestBook.FrameTestTranslated.Grid1");
    // Must be written before the frame exists. The key is made of the form's class, the frame's
    // class and the grid's name, both classes without their leading T. WriteString takes the value
    // before the key.
    QVERIFY(TxIniFile::WriteString(
        App->OptionsIniFilePath(), QStringLiteral("DBGridOrders"), QStringLiteral("REASON,MONEY"), key));
    TFormTestBook form;
    auto *frame = new TFrameTestTranslated(&form);
    form.show();
    QCOMPARE(frame->Grid1->model()->columnCount(), 0);
    QVERIFY(frame->LoadRecords_All());
    TDBGrid *grid = frame->Grid1;
    // The stored order wins over the translator's, which is still kept as the original order for a
    // later reset.
    QCOMPARE(frame->GetColumnOrdersText(), QStringLiteral("REASON,MONEY"));
    QCOMPARE(frame->FOriginalColumnOrdersText(), QStringLiteral("MONEY,REASON"));
    const int money = grid->FindColumn_ByFieldName(QStringLiteral("Money"));
    QCOMPARE(grid->model()->headerData(money, Qt::Horizontal).toString(), QStringLiteral("收红包金额"));
    // Hidden for two different reasons: Remark by the slash in its translator line, InOutID
    // because no line names it.
    QVERIFY(!grid->IsColumnVisible(grid->FindColumn_ByFieldName(QStringLiteral("Remark"))));
    QVERIFY(!grid->IsColumnVisible(grid->FindColumn_ByFieldName(QStringLiteral("InOutID"))));
    QCOMPARE(grid->model()->rowCount(), frame->FDQuery1->RecordCount());
    // A second load keeps the columns as they are.
    grid->setColumnWidth(money, 150);
    QVERIFY(frame->LoadRecords_All());
    QCOMPARE(grid->columnWidth(money), 150);
    QCOMPARE(frame->GetColumnOrdersText(), QStringLiteral("REASON,MONEY"));
}

// FAction_AfterScroll is fired with a delay that starts again on further moves, so that a slow
// detail view is refreshed once per burst and not once per row.
void TestTBaseFrameDataGrid::scrollBurstGivesOneNotification()
{
    FrameFixture f;
    QAction afterScroll;
    f.Frame->FAction_AfterScroll = &afterScroll;
    QSignalSpy spy(&afterScroll, &QAction::triggered);
    QVERIFY(f.Frame->LoadRecords_All());
    QTRY_COMPARE(spy.count(), 1); // the opening
    // Lets a late second notification of the opening arrive before the spy is cleared, or it would
    // be counted with the moves below.
    QTest::qWait(150);
    spy.clear();
    // Three moves take the grid from row 0 to row 3. After 50 ms nothing may have come yet, then
    // one signal is due, and the further 250 ms would reveal a second.
    f.DataSet()->Next();
    f.DataSet()->Next();
    f.DataSet()->Next();
    QCOMPARE(f.Frame->Grid1->CurrentRow(), 3);
    QTest::qWait(50);
    QCOMPARE(spy.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 1000);
    QTest::qWait(250);
    QCOMPARE(spy.count(), 1);

    // Moving by the grid does the same.
    spy.clear();
    QTest::keyClick(f.Frame->Grid1, Qt::Key_Up);
    QTest::keyClick(f.Frame->Grid1, Qt::Key_Up);
    // Two steps up from grid row 3 lead to row 1, which is RecNo 2: CurrentRow() counts from zero,
    // RecNo() from one.
    QCOMPARE(f.DataSet()->RecNo(), 2);
    QTRY_COMPARE(spy.count(), 1);
    QTest::qWait(200);
    QCOMPARE(spy.count(), 1);
}

// A post fires the modify action inside Post() itself, while the scroll action follows later
// through the delayed path.
void TestTBaseFrameDataGrid::postGivesAfterModifyAtOnceAndAfterScrollLater()
{
    FrameFixture f;
    QAction afterScroll, afterModify;
    f.Frame->FAction_AfterScroll = &afterScroll;
    f.Frame->FAction_AfterModify = &afterModify;
    QSignalSpy scrolls(&afterScroll, &QAction::triggered);
    QSignalSpy modifies(&afterModify, &QAction::triggered);
    QVERIFY(f.Frame->LoadRecords_All());
    QTRY_COMPARE(scrolls.count(), 1);
    QTest::qWait(150);
    scrolls.clear();

    QElapsedTimer timer;
    // Started before the edit, so the lower limit of 95 ms covers the whole time until the scroll
    // signal.
    timer.start();
    f.DataSet()->Edit();
    f.DataSet()->FieldByName(QStringLiteral("Remark"))->SetAsString(QStringLiteral("改过的备注"));
    f.DataSet()->Post();
    QCOMPARE(modifies.count(), 1);
    QCOMPARE(scrolls.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(scrolls.count(), 1, 1000);
    QVERIFY(timer.elapsed() >= 95);
    QCOMPARE(modifies.count(), 1);
    // Reads the rows from the database again, so the text found below was really stored and not
    // just held in the dataset. Record 1 keeps this remark for the later cases.
    f.Frame->RefreshAllRecords_HoldOld();
    QCOMPARE(f.Frame->GetCurrentKeyID(), 1);
    QCOMPARE(f.DataSet()->FieldByName(QStringLiteral("Remark"))->AsString(), QStringLiteral("改过的备注"));
}

// The grid has the focus and a current row, yet neither key may delete. The dataset, the table and
// the box count are checked separately, since a question left at No would also keep the rows.
void TestTBaseFrameDataGrid::ctrlDeleteDeletesNothing()
{
    FrameFixture f;
    QVERIFY(f.Frame->LoadRecords_All());
    f.Frame->Grid1->setFocus();
    QTest::keyClick(f.Frame->Grid1, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(f.Frame->Grid1, Qt::Key_Delete);
    QCOMPARE(f.DataSet()->RecordCount(), 5);
    QCOMPARE(FDb->Count(QStringLiteral("t_006_RedPacket_InOut")), 5);
    QCOMPARE(FBoxes->Count(), 0);
}

void TestTBaseFrameDataGrid::deleteAsksAndDeletesFromTable_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("question");
    // The row is deleted by its key in both cases; the field name decides just how the question
    // describes it, here with the value of Reason from record 99.
    QTest::newRow("by reason") << QStringLiteral("Reason") << QStringLiteral("真的要删除记录<乔迁>吗？");
    QTest::newRow("no field") << QString() << QStringLiteral("真的要删除选中的记录吗？");
}

void TestTBaseFrameDataGrid::deleteAsksAndDeletesFromTable()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, question);
    // Clears away a record 99 left by a data row that failed half-way; otherwise adding it again
    // would collide with its key or spoil the counts.
    QVERIFY(FDb->Exec(QStringLiteral("delete from t_006_RedPacket_InOut where InOutID = 99")));
    QVERIFY(FDb->AddRecord(99, 1, QStringLiteral("乔迁"), 50, QString()));
    FrameFixture f;
    QVERIFY(f.Frame->LoadRecords_All());
    // Sub_Base_Delete works on the current row, so record 99 has to be made current or an original
    // record would go.
    QVERIFY(f.DataSet()->Locate(QStringLiteral("InOutID"), 99));

    // First round: the refusal returns false and all six rows stay.
    FBoxes->QueueAnswer(ID_NO);
    QVERIFY(!f.Frame->Sub_Base_Delete(fieldName));
    QCOMPARE(FBoxes->Last().text, question);
    QCOMPARE(FBoxes->Last().caption, QStringLiteral("删除确认"));
    QCOMPARE(FBoxes->Last().flag, int(MB_QUESTION_YESNO));
    QCOMPARE(FDb->Count(QStringLiteral("t_006_RedPacket_InOut")), 6);

    // Second round: the table, the dataset and the grid model must each drop to five, as the frame
    // has to bring its view up to date itself.
    FBoxes->QueueAnswer(ID_YES);
    QVERIFY(f.Frame->Sub_Base_Delete(fieldName));
    QCOMPARE(FDb->Count(QStringLiteral("t_006_RedPacket_InOut")), 5);
    QCOMPARE(f.DataSet()->RecordCount(), 5);
    QCOMPARE(f.Frame->Grid1->model()->rowCount(), 5);
}

// Takes the model through loading, refreshing, sorting, filtering, inserting, deleting and
// closing.
void TestTBaseFrameDataGrid::modelKeepsItsContractThroughEveryChange()
{
    FrameFixture f;
    // Listens to the model's signals and checks its consistency on each change. It reports through
    // Qt Test, so the calls below test something even where no check follows them.
    QAbstractItemModelTester tester(f.Frame->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(f.Frame->LoadRecords_All());
    f.Frame->RefreshAllRecords_Manual();
    f.Frame->RefreshAllRecords_Default();
    // Sorting comes before the filters and the insert, so these run on rows that are not in key
    // order.
    f.Frame->Grid1->sortByColumn(f.Frame->Grid1->FindColumn_ByFieldName(QStringLiteral("Money")), Qt::DescendingOrder);
    f.Frame->SetFilterString(QStringLiteral("Money > 150"));
    f.Frame->SetFilterString(QString());
    f.DataSet()->Append();
    // The key has to be set by hand before Post(); 77 is free among the shared rows and is deleted
    // again below.
    f.DataSet()->FieldByName(QStringLiteral("InOutID"))->SetAsInteger(77);
    f.DataSet()->FieldByName(QStringLiteral("Money"))->SetAsInteger(7);
    f.DataSet()->Post();
    QCOMPARE(f.Frame->Model()->rowCount(), f.DataSet()->RecordCount());
    FBoxes->QueueAnswer(ID_YES);
    // Makes the new row current for the deletion, wherever the sorting has put it.
    QVERIFY(f.DataSet()->Locate(QStringLiteral("InOutID"), 77));
    QVERIFY(f.Frame->Sub_Base_Delete(QString()));
    QCOMPARE(f.Frame->Model()->rowCount(), f.DataSet()->RecordCount());
    f.DataSet()->Close();
    // Closing must empty the model too, or the grid would ask for rows that are gone.
    QCOMPARE(f.Frame->Model()->rowCount(), 0);
}

// One row for each way a filter text can fail: a wrong name, a missing part, a text that breaks
// off, and a statement that is no filter.
void TestTBaseFrameDataGrid::badFilterTextsLeaveRowsUnfiltered_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown field") << QStringLiteral("NoSuchField = 1");
    QTest::newRow("no operator") << QStringLiteral("Money 100");
    QTest::newRow("no value") << QStringLiteral("Money =");
    QTest::newRow("dangling and") << QStringLiteral("Money = 100 and");
    QTest::newRow("open quote") << QStringLiteral("Reason = '结婚");
    QTest::newRow("sql") << QStringLiteral("1=1; delete from t_006_RedPacket_InOut");
}

void TestTBaseFrameDataGrid::badFilterTextsLeaveRowsUnfiltered()
{
    QFETCH(QString, text);
    FrameFixture f;
    QVERIFY(f.Frame->LoadRecords_All());
    const int rows = f.DataSet()->RecordCount();
    // A working filter goes first and leaves one row. That shows a bad text clears the filter in
    // force, rather than leaving it or doing nothing.
    f.Frame->SetFilterString(QStringLiteral("Money = 100"));
    QCOMPARE(f.DataSet()->RecordCount(), 1);
    f.Frame->SetFilterString(text);
    QVERIFY(f.Frame->GetFilterString().isEmpty());
    QCOMPARE(f.DataSet()->RecordCount(), rows);
    // Counts in the table itself: the delete statement in the last data row must not have reached
    // the database.
    QCOMPARE(FDb->Count(QStringLiteral("t_006_RedPacket_InOut")), rows);
}

// The getters read fields of the dataset's current row and fall back to 0, false or an empty
// string when the dataset is closed or the field does not exist.
void TestTBaseFrameDataGrid::currentRowGetters()
{
    FrameFixture f;
    QCOMPARE(f.Frame->GetCurrentKeyID(), 0);
    QCOMPARE(f.Frame->GetCurrentReason(), QString());
    QVERIFY(f.Frame->LoadRecords_All());
    QVERIFY(f.DataSet()->Locate(QStringLiteral("InOutID"), 3));
    // Record 3 is the third row, so grid row 2; its odd key gives friend 11.
    QCOMPARE(f.Frame->Grid1->CurrentRow(), 2);
    QCOMPARE(f.Frame->GetCurrentKeyID(), 3);
    QCOMPARE(f.Frame->GetCurrentInOutID(), 3);
    QCOMPARE(f.Frame->GetCurrentFriendID(), 11);
    QCOMPARE(f.Frame->GetCurrentReason(), QStringLiteral("乔迁"));
    QCOMPARE(f.Frame->GetCurrentGroupID(), 0); // no such field
    QCOMPARE(f.Frame->GetCurrentPrice(), 0.0); // no such field
    QCOMPARE(f.Frame->GetCurrentIsChecked(), false);
    QCOMPARE(f.Frame->GetCurrentFriendName(), QString());
    // The condition of the last load goes before the current row: 7 is returned although the row
    // says 11.
    f.Frame->FLastWhere.SetFriendID(7);
    QCOMPARE(f.Frame->GetLastWhereFriendID_Or_CurrentFriendID(), 7);
    // Setting the group replaces the friend in the last condition, so the friend falls back to the
    // row's 11 while the group now comes from the condition.
    f.Frame->FLastWhere.SetGroupID(2);
    QCOMPARE(f.Frame->GetLastWhereFriendID_Or_CurrentFriendID(), 11);
    QCOMPARE(f.Frame->GetLastWhereGroupID_Or_CurrentGroupID(), 2);
    // A click on a row makes it the dataset's current row.
    TDBGrid *grid = f.Frame->Grid1;
    // Column 2 is a visible one; the hidden key in column 0 has no cell that could be clicked.
    const QRect cell = grid->visualRect(grid->model()->index(4, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(f.Frame->GetCurrentKeyID(), 5);
    f.DataSet()->Close();
    QCOMPARE(f.Frame->GetCurrentKeyID(), 0);
}

// Each refresh reads the rows again but treats the current row in its own way. Record 50 is added
// and deleted behind the dataset's back, so the frame learns of it through a refresh.
void TestTBaseFrameDataGrid::refreshVariantsKeepOrMoveTheCurrentRow()
{
    FrameFixture f;
    QVERIFY(f.Frame->LoadRecords_All());
    QVERIFY(f.DataSet()->Locate(QStringLiteral("InOutID"), 2));
    // Key 50 sorts behind the five others, which makes it the last row, number 5 counted from
    // zero.
    QVERIFY(FDb->AddRecord(50, 1, QStringLiteral("升学"), 600, QString()));
    f.Frame->RefreshAllRecords_HoldOld();
    QCOMPARE(f.DataSet()->RecordCount(), 6);
    QCOMPARE(f.Frame->GetCurrentKeyID(), 2);
    f.Frame->RefreshAllRecords_LocateNew(50);
    QCOMPARE(f.Frame->GetCurrentKeyID(), 50);
    // Back to the first row, so that reaching record 50 below is the work of the manual refresh.
    f.DataSet()->First();
    QVERIFY(f.Frame->RefreshAllRecords_Manual());
    QCOMPARE(f.Frame->GetCurrentKeyID(), 50); // last row
    f.DataSet()->First();
    f.Frame->RefreshAllRecords_Reopen();
    QCOMPARE(f.Frame->GetCurrentKeyID(), 1);
    f.Frame->RefreshAllRecords_FollowScroll();
    // This refresh also ends on the last of the six rows.
    QCOMPARE(f.Frame->Grid1->CurrentRow(), 5);
    QVERIFY(FDb->Exec(QStringLiteral("delete from t_006_RedPacket_InOut where InOutID = 50")));
    f.Frame->RefreshAllRecords_HoldOld(); // the row is gone: the last row stays current
    QCOMPARE(f.Frame->GetCurrentKeyID(), 5);
    // Closes without loading again, so the model is left with no rows.
    f.Frame->CloseDataSetAndDelay100ms();
    QVERIFY(!f.DataSet()->Active());
    QCOMPARE(f.Frame->Grid1->model()->rowCount(), 0);
}

// The footer must follow edits, filters, inserts and deletions without a reload. The changed
// amounts of records 4 and 5 stay in the database, so the later cases do not rely on a total of
// 1500.
void TestTBaseFrameDataGrid::footerSumsFollowRowsAndFilter()
{
    FrameFixture f;
    // Set before the load, so the values have to be worked out when the rows arrive.
    TDBGridHelper::SetFooterSum(f.Frame->Grid1, QStringLiteral("Money"), QStringLiteral("#,##0.00"));
    TDBGridHelper::SetFooterValueType(f.Frame->Grid1, QStringLiteral("Reason"), TFooterValueType::fvtCount);
    QVERIFY(f.Frame->LoadRecords_All());
    TGridFooter *footer = f.Frame->Grid1->Footer();
    QVERIFY(footer->isVisible());
    QCOMPARE(footer->TextOf(QStringLiteral("Money")), QStringLiteral("1,500.00"));
    QCOMPARE(footer->TextOf(QStringLiteral("Reason")), QStringLiteral("5"));

    f.DataSet()->Locate(QStringLiteral("InOutID"), 5);
    f.DataSet()->Edit();
    f.DataSet()->FieldByName(QStringLiteral("Money"))->SetAsInteger(1500);
    f.DataSet()->Post();
    // 100 + 200 + 300 + 400 + 1500 = 2500.
    QCOMPARE(footer->TextOf(QStringLiteral("Money")), QStringLiteral("2,500.00"));

    f.Frame->SetFilterString(QStringLiteral("Reason = '结婚'"));
    QCOMPARE(f.Frame->GetFilterString(), QStringLiteral("Reason = '结婚'"));
    QCOMPARE(f.DataSet()->RecordCount(), 2);
    QCOMPARE(f.Frame->Grid1->model()->rowCount(), 2);
    // Records 1 and 5 match: 100 + 1500. The sum covers the filtered rows, not the whole table.
    QCOMPARE(footer->TextOf(QStringLiteral("Money")), QStringLiteral("1,600.00"));
    // "and" binds tighter than "or": records 3 and 4 pass the first part, and record 2 passes the
    // second. In the pattern the underscore stands for the one closing quote after 喜酒 and the
    // percent signs for any text.
    f.Frame->SetFilterString(QStringLiteral("Money >= 300 and Reason <> '结婚' or Remark like '%喜酒_ 第2%'"));
    QCOMPARE(f.DataSet()->RecordCount(), 3);
    f.Frame->SetFilterString(QString());
    QVERIFY(!f.DataSet()->Filtered());
    QCOMPARE(footer->TextOf(QStringLiteral("Money")), QStringLiteral("2,500.00"));

    f.DataSet()->Edit();
    f.DataSet()->FieldByName(QStringLiteral("Money"))->SetAsInteger(500);
    f.DataSet()->Post();
    // The current row is now record 4, so its 400 becomes 500: 2500 - 400 + 500 = 2600.
    QCOMPARE(footer->TextOf(QStringLiteral("Money")), QStringLiteral("2,600.00"));

    // A new row adds its value to the sums and one to the count.
    f.DataSet()->Append();
    // The key is set by hand here as well, since Append() starts an empty row.
    f.DataSet()->FieldByName(QStringLiteral("InOutID"))->SetAsInteger(88);
    f.DataSet()->FieldByName(QStringLiteral("Reason"))->SetAsString(QStringLiteral("满月"));
    f.DataSet()->FieldByName(QStringLiteral("Money"))->SetAsInteger(66);
    f.DataSet()->Post();
    QCOMPARE(footer->TextOf(QStringLiteral("Money")), QStringLiteral("2,666.00"));
    QCOMPARE(footer->TextOf(QStringLiteral("Reason")), QStringLiteral("6"));
    f.DataSet()->Delete(); // the other cases share these rows
    QCOMPARE(footer->TextOf(QStringLiteral("Reason")), QStringLiteral("5"));
    f.Frame->HideFooter();
    QVERIFY(!footer->isVisible());
}

// The caption 合计 belongs to the first visible position, not to a certain column, and gives way
// when that column has a footer value of its own.
void TestTBaseFrameDataGrid::footerSaysTotalUnderFirstColumn()
{
    FrameFixture f;
    // Module windows paint their background in the button colour; the footer keeps its own.
    f.Form.setBackgroundRole(QPalette::Button);
    TDBGrid *grid = f.Frame->Grid1;
    TDBGridHelper::SetFooterSum(grid, QStringLiteral("Money"));
    QVERIFY(f.Frame->LoadRecords_All());
    TGridFooter *footer = grid->Footer();
    // Collects the footer texts from left to right as the user sees them. The hidden key is
    // skipped, so five texts are expected.
    auto shownTexts = [&] {
        QStringList texts;
        for (int logical : grid->ColumnsInDisplayOrder())
            if (grid->IsColumnVisible(logical))
                texts << footer->CellText(logical);
        return texts;
    };
    // The other cases change the amounts: the sum as the database makes it.
    const int total = AnyDB->DoSelect_ScalarInt(QStringLiteral("select sum(Money) from t_006_RedPacket_InOut"));
    QVERIFY(total > 0);
    const QString sum = QString::number(total);
    // 亲友编号, 事由, 收红包金额, 日期, 备注
    QCOMPARE(shownTexts(), (QStringList { QStringLiteral("合计"), QString(), sum, QString(), QString() }));
    // Exported, the footer row reads the same.
    {
        // Stands in a block of its own, so the export source is gone before the columns are moved.
        // Its footer cells count visible columns from the left, and the sum is handed over as a
        // number.
        TGridExportSource source(grid);
        QVERIFY(source.HasFooter());
        QCOMPARE(source.FooterCell(0).Text, QStringLiteral("合计"));
        QCOMPARE(source.FooterCell(1).Text, QString());
        QCOMPARE(source.FooterCell(2).Number, double(total));
    }
    // The first column moved to the end: the caption stays with the first position.
    grid->MoveColumnToPosition(grid->FindColumn_ByFieldName(QStringLiteral("FriendID")), grid->ColumnCount() - 1);
    // Reason is first now and has no value of its own, so it takes the caption; the sum moves to
    // second place along with Money.
    QCOMPARE(shownTexts(), (QStringList { QStringLiteral("合计"), sum, QString(), QString(), QString() }));
    // A first column with a value of its own shows its value.
    grid->MoveColumnToPosition(grid->FindColumn_ByFieldName(QStringLiteral("Money")), 0);
    QCOMPARE(shownTexts(), (QStringList { sum, QString(), QString(), QString(), QString() }));

    QTRY_VERIFY(footer->isVisible());
    const QImage picture = footer->grab().toImage();
    // The width of the strip to the left of the cells, beside which the footer also extends. It
    // must be wider than a few pixels, so that the point in its middle lies clear of the borders.
    const int indicator = grid->viewport()->geometry().left() - footer->geometry().left();
    QVERIFY(indicator > 4);
    // The colour is compared with the tooltip background from the palette, so the check holds
    // under any theme.
    QCOMPARE(picture.pixelColor(indicator / 2, footer->height() / 2).name(),
        QApplication::palette().color(QPalette::ToolTipBase).name());
}

// Check_IsNoRecords() returns true and shows the hint when there are no rows, which includes a
// dataset that was never opened.
void TestTBaseFrameDataGrid::checkIsNoRecordsShowsHint()
{
    FrameFixture f;
    QVERIFY(f.Frame->Check_IsNoRecords());
    QCOMPARE(hintText(&f.Form), QStringLiteral("一条记录也没有！"));
    QCOMPARE(hintIcon(&f.Form), int(MB_ERROR));
    // Without this the old panel could still be there after the load and fail the check for an
    // empty text.
    clearHints(&f.Form);
    QVERIFY(f.Frame->LoadRecords_All());
    QVERIFY(!f.Frame->Check_IsNoRecords());
    QVERIFY(hintText(&f.Form).isEmpty());
    // The panel goes by itself.
    f.DataSet()->Close();
    QVERIFY(f.Frame->Check_IsNoRecords());
    // Nothing clears the panel this time; it has to close on its own within three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(hintText(&f.Form).isEmpty(), 3000);
}

// The records have no check field, so the operations must do nothing and say so. Clearing still
// returns true, because nothing checked is left, while the setters return false.
void TestTBaseFrameDataGrid::checkColumnOperationsWithoutTheField()
{
    FrameFixture f;
    QVERIFY(f.Frame->LoadRecords_All());
    QCOMPARE(f.Frame->Chk_GetCheckedRecordCount(), 0);
    QCOMPARE(f.Frame->Chk_SumOfChecked(QStringLiteral("Money")), 0.0);
    QVERIFY(!f.Frame->Chk_SetAllChecked(true));
    QVERIFY(f.Frame->Chk_ClearChecked());
    QVERIFY(!f.Frame->Chk_ReverseChecked());
    QVERIFY(!f.Frame->Chk_SetCheckedByFieldName(QStringLiteral("FriendID"), 11));
    QVERIFY(!f.Frame->Chk_SetCheckedByFieldName(QStringLiteral("Reason"), QStringLiteral("结婚")));
    f.Frame->SetCurrentIsChecked(true);
    // The setter must not leave the dataset in edit state, or a later move could post a change
    // nobody made.
    QVERIFY(!f.DataSet()->IsEditing());
    QCOMPARE(FDb->Count(QStringLiteral("t_006_RedPacket_InOut")), 5);
}

// The frame walks over all rows and counts how often each value occurs, as a selection list with
// numbers needs it.
void TestTBaseFrameDataGrid::pickListsCountEveryRow()
{
    FrameFixture f;
    QVERIFY(f.Frame->LoadRecords_All());
    f.DataSet()->Locate(QStringLiteral("InOutID"), 4);
    // The returned list belongs to the caller, so it goes straight into a unique_ptr. The second
    // form below fills a list the caller already has.
    std::unique_ptr<TStringWithCountList> reasons(
        f.Frame->PickStringWithCountList_ReturnList(QStringLiteral("Reason")));
    // Five records hold four different reasons, as 结婚 occurs twice.
    QCOMPARE(reasons->Count(), 4);
    QCOMPARE(reasons->Find_ByKey(QStringLiteral("结婚"))->FCount, 2);
    reasons->Sort_ByKey();
    // Checks neighbours with the same case-insensitive comparison instead of naming a fixed order.
    for (int i = 1; i < reasons->Count(); ++i)
        QVERIFY(reasons->Item(i - 1).FKey.compare(reasons->Item(i).FKey, Qt::CaseInsensitive) <= 0);
    TIntegerWithCountList friends;
    QVERIFY(f.Frame->PickIntegerWithCountList(QStringLiteral("FriendID"), &friends));
    QCOMPARE(friends.Count(), 2);
    QCOMPARE(friends.Find_ByKey(11)->FCount, 3);
    QCOMPARE(friends.Find_ByKey(10)->FCount, 2);
    // The user's current row survives the walk over all rows.
    QCOMPARE(f.Frame->GetCurrentKeyID(), 4);
    QCOMPARE(f.Frame->Grid1->CurrentRow(), 3);
}

// The first click sorts by the column, the second turns the order round. The expected order of the
// Chinese texts is not written down, as it depends on how they are compared.
void TestTBaseFrameDataGrid::titleClickSortsByTheColumn()
{
    FrameFixture f;
    QVERIFY(f.Frame->LoadRecords_All());
    TDBGrid *grid = f.Frame->Grid1;
    const int reason = grid->FindColumn_ByFieldName(QStringLiteral("Reason"));
    QHeaderView *h = grid->horizontalHeader();
    const int widthBefore = grid->columnWidth(reason);
    // A moved column shows two things at once: the click must be matched to the field and not to
    // the position, and the move must survive the sorting.
    grid->MoveColumnToPosition(reason, 0);
    // Ten pixels into the section, away from its edge, where QHeaderView would start a change of
    // width.
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(reason) + 10, h->height() / 2));
    QVERIFY(f.DataSet()->IndexFieldNames().startsWith(QStringLiteral("Reason"), Qt::CaseInsensitive));
    // The grid shows the rows in the dataset's new order.
    auto shown = [&] {
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, reason).data().toString();
        return texts;
    };
    QStringList inDataSet;
    for (int r = 0; r < f.DataSet()->RecordCount(); ++r)
        inDataSet << f.DataSet()->RowDisplayText(r, f.DataSet()->FindField(QStringLiteral("Reason")));
    QCOMPARE(shown(), inDataSet);
    const QStringList first = shown();
    // Equal texts must stand next to each other in any sorted order: with the first at position n,
    // the last is at n + 1.
    QCOMPARE(first.indexOf(QStringLiteral("结婚")) + 1, first.lastIndexOf(QStringLiteral("结婚")));
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(reason) + 10, h->height() / 2));
    QStringList reversed = first;
    std::reverse(reversed.begin(), reversed.end());
    // Comparing texts is enough here: should the two 结婚 rows keep their order, the list reads the
    // same.
    QCOMPARE(shown(), reversed);
    // Sorting reloads no columns: the user's order and widths stay.
    QCOMPARE(h->visualIndex(reason), 0);
    QCOMPARE(grid->columnWidth(reason), widthBefore);
}

// Both operations write the new group of the current friend and return whether something was
// changed. No other case reads the friends, so friend 1 may stay in group 6.
void TestTBaseFrameDataGrid::groupChangeOperations()
{
    TFormTestBook form;
    auto *frame = new TFrameTestFriends(&form);
    form.show();
    QVERIFY(frame->LoadRecords_All());
    QVERIFY(frame->FDQuery1->Locate(QStringLiteral("FriendID"), 1));
    QVERIFY(!frame->Sub_Base_ChangeGroupID_AfterDrag(3)); // already in that group
    QVERIFY(frame->Sub_Base_ChangeGroupID_AfterDrag(5));
    QCOMPARE(frame->GetCurrentGroupID(), 5);
    QVERIFY(frame->Sub_Base_ChangeGroupID_AfterMove(6));
    // Reads the row again, so group 6 is what the table holds and not just the dataset's copy.
    frame->RefreshAllRecords_HoldOld();
    QCOMPARE(frame->GetCurrentKeyID(), 1);
    QCOMPARE(frame->GetCurrentGroupID(), 6);

    // The records frame lacks the group field, so both calls have to refuse although a row is
    // current.
    FrameFixture f; // no GroupID field
    QVERIFY(f.Frame->LoadRecords_All());
    QVERIFY(!f.Frame->Sub_Base_ChangeGroupID_AfterDrag(5));
    QVERIFY(!f.Frame->Sub_Base_ChangeGroupID_AfterMove(5));
}

// A double click on a row presses the button or triggers the action the frame was given; on an
// empty grid it does nothing.
void TestTBaseFrameDataGrid::doubleClickPressesTheButton()
{
    FrameFixture f;
    QSignalSpy clicked(f.Frame->btnModify, &QToolButton::clicked);
    f.Frame->F_DoubleClickButton = f.Frame->btnModify;
    TDBGrid *grid = f.Frame->Grid1;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(50, 5));
    QCOMPARE(clicked.count(), 0); // empty grid
    QVERIFY(f.Frame->LoadRecords_All());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 2)).center());
    // The double click must select the row before the button reacts, as the button's handler works
    // on the current record.
    QCOMPARE(f.Frame->GetCurrentKeyID(), 2);
    QCOMPARE(clicked.count(), 1);

    QAction action;
    QSignalSpy triggered(&action, &QAction::triggered);
    // Taken away first, so that the action alone can react; the click count staying at 1 below
    // confirms it.
    f.Frame->F_DoubleClickButton = nullptr;
    f.Frame->F_DoubleClickAction = &action;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 2)).center());
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(clicked.count(), 1);
}

// The frame finds its menus by object name among its children, so a derived frame adds one just by
// naming it.
void TestTBaseFrameDataGrid::rightClickAndToolsBoxShowMenus()
{
    FrameFixture f;
    // Created after the frame was built, so the lookup has to happen at the click. The frame as
    // parent and the exact name are all that connects the two.
    auto *right = new QMenu(f.Frame);
    right->setObjectName(QStringLiteral("PopupMenuRight"));
    right->addAction(QStringLiteral("修改"));
    TDBGrid *grid = f.Frame->Grid1;
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(40, 40));
    QTRY_VERIFY(right->isVisible()); // also without rows
    right->hide();
    f.Frame->FAllowRightMenu = false;
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(40, 40));
    // Gives a menu that opens with a delay the chance to appear before its absence is checked.
    QTest::qWait(50);
    QVERIFY(!right->isVisible());

    QTest::mouseClick(f.Frame->btnBaseToolsBox, Qt::LeftButton);
    QTRY_VERIFY(f.Frame->PopupMenuBaseToolsBox->isVisible());
    QStringList items;
    // Invisible entries are left out. The separate resets of order and width exist as actions,
    // which resetCommandsAndTheirHints() triggers, but the user is offered the combined one.
    for (QAction *a : f.Frame->PopupMenuBaseToolsBox->actions())
        if (a->isVisible())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items,
        (QStringList { QStringLiteral("移到最前"), QStringLiteral("移到最后"), QStringLiteral("-"),
            QStringLiteral("表格复位（排列顺序、宽度）"), QStringLiteral("-"), QStringLiteral("导出Excel文件") }));
    f.Frame->PopupMenuBaseToolsBox->hide();
    // A derived frame's own tools menu comes first.
    auto *own = new QMenu(f.Frame);
    own->setObjectName(QStringLiteral("PopupMenuToolsBox"));
    own->addAction(QStringLiteral("统计"));
    QTest::mouseClick(f.Frame->btnBaseToolsBox, Qt::LeftButton);
    QTRY_VERIFY(own->isVisible());
    own->hide();

    QVERIFY(f.Frame->LoadRecords_All());
    // The entries work by their object names even while the menu is closed; with rows loaded they
    // move to record 5 and back to record 1.
    f.Frame->findChild<QAction *>(QStringLiteral("popMoveToLast"))->trigger();
    QCOMPARE(f.Frame->GetCurrentKeyID(), 5);
    f.Frame->findChild<QAction *>(QStringLiteral("popMoveToFirst"))->trigger();
    QCOMPARE(f.Frame->GetCurrentKeyID(), 1);
}

void TestTBaseFrameDataGrid::searchBarTogglesAndEnterPressesSearch()
{
    FrameFixture f;
    QVERIFY(f.Frame->pnlSearch->isHidden());
    // The button is hidden unless a frame wants a search bar, and it has to be shown to take a
    // click.
    f.Frame->btnBaseSearch->show();
    QTest::mouseClick(f.Frame->btnBaseSearch, Qt::LeftButton);
    QVERIFY(f.Frame->pnlSearch->isVisible());
    QSignalSpy ok(f.Frame->btnSearchOK, &QToolButton::clicked);
    f.Frame->cboKey->setFocus();
    QTest::keyClicks(f.Frame->cboKey, QStringLiteral("zhang"));
    // Return in the key box counts as one press of the search button and must leave the typed text
    // in place.
    QTest::keyClick(f.Frame->cboKey, Qt::Key_Return);
    QCOMPARE(ok.count(), 1);
    QCOMPARE(f.Frame->cboKey->currentText(), QStringLiteral("zhang"));
    QTest::mouseClick(f.Frame->btnSearchCancel, Qt::LeftButton);
    QVERIFY(f.Frame->pnlSearch->isHidden());
    // Two clicks on the same button open the bar and close it again.
    QTest::mouseClick(f.Frame->btnBaseSearch, Qt::LeftButton);
    QTest::mouseClick(f.Frame->btnBaseSearch, Qt::LeftButton);
    QVERIFY(f.Frame->pnlSearch->isHidden());
}

// Covers the frame's helpers that take field names as text, alone or as a list.
void TestTBaseFrameDataGrid::columnHelpers()
{
    FrameFixture f;
    QVERIFY(f.Frame->LoadRecords_All());
    TDBGrid *grid = f.Frame->Grid1;
    auto *model = f.Frame->Model();
    f.Frame->SetColumnFontColor_Red(QStringLiteral("Money"));
    const int money = grid->FindColumn_ByFieldName(QStringLiteral("Money"));
    const int reason = grid->FindColumn_ByFieldName(QStringLiteral("Reason"));
    QCOMPARE(model->index(0, money).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(model->headerData(money, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // The bar and the question mark separate field names. The cells of each named field are
    // coloured, but a title takes the colour just when the whole argument is that one field's
    // name.
    f.Frame->SetColumnFontColor_Blue(QStringLiteral("Reason|?Remark"));
    QCOMPARE(model->index(0, reason).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    QVERIFY(!model->headerData(reason, Qt::Horizontal, Qt::ForegroundRole).isValid()); // not the whole argument
    // Drops the colours and the last condition together, so both are checked.
    f.Frame->ClearLastWhereAndTextColor();
    QVERIFY(!model->index(0, money).data(Qt::ForegroundRole).isValid());
    QVERIFY(!model->headerData(money, Qt::Horizontal, Qt::ForegroundRole).isValid());
    QCOMPARE(f.Frame->FLastWhere.F_Type, wtNoneOrOther);

    // Blanks, an empty entry and a trailing question mark must not disturb the list.
    f.Frame->HideColumns(QStringLiteral(" Reason ,, Remark?"));
    QVERIFY(!grid->IsColumnVisible(reason));
    QVERIFY(!grid->IsColumnVisible(grid->FindColumn_ByFieldName(QStringLiteral("Remark"))));
    // The order text names visible columns only: the two just hidden and the key are missing.
    QCOMPARE(f.Frame->GetColumnOrdersText().toLower(), QStringLiteral("friendid,money,businessdatetime"));
    f.Frame->SetRecNoVisible(false);
    QVERIFY(!f.Frame->GetRecNoVisible());
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QString());
    f.Frame->HideIndicator();
    QVERIFY(!grid->IndicatorVisible());
    // Titles: numeric and narrow fields centred.
    QCOMPARE(model->headerData(money, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
        int(Qt::AlignHCenter));
}

// The filter index counts from one in the order of the dialog's filter list: 1 xls, 2 txt, 3 csv,
// 4 htm, 5 rtf.
void TestTBaseFrameDataGrid::exportNameAndExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("written");
    QTest::newRow("csv without extension") << QStringLiteral("礼金") << 3 << QStringLiteral("礼金.csv");
    QTest::newRow("ends in CSV") << QStringLiteral("礼金.CSV") << 3 << QStringLiteral("礼金.CSV");
    // Blanks around the name are cut off before the extension is judged.
    QTest::newRow("ends in csv") << QStringLiteral(" 礼金.csv ") << 3 << QStringLiteral("礼金.csv");
    QTest::newRow("xls") << QStringLiteral("a.xls") << 1 << QStringLiteral("a.xls");
    QTest::newRow("rtf") << QStringLiteral("b") << 5 << QStringLiteral("b.rtf");
    // An extension of another format is treated as part of the name, so the chosen format's own is
    // added behind it.
    QTest::newRow("other extension") << QStringLiteral("c.txt") << 4 << QStringLiteral("c.txt.htm");
}

void TestTBaseFrameDataGrid::exportNameAndExtension()
{
    QFETCH(QString, typed);
    QFETCH(int, filterIndex);
    QFETCH(QString, written);
    FrameFixture f;
    QVERIFY(f.Frame->LoadRecords_All());
    const QString dir = FDb->Folder().Path() + QStringLiteral("/");
    // For the row with blanks the folder is put inside them, giving blank, path, blank; otherwise
    // the blank would stand in the middle of the path and not be cut off.
    FSaveAnswer = { true,
        typed.startsWith(QLatin1Char(' ')) ? QStringLiteral(" ") + dir + typed.trimmed() + QStringLiteral(" ")
                                           : dir + typed,
        filterIndex };
    // The stamp in the proposed name has whole seconds and may lie up to one second before the
    // real time.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // No answer is queued for the question whether to open the file, so it is left to the ID_NO
    // given in init().
    QVERIFY(f.Frame->Sub_ExportToFile_ByModuleName(QStringLiteral("收发红包")));
    QCOMPARE(FSaveRequests.size(), 1);
    const TSaveDialogRequest &r = FSaveRequests.first();
    QCOMPARE(r.Filter,
        QStringLiteral("Excel 文件 (*.xls)|*.xls|纯文本文件(*.txt)|*.txt|纯文本表格文件 (*.csv)|*.CSV|"
                       "HTML网页格式文件(*.htm)|*.htm|Word格式文件(*.rtf)|*.rtf|"
                       "Excel 2007 工作簿 (*.xlsx)|*.xlsx"));
    QCOMPARE(r.DefaultExt, QStringLiteral("xls"));
    QVERIFY(r.OverwritePrompt);
    QVERIFY(r.FileName.startsWith(QStringLiteral("收发红包_")));
    QVERIFY(r.FileName.endsWith(QStringLiteral(".xls")));
    // 收发红包_ takes five characters, and the stamp has 8 + 1 + 6 = 15.
    const QDateTime stamp = QDateTime::fromString(r.FileName.mid(5, 15), QStringLiteral("yyyyMMdd_HHmmss"));
    QVERIFY(stamp.isValid() && stamp >= before && stamp <= QDateTime::currentDateTime());

    QVERIFY2(QFileInfo::exists(dir + written), qPrintable(dir + written));
    QCOMPARE(FBoxes->Last().caption, QStringLiteral("导出成功！"));
    QCOMPARE(FBoxes->Last().text, QStringLiteral("导出成功！目标文件：%1\n\n立即打开查看吗？").arg(dir + written));
    // The icon bits and the button bits of the flag are compared separately.
    QCOMPARE(FBoxes->Last().flag & 0xF0, int(MB_INFORMATION));
    QCOMPARE(FBoxes->Last().flag & 0x0F, 4);
    // Two data rows write 礼金.csv; a file left by the first would let the second pass without an
    // export.
    QFile::remove(dir + written);
}

// The text format goes through the same reader as CSV, as the two differ in the separator.
void TestTBaseFrameDataGrid::exportedFilesReadBackWithFooter_data()
{
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("reader");
    QTest::newRow("xls") << 1 << QStringLiteral("read_xls.py");
    QTest::newRow("txt") << 2 << QStringLiteral("read_csv.py");
    QTest::newRow("csv") << 3 << QStringLiteral("read_csv.py");
    QTest::newRow("htm") << 4 << QStringLiteral("read_htm.py");
    QTest::newRow("rtf") << 5 << QStringLiteral("read_rtf.py");
}

void TestTBaseFrameDataGrid::exportedFilesReadBackWithFooter()
{
    QFETCH(int, filterIndex);
    QFETCH(QString, reader);
    FrameFixture f;
    TDBGridHelper::SetFooterSum(f.Frame->Grid1, QStringLiteral("Money"));
    QVERIFY(f.Frame->LoadRecords_All());
    // Puts the summed column first, so the export has to follow the order on the screen, and the
    // footer's first cell holds a sum instead of the caption.
    f.Frame->Grid1->MoveColumnToPosition(f.Frame->Grid1->FindColumn_ByFieldName(QStringLiteral("Money")), 0);
    // Given without an extension, which the export adds; the name of the expected file is put
    // together below from the same index.
    const QString path = FDb->Folder().FilePath(QStringLiteral("导出"));
    FSaveAnswer = { true, path, filterIndex };
    QVERIFY(f.Frame->Sub_ExportToFile_ByModuleName());
    const QString file
        = path + QLatin1Char('.') + QStringList { "xls", "txt", "csv", "htm", "rtf" }.at(filterIndex - 1);
    QStringList args { file };
    // Tells the reader that the columns are separated by tabs.
    if (filterIndex == 2)
        args << QStringLiteral("tab");
    QString error;
    const QJsonObject got = ExternalReader::Read(reader, args, &error);
    QVERIFY2(!got.isEmpty(), qPrintable(error));
    // A workbook is returned as a list of sheets, so its rows lie one level deeper than those of
    // the other formats.
    const QJsonArray rows = filterIndex == 1
        ? got[QStringLiteral("sheets")].toArray().at(0)[QStringLiteral("rows")].toArray()
        : got[QStringLiteral("rows")].toArray();
    // One title row, five records and one footer row.
    QCOMPARE(rows.size(), 1 + 5 + 1);
    QCOMPARE(rows.at(0).toArray(),
        (QJsonArray { QStringLiteral("收红包金额"), QStringLiteral("亲友编号"), QStringLiteral("事由"),
            QStringLiteral("日期"), QStringLiteral("备注") }));
    // Row 0 holds the titles, so row 3 is record 3: 300, 乔迁, day 1 + 3 % 9 = 4. No earlier case
    // changes that record, so its values can be written out here.
    const QJsonArray third = rows.at(3).toArray();
    if (filterIndex == 1) {
        // A workbook keeps amounts as numbers, so they are compared as such; the other formats
        // give back text.
        QCOMPARE(third.at(0).toDouble(), 300.0);
        QCOMPARE(rows.at(6).toArray().at(0).toDouble(), f.DataSet()->Sum(QStringLiteral("Money")));
    } else {
        QCOMPARE(third.at(0).toString(), QStringLiteral("300"));
        QCOMPARE(rows.at(6).toArray().at(0).toString(), QString::number(f.DataSet()->Sum(QStringLiteral("Money"))));
    }
    QCOMPARE(third.at(2).toString(), QStringLiteral("乔迁"));
    QCOMPARE(third.at(3).toString(), QStringLiteral("2024-05-04"));
    // The comma and the quotes must come back unchanged, which fails if a format does not escape
    // them.
    QCOMPARE(third.at(4).toString(), QStringLiteral("表哥家, \"喜酒\" 第3笔"));
    QCOMPARE(rows.at(6).toArray().at(2).toString(), QString());
}

// The result is false when there is nothing to export. It is true both for a cancelled dialog and
// for a file that could not be written, so true does not mean that a file exists.
void TestTBaseFrameDataGrid::exportEmptyGridAndFailure()
{
    FrameFixture f;
    QVERIFY(!f.Frame->Sub_ExportToFile_ByModuleName());
    QCOMPARE(hintText(&f.Form), QStringLiteral("一条记录也没有！"));
    QVERIFY(FSaveRequests.isEmpty());
    // The menu command must stop at the same check and open no dialog.
    f.Frame->findChild<QAction *>(QStringLiteral("popBaseExportToXls"))->trigger();
    QVERIFY(FSaveRequests.isEmpty());

    QVERIFY(f.Frame->LoadRecords_All());
    FSaveAnswer = { false, QString(), 1 };
    QVERIFY(f.Frame->Sub_ExportToFile_ByModuleName()); // cancelled
    QCOMPARE(FBoxes->Count(), 0);
    // The folder in this path does not exist, so the writing fails and one error box has to name
    // the path.
    FSaveAnswer = { true, FDb->Folder().FilePath(QStringLiteral("没有这个文件夹/记录.xls")), 1 };
    QVERIFY(f.Frame->Sub_ExportToFile_ByModuleName());
    QCOMPARE(FBoxes->Count(), 1);
    QCOMPARE(FBoxes->Last().caption, QStringLiteral("错误"));
    QCOMPARE(FBoxes->Last().flag, int(MB_ERROR));
    QVERIFY(FBoxes->Last().text.contains(QStringLiteral("没有这个文件夹")));
}

// The layout is stored per form and frame class when a frame is destroyed, and applied when the
// next one is built. The blocks stand for separate runs: each ends with the destruction of its
// frame, after which the ini file is read.
void TestTBaseFrameDataGrid::layoutKeptPerFormAcrossRuns()
{
    const QString ini = App->OptionsIniFilePath();
    QFile::remove(ini);
    const QString bookKey = QStringLiteral("FormTestBook.FrameTestRecords.Grid1");
    const QString viewerKey = QStringLiteral("FormTestViewer.FrameTestRecords.Grid1");
    {
        FrameFixture f;
        QCOMPARE(f.Frame->GetIniKeyName(QString()), bookKey);
        QCOMPARE(f.Frame->GetIniKeyName(QStringLiteral(".ColumnWidths")), bookKey + QStringLiteral(".ColumnWidths"));
        QVERIFY(f.Frame->LoadRecords_All());
        TDBGrid *grid = f.Frame->Grid1;
        grid->MoveColumnToPosition(grid->FindColumn_ByFieldName(QStringLiteral("Remark")), 0);
        const int reason = grid->FindColumn_ByFieldName(QStringLiteral("Reason"));
        // Forty pixels more than the original width, so the column counts as changed whatever the
        // original was.
        grid->setColumnWidth(reason, f.Frame->FOriginalWidths().Find_ByFieldName(QStringLiteral("Reason"))->Width + 40);
    }
    {
        TFormTestViewer viewer;
        auto *frame = new TFrameTestRecords(&viewer);
        QCOMPARE(frame->GetIniKeyName(QString()), viewerKey);
        // The book's layout is already stored by now and must not show up under another form,
        // although the frame class is the same.
        QVERIFY(frame->IsColumnOrdersUnchanged());
        frame->Grid1->MoveColumnToPosition(frame->Grid1->FindColumn_ByFieldName(QStringLiteral("Money")), 0);
    }
    QVERIFY(TxIniFile::ReadString(ini, QStringLiteral("DBGridOrders"), bookKey)
                .startsWith(QStringLiteral("Remark,"), Qt::CaseInsensitive));
    QVERIFY(TxIniFile::ReadString(ini, QStringLiteral("DBGridOrders"), viewerKey)
                .startsWith(QStringLiteral("Money,"), Qt::CaseInsensitive));
    // The section starts with Reason, the column whose width was changed, although Remark now
    // stands first in the grid.
    QVERIFY(TxIniFile::ReadOneSectionStringsText(ini, bookKey + QStringLiteral(".ColumnWidths"))
                .startsWith(QStringLiteral("Reason="), Qt::CaseInsensitive));
    {
        FrameFixture f; // next run: the stored layout is applied
        // Nothing is loaded yet: this frame declares its fields, so the stored layout can be
        // applied at once.
        QCOMPARE(f.Frame->GetColumnOrdersText().section(QLatin1Char(','), 0, 0).toLower(), QStringLiteral("remark"));
        QVERIFY(!f.Frame->IsColumnWidthsUnchanged());
        QVERIFY(f.Frame->LoadRecords_All()); // loading rows keeps the layout
        QCOMPARE(f.Frame->GetColumnOrdersText().section(QLatin1Char(','), 0, 0).toLower(), QStringLiteral("remark"));
        QVERIFY(!f.Frame->IsColumnWidthsUnchanged());
    }
}

// Each reset command either restores the original layout or hints that nothing was changed. The
// combined command reports on the widths in both cases.
void TestTBaseFrameDataGrid::resetCommandsAndTheirHints()
{
    const QString ini = App->OptionsIniFilePath();
    const QString bookKey = QStringLiteral("FormTestBook.FrameTestRecords.Grid1");
    FrameFixture f;
    QAction *resetGrid = f.Frame->findChild<QAction *>(QStringLiteral("popResetGrid"));
    QAction *resetOrder = f.Frame->findChild<QAction *>(QStringLiteral("popResetColumnsOrder"));
    QAction *resetWidth = f.Frame->findChild<QAction *>(QStringLiteral("popResetColumnsWidth"));
    // Puts the grid into its original state first, so the three commands below meet the "not
    // changed" branch.
    f.Frame->RestoreOriginalColumnWidths();
    f.Frame->SetColumnOrdersText(f.Frame->FOriginalColumnOrdersText());
    clearHints(&f.Form);
    resetGrid->trigger();
    QCOMPARE(hintText(&f.Form), QStringLiteral("表格宽度未调整，不需要复位"));
    QCOMPARE(hintIcon(&f.Form), int(MB_WARNING));
    resetOrder->trigger();
    QCOMPARE(hintText(&f.Form), QStringLiteral("表格顺序未调整，不需要复位"));
    resetWidth->trigger();
    QCOMPARE(hintText(&f.Form), QStringLiteral("表格宽度未调整，不需要复位"));

    // With one column moved, the order command has work to do and reports success with the
    // information icon.
    f.Frame->Grid1->MoveColumnToPosition(f.Frame->Grid1->FindColumn_ByFieldName(QStringLiteral("Money")), 0);
    resetOrder->trigger();
    QCOMPARE(hintText(&f.Form), QStringLiteral("表格顺序已经复位"));
    QCOMPARE(hintIcon(&f.Form), int(MB_INFORMATION));
    QVERIFY(f.Frame->IsColumnOrdersUnchanged());
    // Width and order are both changed now, and the combined command must undo both, though its
    // hint speaks of the width.
    f.Frame->Grid1->setColumnWidth(f.Frame->Grid1->FindColumn_ByFieldName(QStringLiteral("Money")), 222);
    f.Frame->Grid1->MoveColumnToPosition(f.Frame->Grid1->FindColumn_ByFieldName(QStringLiteral("Remark")), 0);
    resetGrid->trigger();
    QCOMPARE(hintText(&f.Form), QStringLiteral("表格宽度已经复位"));
    QVERIFY(f.Frame->IsColumnOrdersUnchanged());
    QVERIFY(f.Frame->IsColumnWidthsUnchanged());
    // The hint panel: 400 pixels wide, centred over the grid.
    THintPanel *panel = f.Form.findChildren<THintPanel *>().last();
    QCOMPARE(panel->width(), 400);
    const QPoint gridCentre = f.Frame->Grid1->mapTo(&f.Form, f.Frame->Grid1->rect().center());
    // One pixel of difference is allowed for the rounding when widths are halved.
    QVERIFY(qAbs(panel->geometry().center().x() - gridCentre.x()) <= 1);
    // Destroying the frame is what writes the layout. As it is the original one again, no entry
    // may remain. The frame must not be used after this line.
    delete f.Frame;
    QVERIFY(TxIniFile::ReadString(ini, QStringLiteral("DBGridOrders"), bookKey).isEmpty());
    QVERIFY(TxIniFile::ReadOneSectionStringsText(ini, bookKey + QStringLiteral(".ColumnWidths")).isEmpty());
}

// Writes a picture of a filled grid for a look by eye; apart from loading the rows, the check is
// just that the image could be saved.
void TestTBaseFrameDataGrid::screenshot()
{
    FrameFixture f;
    TDBGridHelper::SetFooterSum(f.Frame->Grid1, QStringLiteral("Money"), QStringLiteral("#,##0.00"));
    TDBGridHelper::SetFooterValueType(f.Frame->Grid1, QStringLiteral("FriendID"), TFooterValueType::fvtCount);
    // The first visible column shows a count here, so the caption is set by hand as a fixed text
    // under Reason.
    f.Frame->Grid1->Footer()->SetColumn(
        QStringLiteral("Reason"), TFooterValueType::fvtStaticText, QStringLiteral("合计"));
    QVERIFY(f.Frame->LoadRecords_All());
    f.Frame->SetColumnFontColor_Blue(QStringLiteral("Money"));
    f.DataSet()->Locate(QStringLiteral("InOutID"), 2);
    // Lets the pending layout and paint events run before the form is grabbed.
    QTest::qWait(50);
    const QString path = QStringLiteral("/tmp/grid_frame.png");
    QVERIFY(f.Form.grab().save(path));
}

// QTEST_MAIN creates the QApplication the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTBaseFrameDataGrid)
#include "tst_TBaseFrameDataGrid.moc"
