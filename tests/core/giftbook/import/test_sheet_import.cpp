// The import of a sheet into a real gift-money book: the column guess, the cell checks, new
// friends and their groups, likely duplicates, and one transaction over files written by
// openpyxl and LibreOffice Calc.
#include "../../sheet/SheetTestFiles.h"
#include "TestDatabase.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/giftbook/import/T006SheetImport.h"
#include "core/recycle/TRecycleBin.h"
#include "core/sheet/TSheetReader.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// "name|group" of every friend, by key.
QStringList friends()
{
    // The explicit order makes the list comparable as a whole, so one QCOMPARE catches a missing,
    // extra or changed friend.
    return AnyDB->DoSelect_StringList(QStringLiteral(
        "select FriendID || '|' || FriendName || '|' || GroupID from t_006_RedPacket_Friend order by FriendID"));
}

// "key|friend|in|reason|money|day|remark" of every record, by key.
QStringList records()
{
    // In SQL a null operand makes the whole concatenation null, hence the coalesce around Remark;
    // an empty remark shows as a trailing bar. The cast to date drops the time of day, so a test
    // that cares about the time must look at it separately.
    return AnyDB->DoSelect_StringList(
        QStringLiteral("select InOutID || '|' || FriendID || '|' || IsIn || '|' || Reason || '|' || Money || '|' || "
                       "cast(cast(BusinessDateTime as date) as varchar(10)) || '|' || coalesce(Remark, '') "
                       "from t_006_RedPacket_InOut order by InOutID"));
}

// Makes a row of text cells. cellChecks also uses it for a data row, so the name tells only half
// of its use.
TSheetRow header(const QStringList &ATexts)
{
    TSheetRow row;
    for (const QString &t : ATexts)
        row.append(TSheetCell::FromText(t));
    return row;
}
} // namespace

// The sheet files are written once in initTestCase and then just read, while the database is new
// for every test function and every data row. Tests may therefore change the book freely and rely
// on fixed keys.
class TestSheetImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void guessFromHeaders_data();
    void guessFromHeaders();
    void cellChecks_data();
    void cellChecks();
    void importFromEveryFormat_data();
    void importFromEveryFormat();
    void tickedDuplicateIsImported();
    void oneDirectionAndDayForAll();
    void failureInTheMiddleLeavesTheBook();
    void importIsOneEntryOfTheRecycleBin();

private:
    // Reads the first sheet of AFile, checks its rows and compares them with the book, leaving
    // AImport ready for Run. Without AMapping the columns are guessed from the first row. Returns
    // false after logging the error.
    bool prepare(const QString &AFile, T006SheetImport &AImport, const T006SheetMapping *AMapping = nullptr);
    QTemporaryDir FDir;
    std::unique_ptr<TestDatabase> FDb;
};

void TestSheetImport::initTestCase()
{
    QVERIFY(SheetTestFiles::WriteGiftFiles(FDir.path()));
    // Converts the xlsx file just written, so it must follow WriteGiftFiles. A failure in
    // initTestCase makes Qt Test skip the test functions, so a machine without a working Calc runs
    // none of them.
    QVERIFY(!SheetTestFiles::ConvertWithCalc(FDir.filePath("gifts.xlsx"), "xls", FDir.filePath("lo"), "xls").isEmpty());
}

void TestSheetImport::init()
{
    // cleanup has already emptied FDb here. Otherwise the assignment would build the new database
    // while the old one is still open.
    FDb = std::make_unique<TestDatabase>(TestDatabase::Setup::Globals);
    QVERIFY(FDb->IsOpen());
    // The book already knows 张三 with the first record of the sheet.
    QVERIFY(FDb->AddFriend(5, 1, QStringLiteral("张三")));
    // Keys 5 and 9 set the numbering the tests expect: new friends get 6 and 7, new records 10 to
    // 12. Friend, direction, reason, money and day equal sheet row 2, which makes that row the
    // likely duplicate.
    QVERIFY(FDb->AddRecord(9, 5, true, QStringLiteral("结婚"), 600, QDate(2024, 3, 5)));
}

void TestSheetImport::cleanup()
{
    FDb.reset();
}

