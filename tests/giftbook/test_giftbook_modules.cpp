// The two modules of the gift-money book end to end: real module windows, real grids, real
// dialogs and a real database file.
#include "GiftbookTestDb.h"
#include "GiftbookUi.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"
#include "UserTyping.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/util/TChineseLocale.h"
#include "core/util/TClock.h"
#include "core/util/TProcedure.h"
#include "giftbook/TDlgBusinessRecords.h"
#include "giftbook/TDlgRedPacketFriend.h"
#include "giftbook/TDlgRedPacketInOut.h"
#include "giftbook/TFormRedPacketFriend.h"
#include "giftbook/TFormRedPacketInOut.h"
#include "giftbook/TFrameRedPacketFriendGrid.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "gui/app/TAfterWindowShown.h"
#include "gui/app/TTabModuleList.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TGridFooter.h"
#include "gui/groups/TFrameGroupMenuTree.h"
#include "gui/views/TDBComboBox.h"
#include "gui/views/TDBDateTimePicker.h"
#include "gui/views/TDBEdit.h"
#include "gui/views/TDBIDComboBox.h"
#include "gui/views/TFrameGeneralMenuTree.h"

#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace GiftbookUi;

namespace {
// Reads what the user sees: the text of the display role, so dates and amounts come formatted. An
// unknown field gives a marker text instead of an empty string, because an empty cell is a valid
// expectation in several tests and would hide a misspelt or missing column.
QString cell(TBaseFrameDataGrid *AFrame, int ARow, const QString &AField)
{
    const int column = AFrame->Grid1->FindColumn_ByFieldName(AField);
    if (column < 0)
        return QStringLiteral("<no column %1>").arg(AField);
    return AFrame->Grid1->model()->index(ARow, column).data(Qt::DisplayRole).toString();
}

// Takes the row count from the dataset but the texts from the grid's model, so row r of the
// dataset has to be row r of the grid. With no records the list is empty.
QStringList column(TBaseFrameDataGrid *AFrame, const QString &AField)
{
    QStringList list;
    for (int r = 0; r < AFrame->DataSet()->RecordCount(); ++r)
        list << cell(AFrame, r, AField);
    return list;
}

QString footer(TBaseFrameDataGrid *AFrame, const QString &AField)
{
    return AFrame->Grid1->Footer()->TextOf(AField);
}

// Walks the columns in display order, not in logical order, so a comparison with the result checks
// the order as well as the choice of columns. Hidden columns are skipped.
QStringList visibleHeaders(TBaseFrameDataGrid *AFrame)
{
    QStringList list;
    for (int logical : AFrame->Grid1->ColumnsInDisplayOrder())
        if (AFrame->Grid1->IsColumnVisible(logical))
            list << AFrame->Grid1->model()->headerData(logical, Qt::Horizontal).toString();
    return list;
}

// "InOutID:Money" of every listed record.
QStringList idsAndMoney(TBaseFrameDataGrid *AFrame)
{
    // Record 3 with 800 becomes "3:800". Pairing key and amount lets one comparison notice an
    // added, a changed and a deleted record, and their order too.
    QStringList list;
    const QStringList ids = column(AFrame, QStringLiteral("InOutID"));
    const QStringList money = column(AFrame, QStringLiteral("Money"));
    for (int i = 0; i < ids.size(); ++i)
        list << ids.at(i) + QLatin1Char(':') + money.at(i);
    return list;
}

// Both modules in one work area, shown one at a time as the main window shows them.
struct BookModules
{
    // Declared before the two modules, because members are initialised in this order and the
    // constructor puts both into it. addWidget() makes the area their parent, so it deletes them;
    // nothing else here may do so.
    QStackedWidget Area;
    TFormRedPacketInOut *Records = new TFormRedPacketInOut;
    TFormRedPacketFriend *Friends = new TFormRedPacketFriend;

    BookModules()
    {
        Area.addWidget(Records);
        Area.addWidget(Friends);
        Area.resize(1000, 700);
        Area.show();
    }
    // Makes the module the visible page first and activates it afterwards, then waits until no
    // work is pending for shown windows. Tests read the grids after this call; reading them
    // earlier could find the rows not loaded yet. The first call for a module loads it, later
    // calls let it catch up with changes.
    void Show(TBaseChildForm *AModule)
    {
        Area.setCurrentWidget(AModule);
        AModule->FormActivate();
        QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    }
};

// Call this after moving the current row of the friends and before reading the records below them.
// Of the 250 ms, 150 remain for the reload once the timer has fired.
void waitForDetail()
{
    QTest::qWait(250); // the master's 100 ms after-scroll timer and the detail's reload
}

// Friends in two groups and records over two years.
void seed(GiftbookTestDb &db)
{
    // Sums used by the tests: received 600 + 800 + 300 = 1700, given 200 + 500 = 700; friend 3
    // alone has 800 received and 500 given. Changing an amount, a day or a friend here changes the
    // expected values of many tests below.
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯"), QStringLiteral("杭州市西湖区")));
    // The Latin letters in the address serve the search of friends without regard to case. The
    // records search with "abc" must not find this friend's record 2 through them.
    QVERIFY(db.AddFriend(2, 2, QStringLiteral("李同学"), QStringLiteral("宁波 ABC 小区")));
    QVERIFY(db.AddFriend(3, 5, QStringLiteral("王阿姨")));
    QVERIFY(db.AddFriend(4, 5, QStringLiteral("Tom 陈")));
    // The last day of 2024, directly before the two records of 1 January 2025: an error of one day
    // in a year's limits moves one of them to the wrong side.
    QVERIFY(db.AddRecord(1, 1, true, QStringLiteral("结婚"), 600, QDate(2024, 12, 31)));
    QVERIFY(db.AddRecord(2, 2, false, QStringLiteral("乔迁"), 200, QDate(2025, 1, 1)));
    // The remark names friend 1 although the record belongs to friend 3, so a search for 张大伯 has
    // to find it through the remark.
    QVERIFY(db.AddRecord(3, 3, true, QStringLiteral("满月"), 800, QDate(2025, 1, 1), QStringLiteral("张大伯代收")));
    QVERIFY(db.AddRecord(4, 3, false, QStringLiteral("结婚"), 500, QDate(2025, 3, 8)));
    QVERIFY(db.AddRecord(5, 4, true, QStringLiteral("Birthday"), 300, QDate(2025, 4, 1), QStringLiteral("remark ABC")));
    // The friends were written straight into the database, so the list of friends is loaded again
    // before a window or dialog asks for their names.
    db.ReloadFriends();
}
} // namespace

// The slots share no windows and no database: a test that needs them makes its own. What does
// outlive a test are the remembered values of the dialogs and the clock, which init() and
// cleanup() take care of.
class TestGiftbookModules : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabsLinesFindTheModules_data();
    void tabsLinesFindTheModules();
    void friendInGroupThenReceivedAndGiven();
    void thisYearOnFirstJanuary();
    void dateTreeItems();
    void sameDayByKeyAndNewCurrent();
    void newRecordScrolledIntoView_data();
    void newRecordScrolledIntoView();
    void keySearch_data();
    void keySearch();
    void detailProposesMastersFriendWhenEmpty();
    void rightClickMenuOnEmptyAndFullGrid();
    void friendsListedByNameAndMenuRunsToolbar();
    void friendSearchIgnoresCase();
    void friendsTreeAndCurrentRowGroup();
    void viewByReasonOneDirection();
    void deletedFriendsRecordsStayViewable();
    void moduleShowsChangeMadeElsewhere_data();
    void moduleShowsChangeMadeElsewhere();
    void moduleShowsFriendChangedElsewhere();
    void failedReloadIsReported_data();
    void failedReloadIsReported();
    void footersAlikeInEveryRecordsGrid();
    void repeatedCommandsByKey();
};

