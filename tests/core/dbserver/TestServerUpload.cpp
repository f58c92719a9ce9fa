// The local book copied into a new book on the test's own server: 200,000 records and their
// friends in one transaction, the counts and sums the same on both sides; a book on the
// server that is already in use is left alone.
#include "TestDatabase.h"
#include "TestFirebirdServer.h"

#include "core/db/T006DatabaseUpdate.h"
#include "core/db/TAnyDB.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDmDB.h"
#include "core/dbserver/TBookUpload.h"
#include "core/dbserver/TServerBook.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
// Asks isql and not the program's own database classes, so an error in those cannot hide itself in
// the check. With the headings off the first line left after trimming is the number. A failed isql
// gives -1, which equals none of the expected counts or sums; output that is no number gives 0.
qint64 IsqlNumber(const TestFirebirdServer &AServer, const QString &APath, const QString &ASql)
{
    bool ok = false;
    const QString out = AServer.Isql(APath, QStringLiteral("set heading off;\n%1;\n").arg(ASql), &ok);
    return ok ? out.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed().toLongLong() : -1;
}

// An empty book on the server with the program's structure, ready to receive an upload. Dm is
// declared before Db, so it is destroyed after the object that is bound to it. A failure ends the
// constructor early and is told through Error, which the test reads before it uses the connection.
struct ServerBook
{
    TDmDB Dm;
    TAnyDB_Firedac_Firebird Db;
    QString Path;
    QString Error;

    ServerBook(TestFirebirdServer &AServer, const QString &AName)
        : Path(AServer.CreateDatabase(AName))
    {
        Db.BindConnection(&Dm);
        Db.SetConnectionParams_Remote(
            AServer.Host(), AServer.Port(), Path, AServer.AdminUser(), AServer.AdminPassword(), QStringLiteral("UTF8"));
        // The chain stops at the first step that fails: no connection without a database, no
        // column types without a connection, no tables before the column types are in place.
        if (Path.isEmpty() || !Db.OpenConnection(false) || !TServerBook::EnsureColumnTypes(Dm.FDConnection1, &Error)
            || !T006DatabaseUpdate::AlterStruct_All(Dm.FDConnection1)) {
            Error += Db.LastExceptionMessage;
            return;
        }
        // The structure is finished on one connection and the key generators are made on the next,
        // after the new tables have been closed and opened again.
        Db.CloseConnection();
        Db.OpenConnection(false);
        TServerBook::EnsureKeyGenerators(Dm.FDConnection1);
    }
};
} // namespace

