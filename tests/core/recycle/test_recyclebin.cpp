// The recycle bin of a real book: what a delete keeps, restoring with its checks, purging,
// expiry on a fixed clock, and the entry of an import that is taken out again.
#include "GroupTestDb.h"
#include "MsgBoxRecorder.h"

#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbConnection.h"
#include "core/db/TFdbBackupCopy.h"
#include "core/giftbook/T006FriendRecordTotals.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupUtils.h"
#include "core/recycle/TRecycleBin.h"
#include "core/util/TClock.h"

#include <QtTest>

#include <memory>

namespace {
// Runs deletes, restores, purges and import undos against a real Firebird book and checks both the
// rows and the messages shown to the user. For each test init() fixes the clock, opens a new book,
// adds the bin table and fills in two friends and four records, and cleanup() drops the book and
// the clock again. Most tests delete through binDelete() or TGroupUtils, take the entry's ID and
// hand it to Restore() or Purge(). The bin and the helpers meet in the global AnyDB connection, so
// a test that changes the connection changes the book the bin works on.
const QString Friends = QStringLiteral("t_006_RedPacket_Friend");
const QString Records = QStringLiteral("t_006_RedPacket_InOut");
const QString Groups = QStringLiteral("t_006_Group");

// One delete through the bin, the way the program deletes by key.
bool binDelete(const QString &ALabel, const QString &ATable, const QString &AKeyName, int AKey, int *AItem = nullptr)
{
    // The row is named twice: as table and key for the bin, which has to keep its content, and
    // inside the callback for the delete itself. Both must mean the same row, or the entry would
    // not hold what was deleted.
    return TRecycleBin().DeleteWithItem(
        ALabel, { { ATable, AKey } },
        [&] {
            AnyDB->ClearSqlTextAndParams();
            // Exactly one row must go. A key that matches nothing makes the callback return false,
            // so the delete is reported as failed even if the statement itself ran.
            return AnyDB->DoDelete(ATable, AKeyName, AKey) && AnyDB->LastDeleteRowCount == 1;
        },
        AItem);
}
} // namespace

class TestRecycleBin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void structureUpdateAddsTheBinToAnOlderBook();
    void deletedFriendComesBackWithItsRecordsNamed();
    void deletedRecordComesBackUnchanged();
    void recordOfADeletedFriendBringsTheFriendAlong();
    void recordWhoseFriendIsGoneIsRefused();
    void secondRestoreOfAnEntryIsRefused();
    void restoreOntoATakenKeyIsRefused();
    void groupWithFriendsComesBack();
    void groupWithSubgroupsIsStillRefused();
    void subgroupBringsItsParentAlong();
    void itemsAreListedNewestFirst();
    void purgeAndClear();
    void entriesExpireAfterNinetyDays_data();
    void entriesExpireAfterNinetyDays();
    void importedRowsAreTakenOutAgain_data();
    void importedRowsAreTakenOutAgain();
    void backupCopyCarriesTheBin();

private:
    // An empty AWhere counts the whole table; otherwise the text has to bring its own "where".
    int count(const QString &ATable, const QString &AWhere = QString()) { return FDb->Count(ATable, AWhere); }
    QString text(const QString &ASql) { return FDb->Scalar(ASql).toString(); }

    // Owns the book of the running test. It is made anew in init() and reset in cleanup(), so rows
    // and bin entries do not pass from one test to the next.
    std::unique_ptr<GroupTestDb> FDb;
};

void TestRecycleBin::init()
{
    // The clock is fixed before anything is deleted, because an entry's time comes from it: the
    // tests compare When with 2026-03-01 09:30 and count the 90 days from there.
    TClock::SetNowFunction([] { return QDateTime(QDate(2026, 3, 1), QTime(9, 30)); });
    FDb = std::make_unique<GroupTestDb>();
    QVERIFY(FDb->IsOpen());
    // The program adds the bin at start, after the book's own tables.
    QVERIFY(TRecycleBin::AlterStruct(TDatabaseUpdateUtils::MainConnection()));
    // The book is reopened after the table was added, and only then is IsKept() asked.
    QVERIFY(FDb->Reopen());
    QVERIFY(TRecycleBin().IsKept());
    QVERIFY(FDb->AddFriend(1, 1, QStringLiteral("王芳"), QStringLiteral("北京路1号"), QStringLiteral("表姐")));
    QVERIFY(FDb->AddFriend(2, 2, QStringLiteral("李四")));
    // Friend 1 has received 500 + 300 = 800 and given 200, the totals checked further down. Friend
    // 2 has the single record 4. Many counts below rest on these 2 friends and 4 records.
    QVERIFY(FDb->AddRecord(1, 1, true, QStringLiteral("结婚"), 500, QDate(2024, 5, 1), QStringLiteral("现金")));
    QVERIFY(FDb->AddRecord(2, 1, true, QStringLiteral("满月"), 300, QDate(2024, 8, 8)));
    QVERIFY(FDb->AddRecord(3, 1, false, QStringLiteral("生日"), 200, QDate(2025, 1, 2)));
    QVERIFY(FDb->AddRecord(4, 2, false, QStringLiteral("乔迁"), 600, QDate(2025, 3, 3)));
}

