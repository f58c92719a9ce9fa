/*
 * Unpacks a zip archive through QuaZip in two passes: the first checks every entry name before
 * anything is written, the second walks the entries and extracts them one by one. extractCurrent
 * works on the entry the archive is positioned at, so it must run before the walk moves on. The
 * first failure ends the run, and files extracted before it stay in the output folder.
 */
#include "update/TxVclZip.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
bool extractCurrent(QuaZip &AZip, const QuaZipFileInfo64 &AInfo, const QString &ATarget, const QByteArray &APassword)
{
    QDir().mkpath(QFileInfo(ATarget).absolutePath());
    QuaZipFile entry(&AZip);
    // Bit 0 of a zip entry's flags marks encryption; other entries are opened without a password.
    const bool encrypted = (AInfo.flags & 1) != 0;
    if (!entry.open(QIODevice::ReadOnly, encrypted ? APassword.constData() : nullptr))
        return false;
    // Removed only once the entry has opened, so an entry that cannot be opened leaves the
    // existing file alone.
    if (QFileInfo(ATarget).isFile())
        QFile::remove(ATarget);
    QFile out(ATarget);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    char buffer[64 * 1024];
    while (ok) {
        // Zero means the end of the entry and a negative count a read error. A short write also
        // fails the entry.
        const qint64 n = entry.read(buffer, sizeof buffer);
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        ok = out.write(buffer, n) == n;
    }
    // Closing is what verifies the checksum, so the error code must be read after it.
    entry.close();
    // A wrong password shows only as a checksum error at the end of the entry.
    ok = ok && entry.getZipError() == UNZ_OK && out.flush();
    out.close();
    if (ok) {
        const QFile::Permissions stored = AInfo.getPermissions();
        // Archives may carry no permissions, and then the file keeps its defaults. Otherwise owner
        // read and write are added, so a file stored as read-only can still be replaced later.
        if (stored & (QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            out.setPermissions(stored | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else {
        QFile::remove(ATarget);
    }
    return ok;
}
} // namespace

// Backslashes count as separators here, so "..\x" is caught like "../x". Whole path parts are
// compared: "a..b" passes, while "a/../b" is refused even though it would stay inside.
bool TxVclZip::IsSafeEntryName(const QString &AName)
{
    QString name = AName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;  // a drive letter
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

bool TxVclZip::UnZipAllFilesToDir(const QString &AZipFilePath, const QString &AOutDir, const QString &APassword)
{
    QuaZip zip(AZipFilePath);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    const QList<QuaZipFileInfo64> infos = zip.getFileInfoList64();
    if (zip.getZipError() != UNZ_OK || infos.isEmpty())
        return false;
    for (const QuaZipFileInfo64 &info : infos) {
        if (!IsSafeEntryName(info.name))
            return false;
    }

    const QDir out(AOutDir);
    if (!QDir().mkpath(out.absolutePath()))
        return false;
    const QByteArray password = APassword.toUtf8();
    int extracted = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return false;
        QString name = info.name;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString target = out.absoluteFilePath(name);
        // A trailing slash marks a folder entry. It is not counted, so an archive holding only
        // folders gives false.
        if (name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(target))
                return false;
            continue;
        }
        if (!extractCurrent(zip, info, target, password))
            return false;
        ++extracted;
    }
    // goToNextFile returns false both at the end of the list and on an error; the error code tells
    // them apart.
    return zip.getZipError() == UNZ_OK && extracted > 0;
}
