// The reasons the record dialog offers: their order, that opening the dialog reads no record
// in a pass over the book, and that the offered reasons follow every way a record is written.
#include "GiftbookTestDb.h"
#include "GiftbookUi.h"
#include "MsgBoxRecorder.h"
#include "UserTyping.h"

#include "core/config/TMiniAppInterface.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "giftbook/TDlgRedPacketInOut.h"
#include "gui/views/TDBComboBox.h"

#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace GiftbookUi;

namespace {
// Firebird folds unquoted identifiers to upper case, so this is the name under which the engine
// knows the table that the SQL below writes as t_006_RedPacket_InOut.
const QString Records = QStringLiteral("T_006_REDPACKET_INOUT");

QStringList items(const QComboBox *ACombo)
{
    QStringList list;
    for (int i = 0; i < ACombo->count(); ++i)
        list << ACombo->itemText(i);
    return list;
}

// Opens a new dialog on each call without showing it, so the list is what opening alone loads. If
// it does not open, the marker comes back instead of an empty list; no expected list contains it,
// so the comparison fails and prints the reason.
QStringList offered(bool AIsIn)
{
    TDlgRedPacketInOut dlg;
    if (!dlg.Init_ForAdd(0, QString(), AIsIn))
        return { QStringLiteral("<not opened>") };
    return items(dlg.cboReason);
}

// Received: 结婚 (records 1, 2), 满月 (3); given: 乔迁 (4), 结婚 (5).
void seed(GiftbookTestDb &db)
{
    // One day serves for all five records, as these tests look at reason and direction and not at
    // the date.
    const QDate d(2024, 5, 1);
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯")));
    QVERIFY(db.AddRecord(1, 1, true, QStringLiteral("结婚"), 600, d));
    QVERIFY(db.AddRecord(2, 1, true, QStringLiteral("结婚"), 800, d));
    QVERIFY(db.AddRecord(3, 1, true, QStringLiteral("满月"), 200, d));
    QVERIFY(db.AddRecord(4, 1, false, QStringLiteral("乔迁"), 200, d));
    QVERIFY(db.AddRecord(5, 1, false, QStringLiteral("结婚"), 500, d));
    db.ReloadFriends();
}

// Statements run by the database's own command-line tool, as another program would.
bool runOtherProgram(const QString &AFdbPath, const QByteArray &AStatements)
{
    // With -bail isql stops at the first failing statement and ends with a non-zero exit code,
    // which the check below relies on. The statements hold Chinese text as UTF-8 bytes, hence -ch
    // UTF8.
    QProcess isql;
    isql.start(QStringLiteral(MINIAPPS_ISQL),
        { QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"), QStringLiteral("UTF8"), AFdbPath,
            QStringLiteral("-user"), QStringLiteral("SYSDBA") });
    if (!isql.waitForStarted())
        return false;
    // The commit makes the changes visible to the connection that is opened on the book
    // afterwards.
    isql.write(AStatements + "\ncommit;\n");
    // Closing the channel gives isql its end of input, at which it exits; left open, the wait
    // below would run to its limit.
    isql.closeWriteChannel();
    // Waits at most 30 seconds. The tool's error output goes to the test log, since the caller
    // sees no more than false.
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
        qWarning() << isql.readAllStandardError();
        return false;
    }
    return true;
}
} // namespace

// Each test fills a book of its own. A slot ending in _data supplies the rows for the slot of the
// same name, which runs once per row.
class TestGiftbookReasons : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void offeredInReadingOrder_data();
    void offeredInReadingOrder();
    void dialogOpensWithoutPassOverRecords_data();
    void dialogOpensWithoutPassOverRecords();
    void offeredReasonsFollowEveryWrite_data();
    void offeredReasonsFollowEveryWrite();
    void bookOfEarlierBuildGetsItsReasons();
};

// Qt Test calls this before each test function and each data row. Both members are static and
// outlive a dialog, so a value kept from one row could reach the next, while the add rows of
// dialogOpensWithoutPassOverRecords expect an empty REASON.
void TestGiftbookReasons::init()
{
    TDlgRedPacketInOut::LastReason.clear();
    TDlgRedPacketInOut::LastDay = QDate();
}

// In the first row 满月 is stored twice and expected once: seven records give six offered reasons.
void TestGiftbookReasons::offeredInReadingOrder_data()
{
    QTest::addColumn<bool>("isIn");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("expected");
    // Chinese by its reading (结 jie, 满 man, 乔 qiao, 生 sheng; 拜 bai, 升 sheng), then
    // letters, either case side by side.
    QTest::newRow("received") << true << QStringList { "乔迁", "Abd", "满月", "abc", "生日", "结婚", "满月" }
                              << QStringList { "结婚", "满月", "乔迁", "生日", "abc", "Abd" };
    // Ordered by character code, Zoo (Z is 0x5A) would precede apple (a is 0x61) and both would
    // precede the Chinese; the expected list differs in both points.
    QTest::newRow("given") << false << QStringList { "升学", "Zoo", "拜年", "apple" }
                           << QStringList { "拜年", "升学", "apple", "Zoo" };
}