// Both tests give TBookUpload an open local connection and an open server connection, and read its
// Error after a refusal. The first follows a full upload and then a repeated one on the same book;
// the second offers a database that has no tables.
class TestServerUpload : public QObject
{
    Q_OBJECT

private slots:
    void uploadsALargeBook()
    {
        TestFirebirdServer server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorText()));
        TestDatabase local(TestDatabase::Setup::BookTables);
        QVERIFY(local.IsOpen());
        // 2,000 friends; record i (1..200,000) of friend i % 2000 + 1 with i % 500 + 1 yuan.
        // Written by isql through the engine, not by the program.
        QVERIFY(AnyDB->CloseConnection());
        bool ok = false;
        // The block contains semicolons of its own, so the terminator is changed to ^ around it.
        // For the last record, i = 200000, each remainder is 0: friend 1, 1 yuan, ISIN 0. Each
        // friend gets 100 records, and the group numbers run from 1 to 8.
        const QString out = TestFirebirdServer::LocalIsql(local.Path(),
            QStringLiteral("set term ^;\n"
                           "execute block as declare i integer = 1; begin\n"
                           "while (i <= 2000) do begin insert into T_006_REDPACKET_FRIEND (FRIENDID, GROUPID, "
                           "FRIENDNAME, REMARK) values (:i, mod(:i, 8) + 1, '亲友' || :i, '备注'); i = i + 1; end\n"
                           "i = 1; while (i <= 200000) do begin insert into T_006_REDPACKET_INOUT (INOUTID, FRIENDID, "
                           "ISIN, REASON, MONEY, BUSINESSDATETIME, REMARK) values (:i, mod(:i, 2000) + 1, mod(:i, 2), "
                           "'结婚', mod(:i, 500) + 1, timestamp '2024-01-01 00:00:00', '礼金'); i = i + 1; end\n"
                           "end^\nset term ;^\ncommit;\n"),
            &ok);
        QVERIFY2(ok, qPrintable(out));
        QVERIFY(local.Reopen());
        ServerBook book(server, QStringLiteral("upload.fdb"));
        QVERIFY2(book.Error.isEmpty(), qPrintable(book.Error));

        TBookUpload upload;
        QElapsedTimer clock;
        // The time is only printed; no limit is tested, so a slow machine does not fail here.
        clock.start();
        QVERIFY2(upload.Run(local.Connection(), book.Dm.FDConnection1), qPrintable(upload.Error));
        qInfo("200,000 records uploaded in %.1f s", clock.elapsed() / 1000.0);
        // Sum over i of (i mod 500 + 1): 400 full rounds of 1..500.
        const qint64 moneySum = 400LL * (500 * 501 / 2);
        QCOMPARE(IsqlNumber(server, book.Path, QStringLiteral("select count(*) from T_006_REDPACKET_INOUT")), 200000);
        QCOMPARE(
            IsqlNumber(server, book.Path, QStringLiteral("select sum(MONEY) from T_006_REDPACKET_INOUT")), moneySum);
        QCOMPARE(IsqlNumber(server, book.Path, QStringLiteral("select count(*) from T_006_REDPACKET_FRIEND")), 2000);
        // The script above writes no groups, so the eight come from the setup of the books and not
        // from isql.
        QCOMPARE(IsqlNumber(server, book.Path, QStringLiteral("select count(*) from T_006_GROUP")), 8);
        // Counting by the Chinese texts shows that they arrived unchanged: a record damaged by a
        // wrong character set would drop out of the 200,000.
        QCOMPARE(
            IsqlNumber(server, book.Path,
                QStringLiteral("select count(*) from T_006_REDPACKET_INOUT where REMARK = '礼金' and REASON = '结婚'")),
            200000);
        // A new record on the server follows the uploaded ones.
        QCOMPARE(book.Db.GetNextKeyID(QStringLiteral("t_006_RedPacket_InOut"), QStringLiteral("InOutID")), 200001);

        // The book is in use now: a second upload is refused and changes nothing.
        TBookUpload again;
        // A new TBookUpload is used, so the refusal has to come from what is in the server's book
        // and not from the state of the first object.
        QVERIFY(!again.Run(local.Connection(), book.Dm.FDConnection1));
        QVERIFY2(again.Error.contains(QStringLiteral("只能上传到一个新建的空数据库")), qPrintable(again.Error));
        QCOMPARE(IsqlNumber(server, book.Path, QStringLiteral("select count(*) from T_006_REDPACKET_INOUT")), 200000);
    }

    // The database is made and opened but gets no structure, unlike the one in ServerBook. Run has
    // to notice this by itself and return false. Only the fixed start of the message is compared;
    // the table names after it are left open.
    void refusesAServerBookWithoutTheTables()
    {
        TestFirebirdServer server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorText()));
        TestDatabase local(TestDatabase::Setup::BookTables);
        const QString path = server.CreateDatabase(QStringLiteral("bare.fdb"));
        TDmDB dm;
        TAnyDB_Firedac_Firebird db;
        db.BindConnection(&dm);
        db.SetConnectionParams_Remote(
            server.Host(), server.Port(), path, server.AdminUser(), server.AdminPassword(), QStringLiteral("UTF8"));
        QVERIFY(db.OpenConnection(false));
        TBookUpload upload;
        QVERIFY(!upload.Run(local.Connection(), dm.FDConnection1));
        QVERIFY2(upload.Error.startsWith(QStringLiteral("服务器上的数据库缺少这些数据表：")), qPrintable(upload.Error));
    }
};

QTEST_GUILESS_MAIN(TestServerUpload)
#include "TestServerUpload.moc"
