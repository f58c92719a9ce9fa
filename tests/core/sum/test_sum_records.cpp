// Saved sums on a real database: the structure the sum calculator makes on an empty
// database, the records' round trips and the display values of the history.
#include "TestDatabase.h"

#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppUtils.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TSys.h"
#include "core/sum/T001DatabaseUpdate.h"
#include "core/sum/T001_Sum.h"
#include "core/sum/T001_Sum_DataSet.h"

#include <QtTest>

namespace {
// An empty database of the sum calculator with its structure made.
struct SumDatabase
{
    // As a member it is opened before the constructor body runs, so AlterStruct_All finds a
    // database to work on.
    TestDatabase Db { false, QStringLiteral("mini001.fdb") };
    SumDatabase()
    {
        // The app number and CurrentAppConfig are global and stay set after this object is gone.
        TMiniAppUtils::SetCompiledAppID(1);
        CurrentAppConfig = MiniAppConfigList->Find_ByAppID(1);
        if (T001DatabaseUpdate::AlterStruct_All())
            Db.Reopen();
    }
};

// Gives one "NAME:DOMAIN" text per column in table order, such as "SUMID:_INTEGER". Firebird pads
// the names in its system tables with blanks, hence the trim, and stores unquoted names in upper
// case, so ATable must be given in upper case.
QStringList columns(TAnyDB *ADb, const QString &ATable)
{
    return ADb->DoSelect_StringList(
        QStringLiteral("select trim(rdb$field_name) || ':' || trim(rdb$field_source) from rdb$relation_fields "
                       "where rdb$relation_name='%1' order by rdb$field_position")
            .arg(ATable));
}

// Only fills an object; the key is left for DB_Insert to assign. The fixed time has whole seconds,
// so it can be compared exactly after a round trip through the database.
T001_Sum makeSum(qint32 AKind, const QString &ATitle, const QString &AText, double ASumValue)
{
    T001_Sum s;
    s.Kind = AKind;
    s.Title = ATitle;
    s.InputValuesText = AText;
    s.InputValuesDesc = QStringLiteral("描述");
    s.NumberCount = 2;
    s.SumQty = 2;
    s.SumValue = ASumValue;
    s.CreationDateTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    s.Remark = QStringLiteral("备注");
    return s;
}
} // namespace

// Each test opens a database of its own, so the keys start at 1 and can be written into the checks
// as plain numbers.
class TestSumRecords : public QObject
{
    Q_OBJECT

private slots:
    void structureOnAnEmptyDatabase();
    void structureAddsTheTitleToAnOlderTable();
    void systemRecordKeepsTheUnsavedInput();
    void insertLoadAndUpdate();
    void newestRecordOfAKind();
    void historyDisplayValues();
};

