// The sums of "人情往来" on a real book: balances, deleted friends, group totals, the ready
// filters and the history line of the record dialog.
#include "TestDatabase.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/giftbook/T006FriendHistoryText.h"
#include "core/giftbook/T006RelationsFilter.h"
#include "core/giftbook/T006RelationsGroupTotals.h"
#include "core/giftbook/T006RelationsQuery.h"
#include "core/groups/TGroupList.h"

#include <QtTest>

#include <memory>

namespace {
// FriendID -> "InCount/InMoney/OutCount/OutMoney/Balance" of every row of the query.
QMap<int, QString> allRows()
{
    // A failed query returns an empty map, which then shows up as a mismatch in the calling test.
    QMap<int, QString> rows;
    // The unique_ptr takes over the data set, which is released on each way out of the function.
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet(T006RelationsQuery::SqlText()));
    if (!ds || !ds->Active())
        return rows;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const T006RelationsSums s = T006RelationsQuery::ReadRow(ds.get());
        // The balance is read from the query's own column rather than from s.Balance(), so the SQL
        // arithmetic is tested apart from the C++ one. It is read as 64 bits.
        rows.insert(ds->FieldByName(QStringLiteral("FriendID"))->AsInteger(),
            QStringLiteral("%1/%2/%3/%4/%5")
                .arg(s.InCount)
                .arg(s.InMoney)
                .arg(s.OutCount)
                .arg(s.OutMoney)
                .arg(ds->FieldByName(QStringLiteral("Balance"))->Value().toLongLong()));
    }
    return rows;
}
} // namespace

// Each test starts with a book that has groups but no friends or records, and writes just the rows
// its sums need, with fixed keys.
class TestGiftbookRelations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void balanceOverBothDirectionsAndYears();
    void deletedFriendCountsForNobody();
    void groupTotalsIncludeChildren();
    void readyFilters_data();
    void readyFilters();
    void groupFilterIncludesChildren();
    void historyLine_data();
    void historyLine();

private:
    std::unique_ptr<TestDatabase> FDb;
};

void TestGiftbookRelations::init()
{
    // The book's tables and groups without the book's windows (its start-up hook lives there).
    FDb = std::make_unique<TestDatabase>(TestDatabase::Setup::Globals);
    QVERIFY(FDb->IsOpen());
    // GroupList is global and outlives the database of a single test, so it must be loaded anew
    // here; otherwise it would still describe the previous book.
    QVERIFY(GroupList->LoadRecords_All());
}

void TestGiftbookRelations::cleanup()
{
    FDb.reset();
}

void TestGiftbookRelations::balanceOverBothDirectionsAndYears()
{
    QVERIFY(FDb->AddFriend(1, 1, QStringLiteral("张大伯")));
    // Has no records, but must still appear in the query with zeros. A missing row would give an
    // empty string below.
    QVERIFY(FDb->AddFriend(2, 2, QStringLiteral("李同学")));
    QVERIFY(FDb->AddRecord(1, 1, true, QStringLiteral("结婚"), 800, QDate(2021, 10, 1)));
    QVERIFY(FDb->AddRecord(2, 1, false, QStringLiteral("乔迁"), 500, QDate(2022, 3, 8)));
    QVERIFY(FDb->AddRecord(3, 1, true, QStringLiteral("满月"), 600, QDate(2023, 5, 1)));
    QVERIFY(FDb->AddRecord(4, 1, false, QStringLiteral("生日"), 300, QDate(2024, 1, 20)));
    // An older record with a higher key is not the last one.
    QVERIFY(FDb->AddRecord(5, 1, true, QStringLiteral("升学"), 200, QDate(2020, 8, 1)));

    const QMap<int, QString> rows = allRows();
    // Received 800 + 600 + 200 = 1600 in three records, given 500 + 300 = 800 in two, which leaves
    // a balance of 800.
    QCOMPARE(rows.value(1), QStringLiteral("3/1600/2/800/800"));
    QCOMPARE(rows.value(2), QStringLiteral("0/0/0/0/0"));

    const T006RelationsSums s = T006RelationsQuery::Load_ByFriendID(1);
    QCOMPARE(s.Balance(), 800);
    // The last record is found by its day: record 5 has the highest key but dates from 2020, so
    // record 3 of 2023 wins.
    QCOMPARE(s.LastInDay, QDate(2023, 5, 1));
    QCOMPARE(s.LastInReason, QStringLiteral("满月"));
    QCOMPARE(s.LastInMoney, 600);
    QCOMPARE(s.LastOutDay, QDate(2024, 1, 20));
    QCOMPARE(s.LastOutReason, QStringLiteral("生日"));
    QCOMPARE(s.LastOutMoney, 300);
    // A positive balance means more was received than given, so a gift is due in return. The two
    // flags exclude each other.
    QVERIFY(s.IsToReturn());
    QVERIFY(!s.IsTheyOwe());
}