// Runs before each test and each data row. The dialogs keep the last reason, day and group in
// static members, so without clearing them the proposals would depend on which tests ran before.
void TestGiftbookModules::init()
{
    TDlgRedPacketInOut::LastReason.clear();
    TDlgRedPacketInOut::LastDay = QDate();
    TDlgRedPacketFriend::LastSavedGroupID = 0;
    // With the clock fixed in 2025, 今年 covers records 2 to 5 of the seed and 去年 covers record 1,
    // in whatever year the tests run. A new record gets 2025-06-15 when no day was remembered.
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); });
}

// Runs after a failed test too, so a clock set inside a test, as on 1 January, doesn't stay for
// the next one.
void TestGiftbookModules::cleanup()
{
    TClock::SetNowFunction({});
}

void TestGiftbookModules::tabsLinesFindTheModules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::newRow("records") << QStringLiteral("FormRedPacketInOut") << QStringLiteral("TFormRedPacketInOut");
    QTest::newRow("friends") << QStringLiteral("FormRedPacketFriend") << QStringLiteral("TFormRedPacketFriend");
    // The name is accepted with its leading T as well as without it, and both lead to the same
    // class.
    QTest::newRow("full name") << QStringLiteral("TFormRedPacketFriend") << QStringLiteral("TFormRedPacketFriend");
}

void TestGiftbookModules::tabsLinesFindTheModules()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    const QMetaObject *meta = TTabModuleList::FindFormClass(name);
    // Stops here when no class was found, because the next line reads the name through the
    // pointer.
    QVERIFY(meta);
    QCOMPARE(QString::fromLatin1(meta->className()), className);
}

// Starts from an empty database and goes the way of a user: choose a group, add a friend there,
// add a received and a given record for this friend, then look at the same two records in the
// other module. The first keys are therefore 1 for the friend, and 1 and 2 for the records.
void TestGiftbookModules::friendInGroupThenReceivedAndGiven()
{
    GiftbookTestDb db;
    MsgBoxRecorder boxes;
    TFormRedPacketFriend form;
    form.resize(1000, 700);
    form.show();
    form.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    // The group "男方同学" (2) is chosen in the tree; a new friend is proposed in it.
    form.SelectGroupNode(2);
    QCOMPARE(form.frmFriend->FLastWhere.GetGroupID(), 2);
    // -1 is no group of the test, so the comparison below also fails when the handler didn't get
    // as far as reading the proposal.
    int proposedGroup = -1;
    // The answer is set up before the click, because the dialog is opened from inside the click
    // and the handler has to close it from there. What the test wants to know is copied out while
    // the dialog exists and compared afterwards.
    ModalAnswer friendDlg([&](QWidget *d) {
        auto *f = static_cast<TDlgRedPacketFriend *>(d);
        proposedGroup = f->CurrentGroupID();
        UserTyping::Replace(f->EditFriendName, QStringLiteral("赵同学"));
        f->btnOK->click();
    });
    form.frmFriend->btnAdd->click();
    QVERIFY(friendDlg.Answered());
    QCOMPARE(proposedGroup, 2);
    // The friend just saved must be the current row, since the records grid below follows the
    // current friend.
    QCOMPARE(form.frmFriend->GetCurrentFriendID(), 1);
    QCOMPARE(cell(form.frmFriend, form.frmFriend->DataSet()->CurrentRow(), QStringLiteral("Calc_GroupName")),
        QStringLiteral("男方同学"));
    waitForDetail();
    // The detail is filtered by the friend of the master; this filter is what the record dialogs
    // take their friend from while the detail has no row yet.
    QCOMPARE(form.frmInOut->FLastWhere.GetFriendID(), 1);

    // A received 600 and a given 200 from the detail grid, for the friend of the master.
    ModalAnswer received([](QWidget *d) {
        auto *r = static_cast<TDlgRedPacketInOut *>(d);
        QCOMPARE(r->cboFriendName->currentText(), QStringLiteral("赵同学"));
        UserTyping::Replace(r->cboReason, QStringLiteral("结婚"));
        UserTyping::Replace(r->cboMoney, QStringLiteral("600"));
        r->btnOK->click();
    });
    form.frmInOut->btnAddIn->click();
    QVERIFY(received.Answered());
    // No reason is typed here. The dialog proposes the one saved just before, which is why 结婚 is
    // expected in the given column below.
    ModalAnswer given([](QWidget *d) {
        auto *r = static_cast<TDlgRedPacketInOut *>(d);
        UserTyping::Replace(r->cboMoney, QStringLiteral("200"));
        r->btnOK->click();
    });
    form.frmInOut->btnAddOut->click();
    QVERIFY(given.Answered());
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));

    TFrameRedPacketInOutGrid *grid = form.frmInOut;
    QCOMPARE(grid->DataSet()->RecordCount(), 2);
    // The key and the plain Money field are not among the visible headers; the direction is told
    // by the separate columns for received and given.
    QCOMPARE(visibleHeaders(grid),
        (QStringList { QStringLiteral("亲友姓名"), QStringLiteral("收红包事项"), QStringLiteral("收红包金额"),
            QStringLiteral("发红包事项"), QStringLiteral("发红包金额"), QStringLiteral("时间"),
            QStringLiteral("备注") }));
    // Row 0 is the received 600 and row 1 the given 200. A record fills the pair of columns of its
    // own direction and leaves the other pair empty, not 0.
    QCOMPARE(column(grid, QStringLiteral("Calc_InMoney")), (QStringList { QStringLiteral("600"), QString() }));
    QCOMPARE(column(grid, QStringLiteral("Calc_OutMoney")), (QStringList { QString(), QStringLiteral("200") }));
    QCOMPARE(column(grid, QStringLiteral("Calc_InReason")), (QStringList { QStringLiteral("结婚"), QString() }));
    QCOMPARE(column(grid, QStringLiteral("Calc_OutReason")), (QStringList { QString(), QStringLiteral("结婚") }));
    QCOMPARE(column(grid, QStringLiteral("Calc_FriendName")),
        (QStringList { QStringLiteral("赵同学"), QStringLiteral("赵同学") }));
    // No day was entered, so this is the day of the fixed clock from init().
    QCOMPARE(cell(grid, 0, QStringLiteral("BusinessDateTime")), QStringLiteral("2025-06-15"));
    QCOMPARE(footer(grid, QStringLiteral("Calc_InMoney")), QStringLiteral("600"));
    QCOMPARE(footer(grid, QStringLiteral("Calc_OutMoney")), QStringLiteral("200"));
    // The record given last is current.
    QCOMPARE(grid->GetCurrentInOutID(), 2);

    // The module "收发红包" shows the same on "今年".
    TFormRedPacketInOut records;
    // This window is made after the records were saved, so it reads them in its first load. Both
    // are of 2025-06-15 and fall into the range 今年.
    records.resize(1000, 700);
    records.show();
    records.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    QCOMPARE(records.frmInOut->DataSet()->RecordCount(), 2);
    QCOMPARE(footer(records.frmInOut, QStringLiteral("Calc_InMoney")), QStringLiteral("600"));
    QCOMPARE(footer(records.frmInOut, QStringLiteral("Calc_OutMoney")), QStringLiteral("200"));
}

