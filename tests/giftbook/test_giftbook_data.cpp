// The friend record and the global friend list, the pickers' data, the calculated friend
// name and the mini-app hooks, on a real database file.
#include "GiftbookTestDb.h"

#include "core/config/TClassRegistry.h"
#include "core/config/TMiniAppInterface.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbDataSet.h"
#include "core/giftbook/T006RedPacketFriend.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/giftbook/TRedPacketInOutDataSet.h"
#include "giftbook/TMiniAppInterface_006_RedPacket.h"
#include "giftbook/TRedPacketFriendComboBox.h"
#include "giftbook/TRedPacketInOutReasonComboBox.h"

#include <QComboBox>
#include <QtTest>

// Checks the giftbook's data layer and its start-up hook against a real database, with no dialog
// involved. Nearly every test opens its own GiftbookTestDb, which creates the tables through the
// hook, and then writes rows straight into them. The global RedPacketFriendList does not notice
// such writes; it changes only when ReloadFriends or InitGlobalData loads it again, so tests
// reload before they look up names, fill the friend picker or calculate a friend name. The
// reasons, in contrast, are read from the records without a reload.
class TestGiftbookData : public QObject
{
    Q_OBJECT

private slots:
    void hookIsFoundByName();
    void hookMakesTablesOnceAndLoadsFriends();
    void friendLoadsByKey();
    void friendListLookups();
    void friendPickerFollowsListOrder();
    void reasonsOfOneDirection_data();
    void reasonsOfOneDirection();
    void calculatedFriendName_data();
    void calculatedFriendName();
};

void TestGiftbookData::hookIsFoundByName()
{
    TestProgramFolder folder(6);
    QVERIFY(TClassRegistry::Find(QStringLiteral("TMiniAppInterface_006_RedPacket")));
    std::unique_ptr<TMiniAppInterface> hook(TMiniAppInterfaceFactory::CreateOneInstance());
    // The cast gives null for a hook of another class and for no hook at all, so this one check
    // covers both.
    QVERIFY(qobject_cast<TMiniAppInterface_006_RedPacket *>(hook.get()));
}

void TestGiftbookData::hookMakesTablesOnceAndLoadsFriends()
{
    GiftbookTestDb db;
    QVERIFY(db.IsOpen());
    // The fixture ran the hook on the empty database: the four tables and eight groups.
    QVERIFY(TDatabaseUpdateUtils::IsExistTables(AnyDB->Connection(),
        QStringLiteral("t_006_Group,t_006_LargeText,t_006_RedPacket_Friend,"
                       "t_006_RedPacket_InOut")));
    QCOMPARE(db.Count(QStringLiteral("t_006_Group"), QStringLiteral("where CategoryID=1")), 8);
    QCOMPARE(
        db.Count(QStringLiteral("RDB$INDICES"), QStringLiteral("where RDB$INDEX_NAME starting with 'IDX_006_'")), 5);
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯")));
    // A second run leaves the book as it is.
    QVERIFY(!MiniAppInterface->TryUpdateDatabaseStruct());
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend")), 1);
    // The friend is already in the table, but the list stays empty until InitGlobalData loads it.
    QCOMPARE(RedPacketFriendList->Count(), 0);
    MiniAppInterface->InitGlobalData();
    QCOMPARE(RedPacketFriendList->Count(), 1);
    QCOMPARE(RedPacketFriendList->GetFriendName_ByFriendID(1), QStringLiteral("张大伯"));
}

void TestGiftbookData::friendLoadsByKey()
{
    GiftbookTestDb db;
    QVERIFY(db.AddFriend(7, 5, QStringLiteral("王阿姨"), QStringLiteral("绍兴市越城区"), QStringLiteral("表姐的婆婆")));
    T006RedPacketFriend f;
    QVERIFY(f.Load_ByID(7));
    QCOMPARE(f.FriendID, 7);
    QCOMPARE(f.GroupID, 5);
    QCOMPARE(f.FriendName, QStringLiteral("王阿姨"));
    QCOMPARE(f.FriendAddress, QStringLiteral("绍兴市越城区"));
    QCOMPARE(f.Remark, QStringLiteral("表姐的婆婆"));
    // A fresh object is used for the missing key, so nothing loaded for friend 7 can play a part
    // in the result.
    T006RedPacketFriend none;
    QVERIFY(!none.Load_ByID(8));
}

void TestGiftbookData::friendListLookups()
{
    GiftbookTestDb db;
    QVERIFY(db.AddFriend(3, 1, QStringLiteral("张大伯")));
    QVERIFY(db.AddFriend(9, 2, QStringLiteral("李同学")));
    db.ReloadFriends();
    QCOMPARE(RedPacketFriendList->Count(), 2);
    QCOMPARE(RedPacketFriendList->Find_ByFriendID(9)->FriendName, QStringLiteral("李同学"));
    // For an unknown key the object lookup gives null while the name lookup gives an empty string,
    // so only callers of the former need a null check. Key 0, used by records without a friend,
    // also gives an empty name.
    QVERIFY(!RedPacketFriendList->Find_ByFriendID(4));
    QCOMPARE(RedPacketFriendList->GetFriendName_ByFriendID(4), QString());
    QCOMPARE(RedPacketFriendList->GetFriendName_ByFriendID(0), QString());

    // A reload forgets a deleted friend and learns a renamed one.
    QVERIFY(db.Exec(QStringLiteral("delete from t_006_RedPacket_Friend where FriendID=3")));
    QVERIFY(db.Exec(QStringLiteral("update t_006_RedPacket_Friend set FriendName='李老师' where FriendID=9")));
    db.ReloadFriends();
    QCOMPARE(RedPacketFriendList->Count(), 1);
    QVERIFY(!RedPacketFriendList->Find_ByFriendID(3));
    QCOMPARE(RedPacketFriendList->GetFriendName_ByFriendID(9), QStringLiteral("李老师"));
}