void TestSumRecords::structureOnAnEmptyDatabase()
{
    TestDatabase d(false, QStringLiteral("mini001.fdb"));
    QVERIFY(d.IsOpen());
    QCOMPARE(d.Connection()->TableNames(), QStringList());
    // True means that something was changed, which is the sign to reopen; the second call further
    // down returns false.
    QVERIFY(T001DatabaseUpdate::AlterStruct_All());
    QVERIFY(d.Reopen());
    QVERIFY(TDatabaseUpdateUtils::IsExistTables(d.Connection(), T001DatabaseUpdate::SumTableNames()));
    QCOMPARE(d.Connection()->TableNames().size(), 2);
    // TITLE comes last, after REMARK, the same place it takes when it is added to an older table,
    // so new and upgraded tables agree on its position.
    QCOMPARE(columns(d.Db(), QStringLiteral("T_001_SUM")),
        (QStringList { "SUMID:_INTEGER", "KIND:_INTEGER", "INPUTVALUESTEXT:_TEXT_4096", "INPUTVALUESDESC:_TEXT_1024",
            "NUMBERCOUNT:_INTEGER", "SUMQTY:_DOUBLE", "SUMVALUE:_DOUBLE", "CREATIONDATETIME:_TIMESTAMP",
            "REMARK:_VARCHAR_500", "TITLE:_VARCHAR_50" }));
    QCOMPARE(columns(d.Db(), QStringLiteral("T_SYS")),
        (QStringList { "ID:_INTEGER", "SUM1_INPUTVALUESTEXT:_TEXT_4096", "SUM2_INPUTVALUESTEXT:_TEXT_4096",
            "SUM3_INPUTVALUESTEXT:_TEXT_4096" }));
    QCOMPARE(
        d.Db()->DoSelect_StringList(QStringLiteral("select trim(rdb$constraint_name) from rdb$relation_constraints "
                                                   "where rdb$constraint_type='PRIMARY KEY' order by 1")),
        (QStringList { "PK_T_001_SUM", "PK_T_SYS" }));
    // The structure step also puts in the one system record, which TSys::LoadFromDB reads later.
    QCOMPARE(d.Db()->DoSelect_ScalarInt(QStringLiteral("select count(*) from t_Sys where ID=1")), 1);
    QCOMPARE(d.Db()->GetRecordCount_ByTableName(QStringLiteral("t_001_Sum"), -1), 0);
    // A later start finds everything and changes nothing.
    QVERIFY(!T001DatabaseUpdate::AlterStruct_All());
    // Counts without a condition, so a second system record under another ID would show up too.
    QCOMPARE(d.Db()->DoSelect_ScalarInt(QStringLiteral("select count(*) from t_Sys")), 1);
}

void TestSumRecords::structureAddsTheTitleToAnOlderTable()
{
    TestDatabase d(false, QStringLiteral("mini001.fdb"));
    // The table is made by hand with three columns. The domains are there before the structure
    // step runs, and their names need quotes because a plain Firebird name cannot start with an
    // underscore.
    QVERIFY(d.Exec(QStringLiteral("create table T_001_SUM (SUMID \"_INTEGER\" not null primary key, "
                                  "KIND \"_INTEGER\", SUMVALUE \"_DOUBLE\")")));
    QVERIFY(d.Exec(QStringLiteral("insert into T_001_SUM (SUMID, KIND, SUMVALUE) values (5, 1, 3)")));
    QVERIFY(d.Reopen());
    QVERIFY(T001DatabaseUpdate::AlterStruct_All());
    QVERIFY(d.Reopen());
    // TITLE is the only column added; others that the full table has, such as REMARK, are not made
    // for an existing table.
    QCOMPARE(columns(d.Db(), QStringLiteral("T_001_SUM")),
        (QStringList { "SUMID:_INTEGER", "KIND:_INTEGER", "SUMVALUE:_DOUBLE", "TITLE:_VARCHAR_50" }));
    // The record from before the change must still be there, under its old key.
    QCOMPARE(d.Db()->DoSelect_ScalarInt(QStringLiteral("select SUMID from T_001_SUM")), 5);
    QVERIFY(TDatabaseUpdateUtils::IsExistTable(d.Connection(), QStringLiteral("t_Sys")));
}

void TestSumRecords::systemRecordKeepsTheUnsavedInput()
{
    SumDatabase d;
    TSys sys;
    QVERIFY(sys.LoadFromDB());
    QCOMPARE(sys.ID, 1);
    QCOMPARE(sys.Sum1_InputValuesText, QString());
    sys.Sum1_InputValuesText = QStringLiteral("100\n200 // 房租\n");
    sys.Sum3_InputValuesText = QStringLiteral("RowCount=12\n1@GoodsName=苹果\n1@Qty=3");
    // The argument picks which of the three texts is stored. 1 and 3 are saved and 2 is passed
    // over, so a mix-up of the columns would show in the checks after the reopen.
    QVERIFY(sys.SaveToDB_001_Sum_InputValuesText(1));
    QVERIFY(sys.SaveToDB_001_Sum_InputValuesText(3));
    // Reading after a reopen shows that the texts reached the database and were not just visible
    // to the connection that wrote them.
    QVERIFY(d.Db.Reopen());
    TSys again;
    QVERIFY(again.LoadFromDB());
    QCOMPARE(again.Sum1_InputValuesText, QStringLiteral("100\n200 // 房租\n"));
    QCOMPARE(again.Sum2_InputValuesText, QString());
    QCOMPARE(again.Sum3_InputValuesText, QStringLiteral("RowCount=12\n1@GoodsName=苹果\n1@Qty=3"));
    again.Sum2_InputValuesText = QStringLiteral("RowCount=3\n1@Value=1");
    QVERIFY(again.SaveToDB());
    TSys third;
    QVERIFY(third.LoadFromDB());
    QCOMPARE(third.Sum2_InputValuesText, QStringLiteral("RowCount=3\n1@Value=1"));
}

