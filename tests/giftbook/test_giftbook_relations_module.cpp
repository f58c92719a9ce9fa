// The module "人情往来" on a real book: one row per friend with the sums of both directions,
// the group tree's filters and totals, the ready filters, sorting and the records viewer.
#include "GiftbookTestDb.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"

#include "core/groups/TGroupList.h"
#include "giftbook/TDlgBusinessRecords.h"
#include "giftbook/TFormRedPacketRelations.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "giftbook/TFrameRedPacketRelationsGrid.h"
#include "gui/app/TAfterWindowShown.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TGridExportSource.h"
#include "gui/grid/TGridFooter.h"
#include "gui/grid/export/TGridExport.h"
#include "gui/groups/TFaceGroup.h"
#include "gui/groups/TFrameGroupMenuTree.h"

#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Returns the text as the grid displays it, so number and date formatting is part of what is
// compared. An unknown field gives a marker naming it, which shows up in the failed comparison.
QString cell(TBaseFrameDataGrid *AFrame, int ARow, const QString &AField)
{
    const int column = AFrame->Grid1->FindColumn_ByFieldName(AField);
    if (column < 0)
        return QStringLiteral("<no column %1>").arg(AField);
    return AFrame->Grid1->model()->index(ARow, column).data(Qt::DisplayRole).toString();
}

// Lists the rows in their current order on screen; a test that checks who is listed and not in
// which order passes the result through sorted().
QStringList column(TBaseFrameDataGrid *AFrame, const QString &AField)
{
    QStringList list;
    for (int r = 0; r < AFrame->Grid1->model()->rowCount(); ++r)
        list << cell(AFrame, r, AField);
    return list;
}

// QString's plain comparison, not the reading order the application uses. It is harmless to the
// result because expected and actual lists go through it alike.
QStringList sorted(QStringList AList)
{
    AList.sort();
    return AList;
}

// Follows the order on screen and not the logical order, so a moved column would be noticed as
// well as a hidden one.
QStringList visibleHeaders(TBaseFrameDataGrid *AFrame)
{
    QStringList list;
    for (int logical : AFrame->Grid1->ColumnsInDisplayOrder())
        if (AFrame->Grid1->IsColumnVisible(logical))
            list << AFrame->Grid1->model()->headerData(logical, Qt::Horizontal).toString();
    return list;
}

// Friends in a first-level group, its second-level group and two more groups, records over
// several years, and the records of a deleted friend.
void seed(GiftbookTestDb &db)
{
    // The parent is group 1, which makes 堂亲 the second-level group that the tree tests count into
    // 男方亲戚.
    QVERIFY(db.Exec(QStringLiteral("insert into t_006_Group (GroupID, GroupName, CategoryID, ParentGroupID) "
                                   "values (9, '堂亲', 1, 1)")));
    // The group was inserted by SQL, past GroupList, so the list is read again before friends are
    // put into it.
    QVERIFY(GroupList->LoadRecords_All());
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯")));
    QVERIFY(db.AddFriend(2, 2, QStringLiteral("李同学")));
    QVERIFY(db.AddFriend(3, 9, QStringLiteral("王阿姨")));
    QVERIFY(db.AddFriend(4, 5, QStringLiteral("Tom 陈")));
    // Sums by friend: 张大伯 received 800 + 600 = 1400 and gave 500, balance 900; 李同学 200 against
    // 1000, balance -800; 王阿姨 1000 against 0. Tom 陈 has no record. Together 2600 received and 1500
    // given. Most expected values below derive from these, so a changed record means changed
    // expectations.
    QVERIFY(db.AddRecord(1, 1, true, QStringLiteral("结婚"), 800, QDate(2021, 10, 1)));
    QVERIFY(db.AddRecord(2, 1, false, QStringLiteral("乔迁"), 500, QDate(2022, 3, 8)));
    QVERIFY(db.AddRecord(3, 1, true, QStringLiteral("满月"), 600, QDate(2023, 5, 1)));
    QVERIFY(db.AddRecord(4, 2, false, QStringLiteral("结婚"), 1000, QDate(2024, 4, 5)));
    QVERIFY(db.AddRecord(5, 2, true, QStringLiteral("生日"), 200, QDate(2020, 2, 2)));
    QVERIFY(db.AddRecord(6, 3, true, QStringLiteral("寿宴"), 1000, QDate(2024, 9, 9)));
    QVERIFY(db.AddRecord(7, 7, true, QStringLiteral("结婚"), 5000, QDate(2024, 1, 1))); // friend 7 was deleted
    db.ReloadFriends();
}

