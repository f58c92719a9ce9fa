// The recycle bin as the user meets it: the delete question of a friend, Ctrl+Z and "撤销删除"
// in the modules, the window "回收站" of the database menu, and the bin at start.
#include "GiftbookTestDb.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"

#include "core/config/TMiniAppInterface.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/groups/TGroupList.h"
#include "core/recycle/TRecycleBin.h"
#include "core/util/TClock.h"
#include "core/util/TProcedure.h"
#include "giftbook/TFormRedPacketFriend.h"
#include "giftbook/TFormRedPacketInOut.h"
#include "giftbook/TFrameRedPacketFriendGrid.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "gui/app/TAfterWindowShown.h"
#include "gui/grid/TDBGrid.h"
#include "gui/groups/TFrameGroupMenuTree.h"
#include "gui/menu/TMainMenuBar.h"
#include "gui/recycle/TDlgRecycleBin.h"
#include "gui/views/THintPanel.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Four friends, five records; 王阿姨 (3) received 800 and gave 500.
void seed(GiftbookTestDb &db)
{
    // Keys are given explicitly because the tests find rows by them. The second argument is the
    // group: friends 3 and 4 are both in group 5, which the group delete uses.
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯")));
    QVERIFY(db.AddFriend(2, 2, QStringLiteral("李同学")));
    QVERIFY(db.AddFriend(3, 5, QStringLiteral("王阿姨")));
    QVERIFY(db.AddFriend(4, 5, QStringLiteral("Tom 陈")));
    // The arguments are record key, friend key, received or given, reason, amount and date; true
    // means received.
    QVERIFY(db.AddRecord(1, 1, true, QStringLiteral("结婚"), 600, QDate(2025, 2, 1)));
    QVERIFY(db.AddRecord(2, 2, false, QStringLiteral("乔迁"), 200, QDate(2025, 3, 1)));
    QVERIFY(db.AddRecord(3, 3, true, QStringLiteral("满月"), 800, QDate(2025, 4, 1)));
    QVERIFY(db.AddRecord(4, 3, false, QStringLiteral("结婚"), 500, QDate(2025, 5, 1)));
    QVERIFY(db.AddRecord(5, 4, true, QStringLiteral("生日"), 300, QDate(2025, 6, 1)));
    // Comes after the inserts, since a reload before them would miss the new friends.
    db.ReloadFriends();
}

QString hintText(QWidget *AInside)
{
    // Searches from the top-level window, so any widget inside it will do. The last panel found is
    // taken as the current hint; with no panel the result is an empty string.
    const auto panels = AInside->window()->findChildren<THintPanel *>();
    return panels.isEmpty() ? QString() : panels.last()->Text();
}

QStringList column(TBaseFrameDataGrid *AGrid, const QString &AField)
{
    // Values are returned as text, so a numeric key such as 4 is compared as "4".
    QStringList values;
    TDbDataSet *ds = AGrid->DataSet();
    for (int r = 0; r < ds->RecordCount(); ++r)
        values << ds->RowValue(r, ds->FieldByName(AField)).toString();
    return values;
}

