// The empty database resource, the structure scripts and their runner, the large-text
// store and the system record, on real database files.
#include "TestDatabase.h"

#include "core/config/TMiniAppConfig.h"
#include "core/db/T005DatabaseUpdate.h"
#include "core/db/T006DatabaseUpdate.h"
#include "core/db/T006RedPacketReasonList.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TLargeTextUtils.h"
#include "core/db/TSys.h"
#include "core/util/TxRes.h"

#include <QtTest>
#include <memory>

// Builds databases from the embedded empty file and the structure scripts, then reads Firebird's
// system tables to see what came out. The slots pass false to TestDatabase to start without the
// book's tables, run an updater or script themselves, and reopen the connection before inspecting
// a changed structure. An updater answers true when it has altered something and false when there
// was nothing for it to do, so false is no sign of an error. The later slots use the finished
// tables through TLargeTextUtils and TSys.
class TestSchema : public QObject
{
    Q_OBJECT

private:
    // Returns the values of a select as a list of texts. The callers select a single column and
    // join several with || where they need pairs.
    static QStringList Column(TAnyDB *ADb, const QString &ASQL) { return ADb->DoSelect_StringList(ASQL); }

private slots:
    void emptyDatabaseHoldsOnlyTheDomains()
    {
        TestDatabase d(false);
        QVERIFY(d.IsOpen());
        TAnyDB *db = d.Db();
        QCOMPARE(d.Connection()->TableNames(), QStringList());
        QCOMPARE(db->DoSelect_ScalarInt(QStringLiteral("select mon$page_size from mon$database")), 16384);
        // Firebird pads the names in its system tables with blanks, so they are trimmed before
        // comparing, here and in the selects below.
        QCOMPARE(db->DoSelect_ScalarStr(QStringLiteral("select trim(rdb$character_set_name) from rdb$database")),
            QStringLiteral("UTF8"));
        // Firebird creates a domain named RDB$ and a number for each column declared without one.
        // Leaving those out keeps the list to the domains defined by name.
        const QStringList domains = Column(db,
            QStringLiteral("select trim(rdb$field_name) from rdb$fields where rdb$system_flag = 0 and rdb$field_name "
                           "not starting with 'RDB$' "
                           "order by rdb$field_name"));
        QCOMPARE(domains,
            (QStringList { "_BIN_1024", "_BOOL", "_DOUBLE", "_INTEGER", "_NUM_15_2", "_NUM_15_5", "_NUM_18_2",
                "_NUM_18_5", "_TEXT_0256", "_TEXT_1024", "_TEXT_4096", "_TIMESTAMP", "_VARCHAR_10", "_VARCHAR_100",
                "_VARCHAR_20", "_VARCHAR_200", "_VARCHAR_30", "_VARCHAR_32", "_VARCHAR_50", "_VARCHAR_500" }));
        // Blob sub type 1 is text and 0 is binary, which tells the _TEXT_ domains from _BIN_1024.
        QCOMPARE(db->DoSelect_ScalarInt(
                     QStringLiteral("select rdb$field_sub_type from rdb$fields where rdb$field_name='_TEXT_4096'")),
            1);
        QCOMPARE(db->DoSelect_ScalarInt(
                     QStringLiteral("select rdb$segment_length from rdb$fields where rdb$field_name='_TEXT_4096'")),
            4096);
        QCOMPARE(db->DoSelect_ScalarInt(
                     QStringLiteral("select rdb$field_sub_type from rdb$fields where rdb$field_name='_BIN_1024'")),
            0);
        // This column counts characters. The length in bytes would be larger, as a UTF8 character
        // can take up to four.
        QCOMPARE(db->DoSelect_ScalarInt(
                     QStringLiteral("select rdb$character_length from rdb$fields where rdb$field_name='_VARCHAR_500'")),
            500);
        QCOMPARE(
            db->DoSelect_ScalarInt(QStringLiteral("select count(*) from rdb$generators where rdb$system_flag = 0")), 0);
    }