void TestRecycleBin::cleanup()
{
    FDb.reset();
    // The clock function is set by a static call and would outlive the book, so an empty one is
    // put in its place before the next test.
    TClock::SetNowFunction({});
}

void TestRecycleBin::structureUpdateAddsTheBinToAnOlderBook()
{
    // A book from before the bin: the table is not there, the data are.
    QVERIFY(FDb->TestDatabase::Exec(QStringLiteral("drop table T_006_RECYCLE")));
    QVERIFY(FDb->Reopen());
    QVERIFY(!TRecycleBin().IsKept());
    // AlterStruct returns true when it had to add the table and false when it was already there,
    // so the result tells whether the structure changed and is not a plain success flag.
    QVERIFY(TRecycleBin::AlterStruct(TDatabaseUpdateUtils::MainConnection()));
    QVERIFY(FDb->Reopen());
    QVERIFY(TRecycleBin().IsKept());
    // Adding the bin must leave the book's own rows alone: 2 friends, 4 records and 8 groups as
    // before, with the new table empty.
    QCOMPARE(count(Friends), 2);
    QCOMPARE(count(Records), 4);
    QCOMPARE(count(Groups), 8);
    QCOMPARE(count(QStringLiteral("T_006_RECYCLE")), 0);
    // A second start finds it and makes nothing.
    QVERIFY(!TRecycleBin::AlterStruct(TDatabaseUpdateUtils::MainConnection()));
}

void TestRecycleBin::deletedFriendComesBackWithItsRecordsNamed()
{
    // A record counts as named while its FriendID is found in the friend table. That is 4 at
    // first, 1 after friend 1 is deleted (only record 4 of friend 2), and 4 again after the
    // restore.
    const QString named = QStringLiteral("where FriendID in (select FriendID from t_006_RedPacket_Friend)");
    QCOMPARE(T006FriendRecordTotals::Read(1).Text(QStringLiteral("王芳")),
        QStringLiteral("王芳 有 3 条红包记录（收 800，发 200）"));
    int item = 0;
    QVERIFY(binDelete(QStringLiteral("亲友“王芳”"), Friends, QStringLiteral("FriendID"), 1, &item));
    QVERIFY(item > 0);
    QCOMPARE(count(Friends, QStringLiteral("where FriendID=1")), 0);
    QCOMPARE(count(Records, QStringLiteral("where FriendID=1")), 3); // records stay, nameless
    QCOMPARE(count(Records, named), 1);
    const QList<TRecycleItem> items = TRecycleBin().Items();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().Label, QStringLiteral("亲友“王芳”"));
    QCOMPARE(items.first().Kind, TRecycleKind::Deleted);
    QCOMPARE(items.first().When, QDateTime(QDate(2026, 3, 1), QTime(9, 30)));

    const TRecycleResult r = TRecycleBin().Restore(item);
    QVERIFY2(r.Ok, qPrintable(r.Message));
    // Only the friend table is reported, in upper case, since the three records never left their
    // table.
    QCOMPARE(r.Tables, QStringList { QStringLiteral("T_006_REDPACKET_FRIEND") });
    // Joining the columns lets one scalar check the whole row. In SQL a null in any part makes the
    // joined text null, so a column lost on the way would fail the comparison too.
    QCOMPARE(text(QStringLiteral("select FriendName || '|' || GroupID || '|' || FriendAddress || '|' || Remark "
                                 "from t_006_RedPacket_Friend where FriendID=1")),
        QStringLiteral("王芳|1|北京路1号|表姐"));
    QCOMPARE(count(Records, named), 4);
    // The totals are read anew from the book and match those before the delete, so the restored
    // friend has its old key and the records belong to it again.
    const T006FriendRecordTotals totals = T006FriendRecordTotals::Read(1);
    QCOMPARE(totals.Count, 3);
    QCOMPARE(totals.In, 800);
    QCOMPARE(totals.Out, 200);
    QVERIFY(TRecycleBin().Items().isEmpty());
}

