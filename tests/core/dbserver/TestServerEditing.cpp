// The book on a server, edited from two computers (two database objects on connections of
// their own, or isql as the other computer): new keys never collide, a row changed or
// deleted elsewhere is not overwritten, and a server that stops during a save leaves
// nothing half-written.
#include "TestFirebirdServer.h"

#include "core/db/EDbError.h"
#include "core/db/T006DatabaseUpdate.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbField.h"
#include "core/db/TDmDB.h"
#include "core/dbserver/TServerBook.h"

#include <QThread>
#include <QtTest>
#include <memory>

namespace {
const QString InOut = QStringLiteral("t_006_RedPacket_InOut");

// One computer's database object on its own connection to the server's book.
struct Computer
{
    // Declared before Db, which is bound to its address: members are destroyed in reverse order,
    // so Db goes while Dm still exists.
    TDmDB Dm;
    TAnyDB_Firedac_Firebird Db;

    Computer(const TestFirebirdServer &AServer, const QString &APath)
    {
        // The constructor only prepares the connection. The link is made in Open, so that a test
        // can check the result and read LastExceptionMessage.
        Db.BindConnection(&Dm);
        Db.SetConnectionParams_Remote(AServer.Host(), AServer.Port(), APath, AServer.AdminUser(),
            AServer.AdminPassword(), QStringLiteral("UTF8"));
    }
    bool Open() { return Db.OpenConnection(false); }
    bool AddRecord(int AMoney, const QString &ARemark)
    {
        // A key below 1 means that none was obtained; the method then stops before any insert is
        // tried.
        const int key = Db.GetNextKeyID(InOut, QStringLiteral("InOutID"));
        if (key < 1)
            return false;
        // The same Db serves every call, so text and parameters left by earlier work are removed
        // before those of the insert are collected.
        Db.ClearSqlTextAndParams();
        Db.AddInParam(QStringLiteral("InOutID"), key);
        // Friend 1 is the one that MakeBook puts into each book.
        Db.AddInParam(QStringLiteral("FriendID"), 1);
        Db.AddInParam(QStringLiteral("IsIn"), 1);
        Db.AddInParam(QStringLiteral("Reason"), QStringLiteral("结婚"));
        Db.AddInParam(QStringLiteral("Money"), AMoney);
        Db.AddInParam(QStringLiteral("Remark"), ARemark);
        return Db.DoInsert(InOut);
    }
};

// The first number isql prints for a one-value query.
qint64 IsqlNumber(const TestFirebirdServer &AServer, const QString &APath, const QString &ASql)
{
    bool ok = false;
    const QString out = AServer.Isql(APath, QStringLiteral("set heading off;\n%1;\n").arg(ASql), &ok);
    // No count can be -1, so a failed isql run also fails the comparison that uses this number.
    if (!ok)
        return -1;
    return out.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed().toLongLong();
}

QString IsqlText(const TestFirebirdServer &AServer, const QString &APath, const QString &ASql)
{
    const QString out = AServer.Isql(APath, QStringLiteral("set heading off;\n%1;\n").arg(ASql));
    // A query that finds no row gives an empty text, which is what the "deleted" case below
    // expects.
    return out.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
}
} // namespace

// One server serves the whole class, while init gives each test function, and each data row, a new
// book. Tests can therefore rely on exactly one record with key 1 at the start.
class TestServerEditing : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFirebirdServer> FServer;
    // Path of the current test's book, set anew by MakeBook before each test.
    QString FPath;

    // A book with the gift-money tables, one friend and one record (money 100, remark "原来").
    void MakeBook()
    {
        // The random number in the name keeps the books of successive tests apart on the shared
        // server.
        FPath = FServer->CreateDatabase(QStringLiteral("book%1.fdb").arg(QRandomGenerator::global()->generate()));
        QVERIFY(!FPath.isEmpty());
        Computer c(*FServer, FPath);
        QVERIFY2(c.Open(), qPrintable(c.Db.LastExceptionMessage));
        QString error;
        QVERIFY2(TServerBook::EnsureColumnTypes(c.Dm.FDConnection1, &error), qPrintable(error));
        QVERIFY(T006DatabaseUpdate::AlterStruct_All(c.Dm.FDConnection1));
        TServerBook::EnsureKeyGenerators(c.Dm.FDConnection1);
        bool ok = false;
        // Key 1 is written by isql and not taken through GetNextKeyID, so keys handed out later
        // must still avoid it; the distinct count in the thousand-record test covers this.
        FServer->Isql(FPath,
            QStringLiteral("insert into T_006_REDPACKET_FRIEND (FRIENDID, GROUPID, FRIENDNAME) values (1, 1, '张三');\n"
                           "insert into T_006_REDPACKET_INOUT (INOUTID, FRIENDID, ISIN, REASON, MONEY, REMARK) "
                           "values (1, 1, 1, '结婚', 100, '原来');\ncommit;\n"),
            &ok);
        QVERIFY(ok);
    }

