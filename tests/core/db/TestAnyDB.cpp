// The database object over a real embedded database file: writes, the WHERE refusal,
// reads, parameters, key numbers and counts.
#include "MsgBoxRecorder.h"
#include "TestDatabase.h"

#include "core/config/TApp.h"
#include "core/db/TAnyDBLog.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbDateTime.h"
#include "core/db/TEntity_006_RedPacketInOut.h"
#include "core/db/TEntity_Group.h"

#include <QtTest>
#include <memory>

// Runs the database object against a real file that is built anew for each test function, so rows,
// open transactions and pending text left by one test cannot reach the next. A typical test puts
// statement text or parameters into the shared object, calls one of its Do methods, and then reads
// the table back with a scalar or count query. Text and parameters are state kept inside that
// object between calls, so tests clear them where a leftover could join the next statement.
// Expected counts start from the eight seeded groups, keys 1 to 8, which are all in category 1.
class TestAnyDB : public QObject
{
    Q_OBJECT

private:
    // Owns the database for one test function. db() only borrows the object inside it, so a
    // pointer taken from db() must not be kept past cleanup().
    std::unique_ptr<TestDatabase> FDb;
    TAnyDB_Firedac_Firebird *db() { return FDb->Db(); }
    int Count(const QString &ATable) { return db()->GetRecordCount_ByTableName(ATable, -1); }

private slots:
    // Qt Test calls this before each test function. If the check on the open file fails, the
    // function itself is skipped, so the tests below may assume an open connection.
    void init()
    {
        FDb = std::make_unique<TestDatabase>();
        QVERIFY(FDb->IsOpen());
    }
    void cleanup() { FDb.reset(); }

    // A refused statement returns -1 and raises one box, and its text stays loaded. Reading the
    // table back proves that nothing was sent, since no group carries the name x.
    void updateWithoutWhereIsRefused()
    {
        MsgBoxRecorder boxes;
        db()->SetSqlText(QStringLiteral("update t_006_Group set GroupName='x'"));
        QCOMPARE(db()->ExecuteSql(), -1);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Last().text, QStringLiteral("Update语句中Where条件不能为空"));
        QCOMPARE(boxes.Last().flag, 16);
        QCOMPARE(boxes.Last().caption, QString());
        QVERIFY(!db()->SqlLines().isEmpty()); // stays pending
        QCOMPARE(db()->DoSelect_ScalarInt(QStringLiteral("select count(*) from t_006_Group where GroupName='x'")), 0);

        // The leading blanks matter: the statement kind has to be recognised even when the text
        // does not begin with the keyword.
        db()->SetSqlText(QStringLiteral("  delete from t_006_Group"));
        QCOMPARE(db()->ExecuteSql(), -1);
        QCOMPARE(boxes.Last().text, QStringLiteral("Delete语句中Where条件不能为空"));
        // The refused delete is still pending here, so it is dropped before the count.
        db()->ClearSqlTextAndParams();
        QCOMPARE(Count(QStringLiteral("t_006_Group")), 8);