// A node with records carries its totals after the name, as in 男方亲戚（收2400 发500）, so the name
// matches either alone or followed by the full-width bracket. A bare prefix would also find a
// longer group name. Returns nullptr if there is no such node.
QTreeWidgetItem *node(TFormRedPacketRelations &AForm, const QString &AText)
{
    for (QTreeWidgetItemIterator it(AForm.frmLeftTree->tv); *it; ++it)
        if ((*it)->text(0) == AText || (*it)->text(0).startsWith(AText + QStringLiteral("（")))
            return *it;
    return nullptr;
}

// A click on the node as the user makes it.
void clickNode(TFormRedPacketRelations &AForm, QTreeWidgetItem *ANode)
{
    QTreeWidget *tv = AForm.frmLeftTree->tv;
    // Scrolled into view first, because the click goes to the item's rectangle within the
    // viewport. The node must not be null.
    tv->scrollToItem(ANode);
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(ANode).center());
}

void openModule(TFormRedPacketRelations &AForm)
{
    AForm.resize(1200, 600);
    AForm.show();
    AForm.FormActivate();
    // QTRY_COMPARE keeps the event loop running until nothing is pending; reading the grid earlier
    // could find it without rows.
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
}
} // namespace

// Each test seeds a book, opens the module through openModule and then works it by clicks, reading
// back the displayed texts of the grid, its footer and the tree.
class TestGiftbookRelationsModule : public QObject
{
    Q_OBJECT

private slots:
    void oneRowPerFriendWithBothDirections();
    void treeFilters_data();
    void treeFilters();
    void groupNodesShowTheirTotals();
    void sortingByAnyColumn();
    void doubleClickOpensTheFriendsRecords();
    void refreshReadsNewRecords();
    void exportsTheListedFriends();
};

void TestGiftbookRelationsModule::oneRowPerFriendWithBothDirections()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TFormRedPacketRelations form;
    openModule(form);
    TFrameRedPacketRelationsGrid *grid = form.frmRelations;
    QCOMPARE(visibleHeaders(grid),
        QStringList({ "亲友姓名", "分组", "收红包次数", "收红包金额", "发红包次数", "发红包金额", "差额(收-发)",
            "上次收红包", "上次收事项", "上次收金额", "上次发红包", "上次发事项", "上次发金额" }));
    // Tom 陈 is expected although he has no record: the rows come from the friends, not from the
    // records.
    QCOMPARE(sorted(column(grid, QStringLiteral("FriendName"))),
        sorted({ QStringLiteral("张大伯"), QStringLiteral("李同学"), QStringLiteral("王阿姨"),
            QStringLiteral("Tom 陈") }));
    // Locate moves the dataset to friend 1, and its current row is then used as the grid's row, so
    // the test does not depend on the initial sorting.
    QVERIFY(grid->DataSet()->Locate(QStringLiteral("FriendID"), 1));
    const int row = grid->DataSet()->CurrentRow();
    // Same order as the expected texts below; the two lists have to be changed together.
    const QStringList fields = { "Calc_GroupName", "InCount", "InMoney", "OutCount", "OutMoney", "Balance", "LastInDay",
        "LastInReason", "LastInMoney", "LastOutDay", "LastOutReason", "LastOutMoney" };
    QStringList shown;
    for (const QString &f : fields)
        shown << cell(grid, row, f);
    // The balance is 1400 - 500 = 900. Of the received records the one of 2023 is the latest, not
    // the larger one of 2021, and its day, reason and money must come from the same record.
    QCOMPARE(shown,
        QStringList(
            { "男方亲戚", "2", "1400", "1", "500", "900", "2023-05-01", "满月", "600", "2022-03-08", "乔迁", "500" }));
    // The records of the deleted friend (5000) count for nobody.
    const TGridFooter *footer = grid->Grid1->Footer();
    // Records 1, 3, 5 and 6. With record 7 counted it would be 5, and the money below 7600 instead
    // of 2600.
    QCOMPARE(footer->TextOf(QStringLiteral("InCount")), QStringLiteral("4"));
    QCOMPARE(footer->TextOf(QStringLiteral("InMoney")), QStringLiteral("2600"));
    QCOMPARE(footer->TextOf(QStringLiteral("OutCount")), QStringLiteral("2"));
    QCOMPARE(footer->TextOf(QStringLiteral("OutMoney")), QStringLiteral("1500"));
    // 2600 - 1500, which is also the sum of the rows: 900 - 800 + 1000 + 0.
    QCOMPARE(footer->TextOf(QStringLiteral("Balance")), QStringLiteral("1100"));
    QCOMPARE(boxes.Count(), 0);
}