private slots:
    void initTestCase()
    {
        FServer = std::make_unique<TestFirebirdServer>();
        // If this check fails, Qt Test runs none of the test functions, so they can use FServer
        // without checking it.
        QVERIFY2(FServer->IsRunning(), qPrintable(FServer->ErrorText()));
    }

    // A failed check inside MakeBook leaves only MakeBook itself, but Qt Test then skips the test
    // function for which init was called.
    void init() { MakeBook(); }

    void twoComputersAddAThousandEachAtOnce()
    {
        struct Adder : QThread
        {
            TestFirebirdServer *Server;
            QString Path;
            int Money;
            // Added and Error are written by the thread and read by the test only after wait() has
            // returned true, so they need no lock.
            int Added = 0;
            QString Error;
            void run() override
            {
                // Created inside run() so that each thread makes and uses a connection of its own.
                // A failure is kept in Error and checked later in the test's own thread.
                Computer c(*Server, Path);
                if (!c.Open()) {
                    Error = c.Db.LastExceptionMessage;
                    return;
                }
                for (int i = 0; i < 1000; ++i) {
                    if (!c.AddRecord(Money, QString::number(i))) {
                        Error = c.Db.LastExceptionMessage;
                        return;
                    }
                    ++Added;
                }
            }
        };
        Adder a, b;
        for (Adder *x : { &a, &b }) {
            x->Server = FServer.get();
            x->Path = FPath;
        }
        // Different amounts mark whose rows are whose. The record from MakeBook has 100 and falls
        // into neither group.
        a.Money = 1;
        b.Money = 2;
        // Both threads are started before either is waited for, so that their key requests and
        // inserts can overlap.
        a.start();
        b.start();
        QVERIFY(a.wait(240000));
        QVERIFY(b.wait(240000));
        QVERIFY2(a.Error.isEmpty(), qPrintable(a.Error));
        QVERIFY2(b.Error.isEmpty(), qPrintable(b.Error));
        QCOMPARE(a.Added + b.Added, 2000);
        // 2000 added rows and the one from MakeBook make 2001. The distinct count below must be
        // the same number, or two rows would share a key.
        QCOMPARE(IsqlNumber(*FServer, FPath, QStringLiteral("select count(*) from T_006_REDPACKET_INOUT")), 2001);
        QCOMPARE(
            IsqlNumber(*FServer, FPath, QStringLiteral("select count(distinct INOUTID) from T_006_REDPACKET_INOUT")),
            2001);
        QCOMPARE(
            IsqlNumber(*FServer, FPath, QStringLiteral("select count(*) from T_006_REDPACKET_INOUT where MONEY = 1")),
            1000);
        QCOMPARE(
            IsqlNumber(*FServer, FPath, QStringLiteral("select count(*) from T_006_REDPACKET_INOUT where MONEY = 2")),
            1000);
    }

    void changedOrDeletedElsewhereIsNotOverwritten_data()
    {
        // The statement isql runs between reading and saving. The message column is the expected
        // error, where an empty text means that the save succeeds.
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("remarkAfter");
        QTest::newRow("nothing") << QString() << QString() << QStringLiteral("本机");
        QTest::newRow("changed") << QStringLiteral("update T_006_REDPACKET_INOUT set REMARK = '对方' where INOUTID = 1")
                                 << QStringLiteral("这条记录已被其他电脑修改，请刷新后再试") << QStringLiteral("对方");
        // The other computer changes a column that is not edited here. The save must still be
        // refused, and the remark stays as MakeBook wrote it.
        QTest::newRow("money changed") << QStringLiteral(
            "update T_006_REDPACKET_INOUT set MONEY = 200 where INOUTID = 1")
                                       << QStringLiteral("这条记录已被其他电脑修改，请刷新后再试")
                                       << QStringLiteral("原来");
        QTest::newRow("deleted") << QStringLiteral("delete from T_006_REDPACKET_INOUT where INOUTID = 1")
                                 << QStringLiteral("这条记录已被其他电脑删除，请刷新后再试") << QString();
    }

    void changedOrDeletedElsewhereIsNotOverwritten()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, message);
        QFETCH(QString, remarkAfter);
        Computer c(*FServer, FPath);
        QVERIFY(c.Open());
        // The row is read before the other computer acts, so the data set holds the old values.
        // Reading it after the isql run would leave no conflict to detect.
        std::unique_ptr<TDbDataSet> ds(c.Db.DoSelect_DataSet(
            QStringLiteral("select * from t_006_RedPacket_InOut where InOutID = :ID"), QStringLiteral("ID"), 1));
        QVERIFY(ds && ds->RecordCount() == 1);
        if (!elsewhere.isEmpty()) {
            bool ok = false;
            // The commit makes the change visible to the other connection before it saves.
            FServer->Isql(FPath, elsewhere + QStringLiteral(";\ncommit;\n"), &ok);
            QVERIFY(ok);
        }
        ds->Edit();
        ds->FieldByName(QStringLiteral("Remark"))->SetAsString(QStringLiteral("本机"));
        QString error;
        try {
            // Post reports a refusal by an exception. Without one, error stays empty, which
            // matches the "nothing" case.
            ds->Post();
        } catch (const EDbError &e) {
            error = e.Message();
        }
        QCOMPARE(error, message);
        // Read through isql and not through c, so the check sees what is committed in the book and
        // not what the data set holds.
        QCOMPARE(
            IsqlText(*FServer, FPath, QStringLiteral("select REMARK from T_006_REDPACKET_INOUT where INOUTID = 1")),
            remarkAfter);
    }

    void serverStopsDuringASave()
    {
        Computer c(*FServer, FPath);
        QVERIFY(c.Open());
        std::unique_ptr<TDbDataSet> ds(c.Db.DoSelect_DataSet(
            QStringLiteral("select * from t_006_RedPacket_InOut where InOutID = :ID"), QStringLiteral("ID"), 1));
        QVERIFY(ds && ds->RecordCount() == 1);
        ds->Edit();
        ds->FieldByName(QStringLiteral("Money"))->SetAsInteger(500);
        ds->FieldByName(QStringLiteral("Remark"))->SetAsString(QStringLiteral("改过"));
        // No record has key -1, so this gives an open, empty data set for the later Append. It
        // must be opened while the server still runs.
        std::unique_ptr<TDbDataSet> added(c.Db.DoSelect_DataSet(
            QStringLiteral("select * from t_006_RedPacket_InOut where InOutID = :ID"), QStringLiteral("ID"), -1));
        QVERIFY(added && added->Active());
        FServer->Stop();
        QString error;
        try {
            ds->Post();
        } catch (const EDbError &e) {
            error = e.Message();
        }
        QVERIFY2(error.startsWith(
                     QStringLiteral("与数据库服务器的连接已断开，刚才的操作没有完成，数据库中没有写入任何内容。")),
            qPrintable(error));
        // The failed save must leave the row in editing with its new values, because the same Post
        // is repeated after the restart.
        QVERIFY(ds->IsEditing());
        // A new record while the server is away fails the same way.
        QVERIFY(!c.AddRecord(7, QStringLiteral("断开时")));
        QVERIFY(c.Db.LastExceptionMessage.startsWith(QStringLiteral("与数据库服务器的连接已断开")));
        // A new row whose key could not be taken while the server was away.
        added->Append();
        // The number is stored without a check, so the row carries whatever GetNextKeyID returns
        // when no server answers, and the Post after the restart must refuse it.
        added->FieldByName(QStringLiteral("InOutID"))
            ->SetAsInteger(c.Db.GetNextKeyID(InOut, QStringLiteral("InOutID")));
        added->FieldByName(QStringLiteral("Money"))->SetAsInteger(9);

        QVERIFY2(FServer->Start(), qPrintable(FServer->ErrorText()));
        // Money and remark are joined into one value because IsqlText returns a single line.
        // "100/原来" shows that neither half of the save got through.
        QCOMPARE(IsqlText(*FServer, FPath,
                     QStringLiteral("select MONEY || '/' || REMARK from T_006_REDPACKET_INOUT where INOUTID = 1")),
            QStringLiteral("100/原来"));
        // Only the record from MakeBook: the failed AddRecord left no row either.
        QCOMPARE(IsqlNumber(*FServer, FPath, QStringLiteral("select count(*) from T_006_REDPACKET_INOUT")), 1);
        // The row without a key stays out also once the server is back.
        QString refused;
        try {
            added->Post();
        } catch (const EDbError &e) {
            refused = e.Message();
        }
        QCOMPARE(refused, QStringLiteral("没有从服务器取得新记录的编号，这条记录没有保存，请再试一次"));
        QCOMPARE(IsqlNumber(*FServer, FPath, QStringLiteral("select count(*) from T_006_REDPACKET_INOUT")), 1);
        // The same save again, over a new link.
        ds->Post();
        // No field was set again before this Post, so the 500 and the remark checked below are the
        // values kept since the failed save.
        QVERIFY(!ds->IsEditing());
        QVERIFY2(c.AddRecord(7, QStringLiteral("重新连接后")), qPrintable(c.Db.LastExceptionMessage));
        QCOMPARE(IsqlText(*FServer, FPath,
                     QStringLiteral("select MONEY || '/' || REMARK from T_006_REDPACKET_INOUT where INOUTID = 1")),
            QStringLiteral("500/改过"));
        // The first record and the one just added make 2; the refused row and the attempt made
        // while the server was away must not appear later.
        QCOMPARE(IsqlNumber(*FServer, FPath, QStringLiteral("select count(*) from T_006_REDPACKET_INOUT")), 2);
    }
};

QTEST_GUILESS_MAIN(TestServerEditing)
#include "TestServerEditing.moc"