void TestGiftbookModules::thisYearOnFirstJanuary()
{
    GiftbookTestDb db;
    seed(db);
    // Replaces the clock of init() before the window is made, because the range of the first load
    // is worked out from the current day. On 1 January the year has just one day behind it, yet
    // the later days of 2025 belong to it as well.
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 1, 1), QTime(8, 0)); });
    TFormRedPacketInOut form;
    form.show();
    form.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    QCOMPARE(form.frmLeftTree->GetSelectedMenuItem(), form.menuInDateTime_ThisYear);
    // The two records of 1 January and the later ones of the year; not 31 December.
    QCOMPARE(column(form.frmInOut, QStringLiteral("InOutID")), (QStringList { "2", "3", "4", "5" }));
    // The previous year is now 2024, and its last day must still be inside the range.
    form.menuInDateTime_PreYear->trigger();
    QCOMPARE(column(form.frmInOut, QStringLiteral("InOutID")), QStringList { QStringLiteral("1") });
}

void TestGiftbookModules::dateTreeItems()
{
    GiftbookTestDb db;
    seed(db);
    TFormRedPacketInOut form;
    form.show();
    form.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    // The iterator visits the whole tree from top to bottom, child items included. Items without a
    // text are left out of the comparison, so the list holds just the captions.
    QTreeWidget *tv = form.frmLeftTree->tvMenu;
    QStringList shown;
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        if (!(*it)->text(0).isEmpty())
            shown << (*it)->text(0);
    QCOMPARE(shown,
        (QStringList { QStringLiteral("红包记录"), QStringLiteral("今年"), QStringLiteral("去年"),
            QStringLiteral("其它时段"), QStringLiteral("全部") }));
    // Unlike 今年, this range takes in record 1 of 2024, so the sums are the full 1700 received and
    // 700 given.
    form.menuInDateTime_AllDays->trigger();
    QCOMPARE(form.frmInOut->DataSet()->RecordCount(), 5);
    QCOMPARE(footer(form.frmInOut, QStringLiteral("Calc_InMoney")), QStringLiteral("1700"));
    QCOMPARE(footer(form.frmInOut, QStringLiteral("Calc_OutMoney")), QStringLiteral("700"));
    // A second action that must also end with the five records listed.
    form.menuAllDays->trigger();
    QCOMPARE(form.frmInOut->DataSet()->RecordCount(), 5);
}

// The records are inserted in an order that is neither that of the days nor that of the keys, so
// the expected order can't come about by the order of insertion.
void TestGiftbookModules::sameDayByKeyAndNewCurrent()
{
    GiftbookTestDb db;
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯")));
    QVERIFY(db.AddRecord(7, 1, true, QStringLiteral("结婚"), 100, QDate(2025, 5, 1)));
    QVERIFY(db.AddRecord(3, 1, true, QStringLiteral("结婚"), 200, QDate(2025, 5, 1)));
    QVERIFY(db.AddRecord(9, 1, true, QStringLiteral("结婚"), 300, QDate(2025, 4, 1)));
    db.ReloadFriends();
    MsgBoxRecorder boxes;
    TFormRedPacketInOut form;
    form.show();
    form.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    // Sorted by day first and by key within a day: 9 is of April, 3 and 7 share 1 May.
    QCOMPARE(column(form.frmInOut, QStringLiteral("InOutID")),
        (QStringList { QStringLiteral("9"), QStringLiteral("3"), QStringLiteral("7") }));
    // After loading, the last row is current, so the newest record is the one at hand.
    QCOMPARE(form.frmInOut->GetCurrentInOutID(), 7);
    // The current row's friend is proposed; the new record (key 10) becomes current.
    form.frmInOut->DataSet()->First();
    ModalAnswer answer([](QWidget *d) {
        auto *r = static_cast<TDlgRedPacketInOut *>(d);
        QCOMPARE(r->cboFriendName->currentText(), QStringLiteral("张大伯"));
        r->DBDateTimePicker1->setFocus();
        r->DBDateTimePicker1->setDate(QDate(2025, 4, 1));
        UserTyping::Replace(r->cboMoney, QStringLiteral("50"));
        r->btnOK->click();
    });
    form.frmInOut->btnAddIn->click();
    QVERIFY(answer.Answered());
    // The new key is one above the highest, 9 + 1 = 10. Its day is 1 April like that of record 9,
    // so it comes second, after 9 and before the records of May.
    QCOMPARE(column(form.frmInOut, QStringLiteral("InOutID")),
        (QStringList { QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("7") }));
    QCOMPARE(form.frmInOut->GetCurrentInOutID(), 10);
}

void TestGiftbookModules::newRecordScrolledIntoView_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("row"); // where the new record lands among the 61 rows
    // The sixty records run from 2025-01-01 to 2025-03-01, so a day in June comes after them all,
    // at row 60 counted from 0.
    QTest::newRow("newest, last row") << QDate(2025, 6, 1) << 60;
    QTest::newRow("oldest, first row") << QDate(2024, 1, 1) << 0;
    // 31 January is day 30 counted from 0, so the old record of that day is in row 30. The new one
    // has the higher key 61 and follows it in row 31.
    QTest::newRow("in the middle") << QDate(2025, 1, 31) << 31;
}

void TestGiftbookModules::newRecordScrolledIntoView()
{
    QFETCH(QDate, day);
    QFETCH(int, row);
    GiftbookTestDb db;
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯")));
    // Sixty records, one a day from 2025-01-01: far more than the grid shows.
    for (int i = 0; i < 60; ++i)
        QVERIFY(db.AddRecord(i + 1, 1, true, QStringLiteral("结婚"), 100 + i, QDate(2025, 1, 1).addDays(i)));
    db.ReloadFriends();
    MsgBoxRecorder boxes;
    TFormRedPacketInOut form;
    // A low window on purpose: the sixty rows must not fit, otherwise the new record would be
    // visible without scrolling.
    form.resize(900, 420);
    form.show();
    form.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    // One of the days tried is in 2024, outside 今年, where the window starts; with that range the
    // new record would not be listed at all.
    form.menuInDateTime_AllDays->trigger();
    QCOMPARE(form.frmInOut->DataSet()->RecordCount(), 60);
    // Start from the other end of the list.
    if (row > 30)
        form.frmInOut->DataSet()->First();
    else
        form.frmInOut->DataSet()->Last();
    // The list now stands at its first row for the targets 60 and 31 and at its last row for
    // target 0, so the new record has to be brought into view from far away.
    ModalAnswer answer([day](QWidget *d) {
        auto *r = static_cast<TDlgRedPacketInOut *>(d);
        r->DBDateTimePicker1->setFocus();
        r->DBDateTimePicker1->setDate(day);
        UserTyping::Replace(r->cboMoney, QStringLiteral("50"));
        r->btnOK->click();
    });
    form.frmInOut->btnAddIn->click();
    QVERIFY(answer.Answered());
    // Keys 1 to 60 are taken, so the new record is 61.
    QCOMPARE(form.frmInOut->GetCurrentInOutID(), 61);
    QCOMPARE(form.frmInOut->DataSet()->CurrentRow(), row);
    // Lets events still waiting, such as layout and scrolling, be handled before the position is
    // measured.
    QApplication::processEvents();
    TDBGrid *grid = form.frmInOut->Grid1;
    // The rectangle is in the coordinates of the viewport: a top below 0 means that the row is cut
    // off above.
    const QRect shown = grid->visualRect(grid->currentIndex());
    QVERIFY(shown.isValid());
    // The height of the footer is taken off the viewport, so a row that lies behind the sums
    // doesn't count as visible.
    QVERIFY2(shown.top() >= 0 && shown.bottom() <= grid->viewport()->height() - grid->FooterHeight(),
        qPrintable(QStringLiteral("row at %1..%2, visible to %3")
                       .arg(shown.top())
                       .arg(shown.bottom())
                       .arg(grid->viewport()->height() - grid->FooterHeight())));
}