bool TestSheetImport::prepare(const QString &AFile, T006SheetImport &AImport, const T006SheetMapping *AMapping)
{
    TSheetTable table;
    QString error;
    if (!TSheetReader::ReadSheet(AFile, 0, table, error)) {
        // The caller's QVERIFY sees just false, so the reason has to go to the log.
        qWarning() << error;
        return false;
    }
    // value(0) gives an empty row for an empty table, where an index access would assert.
    T006SheetMapping mapping = AMapping ? *AMapping : T006SheetMapping::Guess(table.Rows.value(0));
    // Set after the guess so that it holds for a passed mapping too. Group 3 is where a new friend
    // lands when the sheet names no group, as 赵六 shows.
    mapping.DefaultGroupID = 3;
    // Check looks at the cells alone; Prepare gets the connection because new friends and
    // duplicates depend on what the book holds.
    if (!AImport.Prepare(FDb->Connection(), T006SheetRows::Check(table, mapping), mapping.DefaultGroupID, error)) {
        qWarning() << error;
        return false;
    }
    return true;
}

void TestSheetImport::guessFromHeaders_data()
{
    QTest::addColumn<QStringList>("titles");
    // The position in the list is the T006ImportField value, the number is the sheet column, and
    // -1 means that no column was found.
    QTest::addColumn<QList<int>>("columns"); // 姓名, 金额, 收/发, 事项, 日期, 备注, 分组
    QTest::addColumn<bool>("hasHeader");
    QTest::newRow("the program's own words") << QStringList { "姓名", "金额", "收/发", "事项", "日期", "备注", "分组" }
                                             << QList<int> { 0, 1, 2, 3, 4, 5, 6 } << true;
    QTest::newRow("a family's words, other order")
        << QStringList { "日子", "来宾", "礼金（元）", "事由", "说明" } << QList<int> { 1, 2, -1, 3, 0, 4, -1 } << true;
    // The amount title comes first and also contains 红包, yet column 0 must go to the money and
    // column 1 to the direction.
    QTest::newRow("direction before the amount")
        << QStringList { "红包金额", "收发", "亲友姓名" } << QList<int> { 2, 0, 1, -1, -1, -1, -1 } << true;
    // Plain data in the first row matches no title, so the row must not be swallowed as a header.
    QTest::newRow("no titles") << QStringList { "张三", "600" } << QList<int> { -1, -1, -1, -1, -1, -1, -1 } << false;
}

void TestSheetImport::guessFromHeaders()
{
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, columns);
    QFETCH(bool, hasHeader);
    const T006SheetMapping m = T006SheetMapping::Guess(header(titles));
    // Runs over all fields, so a new field in the enum needs a further number in each list above;
    // at() asserts on a short list.
    for (int f = 0; f < ifFieldCount; ++f)
        QCOMPARE(m.Columns[f], columns.at(f));
    QCOMPARE(m.HasHeaderRow, hasHeader);
}

void TestSheetImport::cellChecks_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // empty: taken
    QTest::newRow("money") << int(ifMoney) << "600"
                           << "";
    // Currency sign, thousands comma and unit are tolerated. These rows test acceptance, not the
    // number that results.
    QTest::newRow("money with unit") << int(ifMoney) << "￥1,200元"
                                     << "";
    QTest::newRow("money full width") << int(ifMoney) << "８００"
                                      << "";
    QTest::newRow("money words") << int(ifMoney) << "六百"
                                 << "金额“六百”不是数字";
    QTest::newRow("money malformed") << int(ifMoney) << "12abc"
                                     << "金额“12abc”不是数字";
    // A fraction is a number, so it gets its own message instead of "不是数字".
    QTest::newRow("money fraction") << int(ifMoney) << "100.5"
                                    << "金额“100.5”不是整数（礼金按整元记）";
    QTest::newRow("money negative") << int(ifMoney) << "-5"
                                    << "金额必须大于0";
    // 1000000000 still fits a 32-bit int, so it is the limit of 99999999 that refuses it and not a
    // failed conversion.
    QTest::newRow("money huge") << int(ifMoney) << "1000000000"
                                << "金额“1000000000”太大（最多99999999）";
    QTest::newRow("money missing") << int(ifMoney) << ""
                                   << "缺少金额";
    QTest::newRow("given") << int(ifDirection) << "发红包"
                           << "";
    QTest::newRow("direction unknown") << int(ifDirection) << "借"
                                       << "收/发“借”无法识别（应为“收”或“发”）";
    QTest::newRow("day in Chinese") << int(ifDate) << "2024年3月5日"
                                    << "";
    QTest::newRow("day with slashes") << int(ifDate) << "2024/3/5"
                                      << "";
    QTest::newRow("no such day") << int(ifDate) << "2024-13-01"
                                 << "日期“2024-13-01”无法识别（应如2024-03-05）";
    // A real calendar day, unlike month 13 above, so the message speaks of the range.
    QTest::newRow("day too early") << int(ifDate) << "1800-01-01"
                                   << "日期“1800-01-01”超出了允许的范围（1899-12-30 到 2099-12-30）";
    QTest::newRow("name too long") << int(ifName) << QString(51, QChar(0x540D)) << "姓名超过50个字";
    // These characters lie outside the basic plane and take two QChars each: 50 of them make a
    // QString of size 100. The limit must count characters, or this name would be refused.
    QTest::newRow("name of 50 wide characters")
        << int(ifName) << QString::fromUcs4(std::u32string(50, U'\U00020000').data(), 50) << "";
    QTest::newRow("reason too long") << int(ifReason) << QString(51, QChar(0x4E8B)) << "事项超过50个字";
    QTest::newRow("remark too long") << int(ifRemark) << QString(501, QChar(0x5907)) << "备注超过500个字";
}