QStringList menuCaptions(QMenu *AMenu)
{
    // The signal is emitted by hand so that the menu brings its entries up to date as it would on
    // opening, without a popup that blocks the test.
    emit AMenu->aboutToShow();
    QStringList captions;
    for (QAction *a : AMenu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return captions;
}

QAction *menuItem(QMenu *AMenu, const QString &ACaption)
{
    // Refreshes the menu first, as menuCaptions does. A null result means the caption is absent,
    // which callers may test directly; otherwise they must be sure the entry exists.
    emit AMenu->aboutToShow();
    for (QAction *a : AMenu->actions())
        if (a->text() == ACaption)
            return a;
    return nullptr;
}

// Both modules sit in one top-level window, as pages of a stack, so a test can switch between them
// and see that each keeps its own undo.
struct BookModules
{
    QStackedWidget Area;
    // Created without a parent; addWidget in the constructor hands both modules to Area, which
    // deletes them.
    TFormRedPacketInOut *Records = new TFormRedPacketInOut;
    TFormRedPacketFriend *Friends = new TFormRedPacketFriend;

    BookModules()
    {
        Area.addWidget(Records);
        Area.addWidget(Friends);
        Area.resize(1000, 700);
        Area.show();
        Area.activateWindow();
    }
    void Show(TBaseChildForm *AModule)
    {
        Area.setCurrentWidget(AModule);
        // Switching the page does not replace this call: the module is activated explicitly, and
        // the wait below lets work queued for after showing finish before the test touches the
        // lists.
        AModule->FormActivate();
        QTRY_COMPARE(TAfterWindowShown::Pending(), 0);
    }
};

QStringList cells(QTableWidget *AGrid, int AColumn)
{
    QStringList values;
    // Each cell of the column must hold an item, because item() returns null for an unset cell.
    for (int r = 0; r < AGrid->rowCount(); ++r)
        values << AGrid->item(r, AColumn)->text();
    return values;
}
} // namespace

// Each test opens its own GiftbookTestDb and usually seeds it, deletes through the real buttons or
// actions, and checks both the tables and the bin. TRecycleBin is built afresh wherever it is
// asked, so it shows what the grids and dialogs have stored. MsgBoxRecorder answers the questions
// that would otherwise block, and the fixed clock makes entry times predictable.
class TestRecycleWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void friendQuestionNamesItsRecords_data();
    void friendQuestionNamesItsRecords();
    void ctrlZUndoesTheModulesLastDelete_data();
    void ctrlZUndoesTheModulesLastDelete();
    void undoItemShowsOnlyWithSomethingToUndo();
    void binWindowListsRestoresAndPurges();
    void binWindowRefusesATakenKey();
    void databaseMenuOpensTheBin();
    void startAddsTheBinAndDropsExpiredEntries();
};

void TestRecycleWindows::init()
{
    // A fixed time for every test; those that need entries of different ages set their own
    // afterwards.
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); });
}

void TestRecycleWindows::cleanup()
{
    // Takes the fixed time off again, including one a test has set itself.
    TClock::SetNowFunction({});
}

void TestRecycleWindows::friendQuestionNamesItsRecords_data()
{
    QTest::addColumn<int>("friendID");
    QTest::addColumn<QString>("question");
    // Friend 3 has records 3 and 4: 800 received and 500 given, hence 2 records with those two
    // sums.
    QTest::newRow("with records") << 3 << "真的要删除记录<王阿姨>吗？\n\n王阿姨 有 2 条红包记录（收 800，发 500）";
    // Friend 5 has no records, so the question ends after its first line instead of naming zero
    // sums.
    QTest::newRow("without records") << 5 << "真的要删除记录<新朋友>吗？";
}

void TestRecycleWindows::friendQuestionNamesItsRecords()
{
    QFETCH(int, friendID);
    QFETCH(QString, question);
    GiftbookTestDb db;
    seed(db);
    // Added on top of the seed as the friend without records, which makes five friends in the
    // table.
    QVERIFY(db.AddFriend(5, 1, QStringLiteral("新朋友")));
    TFrameRedPacketFriendGrid grid;
    grid.show();
    grid.LoadRecords_All();
    QVERIFY(grid.DataSet()->Locate(QStringLiteral("FriendID"), friendID));
    // Every question is answered No, so the five friends must remain and nothing may reach the
    // bin.
    MsgBoxRecorder boxes(ID_NO);
    grid.btnDelete->click();
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, question);
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend")), 5);
    QVERIFY(TRecycleBin().Items().isEmpty());
}

