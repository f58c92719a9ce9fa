// The test's own Firebird server: it starts, the program's database object reaches a database
// made on it (and is refused with a wrong password), and it stops.
#include "TestFirebirdServer.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDmDB.h"

#include <QTcpSocket>
#include <QtTest>

// One case walks a server through its whole life: it is started in an inner block, asked for a
// database, used by two connections in turn and destroyed at the end of the block. Only the port
// number outlives it, so that the last lines can try the same port again and expect nobody there.
class TestServerSupport : public QObject
{
    Q_OBJECT

private slots:
    void startsServesAndStops()
    {
        int port = 0;
        {
            // The inner block sets the server's life: its destructor has run before the socket is
            // tried below. The connections of the loop are local to each pass, so they are gone
            // earlier still.
            TestFirebirdServer server;
            QVERIFY2(server.IsRunning(), qPrintable(server.ErrorText()));
            port = server.Port();
            const QString path = server.CreateDatabase(QStringLiteral("book.fdb"));
            QVERIFY(!path.isEmpty());

            struct Case
            {
                const char *password;
                bool opens;
            };
            // A null password stands for the server's real one, which is known only at run time
            // and so cannot be written in the table.
            for (const Case &c : { Case { nullptr, true }, Case { "wrong", false } }) {
                TDmDB dm;
                TAnyDB_Firedac_Firebird db;
                db.BindConnection(&dm);
                const QString password = c.password ? QString::fromLatin1(c.password) : server.AdminPassword();
                db.SetConnectionParams_Remote(
                    server.Host(), server.Port(), path, server.AdminUser(), password, QStringLiteral("UTF8"));
                // A refused login has to come back as false and not as an exception, or the second
                // case would not reach its comparison.
                QCOMPARE(db.OpenConnection(false), c.opens);
                if (!c.opens)
                    continue;
                db.SetSqlText(QStringLiteral("select current_user from rdb$database"));
                QCOMPARE(db.SelectScalar().toString().trimmed(), QStringLiteral("SYSDBA"));
                QVERIFY(db.CloseConnection());
            }
        }
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        QVERIFY(!socket.waitForConnected(2000));
    }
};

QTEST_GUILESS_MAIN(TestServerSupport)
#include "TestServerSupport.moc"