// The totals are those of the footer, so they have to shrink with the filter and not stay at the
// sums of the whole book.
void TestGiftbookRelationsModule::treeFilters_data()
{
    QTest::addColumn<QString>("nodeText");
    QTest::addColumn<QStringList>("friends");
    QTest::addColumn<QString>("inTotal");
    QTest::addColumn<QString>("outTotal");
    // A first-level group lists the friends of its second-level groups too.
    QTest::newRow("男方亲戚 with 堂亲") << "男方亲戚" << QStringList({ "张大伯", "王阿姨" }) << "2400"
                                        << "500";
    QTest::newRow("堂亲 alone") << "堂亲" << QStringList({ "王阿姨" }) << "1000"
                                << "0";
    // A friend without records is still listed under his group, with sums of 0.
    QTest::newRow("group without records") << "女方亲戚" << QStringList({ "Tom 陈" }) << "0"
                                           << "0";
    // Friends with a positive balance, here 900 and 1000.
    QTest::newRow("待回礼") << "待回礼" << QStringList({ "张大伯", "王阿姨" }) << "2400"
                            << "500";
    // The opposite case, a negative balance: 200 - 1000 = -800. A balance of 0, as with Tom 陈,
    // belongs to neither filter.
    QTest::newRow("对方欠") << "对方欠" << QStringList({ "李同学" }) << "200"
                            << "1000";
    QTest::newRow("全部亲朋好友") << "全部亲朋好友" << QStringList({ "Tom 陈", "张大伯", "李同学", "王阿姨" }) << "2600"
                                  << "1500";
}

void TestGiftbookRelationsModule::treeFilters()
{
    QFETCH(QString, nodeText);
    QFETCH(QStringList, friends);
    QFETCH(QString, inTotal);
    QFETCH(QString, outTotal);
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TFormRedPacketRelations form;
    openModule(form);
    // Away from the node first, so that the click is a change.
    clickNode(form, node(form, QStringLiteral("对方欠")));
    // The second click matters for the row whose target is 对方欠 itself: without it that node would
    // already be the current one.
    clickNode(form, node(form, QStringLiteral("男方同学")));
    QTreeWidgetItem *target = node(form, nodeText);
    // Guards the click below, which needs a node.
    QVERIFY(target);
    clickNode(form, target);
    TFrameRedPacketRelationsGrid *grid = form.frmRelations;
    QCOMPARE(sorted(column(grid, QStringLiteral("FriendName"))), sorted(friends));
    QCOMPARE(grid->Grid1->Footer()->TextOf(QStringLiteral("InMoney")), inTotal);
    QCOMPARE(grid->Grid1->Footer()->TextOf(QStringLiteral("OutMoney")), outTotal);
    QCOMPARE(boxes.Count(), 0);
}