void TestGiftbookModules::keySearch_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("ids");
    // Record 1 belongs to this friend and record 3 has the name in its remark. Record 1 is of 2024
    // although the window starts on 今年, so the search isn't limited to the range chosen in the
    // tree.
    QTest::newRow("friend's Chinese name, and a remark with it")
        << QStringLiteral("张大伯") << QStringList { "1", "3" };
    QTest::newRow("reason, other case") << QStringLiteral("birthday") << QStringList { "5" };
    // Only the remark of record 5 counts. The address of friend 2 holds ABC too, but addresses are
    // not searched here, so record 2 must stay away.
    QTest::newRow("remark, other case") << QStringLiteral("abc") << QStringList { "5" };
    QTest::newRow("friend's name, other case") << QStringLiteral("tom") << QStringList { "5" };
    QTest::newRow("reason") << QStringLiteral("结婚") << QStringList { "1", "4" };
    // A key without a match gives an empty list, not the rows listed before.
    QTest::newRow("nothing") << QStringLiteral("丧事") << QStringList {};
    // A key of blanks counts as no key and lists the records of both years.
    QTest::newRow("empty: all") << QStringLiteral("  ") << QStringList { "1", "2", "3", "4", "5" };
}

void TestGiftbookModules::keySearch()
{
    QFETCH(QString, key);
    QFETCH(QStringList, ids);
    GiftbookTestDb db;
    seed(db);
    TFormRedPacketInOut form;
    form.show();
    form.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    // The key is set as the text of the combo box, not chosen from its list, and the search starts
    // with the button.
    form.frmInOut->cboKey->setEditText(key);
    form.frmInOut->btnSearchOK->click();
    QCOMPARE(column(form.frmInOut, QStringLiteral("InOutID")), ids);
}

// With no record in the detail there is no current row to take a friend from, so the proposal has
// to come from the friend by whom the detail is filtered.
void TestGiftbookModules::detailProposesMastersFriendWhenEmpty()
{
    GiftbookTestDb db;
    seed(db);
    QVERIFY(db.AddFriend(6, 1, QStringLiteral("孙叔叔")));
    db.ReloadFriends();
    TFormRedPacketFriend form;
    form.show();
    form.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    // Friend 6 has no records in the seed, unlike the other friends, so moving to this row empties
    // the detail.
    QVERIFY(form.frmFriend->DataSet()->Locate(QStringLiteral("FriendID"), 6));
    waitForDetail();
    QCOMPARE(form.frmInOut->DataSet()->RecordCount(), 0);
    // The dataset must be open although it has no rows: an empty result and a detail that was not
    // loaded both count 0.
    QVERIFY(form.frmInOut->DataSet()->Active());
    QString proposed;
    // The proposed name is copied before the dialog is cancelled; cancelling keeps the database as
    // it was.
    ModalAnswer answer([&](QWidget *d) {
        auto *r = static_cast<TDlgRedPacketInOut *>(d);
        proposed = r->cboFriendName->currentText();
        r->btnCancel->click();
    });
    QCOMPARE(form.frmInOut->btnAddOut->isVisible(), true);
    form.frmInOut->btnAddOut->click();
    QVERIFY(answer.Answered());
    QCOMPARE(proposed, QStringLiteral("孙叔叔"));
}

void TestGiftbookModules::rightClickMenuOnEmptyAndFullGrid()
{
    GiftbookTestDb db;
    seed(db);
    TFrameRedPacketInOutGrid grid;
    grid.show();
    grid.LoadRecords_NoRecord();
    // The signal is sent by hand, so the menu brings its items up to date without being opened on
    // the screen, where it would wait for the user.
    emit grid.PopupMenuRight->aboutToShow();
    // Adding needs no current record and stays possible on an empty grid. Changing, deleting and
    // the two views need one, and without it the views lose the addition in angle brackets.
    QVERIFY(grid.Action_AddIn->isEnabled());
    QVERIFY(grid.Action_AddOut->isEnabled());
    QVERIFY(!grid.Action_Modify->isEnabled());
    QVERIFY(!grid.Action_Delete->isEnabled());
    QVERIFY(!grid.popViewRelations_ByFriend->isEnabled());
    QVERIFY(!grid.popViewRelations_ByReason->isEnabled());
    QCOMPARE(grid.popViewRelations_ByFriend->text(), QStringLiteral("查看红包记录"));
    QCOMPARE(grid.popViewRelations_ByReason->text(), QStringLiteral("查看红包记录"));

    // Friend 3 has record 3 (满月) and record 4 (结婚). The last one is current after loading, so the
    // view by reason names 结婚.
    grid.LoadRecords_ByFriendID(3);
    emit grid.PopupMenuRight->aboutToShow();
    QVERIFY(grid.Action_Modify->isEnabled());
    QVERIFY(grid.popViewRelations_ByFriend->isEnabled());
    QCOMPARE(grid.popViewRelations_ByFriend->text(), QStringLiteral("查看红包记录 <亲友：王阿姨>"));
    QCOMPARE(grid.popViewRelations_ByReason->text(), QStringLiteral("查看红包记录 <事项：结婚>"));
    QStringList captions;
    // Separators are written as "-", so the comparison covers the grouping of the menu as well as
    // the order of its items.
    for (QAction *a : grid.PopupMenuRight->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions,
        (QStringList { QStringLiteral("收红包"), QStringLiteral("发红包"), QStringLiteral("修改"),
            QStringLiteral("删除"), QStringLiteral("-"), QStringLiteral("查看红包记录 <亲友：王阿姨>"),
            QStringLiteral("查看红包记录 <事项：结婚>"), QStringLiteral("-"), QStringLiteral("刷新") }));
}

