// The import of the earlier product's data file into the gift-money book, on real database files.
#include "MsgBoxRecorder.h"
#include "TestDatabase.h"

#include "core/config/TApp.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "giftbook/import/TFormImportRedPacketData.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// An earlier product's data file: the three tables under their old names, without keys,
// so a test can put in rows the book would refuse.
bool makeEarlierFile(const QString &APath, const QStringList &AInserts)
{
    // The file starts as the same kind of empty database the tests use and gets the old tables
    // afterwards.
    if (!TestDatabase::MakeEmptyDatabase(APath))
        return false;
    // A connection of its own, so that AnyDB stays on the book while the earlier file is being
    // written.
    TAnyDB_Firedac_Firebird db;
    db.CreateFdConnectionAndTransaction();
    db.SetConnectionParams_Local_UTF8(APath);
    if (!db.OpenConnection(false))
        return false;
    TDbConnection *c = db.Connection();
    // The chain stops at the first statement that fails, and ok then keeps the inserts below from
    // running.
    bool ok = TDatabaseUpdateUtils::ExecOneSql(c,
                  "create table t_Group (GroupID integer not null, GroupName varchar(50), ParentGroupID integer, "
                  "GroupKind integer)")
        && TDatabaseUpdateUtils::ExecOneSql(c,
            "create table t_RedPacket_Friend (FriendID integer, GroupID integer, FriendName varchar(50), "
            "FriendAddress varchar(100), FRIENDPHONENUMBERS varchar(100), REMARK varchar(500))")
        && TDatabaseUpdateUtils::ExecOneSql(c,
            "create table t_RedPacket_InOut (INOUTID integer, FRIENDID integer, ISIN smallint, "
            "REASON varchar(50), MONEY integer, OCCURRENCEDATETIME timestamp, REMARK varchar(500))");
    for (const QString &sql : AInserts)
        ok = ok && TDatabaseUpdateUtils::ExecOneSql(c, sql);
    // Closed on failure as well, and before the import opens the same file.
    db.CloseConnection();
    return ok;
}

// Group 13 is a child of 11 and friend 2 belongs to it, so nested groups are covered. Group 14
// alone has kind 1, and the tests expect it to stay out: of four groups, three come in. The two
// records differ in ISIN, and each belongs to a different friend.
const QStringList earlierRows {
    "insert into t_Group values (11, '老家亲戚', 0, 3)",
    "insert into t_Group values (12, '大学同学', 0, 3)",
    "insert into t_Group values (13, '表亲', 11, 3)",
    "insert into t_Group values (14, '记账分类', 0, 1)",
    "insert into t_RedPacket_Friend values (1, 11, '张三', '杭州市西湖区', '13800000000', '舅舅家')",
    "insert into t_RedPacket_Friend values (2, 13, '李四', '', '', '')",
    "insert into t_RedPacket_InOut values (1, 1, 1, '结婚', 600, '2016-02-07 21:26:00', '收')",
    "insert into t_RedPacket_InOut values (2, 2, 0, '满月', 200, '2017-05-01 09:00:00', '')",
};

QStringList memoLines(TFormImportRedPacketData &AForm)
{
    // What the window shows, line by line, and the log as kept agree.
    const QStringList shown = AForm.Memo1->toPlainText().split(QLatin1Char('\n'));
    // A mismatch comes back as one marker line, which equals no expected log, so the comparison in
    // the calling test fails and prints it.
    return shown == AForm.LogLines() ? shown : QStringList { QStringLiteral("<log and window differ>") };
}
} // namespace

// Each test works on a new database made in init. The form's file dialog is replaced by a handler
// that records what it was asked and answers with FAnswerPath, so a click on the select button
// runs through without a user.
class TestImportRedPacketData : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> FDb;
    // Path of the earlier product's file; init only makes its folder, and each test that needs the
    // file writes it.
    QString FEarlierPath;
    // The start path of each dialog opened in the current test, in order.
    QStringList FStartPaths;
    // What the replaced dialog returns; an empty string stands for a cancelled dialog.
    QString FAnswerPath;
    QString FCaption;
    QString FFilter;

    int bookCount(const QString &ATable)
    {
        // A table name cannot be a bound parameter, so it is put into the text; pass only fixed
        // names.
        return AnyDB->DoSelect_ScalarInt(QStringLiteral("select count(*) from %1").arg(ATable));
    }

    void selectFile(TFormImportRedPacketData &AForm, const QString &APath)
    {
        // The answer must be in place before the click, because the click is what calls the
        // handler.
        FAnswerPath = APath;
        QTest::mouseClick(AForm.btnSelectFdb, Qt::LeftButton);
    }

    // An earlier file of ARows chosen in the form and imported, the log emptied before.
    bool importEarlierFile(TFormImportRedPacketData &AForm, const QStringList &ARows)
    {
        if (!makeEarlierFile(FEarlierPath, ARows))
            return false;
        selectFile(AForm, FEarlierPath);
        AForm.ClearLog();
        QTest::mouseClick(AForm.btnBeginImport, Qt::LeftButton);
        return true;
    }