    void saveToFileReplacesAndFailsCleanly()
    {
        TestProgramFolder folder;
        // The test creates neither sub nor dir, so saving has to cope with folders that are not
        // there yet.
        const QString path = folder.FilePath(QStringLiteral("sub/dir/mini.fdb"));
        QVERIFY(TxRes::SaveToFile(QStringLiteral("MINI_EMPTY_FDB"), QStringLiteral("RES"), path));
        QVERIFY(QFileInfo(path).size() > 16384);
        // An unknown resource gives false and must not leave an empty x.fdb behind, which could
        // later be taken for a database.
        QVERIFY(!TxRes::SaveToFile(
            QStringLiteral("no_such_res"), QStringLiteral("RES"), folder.FilePath(QStringLiteral("x.fdb"))));
        QVERIFY(!QFileInfo::exists(folder.FilePath(QStringLiteral("x.fdb"))));
    }

    void bookScriptMakesFourTablesAndEightGroups()
    {
        TestDatabase d(false);
        QVERIFY(d.IsOpen());
        QVERIFY(T006DatabaseUpdate::AlterStruct_All());
        QVERIFY(d.Reopen());
        // The blanks around the commas are deliberate: the names are trimmed, and they are found
        // although Firebird keeps them in upper case.
        QVERIFY(TDatabaseUpdateUtils::IsExistTables(d.Connection(),
            QStringLiteral("t_006_Group, t_006_LargeText,t_006_RedPacket_Friend ,t_006_RedPacket_InOut")));
        QVERIFY(!T006DatabaseUpdate::AlterStruct_All()); // nothing left to do
        // Running the script once more: each statement fails on its own, nothing doubles.
        QVERIFY(TDatabaseUpdateUtils::ExecResSql(QStringLiteral("SQL_006_001")));
        // The script's four and the list of reasons in use.
        QCOMPARE(d.Connection()->TableNames().size(), 5);
        TAnyDB *db = d.Db();
        QCOMPARE(db->DoSelect_StringList(QStringLiteral("select GroupName from t_006_Group order by GroupID")),
            (QStringList {
                "男方亲戚", "男方同学", "男方同事", "男方朋友", "女方亲戚", "女方同学", "女方同事", "女方朋友" }));
        QCOMPARE(db->DoSelect_ScalarInt(
                     QStringLiteral("select count(*) from t_006_Group where CategoryID=1 and ParentGroupID=0")),
            8);
        QCOMPARE(db->GetRecordCount_ByTableName(QStringLiteral("t_006_RedPacket_Friend"), -1), 0);
        QCOMPARE(db->GetRecordCount_ByTableName(QStringLiteral("t_006_RedPacket_InOut"), -1), 0);
        // Primary keys by their names, and the columns by their domains.
        QCOMPARE(Column(db,
                     QStringLiteral("select trim(rdb$constraint_name) from rdb$relation_constraints "
                                    "where rdb$constraint_type='PRIMARY KEY' order by 1")),
            (QStringList { "PK_T_006_GROUP", "PK_T_006_LARGETEXT", "PK_T_006_REDPACKET_FRIEND",
                "PK_T_006_REDPACKET_INOUT", "PK_T_006_REDPACKET_REASON" }));
        // Each column is paired with its domain, in table order. TestDbDataSet inserts rows
        // without naming columns and so depends on this order.
        QCOMPARE(
            Column(db,
                QStringLiteral("select trim(rdb$field_name) || ':' || trim(rdb$field_source) from rdb$relation_fields "
                               "where rdb$relation_name='T_006_REDPACKET_INOUT' order by rdb$field_position")),
            (QStringList { "INOUTID:_INTEGER", "FRIENDID:_INTEGER", "ISIN:_BOOL", "REASON:_VARCHAR_50",
                "MONEY:_INTEGER", "BUSINESSDATETIME:_TIMESTAMP", "REMARK:_VARCHAR_500" }));
    }