void TestGiftbookModules::friendsListedByNameAndMenuRunsToolbar()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TFrameRedPacketFriendGrid grid;
    grid.show();
    grid.LoadRecords_ByKey(QStringLiteral("a")); // ordered by key in the statement
    const QStringList byKey = column(&grid, QStringLiteral("FriendName"));
    // The expected order is that of QString's own comparison, which goes by character codes. It is
    // not an order by pronunciation or by the rules of a language.
    QStringList sorted = byKey;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(byKey, sorted);
    grid.LoadRecords_All();
    QCOMPARE(visibleHeaders(&grid),
        (QStringList { QStringLiteral("亲友姓名"), QStringLiteral("分组"), QStringLiteral("地址"),
            QStringLiteral("电话"), QStringLiteral("备注") }));
    QCOMPARE(grid.DataSet()->RecordCount(), 4);
    // "修改" of the menu opens the friend dialog on the current friend, like the button.
    const int current = grid.GetCurrentFriendID();
    int opened = 0;
    ModalAnswer answer([&](QWidget *d) {
        auto *f = static_cast<TDlgRedPacketFriend *>(d);
        opened = f->RowID();
        f->btnCancel->click();
    });
    grid.ActionModify->trigger();
    QVERIFY(answer.Answered());
    QCOMPARE(opened, current);
    // "删除" of the menu asks with the friend's name.
    boxes.QueueAnswer(ID_NO);
    grid.ActionDelete->trigger();
    QCOMPARE(boxes.Count(), 1);
    // Just the beginning is compared here; the whole text, with the counts of a friend's records,
    // is checked where a friend is really deleted.
    QVERIFY(boxes.Last().text.startsWith(QStringLiteral("真的要删除记录<")));
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend")), 4);
}

void TestGiftbookModules::friendSearchIgnoresCase()
{
    GiftbookTestDb db;
    seed(db);
    TFrameRedPacketFriendGrid grid;
    grid.show();
    grid.LoadRecords_All();
    // "abc" is in no friend's name; it finds 李同学 through the address 宁波 ABC 小区, with other case.
    grid.cboKey->setEditText(QStringLiteral("abc"));
    grid.btnSearchOK->click();
    QCOMPARE(column(&grid, QStringLiteral("FriendName")), QStringList { QStringLiteral("李同学") });
    QCOMPARE(cell(&grid, 0, QStringLiteral("Calc_GroupName")), QStringLiteral("男方同学"));
}

void TestGiftbookModules::friendsTreeAndCurrentRowGroup()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TFormRedPacketFriend form;
    form.show();
    form.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    QCOMPARE(form.frmFriend->DataSet()->RecordCount(), 4);
    // Friends 3 and 4 are in group 5. The size is checked before the loop, which would pass
    // without a single comparison on an empty list.
    form.SelectGroupNode(5); // 女方亲戚
    QCOMPARE(column(form.frmFriend, QStringLiteral("FriendName")).size(), 2);
    for (const QString &group : column(form.frmFriend, QStringLiteral("Calc_GroupName")))
        QCOMPARE(group, QStringLiteral("女方亲戚"));
    form.SelectGroupNode(0); // 全部亲朋好友
    QCOMPARE(form.frmFriend->DataSet()->RecordCount(), 4);
    // All friends listed: the current row's group is proposed.
    QVERIFY(form.frmFriend->DataSet()->Locate(QStringLiteral("FriendID"), 2));
    int proposed = -1;
    ModalAnswer answer([&](QWidget *d) {
        auto *f = static_cast<TDlgRedPacketFriend *>(d);
        proposed = f->CurrentGroupID();
        f->btnCancel->click();
    });
    form.frmFriend->btnAdd->click();
    QVERIFY(answer.Answered());
    QCOMPARE(proposed, 2);
    QCOMPARE(boxes.Count(), 0);
}

void TestGiftbookModules::viewByReasonOneDirection()
{
    GiftbookTestDb db;
    seed(db);
    // The last argument chooses the direction: false is given. 结婚 is the reason of record 1,
    // received, and of record 4, given, so just 4 may be listed. The dialog has no parent, so the
    // unique_ptr deletes it.
    std::unique_ptr<TDlgBusinessRecords> dlg(
        TDlgBusinessRecords_006_UI::Create_ByReason(nullptr, QStringLiteral("结婚"), false));
    QCOMPARE(dlg->windowTitle(), QStringLiteral("查看红包记录 - 事项：结婚"));
    QCOMPARE(dlg->RzPageControl1->count(), 1);
    QCOMPARE(dlg->RzPageControl1->tabText(0), QStringLiteral("红包记录"));
    auto *grid = dlg->findChild<TFrameRedPacketInOutGrid *>();
    QVERIFY(grid);
    // Read before show(): the records are loaded when the viewer is made, not when it appears.
    QCOMPARE(column(grid, QStringLiteral("InOutID")), QStringList { QStringLiteral("4") });
    QVERIFY(!grid->btnAddIn->isVisible());
    QVERIFY(!grid->btnModify->isVisible());
    // Until a window is shown, isVisible() is false for everything in it. From here on a visible
    // refresh button means that the toolbar is on the screen, so an invisible button for adding is
    // really hidden.
    dlg->show();
    QVERIFY(grid->btnBaseRefresh->isVisible());
    QVERIFY(grid->btnBaseToolsBox->isVisible());
    QVERIFY(!grid->btnAddIn->isVisible());

    // From a records grid the current row's direction and reason choose the view.
    TFrameRedPacketInOutGrid source;
    source.show();
    // Friend 1 has one record, the received 结婚 of 600, so it is the current row and decides what
    // the viewer lists.
    source.LoadRecords_ByFriendID(1);
    int shownRows = -1;
    // The viewer is modal and closed by the handler, so its rows are counted inside it. The start
    // value -1 differs from an empty list, which would give 0.
    ModalAnswer answer([&](QWidget *d) {
        auto *viewer = static_cast<TDlgBusinessRecords *>(d);
        shownRows = viewer->findChild<TFrameRedPacketInOutGrid *>()->DataSet()->RecordCount();
        viewer->btnClose->click();
    });
    source.Action_ViewRelationsByReason->trigger();
    QVERIFY(answer.Answered());
    QCOMPARE(shownRows, 1); // only the received "结婚" of 2024-12-31
}

void TestGiftbookModules::deletedFriendsRecordsStayViewable()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes; // answers Yes
    TFormRedPacketInOut records;
    records.show();
    records.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    // Record 3 is looked for below; with all days the test doesn't depend on the range of the
    // year.
    records.menuInDateTime_AllDays->trigger();
    TFormRedPacketFriend friends;
    friends.show();
    friends.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    QVERIFY(friends.frmFriend->DataSet()->Locate(QStringLiteral("FriendID"), 3));
    friends.frmFriend->btnDelete->click();
    // The question sums up what hangs on the friend: records 3 and 4, with 800 received and 500
    // given. It is asked before the deletion, and the recorder's Yes lets it go on.
    QCOMPARE(
        boxes.Last().text, QStringLiteral("真的要删除记录<王阿姨>吗？\n\n王阿姨 有 2 条红包记录（收 800，发 500）"));
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend")), 3);
    // Deleting a friend removes the row of the friend alone. The records keep their FriendID 3,
    // and the views below find them by this number.
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_InOut"), QStringLiteral("where FriendID=3")), 2);
    // The cached name is gone at once.
    records.frmInOut->btnBaseRefresh->click();
    QVERIFY(records.frmInOut->DataSet()->Locate(QStringLiteral("InOutID"), 3));
    // The name is looked up by FriendID and no longer found, so the cell is empty instead of
    // showing the old name.
    QCOMPARE(cell(records.frmInOut, records.frmInOut->DataSet()->CurrentRow(), QStringLiteral("Calc_FriendName")),
        QString());
    std::unique_ptr<TDlgBusinessRecords> dlg(TDlgBusinessRecords_006_UI::Create_ByFriendID(nullptr, 3));
    // The name is missing from the title for the same reason; the viewer opens nevertheless,
    // because it is asked for by key.
    QCOMPARE(dlg->windowTitle(), QStringLiteral("查看红包记录 - 亲友："));
    auto *grid = dlg->findChild<TFrameRedPacketInOutGrid *>();
    QCOMPARE(column(grid, QStringLiteral("InOutID")), (QStringList { QStringLiteral("3"), QStringLiteral("4") }));
    // A new record from inside the viewer is proposed for the viewed friend, which the list
    // no longer has: the first friend stands in.
    QCOMPARE(grid->GetLastWhereFriendID_Or_CurrentFriendID(), 3);
}