private slots:
    void init()
    {
        // The previous database is gone by now, as cleanup resets the pointer after each test.
        FDb = std::make_unique<TestDatabase>(TestDatabase::Setup::Globals);
        QVERIFY(FDb->IsOpen());
        QVERIFY(FDb->TablesMade());
        App->Init_FdbFilePath();
        // The program must point at this test's file, or the import would go to another book.
        // Canonical paths are compared because a temporary folder may be reached through a link.
        QCOMPARE(QFileInfo(App->fdbFilePath).canonicalFilePath(), QFileInfo(FDb->Path()).canonicalFilePath());
        FEarlierPath = FDb->Folder().FilePath(QStringLiteral("旧版/data.fdb"));
        // The database file is put in a subfolder, which has to exist before a test writes the
        // file.
        QVERIFY(QDir().mkpath(QFileInfo(FEarlierPath).absolutePath()));
        FStartPaths.clear();
        // The handler is static and captures this test object, so it outlives any form and has to
        // be taken away in cleanup.
        TFormImportRedPacketData::SetOpenFileHandler(
            [this](QWidget *, const QString &ACaption, const QString &AStartPath, const QString &AFilter) {
                FStartPaths << AStartPath;
                FCaption = ACaption;
                FFilter = AFilter;
                return FAnswerPath;
            });
    }

    void cleanup()
    {
        // The handler is removed before the database, so no later form can call into this test's
        // state.
        TFormImportRedPacketData::SetOpenFileHandler({});
        FDb.reset();
    }

    void copiesAnEarlierFileIntoAnEmptyBook()
    {
        QVERIFY(makeEarlierFile(FEarlierPath, earlierRows));
        // A new book holds its eight first groups: they go first so the earlier groups can come in.
        QVERIFY(AnyDB->DoExecNonQuery(QStringLiteral("delete from t_006_Group where GroupID > 0")));
        MsgBoxRecorder boxes;
        TFormImportRedPacketData form;
        selectFile(form, FEarlierPath);
        // A good file is accepted without a box; the log alone tells the user.
        QCOMPARE(boxes.Count(), 0);
        QCOMPARE(memoLines(form),
            (QStringList { QString(), QStringLiteral("已经选择fdb数据库文件：") + FEarlierPath, QString(),
                QStringLiteral("请点击【开始导入】"), QString() }));
        QTest::mouseClick(form.btnBeginImport, Qt::LeftButton);
        QCOMPARE(boxes.Count(), 0);
        QCOMPARE(memoLines(form).size(), 5); // the import itself writes no line

        std::unique_ptr<TDbDataSet> groups(AnyDB->DoSelect_DataSet(
            QStringLiteral("select GroupID, GroupName, CategoryID, ParentGroupID from t_006_Group order by GroupID")));
        // Groups 11, 12 and 13 of the four in the file. Group 14, of kind 1, is not one of the
        // gift-money groups and stays out.
        QCOMPARE(groups->RecordCount(), 3);
        groups->Last();
        QCOMPARE(groups->FieldValue("GroupID").toInt(), 13);
        QCOMPARE(groups->FieldValue("GroupName").toString(), QStringLiteral("表亲"));
        // The old table has no CategoryID: a group of the old kind 3 arrives in category 1, with
        // its key and its parent key unchanged.
        QCOMPARE(groups->FieldValue("CategoryID").toInt(), 1);
        QCOMPARE(groups->FieldValue("ParentGroupID").toInt(), 11);

        std::unique_ptr<TDbDataSet> friends(
            AnyDB->DoSelect_DataSet(QStringLiteral("select * from t_006_RedPacket_Friend order by FriendID")));
        QCOMPARE(friends->RecordCount(), 2);
        // A data set stands on its first record once opened, so this and the following lines read
        // friend 1.
        QCOMPARE(friends->FieldValue("GroupID").toInt(), 11);
        QCOMPARE(friends->FieldValue("FriendName").toString(), QStringLiteral("张三"));
        QCOMPARE(friends->FieldValue("FriendAddress").toString(), QStringLiteral("杭州市西湖区"));
        QCOMPARE(friends->FieldValue("FRIENDPHONENUMBERS").toString(), QStringLiteral("13800000000"));
        QCOMPARE(friends->FieldValue("REMARK").toString(), QStringLiteral("舅舅家"));

        std::unique_ptr<TDbDataSet> records(
            AnyDB->DoSelect_DataSet(QStringLiteral("select * from t_006_RedPacket_InOut order by InOutID")));
        QCOMPARE(records->RecordCount(), 2);
        QCOMPARE(records->FieldValue("FRIENDID").toInt(), 1);
        QCOMPARE(records->FieldValue("ISIN").toInt(), 1);
        QCOMPARE(records->FieldValue("REASON").toString(), QStringLiteral("结婚"));
        QCOMPARE(records->FieldValue("MONEY").toInt(), 600);
        // The old column OCCURRENCEDATETIME arrives as BUSINESSDATETIME, with the time of day
        // kept.
        QCOMPARE(records->FieldValue("BUSINESSDATETIME").toDateTime(), QDateTime(QDate(2016, 2, 7), QTime(21, 26)));
        QCOMPARE(records->FieldValue("REMARK").toString(), QStringLiteral("收"));
    }

    void refusesABookThatAlreadyHasData()
    {
        QVERIFY(makeEarlierFile(FEarlierPath, earlierRows));
        // One friend and one record are enough, as the groups already hold the eight a new book
        // starts with. All three tables are then occupied.
        QVERIFY(AnyDB->DoExecNonQuery(QStringLiteral(
            "insert into t_006_RedPacket_Friend (FriendID, GroupID, FriendName) values (7, 1, '王五')")));
        QVERIFY(AnyDB->DoExecNonQuery(QStringLiteral(
            "insert into t_006_RedPacket_InOut (InOutID, FriendID, IsIn, Money) values (7, 7, 1, 100)")));
        MsgBoxRecorder boxes;
        TFormImportRedPacketData form;
        selectFile(form, FEarlierPath);
        form.ClearLog();
        QTest::mouseClick(form.btnBeginImport, Qt::LeftButton);
        // An occupied table is an expected refusal: it gets a line in the log and no box, unlike a
        // failed copy.
        QCOMPARE(boxes.Count(), 0);
        QCOMPARE(memoLines(form),
            (QStringList { QStringLiteral("t_006_Group已经有数据，不能导入"),
                QStringLiteral("t_006_RedPacket_Friend已经有数据，不能导入"),
                QStringLiteral("t_006_RedPacket_InOut已经有数据，不能导入") }));
        // Counts as before the import: the eight first groups and the one row put into each of the
        // other tables.
        QCOMPARE(bookCount("t_006_Group"), 8);
        QCOMPARE(bookCount("t_006_RedPacket_Friend"), 1);
        QCOMPARE(bookCount("t_006_RedPacket_InOut"), 1);
    }

    // Records are copied when their table is empty, even though friends were refused.
    void eachTableIsDecidedOnItsOwn()
    {
        QVERIFY(makeEarlierFile(FEarlierPath, earlierRows));
        // Only friends get a row here; the groups are occupied by the first eight, and the records
        // stay empty.
        QVERIFY(AnyDB->DoExecNonQuery(QStringLiteral(
            "insert into t_006_RedPacket_Friend (FriendID, GroupID, FriendName) values (1, 1, '张三')")));
        MsgBoxRecorder boxes;
        TFormImportRedPacketData form;
        selectFile(form, FEarlierPath);
        form.ClearLog();
        // The import is called directly here, without the button.
        form.Sub_Import();
        QCOMPARE(memoLines(form),
            (QStringList { QStringLiteral("t_006_Group已经有数据，不能导入"),
                QStringLiteral("t_006_RedPacket_Friend已经有数据，不能导入") }));
        QCOMPARE(bookCount("t_006_RedPacket_Friend"), 1);
        // Both records come in, also the one of friend 2, who is not in the book because the
        // friends were refused.
        QCOMPARE(bookCount("t_006_RedPacket_InOut"), 2);
    }

    // A row the book refuses (here a repeated key) leaves the whole table as it was, says so
    // in the log and in a box, and the other tables are still imported.
    void aFailingRowRollsBackItsTable()
    {
        QStringList rows = earlierRows;
        // The earlier file has no keys and takes both rows with FriendID 3; the book refuses the
        // second of them.
        rows << "insert into t_RedPacket_Friend values (3, 11, '王五', '', '', '')"
             << "insert into t_RedPacket_Friend values (3, 11, '王五重复', '', '', '')";
        // Groups must be empty too, so that the friends are the only table that has anything to
        // report.
        QVERIFY(AnyDB->DoExecNonQuery(QStringLiteral("delete from t_006_Group where GroupID > 0")));
        MsgBoxRecorder boxes;
        TFormImportRedPacketData form;
        QVERIFY(importEarlierFile(form, rows));

        // Four friends were offered and only one is a repeat, yet none remains: the rows copied
        // before the failure are taken back as well.
        QCOMPARE(bookCount("t_006_RedPacket_Friend"), 0);
        QCOMPARE(bookCount("t_006_Group"), 3);
        QCOMPARE(bookCount("t_006_RedPacket_InOut"), 2);
        // One box for the whole failing table, not one for each row.
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Last().flag, 16);
        QVERIFY(boxes.Last().text.startsWith(
            QStringLiteral("t_006_RedPacket_Friend导入失败，本表已导入的数据已全部撤销。")));
        // The log was emptied before the import, so its first line is the one about the failure,
        // and the line after it carries the details. Their wording is not fixed here.
        QCOMPARE(
            memoLines(form).value(0), QStringLiteral("t_006_RedPacket_Friend导入失败，本表已导入的数据已全部撤销。"));
        QVERIFY(!memoLines(form).value(1).isEmpty());
        // The connection is usable afterwards and no transaction is left open.
        QVERIFY(!AnyDB->Connection()->InTransaction());
        // A transaction left hanging, or rows left half written, would make this insert or the
        // count after it fail.
        QVERIFY(AnyDB->DoExecNonQuery(QStringLiteral(
            "insert into t_006_RedPacket_Friend (FriendID, GroupID, FriendName) values (9, 1, '后来')")));
        QCOMPARE(bookCount("t_006_RedPacket_Friend"), 1);
    }

    void onlyRecordsOfListedDaysComeIn_data()
    {
        // The value is a piece of SQL with its own quotes, so that null can be given without them.
        QTest::addColumn<QString>("day"); // of a third record, as the earlier file holds it
        QTest::addColumn<bool>("imported");
        QTest::newRow("2150") << "'2150-03-01 10:00:00'" << false;
        // The upper end is exclusive at midnight: 2099-12-31 00:00:00 is already out, while
        // 2099-12-30 23:59:00 in the last row is still in.
        QTest::newRow("the first moment after the listed days") << "'2099-12-31 00:00:00'" << false;
        // The listed days begin with 1899-12-30, and this is one hour before it.
        QTest::newRow("before date-time 0") << "'1899-12-29 23:00:00'" << false;
        QTest::newRow("no day") << "null" << false;
        QTest::newRow("the last listed day, late") << "'2099-12-30 23:59:00'" << true;
    }

    // A record dated where no list of the book shows it stops the import of the records:
    // none of them comes in and the box names the record; friends and groups are not affected.
    void onlyRecordsOfListedDaysComeIn()
    {
        QFETCH(QString, day);
        QFETCH(bool, imported);
        QStringList rows = earlierRows;
        // Record 3 belongs to friend 1, who is in the file, so the day is the only thing that can
        // be wrong with it.
        rows << QStringLiteral("insert into t_RedPacket_InOut values (3, 1, 1, '寿宴', 300, %1, '')").arg(day);
        MsgBoxRecorder boxes;
        TFormImportRedPacketData form;
        QVERIFY(importEarlierFile(form, rows));
        // The friends come in whatever the day is. The first eight groups were not deleted, so
        // groups are refused, but that makes no box and leaves the box counts below to the
        // records.
        QCOMPARE(bookCount("t_006_RedPacket_Friend"), 2);
        if (imported) {
            QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
            QCOMPARE(bookCount("t_006_RedPacket_InOut"), 3);
            return;
        }
        // The two good records stay out along with the third: 0, not 2.
        QCOMPARE(bookCount("t_006_RedPacket_InOut"), 0);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Last().flag, 16);
        const QString text = boxes.Last().text;
        // The key in the text lets the user find the record at fault in the earlier file.
        QVERIFY2(text.startsWith(QStringLiteral("t_006_RedPacket_InOut导入失败，本表已导入的数据已全部撤销。"))
                && text.contains(QStringLiteral("INOUTID=3")),
            qPrintable(text));
        // A record without a day need not be told the range; for the other refused days the box
        // must name the first and last day allowed.
        QVERIFY2(day == QLatin1String("null") || text.contains(QStringLiteral("1899-12-30 到 2099-12-30")),
            qPrintable(text));
        QVERIFY(!AnyDB->Connection()->InTransaction());
    }

    void aFileWithoutTheTablesIsRefused()
    {
        // A proper database that opens but lacks the old tables, unlike the junk file of the next
        // test.
        const QString other = FDb->Folder().FilePath(QStringLiteral("other.fdb"));
        QVERIFY(TestDatabase::MakeEmptyDatabase(other));
        MsgBoxRecorder boxes;
        TFormImportRedPacketData form;
        selectFile(form, other);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Last().text, QStringLiteral("不是蓝橙旧版软件的fdb文件！"));
        QCOMPARE(boxes.Last().flag, 16);
        // A refused file is not announced in the log as chosen.
        QVERIFY(form.Memo1->toPlainText().isEmpty());
        // Starting the import then copies nothing.
        QTest::mouseClick(form.btnBeginImport, Qt::LeftButton);
        QCOMPARE(bookCount("t_006_RedPacket_Friend"), 0);
        // Still the eight groups of a new book.
        QCOMPARE(bookCount("t_006_Group"), 8);
    }

    void aFileThatIsNoDatabaseIsReported()
    {
        // The file exists and can be read but is no database, so this covers the failure to open
        // it. Only the error flag of the box is checked, not its text.
        const QString junk = FDb->Folder().FilePath(QStringLiteral("junk.fdb"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is not a database");
        f.close();
        MsgBoxRecorder boxes;
        TFormImportRedPacketData form;
        selectFile(form, junk);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Last().flag, 16);
        QVERIFY(form.Memo1->toPlainText().isEmpty());
    }

    void theDialogStartsAtTheLastChoice()
    {
        QVERIFY(makeEarlierFile(FEarlierPath, earlierRows));
        MsgBoxRecorder boxes;
        TFormImportRedPacketData form;
        selectFile(form, FEarlierPath);
        // Cancelling is a choice too: it replaces the remembered path with an empty one.
        selectFile(form, QString()); // cancelled
        selectFile(form, FEarlierPath);
        QCOMPARE(FStartPaths.size(), 3);
        QCOMPARE(FCaption, QStringLiteral("请选择数据文件data.fdb"));
        QCOMPARE(FFilter, QStringLiteral("fdb数据文件(*.fdb);;全部文件(*.*)"));
        QCOMPARE(FStartPaths.at(0), TFormImportRedPacketData::DefaultFilePath());
        QVERIFY(FStartPaths.at(0).endsWith(QStringLiteral("/蓝橙软件/蓝橙红包管理/data.fdb")));
        // The second dialog starts at the file chosen in the first. The third follows the
        // cancelled one and so starts at the default path again, not at that file.
        QCOMPARE(FStartPaths.at(1), FEarlierPath);
        QCOMPARE(FStartPaths.at(2), TFormImportRedPacketData::DefaultFilePath());
    }

    void theWindowAsShown()
    {
        TFormImportRedPacketData form;
        QCOMPARE(form.windowTitle(), QStringLiteral("FormImportRedPacketData"));
        QCOMPARE(form.btnSelectFdb->text(), QStringLiteral("选择data.fdb"));
        QCOMPARE(form.btnBeginImport->text(), QStringLiteral("开始导入"));
        QCOMPARE(form.btnSelectFdb->size(), QSize(109, 25));
        QVERIFY(form.btnSelectFdb->autoRaise());
        QCOMPARE(form.btnSelectFdb->parentWidget(), form.pnlToolbar);
        QVERIFY(form.Memo1->isReadOnly());
        form.show();
        // Positions and sizes are compared only once the window is exposed, because the layout has
        // not settled before that.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.btnSelectFdb->x() < form.btnBeginImport->x());
        // The memo's position is mapped to the form, as its own coordinates count from its parent.
        // QRect::bottom is the last row inside the toolbar, so the memo may start there at the
        // earliest.
        QVERIFY(form.Memo1->mapTo(&form, QPoint(0, 0)).y() >= form.pnlToolbar->geometry().bottom());
        QCOMPARE(form.Memo1->width(), form.width());
        // The memo reaches the lower edge of the client area, with one pixel allowed for rounding.
        QVERIFY(form.Memo1->y() + form.Memo1->height() >= form.ClientArea()->height() - 1);
    }
};

// The form is a widget and needs a full QApplication, so the guiless main of the other tests would
// not do.
QTEST_MAIN(TestImportRedPacketData)
#include "test_importredpacketdata.moc"
