/*
 * Takes a backup from the server into a partial file here, has the server restore that file, and
 * gives it the final name only when the restored row counts agree with the book's. CopyTo drives
 * the steps in order: count, stream, count again, restore and count, compare, rename. The helpers
 * report trouble by throwing TBackupFailure through fail(), so each step can rely on the one
 * before it having succeeded. CopyTo catches that, passes the text on and removes the partial
 * file.
 */
#include "core/backup/TServerBookBackup.h"

#include "core/backup/TFbServiceBackup.h"
#include "core/db/TFdbBackupCopy.h"
#include "core/util/TFileDescriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Carries the text shown to the user from a failing helper to the handler in CopyTo. It has no
// base class, so only a handler naming this type (or a catch-all) stops it.
struct TBackupFailure
{
    QString Text;
};

[[noreturn]] void fail(const QString &AText)
{
    throw TBackupFailure { AText };
}

// Reads errno, so it must be called right after the system call that failed, before another call
// can change it.
QString systemError(const QString &AWhat, const QString &APath)
{
    return QStringLiteral("%1“%2”：%3").arg(AWhat, APath, QString::fromLocal8Bit(std::strerror(errno)));
}

QString randomTag()
{
    // Setting a bit in the top hex digit keeps the number at eight digits: a random 0x2a becomes
    // "1000002a" instead of "2a".
    return QString::number(QRandomGenerator::global()->generate() | 0x10000000u, 16).right(8);
}

// The hidden name the stream is written under; the clean-up of stale partial copies knows it.
QString temporaryPath(const QString &ADestFilePath)
{
    // The partial file is in the destination's folder, so the closing rename stays within one
    // directory. For "/data/book.fbk" the name is like "/data/.book.fbk.part-1000002a".
    const QFileInfo dest(ADestFilePath);
    return dest.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + dest.fileName() + QStringLiteral(".part-")
        + randomTag();
}

// Throws when the counts cannot be read, so an empty result is never mistaken for a failed query
// by the comparison in CopyTo.
TFdbBackupCopy::TTableCounts readCounts(const TFirebirdConnectionParams &AParams, const QString &APath)
{
    TFdbBackupCopy::TTableCounts counts;
    QString error;
    if (!TFdbBackupCopy::ReadTableCounts(
            TFbServiceBackup::ServerPath(AParams, APath), AParams.UserName, AParams.Password, &counts, &error))
        fail(error);
    return counts;
}

QString describeDifference(const TFdbBackupCopy::TTableCounts &ABook, const TFdbBackupCopy::TTableCounts &ACopy)
{
    QStringList lines;
    // The book's tables come first, then those found only in the copy, so a table missing on
    // either side is still reported.
    QStringList names = ABook.keys();
    for (const QString &name : ACopy.keys()) {
        if (!names.contains(name))
            names << name;
    }
    for (const QString &name : names) {
        // -1 stands for a missing table and keeps it apart from an empty one: a book table with 0
        // rows that the copy lacks compares 0 with -1 and is listed.
        const qint64 book = ABook.value(name, -1);
        const qint64 copy = ACopy.value(name, -1);
        if (book == copy)
            continue;
        const QString bookText = book < 0 ? QStringLiteral("没有这个表") : QStringLiteral("%1 条").arg(book);
        const QString copyText = copy < 0 ? QStringLiteral("没有这个表") : QStringLiteral("%1 条").arg(copy);
        lines << QStringLiteral("表 %1：数据库 %2，备份 %3").arg(name, bookText, copyText);
    }
    return lines.join(QLatin1Char('\n'));
}

void writeStream(const TFirebirdConnectionParams &AParams, const QString &ATmpPath)
{
    const QByteArray name = QFile::encodeName(ATmpPath);
    // CopyTo uses one temporary path for all its attempts, so O_TRUNC is needed to empty what the
    // previous attempt wrote.
    TFileDescriptor fd(::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.Get() < 0)
        fail(systemError(QStringLiteral("无法创建文件"), ATmpPath));
    QString error;
    if (!TFbServiceBackup::BackupToFd(AParams, fd.Get(), ATmpPath, &error))
        fail(QStringLiteral("服务器备份失败：%1").arg(error));
    // Both results count, since a write error may show only at the sync or the close. CopyTo must
    // not go on to rename a file whose data did not reach the disk.
    if (::fsync(fd.Get()) != 0 || !fd.Close())
        fail(systemError(QStringLiteral("无法把文件写到磁盘"), ATmpPath));
}