    void bookKeepsTheReasonsInUse()
    {
        TestDatabase d(false);
        QVERIFY(T006DatabaseUpdate::AlterStruct_All());
        QVERIFY(d.Reopen());
        QVERIFY(T006RedPacketReasonList::IsKept(d.Connection()));
        TAnyDB *db = d.Db();
        QCOMPARE(
            Column(db,
                QStringLiteral("select trim(rdb$field_name) || ':' || trim(rdb$field_source) from rdb$relation_fields "
                               "where rdb$relation_name='T_006_REDPACKET_REASON' order by rdb$field_position")),
            (QStringList { "ISIN:_BOOL", "REASON:_VARCHAR_50" }));
        // Every pair a record is written with, once; a record without a reason adds none.
        QVERIFY(
            d.Exec(QStringLiteral("insert into t_006_RedPacket_InOut (InOutID, IsIn, Reason) values (1, 1, '结婚')")));
        QVERIFY(
            d.Exec(QStringLiteral("insert into t_006_RedPacket_InOut (InOutID, IsIn, Reason) values (2, 1, '结婚')")));
        QVERIFY(
            d.Exec(QStringLiteral("insert into t_006_RedPacket_InOut (InOutID, IsIn, Reason) values (3, 0, '结婚')")));
        QVERIFY(d.Exec(QStringLiteral("insert into t_006_RedPacket_InOut (InOutID, IsIn) values (4, 1)")));
        // Changing a reason adds the new pair and keeps the old one. After this the list holds
        // 1:结婚, 0:结婚 and 1:满月, with the repeated insert of record 2 counted once.
        QVERIFY(d.Exec(QStringLiteral("update t_006_RedPacket_InOut set Reason='满月' where InOutID=2")));
        const QString pairs
            = QStringLiteral("select IsIn || ':' || Reason from t_006_RedPacket_Reason order by IsIn, Reason");
        // The database sorts these texts by character code, which puts 满 before 结. The dataset's
        // own ordering goes by reading and gives the opposite.
        QCOMPARE(Column(db, pairs), (QStringList { "0:结婚", "1:满月", "1:结婚" }));
        // Offered: the pairs still in use, and the empty text for the record without a reason.
        QVERIFY(d.Exec(QStringLiteral("delete from t_006_RedPacket_InOut where InOutID=1")));
        QStringList inUse = Column(db, T006RedPacketReasonList::SelectSql(true));
        // Sorted here so that the check does not depend on the order in which the select returns
        // its rows.
        inUse.sort();
        QCOMPARE(inUse, (QStringList { "", "满月" }));
        QCOMPARE(Column(db, T006RedPacketReasonList::SelectSql(false)), QStringList { "结婚" });
        // The pair 1:结婚 has lost its last record and is no longer offered, yet it stays in the
        // table: the list only grows, and SelectSql() filters it.
        QCOMPARE(Column(db, pairs).size(), 3);
    }

    void halfBuiltBookIsNotRepaired()
    {
        TestDatabase d(false);
        // One of the book's tables is enough for the updater to keep its hands off. It answers
        // false and does not add the others.
        QVERIFY(d.Exec(QStringLiteral("create table t_006_RedPacket_Friend (FriendID integer)")));
        QVERIFY(!T006DatabaseUpdate::AlterStruct_All());
        QVERIFY(!TDatabaseUpdateUtils::IsExistTable(d.Connection(), QStringLiteral("t_006_Group")));
    }

    void scriptRunnerSkipsFailingStatements()
    {
        TestDatabase d(false);
        // The blocks between --- lines may hold several statements parted by semicolons. The text
        // mixes // remarks, a semicolon on a line of its own, a failing insert, a last statement
        // without a semicolon and an empty block. The insert into tb also needs the create just
        // before it to have taken effect.
        const QString script = QStringLiteral(
            "// heading\r\ncreate table ta (a integer) // first\r\n;\r\n---\r\ninsert into nowhere values (1);\r\n"
            "create table tb (b integer);\r\ninsert into tb values (2)\r\n---\r\n---\r\n");
        // The runner answers true although the insert into nowhere failed, so its result does not
        // tell whether each statement worked. ExecOneSql(), checked at the end, does report a
        // failure.
        QVERIFY(TDatabaseUpdateUtils::ExecSqlScript(d.Connection(), script, QStringLiteral("---")));
        QVERIFY(TDatabaseUpdateUtils::IsExistTables(d.Connection(), QStringLiteral("TA,tb")));
        QCOMPARE(d.Db()->DoSelect_ScalarInt(QStringLiteral("select b from tb")), 2);
        // An empty list of names counts as present, since no table in it is missing.
        QVERIFY(TDatabaseUpdateUtils::IsExistTables(d.Connection(), QString()));
        QVERIFY(!TDatabaseUpdateUtils::IsExistTables(d.Connection(), QStringLiteral("ta,tc")));
        QVERIFY(!TDatabaseUpdateUtils::ExecResSql(QStringLiteral("SQL_999_001")));
        QVERIFY(!TDatabaseUpdateUtils::ExecOneSql(d.Connection(), QStringLiteral("drop table nowhere")));
    }