void TestGiftbookReasons::offeredInReadingOrder()
{
    QFETCH(bool, isIn);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    GiftbookTestDb db;
    int id = 0;
    for (const QString &reason : stored)
        QVERIFY(db.AddRecord(++id, 0, isIn, reason, 100, QDate(2024, 5, 1)));
    // A reason of the other direction is not offered.
    QVERIFY(db.AddRecord(++id, 0, !isIn, QStringLiteral("开业"), 100, QDate(2024, 5, 1)));
    // Compared without sorting, since the order is what is tested.
    QCOMPARE(offered(isIn), expected);
}

void TestGiftbookReasons::dialogOpensWithoutPassOverRecords_data()
{
    QTest::addColumn<int>("modifyID");
    QTest::addColumn<bool>("isIn");
    QTest::newRow("add received") << 0 << true;
    QTest::newRow("add given") << 0 << false;
    // Record 7 takes reasons.at(7 % 4), which is 生日, and is a received one because 7 % 3 is 1. The
    // modify path is given the ID alone and does not use isIn.
    QTest::newRow("modify") << 7 << true;
}

void TestGiftbookReasons::dialogOpensWithoutPassOverRecords()
{
    QFETCH(int, modifyID);
    QFETCH(bool, isIn);
    GiftbookTestDb db;
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯")));
    const QStringList reasons { "结婚", "满月", "乔迁", "生日" };
    // Direction repeats every 3 records and reason every 4, so within 12 records each reason
    // occurs in both directions. That is why four reasons are expected whether the dialog is
    // opened for received or given.
    for (int id = 1; id <= 120; ++id)
        QVERIFY(db.AddRecord(id, 1, id % 3 != 0, reasons.at(id % 4), 100 * id, QDate(2024, 1, 1).addDays(id)));
    db.ReloadFriends();
    // Taken after the book is filled and the friends are reloaded, so that reads made by the
    // preparation do not count.
    const qint64 before = db.SequentialReads(Records);
    // A negative count could not serve as the base of the difference below.
    QVERIFY(before >= 0);
    TDlgRedPacketInOut dlg;
    QVERIFY(modifyID > 0 ? dlg.Init_ForModify(modifyID) : dlg.Init_ForAdd(1, QString(), isIn));
    QCOMPARE(dlg.cboReason->count(), 4);
    QCOMPARE(dlg.FDataSet()->FieldByName(QStringLiteral("REASON"))->AsString(),
        modifyID > 0 ? QStringLiteral("生日") : QString());
    // Compared at the very end, so the opening, the offered list and the loaded field are all
    // covered: together they may read no row of the table sequentially.
    QCOMPARE(db.SequentialReads(Records) - before, 0);
}

// The first column is a key that the if chain in offeredReasonsFollowEveryWrite compares
// literally. A new row needs a branch there, as an unknown key writes nothing. The other two
// columns are the full offers after the write, in reading order.
void TestGiftbookReasons::offeredReasonsFollowEveryWrite_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QStringList>("received");
    QTest::addColumn<QStringList>("given");
    const QStringList given { "结婚", "乔迁" };
    QTest::newRow("saved by the dialog") << "dialog" << QStringList { "结婚", "满月", "生日" } << given;
    QTest::newRow("reason changed") << "change" << QStringList { "结婚", "寿宴" } << given;
    // Records 1 and 2 both carry 结婚, so the reason stays in use when record 1 goes.
    QTest::newRow("one of two deleted") << "delete one" << QStringList { "结婚", "满月" } << given;
    QTest::newRow("last one deleted") << "delete last" << QStringList { "结婚" } << given;
    // Record 3 is the one with 满月; turned to given, it takes the reason out of one list and adds
    // it to the other.
    QTest::newRow("moved to given") << "direction" << QStringList { "结婚" } << QStringList { "结婚", "满月", "乔迁" };
    QTest::newRow("posted by a dataset in a transaction")
        << "dataset" << QStringList { "结婚", "开业", "满月" } << given;
    QTest::newRow("written by another program") << "other program" << QStringList { "结婚", "开业" } << given;
    // A null reason is offered as an empty text, which sorts before the others.
    QTest::newRow("stored without a reason") << "null" << QStringList { "", "结婚", "满月" } << given;
}