void TestSheetImport::cellChecks()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    // A full valid row; the cell under test replaces its field.
    QStringList cells { "张三", "600", "收", "结婚", "2024-03-05", "", "" };
    // Works because the cells stand in the order of the field enum, the same order the one-to-one
    // mapping below uses.
    cells[field] = text;
    TSheetTable table;
    table.Rows.append(header(cells));
    T006SheetMapping mapping;
    // The table has a single row; taken as titles, it would leave no record to check.
    mapping.HasHeaderRow = false;
    for (int f = 0; f < ifFieldCount; ++f)
        mapping.Columns[f] = f;
    const QList<T006SheetRecord> recs = T006SheetRows::Check(table, mapping);
    QCOMPARE(recs.size(), 1);
    QCOMPARE(recs.first().IssueOf(T006ImportField(field)), reason);
    // One faulty cell refuses the whole record, and a record without an issue is taken.
    QCOMPARE(recs.first().IsRefused(), !reason.isEmpty());
}

void TestSheetImport::importFromEveryFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx by openpyxl") << "gifts.xlsx";
    // The 1904 system counts days from another start, so the same day has a serial number 1462
    // lower. The expected days are the same for all files.
    QTest::newRow("xlsx in the 1904 system") << "gifts_1904.xlsx";
    QTest::newRow("xls by Calc") << "lo/gifts.xls";
    QTest::newRow("csv UTF-8") << "gifts_utf8.csv";
    QTest::newRow("csv GB18030") << "gifts_gb18030.csv";
}

void TestSheetImport::importFromEveryFormat()
{
    QFETCH(QString, file);
    T006SheetImport import;
    QVERIFY(prepare(FDir.filePath(file), import));
    // The 8 records split into 4 refused, 1 duplicate and 3 to import.
    QCOMPARE(import.Records().size(), 8); // the empty row is no record
    QCOMPARE(import.RefusedCount(), 4);
    // 李四 has two rows to import but is listed once, as one friend is created for both.
    QCOMPARE(import.NewFriendNames(), (QStringList { "李四", "赵六" }));
    // An index into Records(), counted from 0. SheetRow below is the row a user sees in the sheet,
    // counted from 1 with the titles in row 1, so record 0 is row 2.
    QCOMPARE(import.DuplicateIndexes(), QList<int> { 0 });
    QCOMPARE(import.Records().at(0).SheetRow, 2);
    QCOMPARE(import.Records().at(2).IssueOf(ifMoney), QStringLiteral("金额“abc”不是数字"));
    QCOMPARE(import.ImportCount(), 3);

    const T006SheetImportResult result = import.Run(FDb->Connection());
    QVERIFY2(result.Ok, qPrintable(result.Message));
    QCOMPARE(result.FriendIDs, (QList<int> { 6, 7 }));
    // The refused rows and the skipped duplicate use up no keys.
    QCOMPARE(result.InOutIDs, (QList<int> { 10, 11, 12 }));
    QCOMPARE(result.SkippedDuplicates, 1);
    QCOMPARE(result.RefusedRows, 4);
    // Whole days, as the record dialog stores them.
    QCOMPARE(FDb->Count(QStringLiteral("t_006_RedPacket_InOut"),
                 QStringLiteral("where cast(BusinessDateTime as time) <> time '00:00:00'")),
        0);
    // 李四 goes into the group the sheet names, 赵六 into the chosen one.
    QCOMPARE(friends(), (QStringList { "5|张三|1", "6|李四|8", "7|赵六|3" }));
    // Records 10 and 12 both belong to friend 6: the second row of 李四 finds the friend the first
    // one created.
    QCOMPARE(records(),
        (QStringList { "9|5|1|结婚|600|2024-03-05|", "10|6|0|乔迁|200|2024-04-18|", "11|7|1|生日|300|2024-06-01|",
            "12|6|1|升学|500|2024-07-01|第二笔" }));
}