void TestRecycleWindows::ctrlZUndoesTheModulesLastDelete_data()
{
    QTest::addColumn<QString>("what"); // which delete, in which module
    // The table whose row count must drop by one on the delete and return on the undo.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("hint");
    QTest::newRow("record in 收发红包") << "records"
                                        << "t_006_RedPacket_InOut"
                                        << "已还原：红包记录“王阿姨 发红包 结婚 500 2025-05-01”";
    QTest::newRow("friend in 亲朋好友") << "friend"
                                        << "t_006_RedPacket_Friend"
                                        << "已还原：亲友“王阿姨”";
    QTest::newRow("record of a friend in 亲朋好友") << "detail"
                                                    << "t_006_RedPacket_InOut"
                                                    << "已还原：红包记录“王阿姨 发红包 结婚 500 2025-05-01”";
    QTest::newRow("group in 亲朋好友") << "group"
                                       << "t_006_Group"
                                       << "已还原：分组“女方亲戚”";
}

void TestRecycleWindows::ctrlZUndoesTheModulesLastDelete()
{
    QFETCH(QString, what);
    QFETCH(QString, table);
    QFETCH(QString, hint);
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes; // Yes to the questions
    BookModules modules;
    // The shortcut needs an active window, so the test waits for it before doing anything else.
    QVERIFY(QTest::qWaitForWindowActive(&modules.Area));
    const int before = db.Count(table);
    // Becomes the list in which the delete was made; Ctrl+Z is sent there, as the user would press
    // it.
    QWidget *focus = nullptr;
    if (what == QLatin1String("records")) {
        modules.Show(modules.Records);
        TFrameRedPacketInOutGrid *grid = modules.Records->frmInOut;
        QVERIFY(grid->DataSet()->Locate(QStringLiteral("InOutID"), 4));
        grid->btnDelete->click();
        focus = grid->Grid1;
    } else {
        modules.Show(modules.Friends);
        TFormRedPacketFriend *f = modules.Friends;
        QVERIFY(f->frmFriend->DataSet()->Locate(QStringLiteral("FriendID"), 3));
        if (what == QLatin1String("friend")) {
            f->frmFriend->btnDelete->click();
            focus = f->frmFriend->Grid1;
        } else if (what == QLatin1String("detail")) {
            // The record list follows the selected friend with a delay. Without waiting for the
            // two records of friend 3, record 4 might not be there to locate.
            QTRY_COMPARE(f->frmInOut->DataSet()->RecordCount(), 2);
            QVERIFY(f->frmInOut->DataSet()->Locate(QStringLiteral("InOutID"), 4));
            f->frmInOut->btnDelete->click();
            focus = f->frmInOut->Grid1;
        } else {
            // Groups have no delete button here; the tree's action runs on the selected group, 5,
            // which the expected hint calls 女方亲戚.
            f->frmLeftTree->SetSelectedGroupID(5);
            f->frmLeftTree->ActionGroup_Delete->trigger();
            focus = f->frmLeftTree->findChild<QTreeWidget *>();
        }
    }
    QCOMPARE(db.Count(table), before - 1);
    // One delete makes one entry, also for a friend who has records and a group that has friends.
    QCOMPARE(TRecycleBin().Items().size(), 1);

    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(db.Count(table), before);
    QCOMPARE(hintText(focus), hint);
    // A restored entry leaves the bin, which is why the second Ctrl+Z below finds nothing to undo.
    QVERIFY(TRecycleBin().Items().isEmpty());
    // What came back is shown again.
    if (what == QLatin1String("records"))
        QVERIFY(column(modules.Records->frmInOut, QStringLiteral("InOutID")).contains(QStringLiteral("4")));
    else if (what == QLatin1String("friend"))
        QVERIFY(column(modules.Friends->frmFriend, QStringLiteral("FriendName")).contains(QStringLiteral("王阿姨")));
    else if (what == QLatin1String("detail"))
        QTRY_COMPARE(modules.Friends->frmInOut->DataSet()->RecordCount(), 2);
    else
        QTRY_VERIFY(modules.Friends->frmLeftTree->FindNode_ByGroupID(5));
    // Nothing more to undo in this module.
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    // With nothing left the key still answers with a hint instead of staying silent.
    QCOMPARE(hintText(focus), QStringLiteral("没有可以撤销的删除。"));
}