void TestSumRecords::insertLoadAndUpdate()
{
    SumDatabase d;
    // A long memo with Chinese text goes whole into the record.
    QString longText;
    for (int i = 0; i < 20000; ++i)
        longText += QStringLiteral("%1 // 第%1行\n").arg(i);
    T001_Sum first = makeSum(T001_Sum::kNumberLines, QStringLiteral("五月开销"), longText, 600);
    QVERIFY(first.DB_Insert());
    // DB_Insert writes the new key back into the object; the next record gets 2.
    QCOMPARE(first.SumID, 1);
    T001_Sum second = makeSum(T001_Sum::kGoods, QStringLiteral("买菜"), QStringLiteral("RowCount=3"), 7.5);
    QVERIFY(second.DB_Insert());
    QCOMPARE(second.SumID, 2);
    QVERIFY(d.Db.Reopen());

    T001_Sum loaded;
    QVERIFY(loaded.Load_ByID(1));
    QCOMPARE(loaded.SumID, 1);
    // The plain number fixes the value behind kNumberLines: it is stored in records, so changing
    // the constant would make saved sums load as another kind. The check for 2 below does the same
    // for kNameValues.
    QCOMPARE(loaded.Kind, 1);
    QCOMPARE(loaded.Title, QStringLiteral("五月开销"));
    QCOMPARE(loaded.InputValuesText, longText);
    QCOMPARE(loaded.InputValuesDesc, QStringLiteral("描述"));
    QCOMPARE(loaded.NumberCount, 2);
    QCOMPARE(loaded.SumQty, 2.0);
    QCOMPARE(loaded.SumValue, 600.0);
    QCOMPARE(loaded.CreationDateTime, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    QCOMPARE(loaded.Remark, QStringLiteral("备注"));

    // Every field but the key is written; the other record stays.
    loaded.Kind = T001_Sum::kNameValues;
    loaded.Title = QStringLiteral("改过");
    loaded.InputValuesText = QStringLiteral("RowCount=3\n1@Value=12.5");
    loaded.NumberCount = 1;
    loaded.SumQty = 1;
    loaded.SumValue = 12.5;
    loaded.Remark.clear();
    QVERIFY(loaded.DB_Update_All());
    // Exactly one record was touched, so the update was bound to the key.
    QCOMPARE(d.Db.Db()->LastUpdateRowCount, 1);
    T001_Sum updated;
    QVERIFY(updated.Load_ByID(1));
    QCOMPARE(updated.Kind, 2);
    QCOMPARE(updated.Title, QStringLiteral("改过"));
    QCOMPARE(updated.InputValuesText, QStringLiteral("RowCount=3\n1@Value=12.5"));
    QCOMPARE(updated.SumValue, 12.5);
    // The emptied remark must overwrite the old text rather than be skipped as unset.
    QCOMPARE(updated.Remark, QString());
    QCOMPARE(updated.CreationDateTime, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    T001_Sum other;
    QVERIFY(other.Load_ByID(2));
    QCOMPARE(other.Title, QStringLiteral("买菜"));

    T001_Sum missing;
    // A key that is not there gives false and leaves SumID at 0, so 0 can be taken as "no record".
    QVERIFY(!missing.Load_ByID(99));
    QCOMPARE(missing.SumID, 0);
    updated.Clear();
    QCOMPARE(updated.SumID, 0);
    QCOMPARE(updated.Title, QString());
    QCOMPARE(updated.SumValue, 0.0);
}

void TestSumRecords::newestRecordOfAKind()
{
    SumDatabase d;
    // The keys follow the insert order: 1 is 一, 2 is 三 and 3 is 一新. Kind 1 stands on both sides of
    // kind 3, so neither the first match nor the last record of the table would pass both checks
    // below.
    for (const auto &[kind, title] : { std::pair { 1, "一" }, std::pair { 3, "三" }, std::pair { 1, "一新" } }) {
        T001_Sum s = makeSum(kind, QString::fromUtf8(title), QStringLiteral("1"), 1);
        QVERIFY(s.DB_Insert());
    }
    T001_Sum last;
    QVERIFY(last.Load_LastRecord(1));
    QCOMPARE(last.SumID, 3);
    QCOMPARE(last.Title, QStringLiteral("一新"));
    // Loading into an object already in use must replace its earlier values.
    QVERIFY(last.Load_LastRecord(3));
    QCOMPARE(last.SumID, 2);
    T001_Sum none;
    QVERIFY(!none.Load_LastRecord(2));
    QCOMPARE(none.SumID, 0);
}

void TestSumRecords::historyDisplayValues()
{
    SumDatabase d;
    // The blank line and the question marks are there to be dropped: the history shows this text
    // as "100，200".
    T001_Sum lines = makeSum(1, QStringLiteral("a"), QStringLiteral("100\n\n?200?\n"), 300);
    T001_Sum names = makeSum(2, QStringLiteral("b"), QStringLiteral("RowCount=3\n1@Value=12.5"), 12.5);
    T001_Sum goods = makeSum(3, QStringLiteral("c"), QStringLiteral("RowCount=3\n1@Money=12.5"), 12.5);
    // Sets SumQty apart from NumberCount, which stays 2, so the check can tell which of the two is
    // shown for goods.
    goods.SumQty = 2.5;
    QVERIFY(lines.DB_Insert() && names.DB_Insert() && goods.DB_Insert());

    TDbDataSet ds;
    // The calculated fields and their handler are set up before the dataset is opened.
    T001_Sum_DataSet::DeclareCalcFields(&ds);
    ds.OnCalcFields = [](TDbDataSet *AData) { T001_Sum_DataSet::CalcFields(AData); };
    QVERIFY(AnyDB->OpenDataSet(&ds, QStringLiteral("select * from t_001_Sum order by SumID")));
    QCOMPARE(ds.RecordCount(), 3);
    // The first record has its lines joined by a full-width comma, while the other two show their
    // text unchanged. The time loses its seconds, 07:08:09 becoming 07:08. Goods show SumQty, 2.5,
    // and their sum as money with two decimals, ￥12.50, where the name and value record shows
    // 12.5.
    const QList<QStringList> expected {
        { "100，200", "2024-05-06 07:08", "2", "300" },
        { "RowCount=3\n1@Value=12.5", "2024-05-06 07:08", "2", "12.5" },
        { "RowCount=3\n1@Money=12.5", "2024-05-06 07:08", "2.5", "￥12.50" },
    };
    for (int row = 0; row < 3; ++row) {
        // Record numbers start at 1, the expected rows at 0; the order by SumID in the query keeps
        // the two in step.
        ds.SetRecNo(row + 1);
        const QStringList shown { ds.FieldByName(QStringLiteral("Calc_InputValuesText"))->AsString(),
            ds.FieldByName(QStringLiteral("Calc_CreationDateTime"))->AsString(),
            ds.FieldByName(QStringLiteral("Calc_NumberCount_SumQty"))->AsString(),
            ds.FieldByName(QStringLiteral("Calc_SumValue"))->AsString() };
        QCOMPARE(shown, expected.at(row));
    }
}

QTEST_GUILESS_MAIN(TestSumRecords)
#include "test_sum_records.moc"