void TestGiftbookModules::moduleShowsChangeMadeElsewhere_data()
{
    QTest::addColumn<bool>("inRecordsModule"); // where the change is made: "收发红包" or "亲朋好友"
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("shownElsewhere"); // records of 王阿姨 in "亲朋好友", all in "收发红包"
    // The new record gets key 6 and the day of the fixed clock, later than the days of the seed,
    // so it is last in both modules.
    QTest::newRow("added in 收发红包") << true << "add" << QStringList { "3:800", "4:500", "6:900" };
    QTest::newRow("changed in 收发红包") << true << "modify" << QStringList { "3:800", "4:555" };
    QTest::newRow("deleted in 收发红包") << true << "delete" << QStringList { "3:800" };
    // 收发红包 lists the records of all friends, so changes to 王阿姨's records are expected among the
    // others: 4:500 turns into 4:555 or disappears, and 6:900 is added.
    QTest::newRow("added in 亲朋好友") << false << "add"
                                       << QStringList { "1:600", "2:200", "3:800", "4:500", "5:300", "6:900" };
    QTest::newRow("changed in 亲朋好友") << false << "modify"
                                         << QStringList { "1:600", "2:200", "3:800", "4:555", "5:300" };
    QTest::newRow("deleted in 亲朋好友") << false << "delete" << QStringList { "1:600", "2:200", "3:800", "5:300" };
}

// Makes one change in one module while the other is hidden, then shows the other. Three things are
// checked: showing a module without a change reads nothing, the hidden module keeps its old rows,
// and once shown it reads its records but not the friends.
void TestGiftbookModules::moduleShowsChangeMadeElsewhere()
{
    QFETCH(bool, inRecordsModule);
    QFETCH(QString, change);
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes; // the delete is answered Yes
    BookModules book;
    book.Show(book.Records);
    book.Records->menuInDateTime_AllDays->trigger();
    book.Show(book.Friends);
    QVERIFY(book.Friends->frmFriend->DataSet()->Locate(QStringLiteral("FriendID"), 3)); // 王阿姨
    waitForDetail();
    QCOMPARE(idsAndMoney(book.Friends->frmInOut), (QStringList { "3:800", "4:500" }));

    // Showing a module again after no change reads nothing again.
    QSignalSpy recordsReads(book.Records->frmInOut->DataSet(), &TDbDataSet::DataReset);
    QSignalSpy friendsReads(book.Friends->frmFriend->DataSet(), &TDbDataSet::DataReset);
    QSignalSpy detailReads(book.Friends->frmInOut->DataSet(), &TDbDataSet::DataReset);
    book.Show(book.Records);
    book.Show(book.Friends);
    // A reload can start late, through the timer of the master. Without this pause the counts
    // would be taken before such a reload had a chance to show up.
    QTest::qWait(250);
    QCOMPARE(recordsReads.count() + friendsReads.count() + detailReads.count(), 0);

    // One side of the conditional is cast to the base class, because the two form classes have no
    // common pointer type of their own.
    TBaseChildForm *changing = inRecordsModule ? static_cast<TBaseChildForm *>(book.Records) : book.Friends;
    TBaseChildForm *other = inRecordsModule ? static_cast<TBaseChildForm *>(book.Friends) : book.Records;
    TFrameRedPacketInOutGrid *grid = inRecordsModule ? book.Records->frmInOut : book.Friends->frmInOut;
    TFrameRedPacketInOutGrid *otherGrid = inRecordsModule ? book.Friends->frmInOut : book.Records->frmInOut;
    // Taken before the change and compared after it, while the other module is still hidden.
    const QStringList before = idsAndMoney(otherGrid);
    book.Show(changing);
    // This row is the one changed or deleted. It also decides the friend proposed for an added
    // record: in 收发红包 the proposal comes from the current row.
    QVERIFY(grid->DataSet()->Locate(QStringLiteral("InOutID"), 4)); // 王阿姨's given 500
    if (change == QLatin1String("add")) {
        ModalAnswer answer([](QWidget *d) {
            auto *r = static_cast<TDlgRedPacketInOut *>(d);
            QCOMPARE(r->cboFriendName->currentText(), QStringLiteral("王阿姨"));
            UserTyping::Replace(r->cboMoney, QStringLiteral("900"));
            r->btnOK->click();
        });
        grid->btnAddIn->click();
        QVERIFY(answer.Answered());
    } else if (change == QLatin1String("modify")) {
        ModalAnswer answer([](QWidget *d) {
            auto *r = static_cast<TDlgRedPacketInOut *>(d);
            UserTyping::Replace(r->cboMoney, QStringLiteral("555"));
            r->btnOK->click();
        });
        grid->btnModify->click();
        QVERIFY(answer.Answered());
    } else {
        grid->btnDelete->click();
    }
    // Deleting asks once; adding and changing must get by without a message. An unexpected box is
    // printed with its text.
    QVERIFY2(boxes.Count() == (change == QLatin1String("delete") ? 1 : 0), qPrintable(boxes.Last().text));
    QCOMPARE(idsAndMoney(otherGrid), before); // a hidden module is left alone
    // Set back to 0, so that just the reads caused by showing the other module are counted.
    friendsReads.clear();

    book.Show(other);
    QFETCH(QStringList, shownElsewhere);
    // Waits for the expected rows, since the detail is reloaded with a delay. They are compared
    // again after the pause, so a late second reload with a different result is noticed too.
    QTRY_COMPARE(idsAndMoney(otherGrid), shownElsewhere);
    // The friends were not read again for a change of records.
    QTest::qWait(250);
    QCOMPARE(friendsReads.count(), 0);
    QCOMPARE(idsAndMoney(otherGrid), shownElsewhere);
}