// Checks the texts in the tree itself; the footer totals of a chosen node are left to treeFilters.
void TestGiftbookRelationsModule::groupNodesShowTheirTotals()
{
    GiftbookTestDb db;
    seed(db);
    TFormRedPacketRelations form;
    openModule(form);
    QVERIFY(node(form, QStringLiteral("男方亲戚")));
    // Includes the second-level group: 800 + 600 from 张大伯 and 1000 from 王阿姨 in 堂亲.
    QCOMPARE(node(form, QStringLiteral("男方亲戚"))->text(0), QStringLiteral("男方亲戚（收2400 发500）"));
    QCOMPARE(node(form, QStringLiteral("堂亲"))->text(0), QStringLiteral("堂亲（收1000 发0）"));
    QCOMPARE(node(form, QStringLiteral("男方同学"))->text(0), QStringLiteral("男方同学（收200 发1000）"));
    // Without records the name stands alone, with no brackets and zeros.
    QCOMPARE(node(form, QStringLiteral("女方亲戚"))->text(0), QStringLiteral("女方亲戚"));
    // Three received records (1, 3 and 6) and one given (2); 2400 - 500 = 1900.
    QCOMPARE(node(form, QStringLiteral("男方亲戚"))->toolTip(0),
        QStringLiteral("收红包 3 次 共 2400，发红包 1 次 共 500，差额 1900"));
    // Groups shown again after a change elsewhere keep their totals.
    form.frmLeftTree->DoNotice_RefreshAllGroups();
    // Looked up anew and not through a kept pointer, since the refresh may have replaced the
    // tree's items.
    QCOMPARE(node(form, QStringLiteral("男方亲戚"))->text(0), QStringLiteral("男方亲戚（收2400 发500）"));
}

void TestGiftbookRelationsModule::sortingByAnyColumn()
{
    GiftbookTestDb db;
    seed(db);
    TFormRedPacketRelations form;
    openModule(form);
    TFrameRedPacketRelationsGrid *grid = form.frmRelations;
    QHeaderView *header = grid->Grid1->horizontalHeader();
    // Clicks the middle of the title, away from the edges where a press would resize the column.
    const auto clickTitle = [&](const QString &AField) {
        const int logical = grid->Grid1->FindColumn_ByFieldName(AField);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2));
    };
    // The order of the cases matters, as each click acts on the sorting the last one left. Balance
    // is clicked twice, first ascending (-800, 0, 900, 1000) and then descending; a click on
    // another column starts ascending again. For LastInDay, Tom 陈 has no day and comes first.
    const struct
    {
        const char *Field;
        QStringList Names;
    } cases[] = {
        { "Balance", { "李同学", "Tom 陈", "张大伯", "王阿姨" } },
        { "Balance", { "王阿姨", "张大伯", "Tom 陈", "李同学" } },
        { "InMoney", { "Tom 陈", "李同学", "王阿姨", "张大伯" } },
        { "LastInDay", { "Tom 陈", "李同学", "张大伯", "王阿姨" } },
    };
    for (const auto &c : cases) {
        clickTitle(QLatin1String(c.Field));
        // Compared as displayed, without sorted(), because the order is the subject here.
        QCOMPARE(column(grid, QStringLiteral("FriendName")), c.Names);
    }
}