void TestRecycleBin::deletedRecordComesBackUnchanged()
{
    int item = 0;
    QVERIFY(binDelete(QStringLiteral("红包记录“王芳 收红包 结婚 500”"), Records, QStringLiteral("InOutID"), 1, &item));
    QCOMPARE(count(Records), 3);
    QVERIFY(TRecycleBin().Restore(item).Ok);
    // All columns are compared in one text, including the remark and the date. The date was given
    // without a time and so has to come back as midnight.
    QCOMPARE(text(QStringLiteral("select FriendID || '|' || IsIn || '|' || Reason || '|' || Money || '|' || "
                                 "cast(BusinessDateTime as varchar(30)) || '|' || Remark "
                                 "from t_006_RedPacket_InOut where InOutID=1")),
        QStringLiteral("1|1|结婚|500|2024-05-01 00:00:00.0000|现金"));
}

void TestRecycleBin::recordOfADeletedFriendBringsTheFriendAlong()
{
    int record = 0, friendItem = 0;
    // The record goes first and the friend second, which makes two separate entries. Restoring the
    // record alone would leave it without a friend, so the friend's entry has to be restored with
    // it.
    QVERIFY(binDelete(QStringLiteral("红包记录“满月”"), Records, QStringLiteral("InOutID"), 2, &record));
    QVERIFY(binDelete(QStringLiteral("亲友“王芳”"), Friends, QStringLiteral("FriendID"), 1, &friendItem));
    const TRecycleResult r = TRecycleBin().Restore(record);
    QVERIFY2(r.Ok, qPrintable(r.Message));
    QCOMPARE(count(Friends, QStringLiteral("where FriendID=1")), 1);
    QCOMPARE(count(Records, QStringLiteral("where InOutID=2 and FriendID=1")), 1);
    QVERIFY(r.Tables.contains(QStringLiteral("T_006_REDPACKET_FRIEND")));
    QVERIFY(TRecycleBin().Items().isEmpty()); // the friend's entry came back with it
}

void TestRecycleBin::recordWhoseFriendIsGoneIsRefused()
{
    int record = 0;
    QVERIFY(binDelete(QStringLiteral("红包记录“乔迁”"), Records, QStringLiteral("InOutID"), 4, &record));
    // This delete goes past the bin on purpose of the case: friend 2 is then neither in the book
    // nor in an entry, so there is nothing the record could be attached to.
    QVERIFY(FDb->TestDatabase::Exec(QStringLiteral("delete from t_006_RedPacket_Friend where FriendID=2")));
    const TRecycleResult r = TRecycleBin().Restore(record);
    QVERIFY(!r.Ok);
    QCOMPARE(r.Message, QStringLiteral("无法还原“红包记录“乔迁””：它所属的亲友（编号 2）已经不存在，回收站里也没有。"));
    // A refused restore changes nothing: the record is not written and its entry stays in the bin.
    QCOMPARE(count(Records, QStringLiteral("where InOutID=4")), 0);
    QCOMPARE(TRecycleBin().Items().size(), 1);
}

void TestRecycleBin::secondRestoreOfAnEntryIsRefused()
{
    int item = 0;
    QVERIFY(binDelete(QStringLiteral("红包记录“生日”"), Records, QStringLiteral("InOutID"), 3, &item));
    QVERIFY(TRecycleBin().Restore(item).Ok);
    // The first restore used up the entry, so the same ID now finds nothing. The answer is a
    // message and not a second copy of the record.
    const TRecycleResult again = TRecycleBin().Restore(item);
    QVERIFY(!again.Ok);
    QCOMPARE(again.Message, QStringLiteral("回收站里已经没有这一项了（可能已经还原或彻底删除）。"));
    QCOMPARE(count(Records, QStringLiteral("where InOutID=3")), 1);
}