void TestGiftbookReasons::offeredReasonsFollowEveryWrite()
{
    QFETCH(QString, write);
    GiftbookTestDb db;
    seed(db);
    // Offered once before the write, so that what is kept for the offer is there.
    QCOMPARE(offered(true), (QStringList { "结婚", "满月" }));
    if (write == QLatin1String("dialog")) {
        MsgBoxRecorder boxes;
        TDlgRedPacketInOut dlg;
        QVERIFY(dlg.Init_ForAdd(1, QString(), true));
        dlg.show();
        UserTyping::Replace(dlg.cboReason, QStringLiteral("生日"));
        UserTyping::Replace(dlg.cboMoney, QStringLiteral("300"));
        dlg.btnOK->click();
        // Checked ahead of the result, so that a refused save reports the text of the message
        // instead of a bare result code.
        QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    } else if (write == QLatin1String("change")) {
        QVERIFY(db.Exec(QStringLiteral("update t_006_RedPacket_InOut set Reason='寿宴' where InOutID=3")));
    } else if (write == QLatin1String("delete one")) {
        QVERIFY(db.Exec(QStringLiteral("delete from t_006_RedPacket_InOut where InOutID=1")));
    } else if (write == QLatin1String("delete last")) {
        QVERIFY(db.Exec(QStringLiteral("delete from t_006_RedPacket_InOut where InOutID=3")));
    } else if (write == QLatin1String("direction")) {
        QVERIFY(db.Exec(QStringLiteral("update t_006_RedPacket_InOut set IsIn=0 where InOutID=3")));
    } else if (write == QLatin1String("dataset")) {
        TDbConnection *connection = AnyDB->Connection();
        TDbDataSet ds;
        ds.SetConnection(connection);
        // No row is fetched, yet the dataset gets the table's columns, which is enough to append
        // to.
        ds.SetSQLText(QStringLiteral("select first 0 * from t_006_RedPacket_InOut"));
        // Started before the dataset is opened, so that the post belongs to this transaction and
        // takes effect with the commit.
        connection->StartTransaction();
        ds.Open();
        ds.Append();
        ds.FieldByName(QStringLiteral("InOutID"))->SetAsInteger(6);
        ds.FieldByName(QStringLiteral("IsIn"))->SetAsInteger(1);
        ds.FieldByName(QStringLiteral("Reason"))->SetAsString(QStringLiteral("开业"));
        ds.Post();
        connection->Commit();
    } else if (write == QLatin1String("other program")) {
        // The book is closed while isql writes and opened again afterwards, so the offers checked
        // below come from a connection made after the foreign write.
        AnyDB->CloseConnection();
        QVERIFY(runOtherProgram(db.Path(),
            "INSERT INTO T_006_REDPACKET_INOUT (INOUTID, FRIENDID, ISIN, REASON, MONEY) "
            "VALUES (6, 1, 1, '开业', 100);\n"
            "DELETE FROM T_006_REDPACKET_INOUT WHERE INOUTID = 3;"));
        QVERIFY(AnyDB->OpenConnection(false));
    } else if (write == QLatin1String("null")) {
        // Reason is not named in the insert and so stays null.
        QVERIFY(db.Exec(QStringLiteral("insert into t_006_RedPacket_InOut (InOutID, IsIn) values (6, 1)")));
    }
    // QTEST compares with the named column of the current data row.
    QTEST(offered(true), "received");
    QTEST(offered(false), "given");
}

void TestGiftbookReasons::bookOfEarlierBuildGetsItsReasons()
{
    GiftbookTestDb db;
    // A book as an earlier build left it: the records without the list of reasons in use.
    QVERIFY(db.Exec(QStringLiteral("drop trigger TRG_006_INOUT_REASON")));
    // The trigger is dropped first, because Firebird refuses to drop a table that another object
    // still depends on.
    QVERIFY(db.Exec(QStringLiteral("drop table T_006_REDPACKET_REASON")));
    QVERIFY(db.Exec(QStringLiteral("drop index IDX_006_INOUT_REASON")));
    // Seeded after the drops, so no trigger notes the reasons of these five records; the offer
    // checked next has to do without the list.
    seed(db);
    QCOMPARE(offered(true), (QStringList { "结婚", "满月" }));
    // The next start gives it the list, filled from the records there are.
    QVERIFY(MiniAppInterface->TryUpdateDatabaseStruct());
    QVERIFY(AnyDB->ReopenConnection());
    // The second call returning false shows that the update is complete and is not repeated on
    // later starts.
    QVERIFY(!MiniAppInterface->TryUpdateDatabaseStruct());
    // Counted from here, after the update, which may read the records to fill the list; the two
    // offers that follow may not.
    const qint64 before = db.SequentialReads(Records);
    QCOMPARE(offered(true), (QStringList { "结婚", "满月" }));
    QCOMPARE(offered(false), (QStringList { "结婚", "乔迁" }));
    QCOMPARE(db.SequentialReads(Records) - before, 0);
}

QTEST_MAIN(TestGiftbookReasons)
#include "test_giftbook_reasons.moc"