void TestRecycleWindows::undoItemShowsOnlyWithSomethingToUndo()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    BookModules modules;
    modules.Show(modules.Friends);
    TFormRedPacketFriend *f = modules.Friends;
    // Taken before any delete as the baseline: the later menu must be this list plus two entries,
    // and after the undo exactly this list again.
    const QStringList plain = menuCaptions(f->frmFriend->PopupMenuRight);
    QVERIFY(!plain.contains(QStringLiteral("撤销删除")));
    QVERIFY(f->frmFriend->DataSet()->Locate(QStringLiteral("FriendID"), 1));
    f->frmFriend->btnDelete->click();
    // Every list of the module offers it, at the end.
    QCOMPARE(menuCaptions(f->frmFriend->PopupMenuRight), (plain + QStringList { "-", "撤销删除" }));
    // mid(size - 2) keeps the last two captions, so only the end of this menu is checked, whatever
    // stands before it.
    QCOMPARE(menuCaptions(f->frmInOut->PopupMenuRight).mid(menuCaptions(f->frmInOut->PopupMenuRight).size() - 2),
        (QStringList { "-", "撤销删除" }));
    QVERIFY(menuItem(f->frmLeftTree->PopupMenu_Group, QStringLiteral("撤销删除")));
    // The other module has nothing to undo.
    modules.Show(modules.Records);
    // The bin does hold an entry now, but it came from the other module, so it is not offered
    // here.
    QVERIFY(!menuCaptions(modules.Records->frmInOut->PopupMenuRight).contains(QStringLiteral("撤销删除")));
    modules.Show(modules.Friends);
    // The friend was deleted in the friend list, yet the undo is triggered from the record list:
    // the lists of one module share it.
    menuItem(f->frmInOut->PopupMenuRight, QStringLiteral("撤销删除"))->trigger();
    QCOMPARE(hintText(f), QStringLiteral("已还原：亲友“张大伯”"));
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend"), QStringLiteral("where FriendName='张大伯'")), 1);
    QCOMPARE(menuCaptions(f->frmFriend->PopupMenuRight), plain);
}