void TestGiftbookRelations::deletedFriendCountsForNobody()
{
    QVERIFY(FDb->AddFriend(1, 1, QStringLiteral("张大伯")));
    QVERIFY(FDb->AddRecord(1, 1, true, QStringLiteral("结婚"), 800, QDate(2023, 5, 1)));
    // Friend 7 was deleted; friend 0 is "no friend".
    QVERIFY(FDb->AddRecord(2, 7, true, QStringLiteral("结婚"), 1000, QDate(2023, 6, 1)));
    QVERIFY(FDb->AddRecord(3, 0, false, QStringLiteral("乔迁"), 400, QDate(2023, 7, 1)));

    const QMap<int, QString> rows = allRows();
    // Records of a deleted friend or of friend 0 neither create a row nor add to another friend's
    // sums.
    QCOMPARE(rows.keys(), QList<int>({ 1 }));
    QCOMPARE(rows.value(1), QStringLiteral("1/800/0/0/800"));
    // Asking for a friend that is gone is no error; it gives sums without records.
    QCOMPARE(T006RelationsQuery::Load_ByFriendID(7).HasRecords(), false);
}

void TestGiftbookRelations::groupTotalsIncludeChildren()
{
    // Group 9 is a second-level group under group 1 ("男方亲戚").
    QVERIFY(FDb->Exec(QStringLiteral("insert into t_006_Group (GroupID, GroupName, CategoryID, ParentGroupID) "
                                     "values (9, '堂亲', 1, 1)")));
    // The group was inserted by plain SQL behind the back of GroupList, which init loaded earlier.
    // Without a second load group 9 would be unknown and its sums would not reach group 1.
    QVERIFY(GroupList->LoadRecords_All());
    T006RelationsSums a, b, c;
    a.InCount = 1, a.InMoney = 800;
    b.InCount = 2, b.InMoney = 1200, b.OutCount = 1, b.OutMoney = 500;
    c.OutCount = 1, c.OutMoney = 300;

    T006RelationsGroupTotals totals(GroupList);
    // AddFriend takes the group of the friend and the sums, not the key of the friend.
    totals.AddFriend(1, a);
    totals.AddFriend(9, b);
    totals.AddFriend(2, c);
    // An unknown group is ignored; the expected totals below contain nothing of this call.
    totals.AddFriend(77, a); // no such group

    const auto text = [](const T006RelationsSums &s) {
        return QStringLiteral("%1/%2/%3/%4").arg(s.InCount).arg(s.InMoney).arg(s.OutCount).arg(s.OutMoney);
    };
    // Group 1 adds its child to its own friends: 1 + 2 = 3 records, 800 + 1200 = 2000 received,
    // and 500 given by group 9 alone.
    QCOMPARE(text(totals.Of(1)), QStringLiteral("3/2000/1/500"));
    // The sums go up the tree and not down, so the child shows just its own.
    QCOMPARE(text(totals.Of(9)), QStringLiteral("2/1200/1/500"));
    QCOMPARE(text(totals.Of(2)), QStringLiteral("0/0/1/300"));
    // A group nobody was added to yields zeros.
    QCOMPARE(text(totals.Of(3)), QStringLiteral("0/0/0/0"));
    QCOMPARE(T006RelationsGroupTotals::NodeText(QStringLiteral("男方亲戚"), totals.Of(1)),
        QStringLiteral("男方亲戚（收2000 发500）"));
    // With nothing received or given the brackets are left out.
    QCOMPARE(T006RelationsGroupTotals::NodeText(QStringLiteral("男方同事"), totals.Of(3)), QStringLiteral("男方同事"));
}

void TestGiftbookRelations::readyFilters_data()
{
    QTest::addColumn<qint64>("in");
    QTest::addColumn<qint64>("out");
    QTest::addColumn<bool>("toReturn");
    QTest::addColumn<bool>("theyOwe");
    QTest::newRow("received more") << qint64(1000) << qint64(600) << true << false;
    QTest::newRow("given more") << qint64(200) << qint64(600) << false << true;
    // The comparison is strict on both sides, so equal sums belong to neither filter.
    QTest::newRow("even") << qint64(500) << qint64(500) << false << false;
    QTest::newRow("nothing") << qint64(0) << qint64(0) << false << false;
    QTest::newRow("only given") << qint64(0) << qint64(100) << false << true;
}

