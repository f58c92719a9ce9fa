// A checked backup of a book of 200,000 records kept on a Firebird server of the run's own
// (the server's backup service streaming to this computer, the restore on the server, the row
// counts), beside the engine's own gbak client taking a plain backup of the same book.
// Figures only: the target is printed beside them.
#include "TestFirebirdServer.h"

#include "core/backup/TServerBookBackup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
constexpr int RowCount = 200000;
// The checked backup is a backup, a restore (which builds the indexes again, about twice a
// backup's work) and three counts of the rows, against a backup alone.
constexpr double TargetRatio = 5.0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    TestFirebirdServer server;
    if (!server.IsRunning()) {
        out << "the server did not start: " << server.ErrorText() << "\n";
        return 2;
    }
    const QString book = server.CreateDatabase(QStringLiteral("book.fdb"));
    bool ok = false;
    server.Isql(book,
        QStringLiteral("create table INOUT (ID integer not null primary key, FRIEND_ID integer, MONEY numeric(18,2),"
                       " REASON varchar(50));\n"
                       "set term ^;\n"
                       "execute block as declare i integer = 1; begin\n"
                       "  while (i <= %1) do begin\n"
                       "    insert into INOUT values (:i, mod(:i, 5000) + 1, :i * 10, '随礼 ' || :i); i = i + 1;\n"
                       "  end\n"
                       "end^\n"
                       "set term ;^\ncommit;\n")
            .arg(RowCount),
        &ok);
    if (book.isEmpty() || !ok) {
        out << "cannot make the book\n";
        return 2;
    }
    TFirebirdConnectionParams params;
    params.FromRemote(
        server.Host(), server.Port(), book, server.AdminUser(), server.AdminPassword(), QStringLiteral("UTF8"));
    QTemporaryDir dir;

    QElapsedTimer timer;
    timer.start();
    QProcess gbak;
    gbak.start(QStandardPaths::findExecutable(QStringLiteral("gbak")),
        { QStringLiteral("-b"), QStringLiteral("-user"), server.AdminUser(), QStringLiteral("-password"),
            server.AdminPassword(), QStringLiteral("%1/%2:%3").arg(server.Host()).arg(server.Port()).arg(book),
            dir.filePath(QStringLiteral("plain.fbk")) });
    if (!gbak.waitForFinished(600000) || gbak.exitCode() != 0) {
        out << "gbak failed: " << gbak.readAllStandardError() << "\n";
        return 2;
    }
    const qint64 baseline = timer.elapsed();

    timer.restart();
    QString error;
    const QString dest = dir.filePath(QStringLiteral("checked.bak"));
    if (!TServerBookBackup::CopyTo(params, dest, &error)) {
        out << "the checked backup failed: " << error << "\n";
        return 2;
    }
    const qint64 checked = timer.elapsed();
    const double ratio = baseline > 0 ? double(checked) / double(baseline) : 0.0;
    out << QStringLiteral(
        "server backup of %1 records: checked %2 ms (%3 KiB), plain gbak %4 ms; ratio %5 (target <= %6)\n")
               .arg(RowCount)
               .arg(checked)
               .arg(QFileInfo(dest).size() / 1024)
               .arg(baseline)
               .arg(ratio, 0, 'f', 2)
               .arg(TargetRatio, 0, 'f', 1);
    return ratio <= TargetRatio ? 0 : 1;
}
