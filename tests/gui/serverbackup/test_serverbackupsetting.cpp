// The backup settings dialog names where the book is: a file of this computer (a link that
// shows it in its folder) or a database on a server (text only).
#include "BackupTestHome.h"
#include "TestProgramFolder.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/backup/TxBackupShell.h"
#include "core/config/TApp.h"
#include "gui/backup/TDlgDatabaseBackupSetting.h"

#include <QLabel>
#include <QtTest>

// One data-driven test: the local row expects a click to open the folder, the server rows expect a
// click to do nothing.
class TestServerBackupSetting : public QObject
{
    Q_OBJECT

private slots:
    void theBookIsNamedWhereItIs_data()
    {
        QTest::addColumn<QString>("server"); // empty: the local file
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("shown"); // "<FILE>": the local database file
        QTest::addColumn<bool>("opensFolder");
        QTest::newRow("local file") << QString() << 0 << "<FILE>" << true;
        // Even Firebird's usual port 3050 is expected in the text, and the Chinese file name has
        // to come through unchanged.
        QTest::newRow("server") << "192.168.1.20" << 3050 << "192.168.1.20/3050:/srv/firebird/家里的礼簿.fdb" << false;
        QTest::newRow("server on its own port")
            << "fbhost" << 3051 << "fbhost/3051:/srv/firebird/家里的礼簿.fdb" << false;
    }

    void theBookIsNamedWhereItIs()
    {
        QFETCH(QString, server);
        QFETCH(int, port);
        QFETCH(QString, shown);
        QFETCH(bool, opensFolder);
        TestProgramFolder program;
        program.CreateGlobals();
        App->fdbFilePath = program.FilePath(QStringLiteral("mini006.fdb"));
        BackupTestHome home;
        QStringList opened;
        // Each path the shell is asked to show lands in opened, so the test can compare the exact
        // list of calls.
        TxBackupShell::SetHandler([&opened](const QString &path, bool) {
            opened << path;
            return true;
        });
        if (!server.isEmpty()) {
            TFirebirdConnectionParams p;
            p.FromRemote(server, port, QStringLiteral("/srv/firebird/家里的礼簿.fdb"), QStringLiteral("SYSDBA"),
                QStringLiteral("secret"), QStringLiteral("UTF8"));
            TDatabaseBackupUtils::SetServerBook(p);
        }
        // The data method runs before the program folder exists, so the row carries a placeholder
        // that is replaced here by the real path.
        if (shown == QLatin1String("<FILE>"))
            shown = App->fdbFilePath;
        {
            TDlgDatabaseBackupSetting dlg;
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QCOMPARE(dlg.lblDatabase2->text(), shown);
            QCOMPARE(dlg.lblDatabase2->cursor().shape(), opensFolder ? Qt::PointingHandCursor : Qt::ArrowCursor);
            QTest::mouseClick(dlg.lblDatabase2, Qt::LeftButton);
            // The whole list is compared: the local file must be opened once and not twice, and a
            // click on a server book must leave the list empty.
            QCOMPARE(opened, opensFolder ? QStringList { App->fdbFilePath } : QStringList());
        }
        // The server book and the handler are set through static calls and outlive this row; the
        // next row must start without them.
        TDatabaseBackupUtils::ClearServerBook();
        TxBackupShell::SetHandler({});
    }
};

QTEST_MAIN(TestServerBackupSetting)
#include "test_serverbackupsetting.moc"