void TestSheetImport::tickedDuplicateIsImported()
{
    T006SheetImport import;
    QVERIFY(prepare(FDir.filePath("gifts.xlsx"), import));
    import.SetImportDuplicate(0, true);
    const T006SheetImportResult result = import.Run(FDb->Connection());
    QVERIFY(result.Ok);
    QCOMPARE(result.SkippedDuplicates, 0);
    // The three ordinary records plus the ticked one. Friend 5 then has two equal records, the old
    // one and its copy.
    QCOMPARE(result.InOutIDs.size(), 4);
    QCOMPARE(FDb->Count(QStringLiteral("t_006_RedPacket_InOut"), QStringLiteral("where FriendID=5")), 2);
}

void TestSheetImport::oneDirectionAndDayForAll()
{
    TSheetTable table;
    QString error;
    QVERIFY(TSheetReader::ReadSheet(FDir.filePath("gifts.xlsx"), 0, table, error));
    // Neither direction nor date gets a column, so AllIn and AllDate have to supply them.
    T006SheetMapping mapping;
    mapping.Columns[ifName] = 0;
    mapping.Columns[ifMoney] = 1;
    mapping.AllIn = false;
    mapping.AllDate = QDate(2025, 1, 1);
    const QList<T006SheetRecord> recs = T006SheetRows::Check(table, mapping);
    // As many records as with the guessed mapping, so a default mapping also takes the first row
    // as titles.
    QCOMPARE(recs.size(), 8);
    QCOMPARE(recs.at(1).IsIn, false);
    QCOMPARE(recs.at(1).Day, QDate(2025, 1, 1));
    QVERIFY(!recs.at(1).IsRefused());
    // With neither a date column nor a common day, the date counts as missing and the record is
    // refused.
    mapping.AllDate = QDate();
    QCOMPARE(T006SheetRows::Check(table, mapping).at(1).IssueOf(ifDate), QStringLiteral("缺少日期"));
}

// Two records and the new friends are written before the constraint strikes, so an unchanged book
// proves the rollback. "is distinct from" is true for a null remark as well, so records without a
// remark pass.
void TestSheetImport::failureInTheMiddleLeavesTheBook()
{
    // The database itself refuses the third record to be written.
    QVERIFY(FDb->Exec(QStringLiteral(
        "alter table t_006_RedPacket_InOut add constraint chk_no_second check (Remark is distinct from '第二笔')")));
    const QStringList friendsBefore = friends(), recordsBefore = records();
    T006SheetImport import;
    QVERIFY(prepare(FDir.filePath("gifts.xlsx"), import));
    const T006SheetImportResult result = import.Run(FDb->Connection());
    QVERIFY(!result.Ok);
    // The message names the row of the sheet, not the index of the record, so the user can find
    // it.
    QVERIFY2(result.Message.startsWith(QStringLiteral("导入失败，礼簿没有任何改动。\n表格第7行：")),
        qPrintable(result.Message));
    // The keys handed out before the failure must not be reported, since their rows are gone.
    QVERIFY(result.FriendIDs.isEmpty());
    QVERIFY(result.InOutIDs.isEmpty());
    QCOMPARE(friends(), friendsBefore);
    QCOMPARE(records(), recordsBefore);
    // A transaction left open would also hide the failure from the comparisons above, as they read
    // through the same database.
    QVERIFY(!FDb->Connection()->InTransaction());
}

void TestSheetImport::importIsOneEntryOfTheRecycleBin()
{
    // Run writes the entry into the bin, so the bin's structure has to be in place first.
    QVERIFY(TRecycleBin::AlterStruct(FDb->Connection()));
    const QStringList friendsBefore = friends(), recordsBefore = records();
    T006SheetImport import;
    QVERIFY(prepare(FDir.filePath("gifts.xlsx"), import));
    import.SetRecycleLabel(QStringLiteral("从表格导入“gifts.xlsx”"));
    const T006SheetImportResult result = import.Run(FDb->Connection());
    QVERIFY2(result.Ok, qPrintable(result.Message));
    QVERIFY(result.RecycleItemID > 0);
    const auto items = TRecycleBin().Items();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().Label, QStringLiteral("从表格导入“gifts.xlsx”"));
    QCOMPARE(items.first().RowCount, 5); // two new friends, three records
    // Restoring this entry means taking the import back: the added friends and records disappear,
    // while friend 5 and record 9 stay.
    const TRecycleResult undone = TRecycleBin().Restore(result.RecycleItemID);
    QVERIFY2(undone.Ok, qPrintable(undone.Message));
    QCOMPARE(friends(), friendsBefore);
    QCOMPARE(records(), recordsBefore);
}

// Runs with a QCoreApplication, so no display is needed. The moc include must follow because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSheetImport)
#include "test_sheet_import.moc"
