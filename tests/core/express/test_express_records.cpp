// Shipments on a real database: the structure the helper makes on an empty database, the
// insert under a new key, the round trip, the newest shipment of a company, a failed insert.
#include "TestDatabase.h"

#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppUtils.h"
#include "core/db/T005DatabaseUpdate.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbConnection.h"
#include "core/express/T005WxExpressTrack.h"

#include <QtTest>

namespace {
// Db is a member and so is opened before the constructor body runs, which lets AlterStruct_All
// work on an open database.
struct ExpressDatabase
{
    TestDatabase Db { false, QStringLiteral("mini005.fdb") };
    ExpressDatabase()
    {
        // The app number and its configuration are globals and stay set after this object is gone.
        TMiniAppUtils::SetCompiledAppID(5);
        CurrentAppConfig = MiniAppConfigList->Find_ByAppID(5);
        // True means that the structure was changed, and then the database is opened again before
        // use. False means that it was already complete.
        if (T005DatabaseUpdate::AlterStruct_All())
            Db.Reopen();
    }
};

// TrackID, Freight and Remark are left alone, so the tests can see the key that an insert gives
// and what unset fields turn into when stored.
T005WxExpressTrack newTrack(qint32 ACompanyID, const QString &ANo, const QDateTime &AWhen)
{
    T005WxExpressTrack t;
    t.CompanyID = ACompanyID;
    t.WayBillNo = ANo;
    t.ReceiverAddress = u"张三\n北京市海淀区\n13800000000"_qs;
    t.CreationDateTime = AWhen;
    return t;
}
} // namespace

// Each test makes its own database, so keys start at 1 and no test sees the rows of another.
class TestExpressRecords : public QObject
{
    Q_OBJECT

private slots:
    void structureOnAnEmptyDatabase();
    void insertAndLoad();
    void newestOfACompany();
    void failedInsertGivesNoKey();
};

void TestExpressRecords::structureOnAnEmptyDatabase()
{
    // Uses TestDatabase directly, because ExpressDatabase would already have built the table whose
    // making is checked here.
    TestDatabase d(false, QStringLiteral("mini005.fdb"));
    QVERIFY(d.IsOpen());
    QCOMPARE(d.Connection()->TableNames(), QStringList());
    QVERIFY(T005DatabaseUpdate::AlterStruct_All());
    QVERIFY(d.Reopen());
    QCOMPARE(d.Connection()->TableNames().size(), 1);
    // Firebird's system tables pad names with blanks, hence the trim. Each entry joins a column
    // with the domain it is based on, and the sort by position makes the column order part of the
    // check.
    QCOMPARE(d.Db()->DoSelect_StringList(
                 QStringLiteral("select trim(rdb$field_name) || ':' || trim(rdb$field_source) from rdb$relation_fields "
                                "where rdb$relation_name='T_005_WXEXPRESS_TRACK' order by rdb$field_position")),
        (QStringList { "TRACKID:_INTEGER", "COMPANYID:_INTEGER", "WAYBILLNO:_VARCHAR_30",
            "RECEIVERADDRESS:_VARCHAR_200", "FREIGHT:_NUM_15_2", "CREATIONDATETIME:_TIMESTAMP",
            "REMARK:_VARCHAR_500" }));
    // Once made, nothing more to do.
    QVERIFY(!T005DatabaseUpdate::AlterStruct_All());
}

void TestExpressRecords::insertAndLoad()
{
    ExpressDatabase e;
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
    T005WxExpressTrack first = newTrack(1, QStringLiteral("SF1234567890123"), when);
    // The caller gives no key: DB_Insert finds one and writes it back to TrackID, 1 for the first
    // row and 2 for the next.
    QVERIFY(first.DB_Insert());
    QCOMPARE(first.TrackID, 1);
    // Full-width letters and a piece that looks like a character reference must come back exactly
    // as typed, neither converted nor decoded.
    T005WxExpressTrack second = newTrack(2, u"ＤＢ&#1"_qs, when.addDays(1));
    QVERIFY(second.DB_Insert());
    QCOMPARE(second.TrackID, 2);
    QCOMPARE(e.Db.Count(QStringLiteral("t_005_WxExpress_Track")), 2);

    T005WxExpressTrack loaded;
    QVERIFY(loaded.Load_ByID(2));
    QCOMPARE(loaded.TrackID, 2);
    QCOMPARE(loaded.CompanyID, 2);
    QCOMPARE(loaded.WayBillNo, u"ＤＢ&#1"_qs);
    QCOMPARE(loaded.ReceiverAddress, u"张三\n北京市海淀区\n13800000000"_qs);
    // Never set before the insert: the freight reads back as 0 and the remark as an empty text.
    QCOMPARE(loaded.Freight, 0.0);
    QCOMPARE(loaded.CreationDateTime, when.addDays(1));
    QCOMPARE(loaded.Remark, QString());
    QVERIFY(!loaded.Load_ByID(3));
}

void TestExpressRecords::newestOfACompany()
{
    ExpressDatabase e;
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
    T005WxExpressTrack none;
    // With no shipment stored, the answer is false, the same as for company 5 at the end.
    QVERIFY(!none.Load_Last_ByCompanyID(1));
    // All four share one creation time, so the newest can only be told by the key. The companies
    // alternate: company 1 gets keys 1 and 3, company 2 gets 2 and 4.
    for (const auto &[company, no] : { std::pair { 1, "SF1000000000001" }, std::pair { 2, "DB2" },
             std::pair { 1, "SF1000000000003" }, std::pair { 2, "DB4" } }) {
        T005WxExpressTrack t = newTrack(company, QLatin1String(no), when);
        QVERIFY(t.DB_Insert());
    }
    T005WxExpressTrack last;
    QVERIFY(last.Load_Last_ByCompanyID(1));
    QCOMPARE(last.TrackID, 3);
    QCOMPARE(last.WayBillNo, QStringLiteral("SF1000000000003"));
    QVERIFY(last.Load_Last_ByCompanyID(2));
    QCOMPARE(last.TrackID, 4);
    QVERIFY(!last.Load_Last_ByCompanyID(5));
}

void TestExpressRecords::failedInsertGivesNoKey()
{
    // A database without the table: the insert fails, nothing is stored.
    TestDatabase d(false, QStringLiteral("mini005.fdb"));
    QVERIFY(d.IsOpen());
    T005WxExpressTrack t = newTrack(1, QStringLiteral("SF1"), QDateTime(QDate(2024, 5, 6), QTime(7, 8)));
    QVERIFY(!t.DB_Insert());
    // The key stays 0 after a failed insert, so the object does not pass for a stored shipment.
    QCOMPARE(t.TrackID, 0);
    QCOMPARE(d.Connection()->TableNames(), QStringList());
}

QTEST_GUILESS_MAIN(TestExpressRecords)
#include "test_express_records.moc"