    void otherMiniAppScripts()
    {
        TestDatabase d(false);
        QVERIFY(T005DatabaseUpdate::AlterStruct_All());
        QVERIFY(d.Reopen());
        QVERIFY(TDatabaseUpdateUtils::IsExistTable(d.Connection(), QStringLiteral("t_005_WxExpress_Track")));
        QVERIFY(!T005DatabaseUpdate::AlterStruct_All());
        // The script alters t_001_Sum, so a bare table with one column is made first. Finding
        // Title with size 50 afterwards shows that the script added it.
        QVERIFY(d.Exec(QStringLiteral("create table t_001_Sum (SumID integer)")));
        QVERIFY(TDatabaseUpdateUtils::ExecResSql(QStringLiteral("SQL_001_001")));
        QVERIFY(d.Reopen());
        std::unique_ptr<TDbDataSet> ds(d.Db()->DoSelect_DataSet(QStringLiteral("select * from t_001_Sum")));
        QVERIFY(ds->FindField(QStringLiteral("Title")));
        QCOMPARE(ds->FindField(QStringLiteral("Title"))->Size(), 50);
    }

    void largeTextInsertThenUpdate()
    {
        TestDatabase d;
        QVERIFY(CurrentAppConfig);
        QCOMPARE(TLargeTextUtils::TableName(), QStringLiteral("t_006_LargeText"));
        QCOMPARE(TLargeTextUtils::ReadFromDB(1), QString());
        QString big;
        // Each round adds 10 characters, or 26 bytes in UTF-8, which makes 200,000 characters and
        // 520,000 bytes. That is more than a single blob segment of 64 KB can hold.
        for (int i = 0; i < 20000; ++i)
            big += QStringLiteral("男方亲戚,女方朋友;");
        QVERIFY(TLargeTextUtils::SaveToDB(1, QStringLiteral("分组顺序"), big));
        QCOMPARE(d.Db()->LastInsertRowCount, 1);
        QCOMPARE(TLargeTextUtils::ReadFromDB(1), big);
        // The id exists by now, so this save updates the row instead of inserting one. No name is
        // passed, and the one stored by the first save has to survive, as the last check shows.
        QVERIFY(TLargeTextUtils::SaveToDB(1, QStringLiteral("3,2,1")));
        QCOMPARE(d.Db()->LastUpdateRowCount, 1);
        QCOMPARE(TLargeTextUtils::ReadFromDB(1), QStringLiteral("3,2,1"));
        QCOMPARE(d.Db()->GetRecordCount_ByTableName(QStringLiteral("t_006_LargeText"), -1), 1);
        QCOMPARE(d.Db()->DoSelect_ScalarStr(QStringLiteral("select LargeName from t_006_LargeText")),
            QStringLiteral("分组顺序"));
    }

    void missingTablesGiveEmptyResults()
    {
        TestDatabase d(false);
        // A missing table reads as empty text and makes saving or loading return false; no
        // exception reaches the caller.
        QCOMPARE(TLargeTextUtils::ReadFromDB(1), QString());
        QVERIFY(!TLargeTextUtils::SaveToDB(1, QStringLiteral("x")));
        TSys sys;
        QVERIFY(!sys.LoadFromDB());
    }

    void systemRecord()
    {
        TestDatabase d(false);
        // The database opened here has no tables, so t_Sys is created by hand with just the
        // columns this test touches.
        QVERIFY(d.Exec(QStringLiteral(
            "create table t_Sys (ID integer not null primary key, Sum1_InputValuesText blob sub_type text, "
            "Sum2_InputValuesText blob sub_type text, Sum3_InputValuesText blob sub_type text)")));
        TSys sys;
        QVERIFY(sys.DB_InsertDefaultRecord_ID_1());
        QVERIFY(sys.LoadFromDB());
        QCOMPARE(sys.ID, 1);
        // The last digit is a full-width character, so the round trip also covers text outside
        // ASCII.
        sys.Sum2_InputValuesText = QStringLiteral("1+2+３");
        // The argument picks the column: 2 writes Sum2_InputValuesText. A second object then loads
        // the record, so the value has to come from the table and not from the memory of the
        // first.
        QVERIFY(sys.SaveToDB_001_Sum_InputValuesText(2));
        TSys again;
        QVERIFY(again.LoadFromDB());
        QCOMPARE(again.Sum2_InputValuesText, QStringLiteral("1+2+３"));
        QVERIFY(again.SaveToDB_SettingsStates());
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "TestSchema.moc"