void TestGiftbookData::friendPickerFollowsListOrder()
{
    GiftbookTestDb db;
    QComboBox cbo;
    // A leftover entry, put in to show that FillCbo empties the box first, even when there are no
    // friends to add.
    cbo.addItem(QStringLiteral("旧的"));
    TRedPacketFriendComboBox::FillCbo(&cbo);
    QCOMPARE(cbo.count(), 0);
    QCOMPARE(cbo.currentIndex(), -1);

    QVERIFY(db.AddFriend(5, 1, QStringLiteral("周舅舅")));
    QVERIFY(db.AddFriend(2, 2, QStringLiteral("陈同学")));
    db.ReloadFriends();
    TRedPacketFriendComboBox::FillCbo(&cbo);
    // Compared with the list instead of fixed names, so the picker is tied to the list's order,
    // whatever that is. Each entry carries its friend key as item data, and the first entry ends
    // up selected.
    QCOMPARE(cbo.count(), RedPacketFriendList->Count());
    for (int i = 0; i < cbo.count(); ++i) {
        QCOMPARE(cbo.itemText(i), RedPacketFriendList->Items(i)->FriendName);
        QCOMPARE(cbo.itemData(i).toInt(), RedPacketFriendList->Items(i)->FriendID);
    }
    QCOMPARE(cbo.currentIndex(), 0);
}

void TestGiftbookData::reasonsOfOneDirection_data()
{
    QTest::addColumn<bool>("isIn");
    QTest::addColumn<QStringList>("expected");
    // In reading order: 结 jie, 满 man, 乔 qiao.
    QTest::newRow("received") << true << QStringList { QStringLiteral("结婚"), QStringLiteral("满月") };
    QTest::newRow("given") << false << QStringList { QStringLiteral("结婚"), QStringLiteral("乔迁") };
}

void TestGiftbookData::reasonsOfOneDirection()
{
    QFETCH(bool, isIn);
    QFETCH(QStringList, expected);
    GiftbookTestDb db;
    const QDate d(2024, 5, 1);
    // Two received records share 结婚, which must be offered once. The same reason on given record 5
    // makes it appear for that direction too, while 满月 and 乔迁 each stay with the one direction
    // they were used in.
    QVERIFY(db.AddRecord(1, 1, true, QStringLiteral("结婚"), 600, d));
    QVERIFY(db.AddRecord(2, 1, true, QStringLiteral("结婚"), 800, d));
    QVERIFY(db.AddRecord(3, 2, true, QStringLiteral("满月"), 200, d));
    QVERIFY(db.AddRecord(4, 2, false, QStringLiteral("乔迁"), 200, d));
    QVERIFY(db.AddRecord(5, 2, false, QStringLiteral("结婚"), 500, d));
    QCOMPARE(TRedPacketInOutReasonComboBox::Reasons(isIn), expected);
    QComboBox cbo;
    cbo.setEditable(true);
    cbo.addItem(QStringLiteral("旧的"));
    TRedPacketInOutReasonComboBox::FillCbo(&cbo, isIn);
    QStringList items;
    for (int i = 0; i < cbo.count(); ++i)
        items << cbo.itemText(i);
    QCOMPARE(items, expected);
}

void TestGiftbookData::calculatedFriendName_data()
{
    QTest::addColumn<int>("friendID");
    QTest::addColumn<QString>("expected");
    QTest::newRow("known friend") << 4 << QStringLiteral("刘阿姨");
    QTest::newRow("no friend") << 0 << QString();
    // Friend 6 exists when the record is added and is deleted before the reload, so the record
    // keeps a key that the list no longer knows.
    QTest::newRow("deleted friend") << 6 << QString();
}

void TestGiftbookData::calculatedFriendName()
{
    QFETCH(int, friendID);
    QFETCH(QString, expected);
    GiftbookTestDb db;
    QVERIFY(db.AddFriend(4, 1, QStringLiteral("刘阿姨")));
    QVERIFY(db.AddFriend(6, 1, QStringLiteral("孙叔叔")));
    QVERIFY(db.AddRecord(1, friendID, true, QStringLiteral("结婚"), 600, QDate(2024, 5, 1)));
    QVERIFY(db.Exec(QStringLiteral("delete from t_006_RedPacket_Friend where FriendID=6")));
    db.ReloadFriends();

    TDbDataSet ds;
    // The field and its handler are set up before the data set is opened, so they are in place
    // when the rows are read. The query's table has no such column; the value can come only from
    // the handler.
    ds.AddCalcField(QStringLiteral("Calc_FriendName"), TFieldType::ftString, 100);
    ds.OnCalcFields = [](TDbDataSet *d) { TRedPacketInOutDataSet::Calc_FriendName(d); };
    QVERIFY(AnyDB->OpenDataSet(&ds, QStringLiteral("select * from t_006_RedPacket_InOut")));
    QCOMPARE(ds.RecordCount(), 1);
    QCOMPARE(ds.FieldByName(QStringLiteral("Calc_FriendName"))->AsString(), expected);
}

QTEST_MAIN(TestGiftbookData)
#include "test_giftbook_data.moc"