void TestRecycleBin::restoreOntoATakenKeyIsRefused()
{
    int item = 0;
    // Record 4 is removed first, so no record still points at key 2 when another friend takes that
    // key.
    QVERIFY(FDb->TestDatabase::Exec(QStringLiteral("delete from t_006_RedPacket_InOut where FriendID=2")));
    QVERIFY(binDelete(QStringLiteral("亲友“李四”"), Friends, QStringLiteral("FriendID"), 2, &item));
    // The key of the deleted friend is given to someone else. Restoring under key 2 would
    // overwrite this row, and a restore under a new key would break references to the old one, so
    // the bin has to refuse.
    QVERIFY(FDb->AddFriend(2, 3, QStringLiteral("新朋友")));
    const TRecycleResult r = TRecycleBin().Restore(item);
    QVERIFY(!r.Ok);
    QCOMPARE(r.Message,
        QStringLiteral(
            "无法还原“亲友“李四””：亲友的编号 2 已经被其他记录占用。为了不覆盖现有的数据，没有还原任何记录。"));
    // The friend who holds the key now must be untouched, and the old one stays in the bin.
    QCOMPARE(text(QStringLiteral("select FriendName from t_006_RedPacket_Friend where FriendID=2")),
        QStringLiteral("新朋友"));
    QCOMPARE(TRecycleBin().Items().size(), 1);
}

void TestRecycleBin::groupWithFriendsComesBack()
{
    MsgBoxRecorder boxes; // Yes
    QVERIFY(TGroupUtils::TryDeleteGroup(nullptr, 1));
    QCOMPARE(boxes.Last().text,
        QStringLiteral("真的要删除分组【男方亲戚】吗？\n\n该分组下面还有1条亲朋好友记录，删除分组之后，这些记录只会显示"
                       "在[全部亲朋好友]中！"));
    QCOMPARE(count(Groups, QStringLiteral("where GroupID=1")), 0);
    QCOMPARE(count(Friends, QStringLiteral("where GroupID=1")), 1); // the friend keeps its group key
    // GroupList keeps the groups in memory and has to lose the group along with the table row.
    QVERIFY(!GroupList->Find_ByGroupID(1));
    const QList<TRecycleItem> items = TRecycleBin().Items();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().Label, QStringLiteral("分组“男方亲戚”"));
    // TryDeleteGroup only returns whether it deleted, so LastItemID() is the way to learn which
    // entry it has just written.
    QCOMPARE(TRecycleBin::LastItemID(), items.first().ItemID);
    const TRecycleResult r = TRecycleBin().Restore(items.first().ItemID);
    QVERIFY2(r.Ok, qPrintable(r.Message));
    QCOMPARE(text(QStringLiteral("select GroupName || '|' || CategoryID || '|' || ParentGroupID from t_006_Group "
                                 "where GroupID=1")),
        QStringLiteral("男方亲戚|1|0"));
    // The list is loaded again from the book before the name is looked up, so the check covers the
    // restored row and not a leftover in memory.
    QVERIFY(GroupList->LoadRecords_All());
    QCOMPARE(GroupList->GetGroupName_ByGroupID(1), QStringLiteral("男方亲戚"));
}

void TestRecycleBin::groupWithSubgroupsIsStillRefused()
{
    // Group 9 is placed below group 2 by plain SQL, which GroupList knows nothing about. Without
    // the reload after it, the subgroup would not be in the list.
    QVERIFY(FDb->TestDatabase::Exec(QStringLiteral("insert into t_006_Group values (9, '大学', 1, 2)")));
    QVERIFY(GroupList->LoadRecords_All());
    MsgBoxRecorder boxes;
    QVERIFY(!TGroupUtils::TryDeleteGroup(nullptr, 2));
    QCOMPARE(boxes.Last().text, QStringLiteral("【男方同学】下面还有1个子组，请先删除子组！"));
    // The refusal leaves no entry behind, and all 8 + 1 = 9 groups are still there.
    QVERIFY(TRecycleBin().Items().isEmpty());
    QCOMPARE(count(Groups), 9);
}

void TestRecycleBin::subgroupBringsItsParentAlong()
{
    QVERIFY(FDb->TestDatabase::Exec(QStringLiteral("insert into t_006_Group values (9, '大学', 1, 2)")));
    QVERIFY(GroupList->LoadRecords_All());
    MsgBoxRecorder boxes;
    // The subgroup has to go first, because a group that still has subgroups cannot be deleted.
    QVERIFY(TGroupUtils::TryDeleteGroup(nullptr, 9));
    // The ID is taken before the next delete, which writes an entry of its own and so changes what
    // LastItemID() returns.
    const int child = TRecycleBin::LastItemID();
    QVERIFY(TGroupUtils::TryDeleteGroup(nullptr, 2));
    // Group 9 needs its parent, which is in the bin as well, so this one call brings back both
    // groups and empties the bin.
    QVERIFY(TRecycleBin().Restore(child).Ok);
    QCOMPARE(count(Groups, QStringLiteral("where GroupID in (2, 9)")), 2);
    QVERIFY(TRecycleBin().Items().isEmpty());
}

