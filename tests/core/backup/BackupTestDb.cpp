/*
 * Makes and changes real Firebird files by writing SQL scripts and letting isql-fb run them.
 * Create and Execute each build one whole script, from CREATE DATABASE or CONNECT to the last
 * COMMIT, and runIsql reports whether the tool got through it. ItemCount reads through
 * TFdbBackupCopy instead, and FilesUnder lists what a backup left in a folder.
 */
#include "BackupTestDb.h"

#include "core/db/TFdbBackupCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextStream>

namespace {
bool runIsql(const QString &AScript, const QStringList &AArgs = {})
{
    QTemporaryFile script(QDir::tempPath() + QStringLiteral("/backup_test_XXXXXX.sql"));
    if (!script.open())
        return false;
    script.write(AScript.toUtf8());
    // The tool opens the script by name, so buffered text must reach the file first.
    script.flush();
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        return false;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(isql,
        QStringList { QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), script.fileName() } + AArgs);
    if (!p.waitForFinished(60000))
        return false;
    const QByteArray out = p.readAll();
    // The exit code and the output are both checked; error output is merged into the same channel.
    if (p.exitCode() != 0 || out.contains("Statement failed") || out.contains("SQLSTATE")) {
        qWarning("isql-fb: %s", out.constData());
        return false;
    }
    return true;
}

QString quoted(const QString &APath)
{
    QString s = APath;
    // A quote inside an SQL string is doubled: /tmp/a'b becomes '/tmp/a''b'.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}
} // namespace

bool BackupTestDb::Create(const QString &APath, int ARows, const QStringList &AExtraSql)
{
    QString script;
    QTextStream ts(&script);
    ts << "CREATE DATABASE " << quoted(APath) << " USER '" << User << "' PASSWORD '" << Password
       << "' PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8;\n";
    ts << "CREATE TABLE T_ITEM (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(100));\n";
    ts << "COMMIT;\n";
    for (int i = 1; i <= ARows; ++i)
        ts << "INSERT INTO T_ITEM VALUES (" << i << ", '记录" << i << "');\n";
    for (const QString &sql : AExtraSql)
        ts << sql << "\n";
    ts << "COMMIT;\n";
    return runIsql(script);
}

bool BackupTestDb::Execute(const QString &APath, const QStringList &ASql)
{
    QString script;
    QTextStream ts(&script);
    ts << "CONNECT " << quoted(APath) << " USER '" << User << "' PASSWORD '" << Password << "';\n";
    for (const QString &sql : ASql)
        ts << sql << "\n";
    ts << "COMMIT;\n";
    return runIsql(script);
}

qint64 BackupTestDb::ItemCount(const QString &APath)
{
    TFdbBackupCopy::TTableCounts counts;
    if (!TFdbBackupCopy::ReadTableCounts(APath, User, Password, &counts))
        return -1;
    // A database that opens but has no T_ITEM also gives -1, which keeps it apart from an empty
    // table's 0.
    return counts.value(QStringLiteral("T_ITEM"), -1);
}

QStringList BackupTestDb::FilesUnder(const QString &ADir)
{
    QStringList result;
    const QDir root(ADir);
    QDirIterator it(ADir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        result << root.relativeFilePath(it.next());
    result.sort();
    return result;
}
