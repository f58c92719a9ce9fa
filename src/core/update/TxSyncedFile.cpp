/*
 * Copies, writes and replaces files so that their bytes reach the disk before a rename makes them
 * visible. WriteWhole shows the order: write, Sync, Replace, SyncFolder. Both sync calls hand over
 * to TxAtomicFile.
 */
#include "core/update/TxSyncedFile.h"

#include "core/util/TxAtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool TxSyncedFile::Sync(QFile &AFile)
{
    return TxAtomicFile::Sync(AFile);
}

bool TxSyncedFile::CopyTo(const QString &ASource, const QString &ATarget)
{
    QFile in(ASource);
    QFile out(ATarget);
    bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    char buffer[256 * 1024];
    while (ok) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n <= 0) {
            // read gives 0 at the end of the file and -1 on an error, so only 0 leaves the copy
            // valid.
            ok = n == 0;
            break;
        }
        ok = out.write(buffer, n) == n;
    }
    // Permissions are set before Sync, so that the same fsync covers them.
    ok = ok && out.setPermissions(in.permissions()) && Sync(out);
    out.close();
    if (!ok)
        Remove(ATarget);
    return ok;
}

bool TxSyncedFile::WriteWhole(const QString &APath, const QByteArray &AData)
{
    // Placed in the same folder because rename cannot cross file systems.
    const QString temporary = APath + QStringLiteral(".part");
    QFile out(temporary);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(AData) == AData.size() && Sync(out);
    out.close();
    ok = ok && Replace(temporary, APath);
    if (!ok) {
        Remove(temporary);
        return false;
    }
    // The result is not used: the new file is already in place, and false would suggest that the
    // old one remained.
    SyncFolder(QFileInfo(APath).absolutePath());
    return true;
}

bool TxSyncedFile::Replace(const QString &AFrom, const QString &ATo)
{
    return ::rename(QFile::encodeName(AFrom).constData(), QFile::encodeName(ATo).constData()) == 0;
}

bool TxSyncedFile::SyncFolder(const QString &ADir)
{
    return TxAtomicFile::SyncFolder(ADir);
}

bool TxSyncedFile::Remove(const QString &APath)
{
    const QByteArray path = QFile::encodeName(APath);
    // A missing file counts as success, so clean-up may run even when the file was never created.
    return ::unlink(path.constData()) == 0 || errno == ENOENT;
}