void TestRecycleBin::itemsAreListedNewestFirst()
{
    // The entries are written in the order A, C, B but dated 1, 3 and 2 February. Reversing the
    // order of writing would give B, C, A, so the expected C, B, A shows that the time decides.
    TClock::SetNowFunction([] { return QDateTime(QDate(2026, 2, 1), QTime(8, 0)); });
    QVERIFY(binDelete(QStringLiteral("A"), Records, QStringLiteral("InOutID"), 1));
    TClock::SetNowFunction([] { return QDateTime(QDate(2026, 2, 3), QTime(8, 0)); });
    QVERIFY(binDelete(QStringLiteral("C"), Records, QStringLiteral("InOutID"), 3));
    TClock::SetNowFunction([] { return QDateTime(QDate(2026, 2, 2), QTime(8, 0)); });
    QVERIFY(binDelete(QStringLiteral("B"), Records, QStringLiteral("InOutID"), 2));
    QStringList labels;
    for (const TRecycleItem &i : TRecycleBin().Items())
        labels << i.Label;
    QCOMPARE(labels, (QStringList { "C", "B", "A" }));
}

void TestRecycleBin::purgeAndClear()
{
    int first = 0;
    QVERIFY(binDelete(QStringLiteral("A"), Records, QStringLiteral("InOutID"), 1, &first));
    QVERIFY(binDelete(QStringLiteral("B"), Records, QStringLiteral("InOutID"), 2));
    QVERIFY(binDelete(QStringLiteral("C"), Records, QStringLiteral("InOutID"), 3));
    // Purging one of the three entries leaves 2, and the purged one can no longer be restored.
    // Neither Purge() nor Clear() touches the tables the rows came from.
    QVERIFY(TRecycleBin().Purge(first));
    QCOMPARE(TRecycleBin().Items().size(), 2);
    QVERIFY(!TRecycleBin().Restore(first).Ok);
    QVERIFY(TRecycleBin().Clear());
    QVERIFY(TRecycleBin().Items().isEmpty());
    QCOMPARE(count(Records), 1); // purged rows stay deleted
}

void TestRecycleBin::entriesExpireAfterNinetyDays_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("left");
    // The entry was written on 2026-03-01 09:30; 90 days later is 2026-05-30 09:30.
    QTest::newRow("89 days") << QDateTime(QDate(2026, 5, 29), QTime(9, 30)) << 1;
    // The limit itself still belongs to the 90 days: an entry goes only when it is older than
    // that, as the next row shows with one second more.
    QTest::newRow("exactly 90 days") << QDateTime(QDate(2026, 5, 30), QTime(9, 30)) << 1;
    QTest::newRow("a second more") << QDateTime(QDate(2026, 5, 30), QTime(9, 30, 1)) << 0;
    QTest::newRow("a year") << QDateTime(QDate(2027, 3, 1), QTime(9, 30)) << 0;
}

void TestRecycleBin::entriesExpireAfterNinetyDays()
{
    QFETCH(QDateTime, now);
    QFETCH(int, left);
    QVERIFY(binDelete(QStringLiteral("A"), Records, QStringLiteral("InOutID"), 1));
    // The clock is moved only after the delete, so the entry keeps the time set in init(). The
    // lambda copies the value, as it is called later through TClock.
    TClock::SetNowFunction([now] { return now; });
    // PurgeExpired() returns how many entries it removed. There is one entry in all, so 1 - left
    // gives 0 when it stays and 1 when it goes.
    QCOMPARE(TRecycleBin().PurgeExpired(), 1 - left);
    QCOMPARE(int(TRecycleBin().Items().size()), left);
}