// The friends module and the records module share the names of friends. A name changed in one, and
// a friend made from a dialog of the other, have to appear when the module is shown again.
void TestGiftbookModules::moduleShowsFriendChangedElsewhere()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    BookModules book;
    book.Show(book.Records);
    book.Records->menuInDateTime_AllDays->trigger();
    book.Show(book.Friends);
    TFrameRedPacketFriendGrid *friends = book.Friends->frmFriend;

    // A friend renamed in "亲朋好友": "收发红包" shows the new name with the friend's records.
    QVERIFY(friends->DataSet()->Locate(QStringLiteral("FriendID"), 3));
    ModalAnswer renamed([](QWidget *d) {
        auto *f = static_cast<TDlgRedPacketFriend *>(d);
        UserTyping::Replace(f->EditFriendName, QStringLiteral("王姨妈"));
        f->btnOK->click();
    });
    friends->btnModify->click();
    QVERIFY(renamed.Answered());
    // The name is not stored with the records, so the rename touched no record; still the hidden
    // module has to show it.
    book.Show(book.Records);
    TFrameRedPacketInOutGrid *records = book.Records->frmInOut;
    // In the order of the records 1 to 5: friend 3 has records 3 and 4, so the new name is
    // expected twice.
    QTRY_COMPARE(column(records, QStringLiteral("Calc_FriendName")),
        (QStringList { QStringLiteral("张大伯"), QStringLiteral("李同学"), QStringLiteral("王姨妈"),
            QStringLiteral("王姨妈"), QStringLiteral("Tom 陈") }));

    // A friend made in the record dialog of "收发红包" is listed in "亲朋好友".
    ModalAnswer made([](QWidget *d) {
        auto *r = static_cast<TDlgRedPacketInOut *>(d);
        ModalAnswer newFriend([](QWidget *f) {
            UserTyping::Replace(static_cast<TDlgRedPacketFriend *>(f)->EditFriendName, QStringLiteral("赵表哥"));
            static_cast<TDlgRedPacketFriend *>(f)->btnOK->click();
        });
        r->btnNewFriend->click();
        QVERIFY(newFriend.Answered());
        UserTyping::Replace(r->cboMoney, QStringLiteral("100"));
        r->btnOK->click();
    });
    records->btnAddIn->click();
    QVERIFY(made.Answered());
    // Four friends of the seed and the new one. The database is checked first, so a failure
    // further down points to the display and not to the saving.
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend")), 5);
    book.Show(book.Friends);
    QTRY_COMPARE(friends->DataSet()->RecordCount(), 5);
    QVERIFY(column(friends, QStringLiteral("FriendName")).contains(QStringLiteral("赵表哥")));
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
}

void TestGiftbookModules::failedReloadIsReported_data()
{
    QTest::addColumn<bool>("friendsModule");
    QTest::addColumn<QString>("action"); // "刷新" of the list, or the tree's item of all rows
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message"); // a part of the engine's message
    // Two kinds of failure are tried in each module: the connection is gone, or the connection
    // works and the statement fails because its table is missing. The refresh button and an item
    // of the tree are tried as two ways to start the reading.
    QTest::newRow("收发红包, 刷新, connection lost") << false << "刷新"
                                                     << "lost"
                                                     << "Connection is not open";
    QTest::newRow("收发红包, 全部, statement fails") << false << "tree"
                                                     << "statement"
                                                     << "T_006_REDPACKET_INOUT";
    QTest::newRow("亲朋好友, 刷新, statement fails") << true << "刷新"
                                                     << "statement"
                                                     << "T_006_REDPACKET_FRIEND";
    QTest::newRow("亲朋好友, 全部亲朋好友, connection lost") << true << "tree"
                                                             << "lost"
                                                             << "Connection is not open";
}

// Loads both modules without trouble, then takes away the connection or the table and reads again.
// The failure must be reported in one box, and the grid must not keep showing the old rows.
void TestGiftbookModules::failedReloadIsReported()
{
    QFETCH(bool, friendsModule);
    QFETCH(QString, action);
    QFETCH(QString, failure);
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    BookModules book;
    book.Show(book.Records);
    book.Show(book.Friends);
    // The delayed reload of the detail has to be over before the failure is brought about;
    // otherwise it could run into it and add a box that doesn't belong to the action tested.
    waitForDetail();
    TBaseFrameDataGrid *grid
        = friendsModule ? static_cast<TBaseFrameDataGrid *>(book.Friends->frmFriend) : book.Records->frmInOut;
    book.Show(friendsModule ? static_cast<TBaseChildForm *>(book.Friends) : book.Records);
    // The grid must have rows now, or the empty grid expected after the failure would say nothing.
    QVERIFY(grid->DataSet()->RecordCount() > 0);
    if (failure == QLatin1String("lost"))
        AnyDB->CloseConnection();
    else
        QVERIFY(db.Exec(friendsModule ? QStringLiteral("drop table t_006_RedPacket_Friend")
                                      : QStringLiteral("drop table t_006_RedPacket_InOut")));
    // Losing the connection or the table reports nothing by itself; the box belongs to the next
    // reading.
    QCOMPARE(boxes.Count(), 0);

    if (action == QLatin1String("刷新"))
        grid->btnBaseRefresh->click();
    else if (friendsModule)
        book.Friends->SelectGroupNode(0);
    else
        book.Records->menuInDateTime_AllDays->trigger();
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().caption, QStringLiteral("错误"));
    QCOMPARE(boxes.Last().flag, 16);
    QFETCH(QString, message);
    // Compared without regard to case, and just a part of it, because the rest of the wording is
    // up to the database engine.
    QVERIFY2(boxes.Last().text.contains(message, Qt::CaseInsensitive), qPrintable(boxes.Last().text));
    QCOMPARE(grid->Grid1->model()->rowCount(), 0);
    // One failure, one box: the records of a friend that could not be read are not asked for.
    QTest::qWait(250);
    QCOMPARE(boxes.Count(), 1);
}

// Compares the footers of the grids in both modules and in the viewer, which are set up in three
// places. The same first column, label, sums and background are expected in each.
void TestGiftbookModules::footersAlikeInEveryRecordsGrid()
{
    GiftbookTestDb db;
    seed(db);
    BookModules modules;
    modules.Show(modules.Records);
    modules.Records->menuInDateTime_AllDays->trigger();
    modules.Show(modules.Friends);
    // The detail needs a friend with received records, otherwise there would be no sum to show;
    // friend 3 has 800.
    QVERIFY(modules.Friends->frmFriend->DataSet()->Locate(QStringLiteral("FriendID"), 3));
    waitForDetail();
    std::unique_ptr<TDlgBusinessRecords> viewer(TDlgBusinessRecords_006_UI::Create_ByFriendID(nullptr, 3));
    viewer->show();
    const QList<QPair<QString, TFrameRedPacketInOutGrid *>> grids { { QStringLiteral("收发红包"),
                                                                        modules.Records->frmInOut },
        { QStringLiteral("亲朋好友"), modules.Friends->frmInOut },
        { QStringLiteral("查看红包记录"), viewer->findChild<TFrameRedPacketInOutGrid *>() } };
    // Taken from the palette and not written as a fixed colour, so the test holds with the colours
    // of the system it runs on.
    const QString infoTip = QApplication::palette().color(QPalette::ToolTipBase).name();
    for (const auto &[where, grid] : grids) {
        // Brings the module to the front whose grid is looked at, since a footer on a hidden page
        // isn't visible. The viewer is a window of its own, so for its grid either module would
        // do.
        modules.Show(where == QStringLiteral("亲朋好友") ? static_cast<TBaseChildForm *>(modules.Friends)
                                                         : static_cast<TBaseChildForm *>(modules.Records));
        TGridFooter *footer = grid->Grid1->Footer();
        QTRY_VERIFY2(footer->isVisible(), qPrintable(where));
        QCOMPARE(visibleHeaders(grid).value(0), QStringLiteral("亲友姓名"));
        const int first = grid->Grid1->FindColumn_ByFieldName(QStringLiteral("Calc_FriendName"));
        QVERIFY2(footer->CellText(first) == QStringLiteral("合计"), qPrintable(where));
        QVERIFY2(!footer->TextOf(QStringLiteral("Calc_InMoney")).isEmpty(), qPrintable(where));
        // The background beside the cells, under the row numbers.
        const QImage picture = footer->grab().toImage();
        // The width of the strip left of the cells: the distance from the footer's left edge to
        // that of the viewport.
        const int indicator = grid->Grid1->viewport()->geometry().left() - footer->geometry().left();
        // Makes sure that there is a strip to look at before a pixel is taken from its middle.
        QVERIFY2(indicator > 4, qPrintable(where));
        // The name of the place is put before both colours, so a failed comparison tells which
        // grid is meant.
        QCOMPARE(where + QLatin1Char(' ') + picture.pixelColor(indicator / 2, footer->height() / 2).name(),
            where + QLatin1Char(' ') + infoTip);
    }
}

