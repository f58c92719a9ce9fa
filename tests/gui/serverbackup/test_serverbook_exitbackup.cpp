// A book opened on a server at start (the stored location, the password typed when asked) is
// backed up at exit by the server's backup service: a gbak file in the home folder's backup
// folder that restores to the book's rows.
#include "BackupTestHome.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"
#include "TestFirebirdServer.h"
#include "TestProgramFolder.h"
#include "UserTyping.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/config/TApp.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/dbserver/TBookLocation.h"
#include "core/util/TClock.h"
#include "gui/dbserver/TServerBookStartup.h"

#include <QDirIterator>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {
// Runs one query and returns the first integer in isql's output, or -1 when isql fails or prints
// no number. A count is never negative, so -1 cannot pass for a result. Headings are off so that
// digits in a column title are not taken for the value.
qint64 isqlNumber(const TestFirebirdServer &AServer, const QString &ADb, const QString &ASql)
{
    bool ok = false;
    const QString out = AServer.Isql(ADb, QStringLiteral("set heading off;\n%1;\n").arg(ASql), &ok);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(-?\\d+)")).match(out);
    return ok && m.hasMatch() ? m.captured(1).toLongLong() : -1;
}
} // namespace

class TestServerBookExitBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No keyring service in the test: the password is asked for.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // Without a session address libdbus may still find a bus through the X display, so that
        // goes too. QTEST_MAIN has built the application by now, so its platform plugin is already
        // loaded.
        qunsetenv("DISPLAY");
    }

    void theExitBackupIsTakenByTheServer()
    {
        TestFirebirdServer server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorText()));
        const QString book = server.CreateDatabase(QStringLiteral("family.fdb"));
        QVERIFY(!book.isEmpty());
        TestProgramFolder program;
        program.CreateGlobals();
        App->fdbFilePath = program.FilePath(QStringLiteral("mini006.fdb"));
        BackupTestHome home;
        const QDateTime clock(QDate(2024, 3, 5), QTime(21, 30, 0));
        // The clock stands still at 2024-03-05 21:30, so the backup's path and the recorded day
        // can be worked out exactly below.
        TClock::SetNowFunction([clock] { return clock; });

        TBookLocation location;
        location.OnServer = true;
        location.Host = server.Host();
        location.Port = server.Port();
        location.Database = book;
        location.UserName = server.AdminUser();
        // The location is saved without a password, which leaves the password to be typed into the
        // dialog.
        QVERIFY(location.Save(App->OptionsIniFilePath()));
        MsgBoxRecorder boxes;
        const QString password = server.AdminPassword();
        // Has to be in place before OpenAtStart, which does not return while its modal password
        // dialog is open. A failed QVERIFY in here leaves only the lambda, but still marks the
        // test as failed.
        ModalAnswer answer([password](QDialog *ADialog) {
            QVERIFY(qobject_cast<QInputDialog *>(ADialog));
            QLineEdit *edit = ADialog->findChild<QLineEdit *>();
            QVERIFY(edit);
            UserTyping::Type(edit, password);
            for (QPushButton *b : ADialog->findChildren<QPushButton *>()) {
                if (b->text() == QStringLiteral("确定"))
                    b->click();
            }
        });
        QCOMPARE(TServerBookStartup::OpenAtStart(nullptr), TServerBookStartup::TResult::Opened);
        // Shows that the password really was asked for and did not come from a store.
        QVERIFY(answer.Answered());
        QVERIFY(TDatabaseBackupUtils::IsServerBook());
        QCOMPARE(TDatabaseBackupUtils::BookLocation(), QStringLiteral("127.0.0.1/%1:%2").arg(server.Port()).arg(book));

        TDatabaseBackupUtils::TryBackup_OnExit();
        // The recorder has been counting since before the book was opened, so this covers the
        // start as well as the exit backup.
        QCOMPARE(boxes.Count(), 0);
        const QString dest = TDatabaseBackupUtils::GetCurrentAppBackupFullPath(
            TDatabaseBackupUtils::ForcedDisk, clock, TDatabaseBackupUtils::DescExit);
        QVERIFY2(QFileInfo::exists(dest), qPrintable(dest));

        // The engine's own gbak client makes a database of it again.
        const QString restored = server.DataDir() + QStringLiteral("/restored.fdb");
        QProcess gbak;
        gbak.start(QStandardPaths::findExecutable(QStringLiteral("gbak")),
            { QStringLiteral("-c"), QStringLiteral("-user"), server.AdminUser(), QStringLiteral("-password"),
                server.AdminPassword(), dest,
                QStringLiteral("%1/%2:%3").arg(server.Host()).arg(server.Port()).arg(restored) });
        // Also false when gbak could not be started, for example because it was not found. The
        // target names a host and port, so the server creates the restored file, which is why it
        // lies in the server's data folder.
        QVERIFY(gbak.waitForFinished(60000));
        QCOMPARE(gbak.exitCode(), 0);
        // The new book's eight groups, and the day of the exit backup.
        QCOMPARE(isqlNumber(server, restored, QStringLiteral("select count(*) from T_006_GROUP")), 8);
        // Counted in the restored copy, so the row for the day must have been committed before the
        // backup read the table.
        QCOMPARE(isqlNumber(server, restored,
                     QStringLiteral("select count(*) from T_EXIT_BACKUP_DAY where BACKUP_DAY = date '2024-03-05'")),
            1);

        // The connection is closed while the server is still running; the local server object ends
        // only when the method returns.
        AnyDB->CloseConnection();
        TClock::SetNowFunction({});
    }
};

QTEST_MAIN(TestServerBookExitBackup)
#include "test_serverbook_exitbackup.moc"