void TestRecycleWindows::binWindowListsRestoresAndPurges()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TFrameRedPacketFriendGrid friends;
    friends.show();
    friends.LoadRecords_All();
    TFrameRedPacketInOutGrid records;
    records.show();
    records.LoadRecords_All();
    // The three deletes get different times, 9:00, 9:05 and 9:07, so the order in the window is
    // determined.
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 6, 15), QTime(9, 0)); });
    QVERIFY(records.DataSet()->Locate(QStringLiteral("InOutID"), 5));
    records.btnDelete->click();
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 6, 15), QTime(9, 5)); });
    // Friend 2 goes while its record 2 stays in the table; that record serves further down to show
    // the name coming back.
    QVERIFY(friends.DataSet()->Locate(QStringLiteral("FriendID"), 2));
    friends.btnDelete->click();
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 6, 15), QTime(9, 7)); });
    QVERIFY(friends.DataSet()->Locate(QStringLiteral("FriendID"), 1));
    friends.btnDelete->click();

    // Opened with show() rather than as a modal dialog, so the test goes on and can press its
    // buttons. It is created after the deletes and lists them at once.
    TDlgRecycleBin dlg;
    dlg.show();
    // Newest first, the reverse of the order of deletion. Column 0 is the time, 1 the kind of
    // action, 2 the description.
    QCOMPARE(cells(dlg.Grid, 0), (QStringList { "2025-06-15 09:07:00", "2025-06-15 09:05:00", "2025-06-15 09:00:00" }));
    QCOMPARE(cells(dlg.Grid, 1), (QStringList { "删除", "删除", "删除" }));
    QCOMPARE(cells(dlg.Grid, 2),
        (QStringList { "亲友“张大伯”", "亲友“李同学”", "红包记录“Tom 陈 收红包 生日 300 2025-06-01”" }));
    QCOMPARE(dlg.lblInfo->text(),
        QStringLiteral("回收站里有 3 项。删除的亲友、红包记录和分组会先放到这里，90 天后自动清除。"));

    // 还原 the friend 李同学: back with its key, and its record shows the name again.
    dlg.Grid->selectRow(1);
    // Row 1 is the 9:05 entry; the other two rows must stay in the list in their old order.
    dlg.btnRestore->click();
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend"), QStringLiteral("where FriendID=2")), 1);
    QCOMPARE(cells(dlg.Grid, 2), (QStringList { "亲友“张大伯”", "红包记录“Tom 陈 收红包 生日 300 2025-06-01”" }));
    QCOMPARE(hintText(dlg.Grid), QStringLiteral("已还原：亲友“李同学”"));
    // The grid is not reloaded by the test; it has to follow the restore by itself, perhaps only
    // after some events have run.
    QTRY_VERIFY(column(&friends, QStringLiteral("FriendName")).contains(QStringLiteral("李同学")));
    QVERIFY(records.DataSet()->Locate(QStringLiteral("InOutID"), 2));
    QCOMPARE(records.GetCurrentFriendName(), QStringLiteral("李同学"));

    // 彻底删除 asks; No keeps the entry, Yes removes it for good.
    dlg.Grid->selectRow(0);
    // Holds for the next question only. The second press of the button has no queued answer and
    // gets the recorder's usual Yes.
    boxes.QueueAnswer(ID_NO);
    dlg.btnPurge->click();
    QCOMPARE(boxes.Last().text, QStringLiteral("真的要彻底删除“亲友“张大伯””吗？\n彻底删除之后不能再还原。"));
    QCOMPARE(dlg.Grid->rowCount(), 2);
    dlg.Grid->selectRow(0);
    dlg.btnPurge->click();
    QCOMPARE(cells(dlg.Grid, 2), QStringList { "红包记录“Tom 陈 收红包 生日 300 2025-06-01”" });
    // Purging removes the entry only; friend 1 was already gone from the table and must not come
    // back.
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend"), QStringLiteral("where FriendID=1")), 0);

    // 清空回收站 asks too.
    boxes.QueueAnswer(ID_NO);
    dlg.btnClear->click();
    QCOMPARE(boxes.Last().text, QStringLiteral("真的要清空回收站吗？\n回收站里的 1 项都将被彻底删除，不能再还原。"));
    QCOMPARE(dlg.Grid->rowCount(), 1);
    // No answer is queued this time, so the question gets Yes and the last entry goes.
    dlg.btnClear->click();
    QCOMPARE(dlg.Grid->rowCount(), 0);
    // With an empty list there is nothing to restore or clear, so the buttons are disabled.
    QVERIFY(!dlg.btnRestore->isEnabled());
    QVERIFY(!dlg.btnClear->isEnabled());
    QCOMPARE(
        dlg.lblInfo->text(), QStringLiteral("回收站是空的。删除的亲友、红包记录和分组会先放到这里，可以随时还原。"));
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_InOut"), QStringLiteral("where InOutID=5")), 0);
}