void TestGiftbookModules::repeatedCommandsByKey()
{
    // Must come before the windows are made, because the tooltips compared below contain the names
    // of the keys.
    TChineseLocale::Install(); // the key names as Qt gives them in Chinese
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    BookModules modules;
    modules.Area.activateWindow();
    // Keys go to the widget with the focus, and the application has one only while one of its
    // windows is active.
    QVERIFY(QTest::qWaitForWindowActive(&modules.Area));
    TFrameRedPacketInOutGrid *records = modules.Records->frmInOut;
    TFrameRedPacketFriendGrid *friends = modules.Friends->frmFriend;
    QCOMPARE(records->btnAddIn->toolTip(), QStringLiteral("收红包 (Ctrl+1)"));
    QCOMPARE(records->btnAddOut->toolTip(), QStringLiteral("发红包 (Ctrl+2)"));
    QCOMPARE(records->btnBaseRefresh->toolTip(), QStringLiteral("刷新 (F5)"));
    QCOMPARE(friends->btnBaseSearch->toolTip(), QStringLiteral("查找 (Ctrl+F)"));
    // Sends the key to whatever has the focus, as a keyboard does, and not to the grid that should
    // answer. This way the test also covers how a shortcut finds its list. Ctrl is the default
    // modifier; F5 is pressed with none.
    auto press = [](int AKey, Qt::KeyboardModifiers AModifiers = Qt::ControlModifier) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(AKey), AModifiers);
    };
    // The dialog a key opened: its caption and proposed friend; cancelled.
    auto opened = [&](int AKey) -> QString {
        QString seen = QStringLiteral("<no dialog>");
        ModalAnswer answer(
            [&](QWidget *d) {
                auto *r = static_cast<TDlgRedPacketInOut *>(d);
                seen = r->windowTitle() + QLatin1Char(' ') + r->cboFriendName->currentText();
                r->btnCancel->click();
            },
            2000);
        // A QPointer, because the widget could be deleted while the dialog is open; it is then
        // null and the focus is left alone.
        QPointer<QWidget> focus = QApplication::focusWidget();
        press(AKey);
        answer.Wait();
        // Back in the module window, where the focus was.
        modules.Area.activateWindow();
        if (!QTest::qWaitForWindowActive(&modules.Area))
            qWarning("the module window did not become active again");
        if (focus)
            focus->setFocus();
        return seen;
    };

    // "收发红包": the menu tree has the focus after picking a range.
    modules.Show(modules.Records);
    // The focus is put outside the grid: the keys have to reach the records list from the tree
    // beside it.
    modules.Records->frmLeftTree->findChild<QTreeView *>()->setFocus();
    QVERIFY(modules.Records->frmLeftTree->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(records->DataSet()->RecordCount(), 4); // this year
    // The last of this year's rows is current, record 5 of Tom 陈, so he is proposed in both
    // directions.
    QCOMPARE(opened(Qt::Key_1), QStringLiteral("收红包 Tom 陈"));
    QCOMPARE(opened(Qt::Key_2), QStringLiteral("发红包 Tom 陈"));
    // Written past the window straight into the database, so the list can learn of it only by
    // reading again. F5 brings the count from 4 to 5.
    QVERIFY(db.AddRecord(6, 1, true, QStringLiteral("生日"), 100, QDate(2025, 6, 1)));
    press(Qt::Key_F5, Qt::NoModifier);
    QCOMPARE(records->DataSet()->RecordCount(), 5);
    QVERIFY(db.AddRecord(7, 2, false, QStringLiteral("生日"), 100, QDate(2025, 6, 2)));
    // Ctrl+R refreshes as F5 does: record 7 makes it 6.
    press(Qt::Key_R);
    QCOMPARE(records->DataSet()->RecordCount(), 6);
    press(Qt::Key_F); // the records module shows "查找" too
    QVERIFY(records->pnlSearch->isVisible());
    // The focus must have moved from the tree into the search bar, so that typing can start at
    // once.
    QVERIFY(records->pnlSearch->isAncestorOf(QApplication::focusWidget()));
    records->btnSearchCancel->click();
    QVERIFY(!records->pnlSearch->isVisible());

    // "亲朋好友": two lists answer to F5, the one holding the focus refreshes.
    modules.Show(modules.Friends);
    QVERIFY(friends->DataSet()->Locate(QStringLiteral("FriendID"), 3));
    waitForDetail();
    TFrameRedPacketInOutGrid *detail = modules.Friends->frmInOut;
    QCOMPARE(detail->DataSet()->RecordCount(), 2);
    // Both lists are now out of date, by one record and by one friend. Whichever count grows after
    // F5 shows which list was read.
    QVERIFY(db.AddRecord(8, 3, true, QStringLiteral("寿宴"), 300, QDate(2025, 6, 3)));
    QVERIFY(db.AddFriend(9, 1, QStringLiteral("周舅舅")));
    detail->Grid1->setFocus();
    QVERIFY(detail->Grid1->hasFocus());
    press(Qt::Key_F5, Qt::NoModifier);
    QCOMPARE(detail->DataSet()->RecordCount(), 3);
    // Still the old count: the detail had the focus, so the friends were not read and friend 9
    // isn't listed yet.
    QCOMPARE(friends->DataSet()->RecordCount(), 4);
    friends->Grid1->setFocus();
    QVERIFY(friends->Grid1->hasFocus());
    press(Qt::Key_F5, Qt::NoModifier);
    // Friend 9 appears now that the upper list has the focus.
    QCOMPARE(friends->DataSet()->RecordCount(), 5);
    // Outside both lists the upper one, the friends, takes it.
    QVERIFY(db.AddFriend(10, 1, QStringLiteral("吴同事")));
    modules.Friends->frmLeftTree->findChild<QTreeView *>()->setFocus();
    QVERIFY(modules.Friends->frmLeftTree->isAncestorOf(QApplication::focusWidget()));
    press(Qt::Key_F5, Qt::NoModifier);
    QCOMPARE(friends->DataSet()->RecordCount(), 6);
    // Only the records list here receives and gives, for the friend chosen above it.
    QVERIFY(friends->DataSet()->Locate(QStringLiteral("FriendID"), 3));
    waitForDetail();
    QCOMPARE(opened(Qt::Key_1), QStringLiteral("收红包 王阿姨"));
    // Ctrl+F opens the search bar ready for typing, and keeps it open.
    press(Qt::Key_F);
    QVERIFY(friends->pnlSearch->isVisible());
    QVERIFY(friends->cboKey->hasFocus());
    // Pressed a second time with the bar open: the key must not work as a switch that closes it.
    press(Qt::Key_F);
    QVERIFY(friends->pnlSearch->isVisible());
    // No shortcut pressed in this test may end in a message box.
    QCOMPARE(boxes.Count(), 0);
}

// Provides main() and runs the private slots as tests. The class is declared in a .cpp file, so
// the code that moc makes for it has to be included below it.
QTEST_MAIN(TestGiftbookModules)
#include "test_giftbook_modules.moc"