        // The condition arrives as a second line, so the WHERE check has to look at the whole text
        // and not just its first line. The result 1 is the number of changed rows, and the box
        // count stays at 2 from the two refusals.
        db()->SetSqlText(QStringLiteral("update t_006_Group set GroupName='x'"));
        db()->AddSqlText(QStringLiteral("where GroupID=1"));
        QCOMPARE(db()->ExecuteSql(), 1);
        QCOMPARE(boxes.Count(), 2);
    }

    // The boolean says whether the statement ran, not whether it changed anything. Key 99 matches
    // no group, so DoUpdate returns true with a row count of 0; callers that need a changed row
    // must look at LastUpdateRowCount. The text is emptied after the run, unlike after a refusal.
    void updateOfNoRowIsSuccess()
    {
        db()->ClearSqlTextAndParams();
        db()->AddInParam(QStringLiteral("GroupName"), QStringLiteral("无"));
        QVERIFY(db()->DoUpdate(QStringLiteral("t_006_Group"), QStringLiteral("GroupID"), 99));
        QCOMPARE(db()->LastUpdateRowCount, 0);
        QVERIFY(db()->SqlLines().isEmpty());
    }

    void failingInsertKeepsMessage()
    {
        db()->ClearSqlTextAndParams();
        db()->AddInParam(QStringLiteral("GroupID"), 1); // taken by a seeded group
        db()->AddInParam(QStringLiteral("GroupName"), QStringLiteral("重复"));
        QVERIFY(!db()->DoInsert(QStringLiteral("t_006_Group")));
        // -1 marks a failed statement, which keeps it apart from 0, a statement that ran and
        // touched no row.
        QCOMPARE(db()->LastInsertRowCount, -1);
        // The message has to be read before another statement runs, because the next one empties
        // it. It carries the name of the violated constraint, which is what the check looks for.
        QVERIFY2(db()->LastExceptionMessage.contains(QLatin1String("PRIMARY")), qPrintable(db()->LastExceptionMessage));
        QCOMPARE(db()->DoSelect_ScalarStr(QStringLiteral("select GroupName from t_006_Group where GroupID=1")),
            QStringLiteral("男方亲戚"));
        QVERIFY(
            db()->DoSelect_ScalarStr(QStringLiteral("select GroupName from t_006_Group where GroupID=1")).size() > 0);
        QVERIFY(db()->LastExceptionMessage.isEmpty()); // the next statement starts clean
    }

    // Where parameters only pick rows and supply no column to write. With nothing else in the list
    // neither an insert nor an update can be formed, so both calls return false and the eight
    // groups stay.
    void onlyWhereParametersMakeAFailedWrite()
    {
        db()->ClearSqlTextAndParams();
        db()->AddWhereParam(QStringLiteral("GroupID"), 1);
        QVERIFY(!db()->DoInsert(QStringLiteral("t_006_Group")));
        db()->AddWhereParam(QStringLiteral("GroupID"), 1);
        QVERIFY(!db()->DoUpdate(QStringLiteral("t_006_Group")));
        QCOMPARE(Count(QStringLiteral("t_006_Group")), 8);
    }

    // GroupID + 6 turns keys 1, 2 and 3 into 7, 8 and 9. Keys 7 and 8 are already seeded while 9
    // is free, so a row that could have been stored on its own must vanish with the failed
    // statement.
    void failedMultiRowWriteLeavesNothing()
    {
        // The third copied row collides with a seeded key: none of the rows may stay.
        QVERIFY(!db()->DoExecNonQuery(QStringLiteral("insert into t_006_Group (GroupID, GroupName) select GroupID + 6, "
                                                     "GroupName from t_006_Group where GroupID <= 3")));
        QVERIFY(!db()->LastExceptionMessage.isEmpty());
        QCOMPARE(Count(QStringLiteral("t_006_Group")), 8);
        // The same failure inside an explicit transaction: the failed statement has to be undone
        // by itself, because the commit that follows would otherwise make a partly copied set
        // permanent.
        db()->BeginTrans();
        QVERIFY(!db()->DoExecNonQuery(QStringLiteral("insert into t_006_Group (GroupID, GroupName) select GroupID + 6, "
                                                     "GroupName from t_006_Group where GroupID <= 3")));
        db()->CommitTrans();
        QCOMPARE(Count(QStringLiteral("t_006_Group")), 8);
    }

    void deleteByKeyRunsTwoLines()
    {
        db()->ClearSqlTextAndParams();
        QVERIFY(db()->DoDelete(QStringLiteral("t_006_Group"), QStringLiteral("GroupID"), 5));
        // The exact text is compared, line ends included: the delete line and the where line each
        // close with CR LF, and the key value appears as a parameter named after the key field,
        // never as a literal.
        QCOMPARE(db()->LastSqlText, QStringLiteral("delete from t_006_Group \r\n where GroupID=:GroupID\r\n"));
        QCOMPARE(db()->LastDeleteRowCount, 1);
        QCOMPARE(Count(QStringLiteral("t_006_Group")), 7);
        // Counting with the key field and the value 5 finds nothing, so the deleted row was the
        // intended one and not just any of the eight.
        QCOMPARE(db()->GetRecordCount_ByTableName(QStringLiteral("t_006_Group"), QStringLiteral("GroupID"), -1, 5), 0);

        // A bare table name as the text becomes the delete statement.
        db()->SetSqlText(QStringLiteral("t_006_Group"));
        db()->AddWhereParam(QStringLiteral("GroupID"), 6);
        QVERIFY(db()->DoDelete());
        QCOMPARE(Count(QStringLiteral("t_006_Group")), 6);

        // With no parameters there is no condition to build, so the delete falls under the same
        // refusal as a hand-written one: false and one box.
        MsgBoxRecorder boxes;
        QVERIFY(!db()->DoDelete(QStringLiteral("t_006_Group")));
        QCOMPARE(boxes.Count(), 1);
        // Drops what the refused delete may have left before the next call. DoDeleteAllRecords is
        // the way to empty a table on purpose, as it is not stopped by the WHERE rule.
        db()->ClearSqlTextAndParams();
        QVERIFY(db()->DoDeleteAllRecords(QStringLiteral("t_006_Group")));
        QCOMPARE(Count(QStringLiteral("t_006_Group")), 0);
    }

    // Sends mixed text through a memo parameter and through a stream and expects it back
    // unchanged. The emoji and the rare ideograph lie outside the basic plane and take two QChar
    // units each, so code that cuts or converts by single units would damage them. The CR LF
    // inside the text has to survive as well.
    void memoTextKeepsEveryCharacter()
    {
        // Characters no Chinese code page holds, next to Chinese ones.
        const QString text = QStringLiteral("分组顺序：男方亲戚→女方朋友 € ü ŉ 😀 𠮷 \r\n第二行");
        db()->ClearSqlTextAndParams();
        db()->AddInParam(QStringLiteral("LargeID"), 1);
        db()->AddInParam(QStringLiteral("LargeName"), QStringLiteral("名称 😀"));
        db()->AddInParam_Memo(QStringLiteral("LargeText"), text);
        QVERIFY2(db()->DoInsert(QStringLiteral("t_006_LargeText")), qPrintable(db()->LastExceptionMessage));
        QCOMPARE(
            db()->DoSelect_ScalarStr(QStringLiteral("select LargeText from t_006_LargeText where LargeID=1")), text);
        QCOMPARE(db()->DoSelect_ScalarStr(QStringLiteral("select LargeName from t_006_LargeText where LargeID=1")),
            QStringLiteral("名称 😀"));
        // A field whose name ends with "Memo" takes a text variant the same way.
        TzBlobStream stream;
        // Second route for the same text: loaded into a blob stream and bound with
        // AddInParam_Stream, it must read back equal to the memo parameter's result.
        stream.LoadFromText(text);
        db()->ClearSqlTextAndParams();
        db()->AddInParam(QStringLiteral("LargeID"), 2);
        db()->AddInParam_Stream(QStringLiteral("LargeText"), &stream);
        QVERIFY(db()->DoInsert(QStringLiteral("t_006_LargeText")));
        QCOMPARE(
            db()->DoSelect_ScalarStr(QStringLiteral("select LargeText from t_006_LargeText where LargeID=2")), text);
    }

    void typedScalarsAndNull()
    {
        // max() over an empty table still yields one row, holding NULL. Each typed scalar turns
        // that into its own neutral value: 0, an empty string, or the zero date.
        QCOMPARE(db()->DoSelect_ScalarInt(QStringLiteral("select max(InOutID) from t_006_RedPacket_InOut")), 0);
        QCOMPARE(db()->DoSelect_ScalarStr(QStringLiteral("select max(Reason) from t_006_RedPacket_InOut")), QString());
        QCOMPARE(
            db()->DoSelect_ScalarDateTime(QStringLiteral("select max(BusinessDateTime) from t_006_RedPacket_InOut")),
            TDbDateTime::Zero());
        // A group name is not a number, so the integer scalar gives 0.
        QCOMPARE(db()->DoSelect_ScalarInt(QStringLiteral("select GroupName from t_006_Group where GroupID=1")), 0);
        // An unknown column makes the statement fail, and the result is again 0. A caller can tell
        // failure from a real 0 only by LastExceptionMessage.
        QCOMPARE(db()->DoSelect_ScalarInt(QStringLiteral("select nonsense from t_006_Group")), 0);
        QVERIFY(!db()->LastExceptionMessage.isEmpty());
        // rdb$database is Firebird's system table with exactly one row, the usual source for
        // selecting a constant.
        QCOMPARE(db()->DoSelect_ScalarFloat(QStringLiteral("select 2.5 from rdb$database")), 2.5);
        // This overload adds the condition CategoryID = 1 to the given text; the eight seeded
        // groups all match.
        QCOMPARE(db()->DoSelect_ScalarInt(
                     QStringLiteral("select count(*) from t_006_Group"), QStringLiteral("CategoryID"), 1),
            8);
        QVariant a, b;
        db()->SetSqlText(QStringLiteral("select GroupID, GroupName from t_006_Group where GroupID=2"));
        // The two variants are filled from the first and second column of the row.
        QVERIFY(db()->DoSelect_ScalarVariant(a, b));
        QCOMPARE(a.toInt(), 2);
        QCOMPARE(b.toString(), QStringLiteral("男方同学"));
    }

    void parameterMissingFromTextIsNotBound()
    {
        db()->ClearSqlTextAndParams();
        db()->SetSqlText(QStringLiteral("select count(*) from t_006_Group where CategoryID=:C"));
        db()->AddWhereParam(QStringLiteral("C"), 1);
        // The statement has no placeholder of this name. The extra parameter must be passed over
        // when binding, and must not make the statement fail.
        db()->AddWhereParam(QStringLiteral("NotInText"), 99);
        QCOMPARE(db()->DoSelect_ScalarInt(), 8);
        // Names match without regard to case; a later value of a name wins.
        db()->SetSqlText(QStringLiteral("select count(*) from t_006_Group where GroupID=:groupid or GroupID=:GROUPID"));
        // Both placeholders end up with 2, so one group is counted. If each took a value of its
        // own, groups 1 and 2 would both match and the count would be 2.
        db()->AddWhereParam(QStringLiteral("GroupID"), 1);
        db()->AddWhereParam(QStringLiteral("GroupID"), 2);
        QCOMPARE(db()->DoSelect_ScalarInt(), 1);
    }

    void whereCompletionAndLikeSearch()
    {
        QVERIFY(db()->DoExecNonQuery(QStringLiteral("insert into t_006_RedPacket_Friend (FriendID, GroupID, "
                                                    "FriendName, FriendAddress) values (1, 1, '张三', 'abc路')")));
        QVERIFY(db()->DoExecNonQuery(QStringLiteral("insert into t_006_RedPacket_Friend (FriendID, GroupID, "
                                                    "FriendName, FriendAddress) values (2, 5, '李四', '中山路')")));
        // The text has no condition, so the call appends a where line built from the field name.
        // Only the second friend is in group 5, and LastSqlText shows the completed statement.
        std::unique_ptr<TDbDataSet> ds(db()->DoSelect_DataSet(
            QStringLiteral("select * from t_006_RedPacket_Friend"), QStringLiteral("GroupID"), 5));
        QVERIFY(ds->Active());
        QCOMPARE(ds->RecordCount(), 1);
        QCOMPARE(
            db()->LastSqlText, QStringLiteral("select * from t_006_RedPacket_Friend\r\n where GroupID=:GroupID\r\n"));

        db()->ClearSqlTextAndParams();
        db()->AddSqlText(QStringLiteral("Select * from t_006_RedPacket_Friend"));
        // The always-true condition gives the text appended next an existing where clause to
        // continue with "and".
        db()->AddSqlText(QStringLiteral("where 1=1"));
        // The empty names after the trailing commas must be ignored. The search ignores case and
        // one matching column is enough: ABC finds the address that begins with abc, although the
        // name in the same row does not contain it.
        db()->AddSQLText_And_Likes(
            QStringLiteral("FriendName,FriendAddress,FriendPhoneNumbers,Remark,,"), QStringLiteral("ABC"));
        db()->AddSqlText(QStringLiteral("order by FriendID"));
        ds.reset(db()->DoSelect_DataSet());
        QVERIFY2(ds->Active(), qPrintable(db()->LastExceptionMessage));
        QCOMPARE(ds->RecordCount(), 1);
        QCOMPARE(ds->FieldByName(QStringLiteral("FriendName"))->AsString(), QStringLiteral("张三"));
    }

    void lists()
    {
        // Index 4 is the fifth name in key order, group 5. value() returns an empty string when
        // the list is too short, so a short list fails the comparison instead of crashing.
        QCOMPARE(
            db()->DoSelect_StringList(QStringLiteral("select GroupName from t_006_Group order by GroupID")).value(4),
            QStringLiteral("女方亲戚"));
        QCOMPARE(db()->DoSelect_IntegerList(
                     QStringLiteral("select GroupID from t_006_Group where GroupID<4 order by GroupID")),
            (QList<qint32> { 1, 2, 3 }));
        // Two columns are joined into one entry as first=second, here key 1 and its group name.
        QCOMPARE(db()->DoSelect_ValueList(QStringLiteral("select GroupID, GroupName from t_006_Group where GroupID=1")),
            QStringList { QStringLiteral("1=男方亲戚") });
        // A failed query gives an empty list, the same result as a query without rows.
        QCOMPARE(db()->DoSelect_StringList(QStringLiteral("select * from no_such_table")), QStringList());
        QVERIFY(db()->DoSelect_ExistRecord(
            QStringLiteral("t_006_Group"), QStringLiteral("GroupName"), QStringLiteral("女方同学")));
        QVERIFY(!db()->IsExistRecord_ByFieldNameValue(QStringLiteral("t_006_Group"), QStringLiteral("GroupID"), 42));
    }

    void nullIntoTypedMembers()
    {
        // Only the key is given, so the other columns of this row come back as NULL.
        QVERIFY(db()->DoExecNonQuery(QStringLiteral("insert into t_006_RedPacket_InOut (InOutID) values (1)")));
        std::unique_ptr<TDbDataSet> ds(db()->DoSelect_DataSet(QStringLiteral("select * from t_006_RedPacket_InOut")));
        QVERIFY(ds->Active());
        TEntity_006_RedPacketInOut r;
        // The members get non-neutral values first. That way the checks below prove that a NULL
        // column overwrites what the entity held before, and does not merely leave it alone.
        r.Money = 5;
        r.FriendID = 9;
        r.BusinessDateTime = QDateTime::currentDateTime();
        r.Reason = QStringLiteral("旧");
        // The return value lists the fields that were read, separated by commas; columns holding
        // NULL are listed too.
        QCOMPARE(db()->ReadSingleRecord_EntityInfo(ds.get(), &r),
            QStringLiteral("InOutID,FriendID,IsIn,Reason,Money,BusinessDateTime,Remark"));
        QCOMPARE(r.InOutID, 1);
        QCOMPARE(r.Money, 0);
        QCOMPARE(r.FriendID, 0);
        QCOMPARE(r.BusinessDateTime, TDbDateTime::Zero());
        QCOMPARE(r.Reason, QString());
        // A Boolean member reads NULL as false.
        struct TEntity_Flag : TMyEntityInfo
        {
            bool IsIn = true;
        };
        // An invalid QVariant stands for NULL here; the conversion must give a plain false for it.
        QCOMPARE(TEntityMember::Convert(TEntityMemberType::Boolean, QVariant()).toBool(), false);
    }

    void entityLoadsAndWritesThroughTheObject()
    {
        TEntity_Group g;
        QVERIFY(g.LoadSingleRecord_ByID(QStringLiteral("select * from t_006_Group"), QStringLiteral("GroupID"), 7));
        QCOMPARE(g.GroupName, QStringLiteral("女方同事"));
        QCOMPARE(g.CategoryID, 1);
        // No group has key 70, and the call reports this by returning false.
        QVERIFY(!g.LoadSingleRecord_ByID(QStringLiteral("select * from t_006_Group"), QStringLiteral("GroupID"), 70));
        g.GroupID = 20;
        g.GroupName = QStringLiteral("新分组");
        db()->ClearSqlTextAndParams();
        // Turns the entity's members into insert parameters, so the row is stored under the new
        // key 20.
        db()->AddInParams_FromEntifyInfo(&g);
        QVERIFY(db()->DoInsert(QStringLiteral("t_006_Group")));
        g.GroupName = QStringLiteral("改名");
        // The second argument limits the parameters to the named field. The key is passed to
        // DoUpdate separately as the condition.
        db()->AddInParams_FromEntifyInfo(&g, QStringLiteral("GroupName"));
        QVERIFY(db()->DoUpdate(QStringLiteral("t_006_Group"), QStringLiteral("GroupID"), 20));
        QCOMPARE(db()->LastUpdateRowCount, 1);
        QCOMPARE(db()->DoSelect_ScalarStr(QStringLiteral("select GroupName from t_006_Group where GroupID=20")),
            QStringLiteral("改名"));
    }

    // The next key is the highest key found plus one, taken over all the named tables. An empty
    // table gives 1, the eight groups give 9, and tables that do not exist add nothing and raise
    // no error.
    void nextKeys()
    {
        QCOMPARE(db()->GetNextKeyID(QStringLiteral("t_006_RedPacket_InOut"), QStringLiteral("InOutID")), 1);
        QCOMPARE(db()->GetNextKeyID(QStringLiteral("t_006_Group"), QStringLiteral("GroupID")), 9);
        QCOMPARE(db()->GetNextKeyID(QStringLiteral("no_table, no_other"), QStringLiteral("ID")), 1);
        for (int id = 1; id <= 10; ++id)
            QVERIFY(FDb->Exec(QStringLiteral("insert into t_006_RedPacket_Friend (FriendID) values (%1)").arg(id)));
        // Friend 12 was deleted, but a record still points at it.
        QVERIFY(FDb->Exec(QStringLiteral("insert into t_006_RedPacket_InOut (InOutID, FriendID) values (1, 12)")));
        // Friends end at 10 but a record refers to 12, so the result is 12 + 1 = 13. Looking at
        // the friends alone would give 11, and numbering would later reach 12 and attach the old
        // record to a new friend.
        QCOMPARE(db()->GetNextKeyID(
                     QStringLiteral("t_006_RedPacket_Friend \\ t_006_RedPacket_InOut"), QStringLiteral("FriendID")),
            13);
        // The table list may be split by semicolon, hyphen or slash as well as by the backslash
        // above. The pieces x and y name no table and leave the result at 13.
        QCOMPARE(db()->GetNextKeyID(
                     QStringLiteral("t_006_RedPacket_Friend;t_006_RedPacket_InOut-x/y"), QStringLiteral("FriendID")),
            13);
        QCOMPARE(db()->GetNextKeyID_WithOtherTables(QStringLiteral("t_006_RedPacket_Friend"),
                     QStringLiteral("FriendID"), QStringLiteral("t_006_RedPacket_InOut")),
            13);
        // The list is split at a full-width comma here. The last two arguments restrict the search
        // to category 2, which holds no group, so numbering starts at 1.
        QCOMPARE(db()->GetNextKeyID(QStringLiteral("t_006_Group，t_006_RedPacket_Friend"), QStringLiteral("GroupID"),
                     QStringLiteral("CategoryID"), 2),
            1);
        QCOMPARE(db()->GetNextKeyID(
                     QStringLiteral("t_006_Group"), QStringLiteral("GroupID"), QStringLiteral("CategoryID"), 1),
            9);
        QCOMPARE(db()->GetGenerateID(QStringLiteral("NO_GENERATOR")), 0);
    }

    void insertUnderNewKey()
    {
        db()->ClearSqlTextAndParams();
        // Key 1 is taken on purpose: the call must replace this value with the next free key, 9,
        // before it inserts, and return that key.
        db()->AddInParam(QStringLiteral("GroupID"), 1);
        db()->AddInParam(QStringLiteral("GroupName"), QStringLiteral("新"));
        QCOMPARE(db()->DoInsert_ReturnNewNextID(QStringLiteral("t_006_Group"), QStringLiteral("GroupID")), 9);
        QVERIFY(db()->SqlLines().isEmpty());
        QCOMPARE(db()->Params()->Count(), 0);
        db()->AddInParam(QStringLiteral("Name"), QStringLiteral("x"));
        // A failed insert returns 0, which no successful call gives since keys start at 1. Text
        // and parameters are emptied in this case too, so nothing leaks into the next statement.
        QCOMPARE(db()->DoInsert_ReturnNewNextID(QStringLiteral("t_no_table"), QStringLiteral("ID")), 0);
        QVERIFY(db()->SqlLines().isEmpty());
        QCOMPARE(db()->Params()->Count(), 0);
    }

    void postUnderNewKey()
    {
        TDbDataSet ds;
        // Opens the table without fetching rows and leaves the data set on a new record whose
        // fields already hold neutral values: 0, an empty string that is not NULL, and the first
        // day of 1900.
        QVERIFY(db()->OpenDataSet_NoRecord_ThenAppend(&ds, QStringLiteral("t_006_RedPacket_InOut")));
        QCOMPARE(ds.FieldByName(QStringLiteral("Money"))->AsInteger(), 0);
        QCOMPARE(ds.FieldByName(QStringLiteral("Reason"))->AsString(), QString());
        QVERIFY(!ds.FieldByName(QStringLiteral("Reason"))->IsNull());
        QCOMPARE(ds.FieldByName(QStringLiteral("BusinessDateTime"))->AsDateTime(),
            QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        ds.FieldByName(QStringLiteral("Money"))->SetAsInteger(600);
        // Added after the data set was opened, so the key has to be worked out at posting time: 4
        // + 1 = 5.
        QVERIFY(FDb->Exec(QStringLiteral("insert into t_006_RedPacket_InOut (InOutID) values (4)")));
        // A table without the key column adds nothing to the next key.
        QCOMPARE(db()->DoPost_ReturnNextID(&ds, QStringLiteral("t_006_RedPacket_InOut"), QStringLiteral("InOutID"),
                     QStringLiteral("t_006_RedPacket_Friend")),
            5);
        QCOMPARE(
            db()->DoSelect_ScalarInt(QStringLiteral("select Money from t_006_RedPacket_InOut where InOutID=5")), 600);
        // Not in edit state: the key cannot be written, nothing is posted.
        QCOMPARE(db()->DoPost_ReturnNextID(&ds, QStringLiteral("t_006_RedPacket_InOut"), QStringLiteral("InOutID")), 0);
    }

    void runningNumbers()
    {
        // The quoted type names are domains, so the database must already define them.
        QVERIFY(FDb->Exec(
            QStringLiteral("create table t_nos (KNO \"_VARCHAR_30\", KNO_DATE \"_VARCHAR_10\", KNO_ID \"_INTEGER\")")));
        const QDateTime day(QDate(2024, 3, 5), QTime(10, 0));
        // A number is the prefix, the day as eight digits, and a counter of at least four digits.
        // With no earlier number the counter is 0001.
        QCOMPARE(db()->GetNextKeyNo(QStringLiteral("t_nos"), QStringLiteral("KNO"), day, QStringLiteral("RK")),
            QStringLiteral("RK202403050001"));
        QVERIFY(FDb->Exec(QStringLiteral("insert into t_nos (KNO) values ('RK202403050009')")));
        QVERIFY(FDb->Exec(QStringLiteral("insert into t_nos (KNO) values ('RK202403050017')")));
        QVERIFY(FDb->Exec(QStringLiteral("insert into t_nos (KNO) values ('RK202403060099')")));
        // The highest counter of that day is 17, so 0018 follows. The 0099 belongs to the next day
        // and must not count.
        QCOMPARE(db()->GetNextKeyNo(QStringLiteral("t_nos"), QStringLiteral("KNO"), day, QStringLiteral("RK")),
            QStringLiteral("RK202403050018"));
        QVERIFY(FDb->Exec(QStringLiteral("insert into t_nos (KNO) values ('RK20240305X')")));
        // The tail X is not a number; with it in the table the counter starts at 0001 again.
        QCOMPARE(db()->GetNextKeyNo(QStringLiteral("t_nos"), QStringLiteral("KNO"), day, QStringLiteral("RK")),
            QStringLiteral("RK202403050001"));
        // This variant works from the columns KNO_DATE and KNO_ID instead of the finished text.
        // The rows so far fill only KNO, so it starts at 0001.
        QCOMPARE(db()->GetNextNo(QStringLiteral("t_nos"), QStringLiteral("KNO"), day), QStringLiteral("202403050001"));
        QVERIFY(FDb->Exec(QStringLiteral("insert into t_nos (KNO_DATE, KNO_ID) values ('20240305', 12345)")));
        // 12345 + 1 = 12346 is kept whole: four digits are the least width, not a limit.
        QCOMPARE(db()->GetNextNo(QStringLiteral("t_nos"), QStringLiteral("KNO"), day), QStringLiteral("2024030512346"));
        QCOMPARE(db()->GetNextKeyNo(QStringLiteral("t_missing"), QStringLiteral("KNO"), day, QString()),
            QStringLiteral("202403050001"));
    }

    void countsAndTransactions()
    {
        QCOMPARE(db()->GetRecordCount_ByForeignID(QStringLiteral("t_006_Group"), QStringLiteral("CategoryID"), 1), 8);
        // A missing table counts as 0 instead of raising an error, so 0 does not prove that the
        // table exists.
        QCOMPARE(db()->GetRecordCount_ByForeignID(QStringLiteral("t_missing"), QStringLiteral("X"), 1), 0);
        QCOMPARE(db()->GetRecordCount_ByTableName(QStringLiteral("t_missing"), 7), 0);
        db()->BeginTrans();
        QVERIFY(db()->DoExecNonQuery(QStringLiteral("delete from t_006_Group where GroupID=1")));
        db()->RollbackTrans();
        QCOMPARE(db()->GetRecordCount_ByTableName(QStringLiteral("t_006_Group"), -1), 8);
        db()->BeginTrans();
        QVERIFY(db()->DoExecNonQuery(QStringLiteral("delete from t_006_Group where GroupID=1")));
        // Passing true commits. Reopening the file before counting shows that the delete reached
        // the disk and was not just visible to this connection.
        db()->EndTrans(true);
        QVERIFY(FDb->Reopen());
        QCOMPARE(db()->GetRecordCount_ByTableName(QStringLiteral("t_006_Group"), -1), 7);
        QVERIFY(db()->GetServerDateTime().date().year() >= 2024);
    }

    void operationLogIsOffUnlessSwitchedOn()
    {
        // The log lives in the program's data folder: the test's own folder here.
        std::unique_ptr<TApp> app(new TApp);
        App = app.get();
        // App is a plain global pointer to an object this function owns. The guard is declared
        // after the owner, so it clears the pointer before the object is destroyed, also when a
        // check fails and returns early.
        const auto restore = qScopeGuard([] { App = nullptr; });
        QVERIFY(TAnyDBLog::LogFilePath(QDate::currentDate()).startsWith(FDb->Folder().Path()));
        const QString file = TAnyDBLog::LogFilePath(QDate::currentDate());
        QVERIFY(!AnyDBLogEnabled);
        db()->ClearSqlTextAndParams();
        db()->AddInParam(QStringLiteral("GroupID"), 30);
        QVERIFY(db()->DoInsert(QStringLiteral("t_006_Group")));
        QVERIFY(!QFileInfo::exists(file));
        AnyDBLogEnabled = true;
        db()->AddInParam(QStringLiteral("GroupID"), 31);
        // The result is kept and checked only after the switch is off again. A failing QVERIFY
        // returns at once and would otherwise leave logging on for the tests that follow.
        const bool inserted = db()->DoInsert(QStringLiteral("t_006_Group"));
        AnyDBLogEnabled = false;
        QVERIFY(inserted);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains(
            QStringLiteral("】TAnyParamList.GetInsertSqlText\nInsert Into t_006_Group(GroupID) Values(:GroupID)")));
        QVERIFY(text.startsWith(QStringLiteral("【")));
    }

    void closingCommitsAnOpenTransaction()
    {
        // The transaction is left open on purpose. Seven groups after reopening mean that closing
        // committed the delete; a rollback would have left eight.
        db()->BeginTrans();
        QVERIFY(db()->DoExecNonQuery(QStringLiteral("delete from t_006_Group where GroupID=2")));
        QVERIFY(db()->CloseConnection());
        QVERIFY(db()->OpenConnection(false));
        QCOMPARE(db()->GetRecordCount_ByTableName(QStringLiteral("t_006_Group"), -1), 7);
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestAnyDB)
#include "TestAnyDB.moc"