void TestRecycleBin::importedRowsAreTakenOutAgain_data()
{
    QTest::addColumn<QString>("since"); // written after the import, before the undo
    // An empty refusal means that the undo has to succeed; the test derives the expected Ok from
    // it.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("untouched") << QString() << QString();
    // Record 30 belongs to the imported friend 20 but not to the import. Taking the friend out
    // would leave that record without a name, so the whole undo is refused.
    QTest::newRow("a record added to an imported friend")
        << "insert into t_006_RedPacket_InOut (InOutID, FriendID, IsIn, Reason, Money) values (30, 20, 1, '寿宴', 100)"
        << "无法撤销“导入 礼簿.xlsx”：导入的亲友“赵六”（编号 20）已经有不属于这次导入的红包记录（编号 "
           "30）。没有删除任何记录。";
    // Record 21 was imported with 800 and now holds 999. Deleting it would lose the user's change,
    // so nothing is removed, not even the unchanged rows.
    QTest::newRow("an imported record changed")
        << "update t_006_RedPacket_InOut set Money=999 where InOutID=21"
        << "无法撤销“导入 礼簿.xlsx”：导入的红包记录（编号 21）在导入之后被修改过。为了不丢失修改，没有删除任何记录。";
    // A row that is already gone has nothing left to lose, so the undo goes through and removes
    // the other two.
    QTest::newRow("an imported record deleted meanwhile")
        << "delete from t_006_RedPacket_InOut where InOutID=22" << QString();
}

void TestRecycleBin::importedRowsAreTakenOutAgain()
{
    QFETCH(QString, since);
    QFETCH(QString, refusal);
    TDbConnection *c = TDatabaseUpdateUtils::MainConnection();
    // The imported rows and the entry that lists them are written in one transaction, so neither
    // can be in the book without the other.
    c->StartTransaction();
    QVERIFY(FDb->AddFriend(20, 1, QStringLiteral("赵六")));
    QVERIFY(FDb->AddRecord(21, 20, true, QStringLiteral("结婚"), 800, QDate(2025, 10, 1)));
    QVERIFY(FDb->AddRecord(22, 20, false, QStringLiteral("满月"), 400, QDate(2025, 11, 1)));
    // The entry names the new keys by table. One friend and two records make the RowCount of 3
    // checked below.
    const int item
        = AddInsertedRowsItem(c, QStringLiteral("导入 礼簿.xlsx"), { { Friends, { 20 } }, { Records, { 21, 22 } } });
    c->Commit();
    QVERIFY(item > 0);
    QCOMPARE(TRecycleBin().Items().first().Kind, TRecycleKind::Inserted);
    QCOMPARE(TRecycleBin().Items().first().RowCount, 3);
    if (!since.isEmpty())
        QVERIFY(FDb->TestDatabase::Exec(since));
    // The counts are taken after the extra statement, so a refusal is measured against the book
    // with that change in it: 3 friends and 4 + 2 + 1 = 7 records when record 30 was added.
    const int friendsBefore = count(Friends), recordsBefore = count(Records);
    const TRecycleResult r = TRecycleBin().Restore(item);
    QCOMPARE(r.Message, refusal);
    QCOMPARE(r.Ok, refusal.isEmpty());
    if (r.Ok) {
        QCOMPARE(count(Friends), 2);
        // This also holds when record 22 was deleted before the undo: of 5 remaining records only
        // 21 has to go, which leaves the 4 from init().
        QCOMPARE(count(Records), 4); // the book as before the import
        QVERIFY(TRecycleBin().Items().isEmpty());
    } else {
        QCOMPARE(count(Friends), friendsBefore);
        QCOMPARE(count(Records), recordsBefore);
        QCOMPARE(TRecycleBin().Items().size(), 1);
    }
}

void TestRecycleBin::backupCopyCarriesTheBin()
{
    QVERIFY(binDelete(QStringLiteral("亲友“王芳”"), Friends, QStringLiteral("FriendID"), 1));
    const QString copy = FDb->Folder().FilePath(QStringLiteral("backup.fdb"));
    QString error;
    // The copy is made while the book is still open in AnyDB, and it has to contain the delete and
    // the entry committed just before.
    QVERIFY2(TFdbBackupCopy::CopyTo(FDb->Path(), copy, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), &error),
        qPrintable(error));
    // The copy put back in place of the book: its bin comes along and gives the friend back.
    QVERIFY(AnyDB->CloseConnection());
    // TRecycleBin takes no connection of its own here, so pointing AnyDB at the copy is enough for
    // the calls below to work on the copy's bin.
    QVERIFY(AnyDB->SetConnectionParams_Local_UTF8(copy) && AnyDB->OpenConnection(false));
    const QList<TRecycleItem> items = TRecycleBin().Items();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().Label, QStringLiteral("亲友“王芳”"));
    QVERIFY(TRecycleBin().Restore(items.first().ItemID).Ok);
    QCOMPARE(
        text(QStringLiteral("select FriendName from t_006_RedPacket_Friend where FriendID=1")), QStringLiteral("王芳"));
}

QTEST_GUILESS_MAIN(TestRecycleBin)
#include "test_recyclebin.moc"