// Restores the file into a temporary database on the server and counts its rows; the
// temporary database is dropped whatever happens.
TFdbBackupCopy::TTableCounts restoredCounts(
    const TFirebirdConnectionParams &AParams, const QString &ABackupFile, const QString &AServerFileName)
{
    // A fresh tag for each check keeps a retry away from the name of an earlier check's database,
    // which may still exist if its drop failed.
    const QString verifyDb = TServerBookBackup::VerifyDatabasePath(AServerFileName, randomTag());
    QString error;
    const bool restored = TFbServiceBackup::RestoreFromFile(AParams, ABackupFile, verifyDb, &error);
    TFdbBackupCopy::TTableCounts counts;
    QString countError;
    const bool counted = restored
        && TFdbBackupCopy::ReadTableCounts(
            TFbServiceBackup::ServerPath(AParams, verifyDb), AParams.UserName, AParams.Password, &counts, &countError);
    // The drop comes before either failure below is thrown, and also after a failed restore, which
    // can leave a partial database. A failed drop is only logged, because it says nothing about
    // the backup file.
    QString dropError;
    const bool dropped = TFbServiceBackup::DropDatabase(AParams, verifyDb, &dropError);
    if (!dropped)
        qWarning("temporary database %s was not dropped: %s", qUtf8Printable(verifyDb), qUtf8Printable(dropError));
    if (!restored)
        fail(QStringLiteral("备份文件检查失败：在服务器上无法用备份文件恢复出数据库，这个备份不可用。\n%1").arg(error));
    if (!counted)
        fail(QStringLiteral("备份文件检查失败：无法读取恢复出的数据库。\n%1").arg(countError));
    return counts;
}

} // namespace

// With the tag "1000002a", "C:\data\book.fdb" gives "C:\data\.book.fdb.check-1000002a.fdb". A name
// without a separator gets no folder, only the dot and the suffixes.
QString TServerBookBackup::VerifyDatabasePath(const QString &AServerFileName, const QString &ATag)
{
    // The server's own separator: whichever of "/" and "\" its path uses last.
    const qsizetype slash
        = qMax(AServerFileName.lastIndexOf(QLatin1Char('/')), AServerFileName.lastIndexOf(QLatin1Char('\\')));
    const QString folder = slash >= 0 ? AServerFileName.left(slash + 1) : QString();
    const QString name = slash >= 0 ? AServerFileName.mid(slash + 1) : AServerFileName;
    return folder + QLatin1Char('.') + name + QStringLiteral(".check-") + ATag + QStringLiteral(".fdb");
}

// Returns true only after the rename; every TBackupFailure ends in the clean-up at the bottom and
// false.
bool TServerBookBackup::CopyTo(const TFirebirdConnectionParams &AParams, const QString &ADestFilePath, QString *AError)
{
    const QString tmpPath = temporaryPath(ADestFilePath);
    try {
        QString serverFile;
        QString error;
        // The check needs the server's own path of the book to place its database beside it.
        // Asking first also makes an unreachable server fail before anything is written.
        if (!TFbServiceBackup::ServerFileName(AParams, &serverFile, &error))
            fail(QStringLiteral("无法连接服务器上的数据库：%1").arg(error));
        // The backup runs in a snapshot of its own: the book's rows are counted just before
        // and just after it, and the restored copy must match one of the two. Should other
        // computers change the book in between so that it matches neither, the backup is taken
        // again.
        constexpr int kAttempts = 3;
        for (int attempt = 1;; ++attempt) {
            const TFdbBackupCopy::TTableCounts before = readCounts(AParams, AParams.AliasName);
            writeStream(AParams, tmpPath);
            const TFdbBackupCopy::TTableCounts after = readCounts(AParams, AParams.AliasName);
            const TFdbBackupCopy::TTableCounts copy = restoredCounts(AParams, tmpPath, serverFile);
            // With one table counted as 100 before and 103 after, a copy holding 100 or 103
            // passes; one holding 101 caught the book between two changes and leads to another
            // attempt.
            if (copy == before || copy == after)
                break;
            // Equal counts on both sides show no change that would explain the difference, so it
            // is reported at once and not retried.
            if (before == after)
                fail(QStringLiteral("备份文件检查失败：恢复出的记录数与数据库不一致。\n%1")
                         .arg(describeDifference(after, copy)));
            if (attempt == kAttempts)
                fail(QStringLiteral("备份文件检查失败：备份期间数据库一直在被修改，请稍后再备份。"));
        }
        // rename() replaces an existing destination in one step, so a reader sees either the old
        // backup or the new one. Until here the destination has not been touched.
        if (::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(ADestFilePath).constData()) != 0)
            fail(systemError(QStringLiteral("无法改名为"), ADestFilePath));
        return true;
    } catch (const TBackupFailure &e) {
        if (AError)
            *AError = e.Text;
    }
    // Reached only on failure, as success returns inside the try. The file may not exist yet, and
    // the result of the removal is ignored.
    QFile::remove(tmpPath);
    return false;
}