void TestGiftbookRelations::readyFilters()
{
    QFETCH(qint64, in);
    QFETCH(qint64, out);
    QFETCH(bool, toReturn);
    QFETCH(bool, theyOwe);
    // The first argument is the group, which these filters do not look at in the cases here; the
    // result follows from the sums: 1000 in and 600 out is to be returned.
    QCOMPARE(T006RelationsFilter::ToReturn().Accepts(1, in, out), toReturn);
    QCOMPARE(T006RelationsFilter::TheyOwe().Accepts(1, in, out), theyOwe);
    QVERIFY(T006RelationsFilter::All().Accepts(1, in, out));
    // The same rule exists a second time in T006RelationsSums. Testing both with the same numbers
    // keeps the filter and the flags from drifting apart.
    T006RelationsSums s;
    s.InMoney = in;
    s.OutMoney = out;
    QCOMPARE(s.IsToReturn(), toReturn);
    QCOMPARE(s.IsTheyOwe(), theyOwe);
}

void TestGiftbookRelations::groupFilterIncludesChildren()
{
    QVERIFY(FDb->Exec(QStringLiteral("insert into t_006_Group (GroupID, GroupName, CategoryID, ParentGroupID) "
                                     "values (9, '堂亲', 1, 1)")));
    // Must come before the filter is made, because the filter learns the child groups from
    // GroupList.
    QVERIFY(GroupList->LoadRecords_All());
    const T006RelationsFilter first = T006RelationsFilter::Group(GroupList, 1);
    // Zero sums are accepted, so a friend without records stays visible in a group filter.
    QVERIFY(first.Accepts(1, 0, 0));
    QVERIFY(first.Accepts(9, 0, 0));
    QVERIFY(!first.Accepts(2, 0, 0));
    const T006RelationsFilter second = T006RelationsFilter::Group(GroupList, 9);
    QVERIFY(second.Accepts(9, 0, 0));
    // A filter on the child does not reach up to its parent.
    QVERIFY(!second.Accepts(1, 0, 0));
}

void TestGiftbookRelations::historyLine_data()
{
    // How many entries of the rows table in historyLine are written, from the first on; at most 5.
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("line");
    QTest::newRow("no records") << 0 << QStringLiteral("往来：还没有这位亲友的红包记录");
    QTest::newRow("one record") << 1 << QStringLiteral("往来：收1次 共800，发0次 共0；上次收 2021-10-01 结婚 800");
    // Received 800 + 600 = 1400, given 500 + 300 = 800. The latest of the four is the gift of
    // 2024-01-20, so the line ends with "上次发".
    QTest::newRow("several, last given") << 4
                                         << QStringLiteral(
                                                "往来：收2次 共1400，发2次 共800；上次发 2024-01-20 生日 300");
    // The fifth record adds 2000 to the 1400 received and is the latest, which turns the ending to
    // "上次收".
    QTest::newRow("several, last received")
        << 5 << QStringLiteral("往来：收3次 共3400，发2次 共800；上次收 2024-06-01 结婚 2000");
}

void TestGiftbookRelations::historyLine()
{
    QFETCH(int, records);
    QFETCH(QString, line);
    QVERIFY(FDb->AddFriend(1, 1, QStringLiteral("张大伯")));
    QVERIFY(FDb->AddFriend(2, 1, QStringLiteral("王阿姨")));
    // A record of another friend, later and larger than the rest. If the text were not limited to
    // one friend, it would show up as the last record. Key 100 stays clear of the keys 1 to 5 used
    // below.
    QVERIFY(FDb->AddRecord(100, 2, true, QStringLiteral("寿宴"), 5000, QDate(2025, 1, 1)));
    const struct
    {
        bool IsIn;
        const char *Reason;
        int Money;
        QDate Day;
    } rows[] = {
        { true, "结婚", 800, QDate(2021, 10, 1) },
        { false, "乔迁", 500, QDate(2022, 3, 8) },
        { true, "满月", 600, QDate(2023, 5, 1) },
        { false, "生日", 300, QDate(2024, 1, 20) },
        { true, "结婚", 2000, QDate(2024, 6, 1) },
    };
    for (int i = 0; i < records; ++i)
        QVERIFY(FDb->AddRecord(i + 1, 1, rows[i].IsIn, QString::fromUtf8(rows[i].Reason), rows[i].Money, rows[i].Day));
    QCOMPARE(T006FriendHistoryText::Text_ByFriendID(1), line);
    // Friend 0 stands for no friend chosen and gives an empty text, not the "no records" line.
    QCOMPARE(T006FriendHistoryText::Text_ByFriendID(0), QString());
}

QTEST_GUILESS_MAIN(TestGiftbookRelations)
#include "test_giftbook_relations.moc"