void TestGiftbookRelationsModule::doubleClickOpensTheFriendsRecords()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TFormRedPacketRelations form;
    openModule(form);
    TFrameRedPacketRelationsGrid *grid = form.frmRelations;
    QVERIFY(grid->DataSet()->Locate(QStringLiteral("FriendID"), 1));
    const int row = grid->DataSet()->CurrentRow();
    // The cell's rectangle is in viewport coordinates, as the double click below needs it.
    const QRect rect = grid->Grid1->visualRect(
        grid->Grid1->model()->index(row, grid->Grid1->FindColumn_ByFieldName(QStringLiteral("FriendName"))));
    QString caption;
    QStringList days;
    // Set up before the double click, because the viewer is answered while that call is still
    // running: it is read and closed in here, and the results are kept in the variables outside
    // for the checks afterwards.
    ModalAnswer answer([&](QWidget *d) {
        auto *viewer = qobject_cast<TDlgBusinessRecords *>(d);
        QVERIFY(viewer);
        caption = viewer->windowTitle();
        auto *records = viewer->findChild<TFrameRedPacketInOutGrid *>();
        QVERIFY(records);
        // Read before the close button is clicked, while the viewer still has its rows.
        days = column(records, QStringLiteral("BusinessDateTime"));
        viewer->btnClose->click();
    });
    QTest::mouseDClick(grid->Grid1->viewport(), Qt::LeftButton, {}, rect.center());
    QVERIFY(answer.Answered());
    QCOMPARE(caption, QStringLiteral("查看红包记录 - 亲友：张大伯"));
    // Records 1, 2 and 3 of 张大伯, both directions in one list and the oldest first.
    QCOMPARE(days, QStringList({ "2021-10-01", "2022-03-08", "2023-05-01" }));
    QCOMPARE(boxes.Count(), 0);
}

// The new record goes straight into the database, so the open form can learn of it through the
// refresh button.
void TestGiftbookRelationsModule::refreshReadsNewRecords()
{
    GiftbookTestDb db;
    seed(db);
    TFormRedPacketRelations form;
    openModule(form);
    clickNode(form, node(form, QStringLiteral("对方欠")));
    // The state before the write, against which the refreshed list is a real change.
    QCOMPARE(column(form.frmRelations, QStringLiteral("FriendName")), QStringList({ "李同学" }));
    // Tom 陈 is given 300: he owes now, and his group shows it.
    QVERIFY(db.AddRecord(8, 4, false, QStringLiteral("满月"), 300, QDate(2025, 1, 2)));
    form.frmRelations->btnBaseRefresh->click();
    // Tom 陈 now stands at 0 - 300 = -300 and passes the filter, which stays in force across the
    // refresh.
    QCOMPARE(sorted(column(form.frmRelations, QStringLiteral("FriendName"))), sorted({ "李同学", "Tom 陈" }));
    // The node had no totals before its first record, as groupNodesShowTheirTotals checks; the
    // refresh has to reach the tree as well as the grid.
    QCOMPARE(node(form, QStringLiteral("女方亲戚"))->text(0), QStringLiteral("女方亲戚（收0 发300）"));
}

void TestGiftbookRelationsModule::exportsTheListedFriends()
{
    GiftbookTestDb db;
    seed(db);
    TFormRedPacketRelations form;
    openModule(form);
    // Filtered before exporting, so that the file can be told apart from an export of the whole
    // book.
    clickNode(form, node(form, QStringLiteral("对方欠")));
    // The folder and the file in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("人情往来.csv"));
    QVERIFY(TGridExport::ExportToFile(
        TGridExportSource(form.frmRelations->Grid1), TExportFormat::efCsv, path, QStringLiteral("人情往来")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.contains(QStringLiteral("亲友姓名")));
    QVERIFY(text.contains(QStringLiteral("差额(收-发)")));
    QVERIFY(text.contains(QStringLiteral("李同学")));
    // The balance of 李同学, 200 - 1000, which shows that calculated columns are exported too.
    QVERIFY(text.contains(QStringLiteral("-800")));
    // He is in the book but not in the filtered list, so his name would mean that the filter was
    // ignored.
    QVERIFY(!text.contains(QStringLiteral("张大伯")));
}

QTEST_MAIN(TestGiftbookRelationsModule)
#include "test_giftbook_relations_module.moc"