void TestRecycleWindows::binWindowRefusesATakenKey()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TFrameRedPacketInOutGrid records;
    records.show();
    records.LoadRecords_All();
    QVERIFY(records.DataSet()->Locate(QStringLiteral("InOutID"), 1));
    records.btnDelete->click();
    // Key 1 is free after the delete, so a different record, with another friend, reason and
    // amount, can take it.
    QVERIFY(db.AddRecord(1, 2, true, QStringLiteral("寿宴"), 900, QDate(2025, 6, 2)));
    TDlgRecycleBin dlg;
    dlg.show();
    dlg.btnRestore->click();
    // The refusal comes as a warning box, not as a hint, and names both the entry and the occupied
    // key.
    QCOMPARE(boxes.Last().flag, int(MB_WARNING));
    QCOMPARE(boxes.Last().text,
        QStringLiteral("无法还原“红包记录“张大伯 收红包 结婚 600 2025-02-01””：红包记录的编号 1 "
                       "已经被其他记录占用。为了不覆盖现有的数据，没有还原任何记录。"));
    // The reason is still that of the new record, so the failed restore has overwritten nothing.
    QCOMPARE(db.Scalar(QStringLiteral("select Reason from t_006_RedPacket_InOut where InOutID=1")).toString(),
        QStringLiteral("寿宴"));
    // The entry stays in the bin after the refusal, so the deleted record is not lost.
    QCOMPARE(dlg.Grid->rowCount(), 1);
}

void TestRecycleWindows::databaseMenuOpensTheBin()
{
    GiftbookTestDb db;
    TMainMenuBar bar;
    QCOMPARE(bar.menuRecycleBin->text(), QStringLiteral("回收站"));
    QVERIFY(bar.menuDatabaseFolder->actions().contains(bar.menuRecycleBin));
    QString title;
    // Must exist before the trigger below, which returns only when the modal dialog closes. The
    // lambda runs while the dialog is open, and closing it there lets the test continue. The cast
    // relies on the menu opening a TDlgRecycleBin.
    ModalAnswer answer([&](QWidget *w) {
        title = w->windowTitle();
        static_cast<TDlgRecycleBin *>(w)->btnClose->click();
    });
    bar.menuRecycleBin->trigger();
    // Shows that a dialog really appeared; otherwise title would merely be empty.
    QVERIFY(answer.Answered());
    QCOMPARE(title, QStringLiteral("回收站"));
}

void TestRecycleWindows::startAddsTheBinAndDropsExpiredEntries()
{
    GiftbookTestDb db;
    seed(db);
    // A book of an earlier build: no bin; the next start adds it and leaves the data alone.
    QVERIFY(db.Exec(QStringLiteral("drop table T_006_RECYCLE")));
    // The connection is reopened after each change of structure, before IsKept is asked again.
    QVERIFY(AnyDB->ReopenConnection());
    QVERIFY(!TRecycleBin().IsKept());
    QVERIFY(MiniAppInterface->TryUpdateDatabaseStruct());
    QVERIFY(AnyDB->ReopenConnection());
    QVERIFY(TRecycleBin().IsKept());
    // The first call returned true because it added the table; the second finds nothing to change
    // and returns false, so repeated starts are harmless to the structure.
    QVERIFY(!MiniAppInterface->TryUpdateDatabaseStruct());
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend")), 4);
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_InOut")), 5);
    // Entries of 2025-03-01 and 2025-06-01; at start on 2025-06-15 only the older is past 90 days.
    MsgBoxRecorder boxes;
    TFrameRedPacketInOutGrid records;
    records.show();
    records.LoadRecords_All();
    // The clock is set before each delete because the entry takes its time from it. On 2025-06-15
    // this one is about 106 days old, the next only 14, with the limit at 90.
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 3, 1), QTime(12, 0)); });
    QVERIFY(records.DataSet()->Locate(QStringLiteral("InOutID"), 1));
    records.btnDelete->click();
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 6, 1), QTime(12, 0)); });
    QVERIFY(records.DataSet()->Locate(QStringLiteral("InOutID"), 2));
    records.btnDelete->click();
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 6, 15), QTime(8, 0)); });
    // This is the start step that drops expired entries; the clock must already stand at the day
    // of the start.
    MiniAppInterface->InitGlobalData();
    const QList<TRecycleItem> items = TRecycleBin().Items();
    QCOMPARE(items.size(), 1);
    // The count alone would not tell which entry survived; its time shows it is the younger one.
    QCOMPARE(items.first().When, QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
}

QTEST_MAIN(TestRecycleWindows)
#include "test_recycle_windows.moc"
