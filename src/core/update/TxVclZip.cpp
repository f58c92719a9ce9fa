#include "core/update/TxVclZip.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The host code of an archive made on a Unix system, and the file type bits of its modes.
const int kHostUnix = 3;
const quint32 kTypeMask = 0170000;
const quint32 kTypeFile = 0100000;
const quint32 kTypeFolder = 0040000;

QString entryPath(const QuaZipFileInfo64 &AInfo)
{
    QString name = AInfo.name;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

bool isFolderEntry(const QuaZipFileInfo64 &AInfo)
{
    return entryPath(AInfo).endsWith(QLatin1Char('/'));
}

// A plain file or folder: no link, device, pipe or socket, whatever the name says.
bool isPlainEntry(const QuaZipFileInfo64 &AInfo)
{
    if ((AInfo.versionCreated >> 8) != kHostUnix)
        return true; // other hosts store no file types beyond file and folder
    const quint32 type = (AInfo.externalAttr >> 16) & kTypeMask;
    return type == 0 || type == (isFolderEntry(AInfo) ? kTypeFolder : kTypeFile);
}

// Every entry is checked before anything is written: names, kinds, the password, and the
// sizes the archive announces (the reader never gives more than an entry announces).
bool acceptEntries(const QList<QuaZipFileInfo64> &AInfos, qint64 AZipSize, const TUnZipLimits &ALimits)
{
    quint64 total = 0;
    for (const QuaZipFileInfo64 &info : AInfos) {
        if (!TxVclZip::IsSafeEntryName(info.name) || !isPlainEntry(info))
            return false;
        if (isFolderEntry(info))
            continue; // a folder holds no bytes to protect
        if ((info.flags & 1) == 0)
            return false; // not encrypted with the package password
        total += info.uncompressedSize;
    }
    return total <= quint64(ALimits.MaxTotalBytes)
        && total <= quint64(qMax<qint64>(AZipSize, 0)) * quint64(ALimits.MaxRatio);
}

// What one extraction made, removed again when it fails.
class TWritten
{
public:
    bool MakeFolder(const QString &ADir)
    {
        QStringList missing;
        for (QString dir = QDir::cleanPath(ADir); !QFileInfo::exists(dir); dir = QFileInfo(dir).absolutePath()) {
            missing.prepend(dir);
            if (QFileInfo(dir).absolutePath() == dir)
                break;
        }
        for (const QString &dir : missing) {
            if (!QDir().mkdir(dir))
                return QFileInfo(dir).isDir();
            FPaths.append(dir);
        }
        return QFileInfo(ADir).isDir();
    }
    void AddFile(const QString &APath) { FPaths.append(APath); }
    void RemoveAll()
    {
        for (auto it = FPaths.crbegin(); it != FPaths.crend(); ++it) {
            if (QFileInfo(*it).isDir())
                QDir().rmdir(*it);
            else
                QFile::remove(*it);
        }
        FPaths.clear();
    }

private:
    QStringList FPaths;
};

// Extracts the current entry; AWritten counts the bytes of the whole extraction so far and
// may not pass AMaxBytes.
bool extractCurrent(QuaZip &AZip, const QuaZipFileInfo64 &AInfo, const QString &ATarget, const QByteArray &APassword,
    TWritten &AMade, qint64 &AWritten, qint64 AMaxBytes)
{
    if (!AMade.MakeFolder(QFileInfo(ATarget).absolutePath()))
        return false;
    QuaZipFile entry(&AZip);
    if (!entry.open(QIODevice::ReadOnly, APassword.constData()))
        return false;
    if (QFileInfo(ATarget).isFile())
        QFile::remove(ATarget);
    QFile out(ATarget);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (ok)
        AMade.AddFile(ATarget);
    char buffer[64 * 1024];
    while (ok) {
        const qint64 n = entry.read(buffer, sizeof buffer);
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        AWritten += n;
        ok = AWritten <= AMaxBytes && out.write(buffer, n) == n;
    }
    entry.close();
    // A wrong password shows only as a checksum error at the end of the entry.
    ok = ok && entry.getZipError() == UNZ_OK && out.flush();
    out.close();
    if (ok) {
        const QFile::Permissions stored = AInfo.getPermissions();
        if (stored & (QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            out.setPermissions(stored | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return ok;
}

bool extractAll(QuaZip &AZip, const QDir &AOut, const QByteArray &APassword, qint64 AMaxBytes, TWritten &AMade)
{
    if (!AMade.MakeFolder(AOut.absolutePath()))
        return false;
    int extracted = 0;
    qint64 written = 0;
    for (bool more = AZip.goToFirstFile(); more; more = AZip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!AZip.getCurrentFileInfo(&info))
            return false;
        const QString target = AOut.absoluteFilePath(entryPath(info));
        if (isFolderEntry(info)) {
            if (!AMade.MakeFolder(target))
                return false;
            continue;
        }
        if (!extractCurrent(AZip, info, target, APassword, AMade, written, AMaxBytes))
            return false;
        ++extracted;
    }
    return AZip.getZipError() == UNZ_OK && extracted > 0;
}
} // namespace

bool TxVclZip::IsSafeEntryName(const QString &AName)
{
    QString name = AName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false; // a drive letter
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

bool TxVclZip::UnZipAllFilesToDir(
    const QString &AZipFilePath, const QString &AOutDir, const QString &APassword, const TUnZipLimits &ALimits)
{
    QuaZip zip(AZipFilePath);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    const QList<QuaZipFileInfo64> infos = zip.getFileInfoList64();
    if (zip.getZipError() != UNZ_OK || infos.isEmpty())
        return false;
    const qint64 zipSize = QFileInfo(AZipFilePath).size();
    if (!acceptEntries(infos, zipSize, ALimits))
        return false;

    const qint64 maxBytes = qMin(ALimits.MaxTotalBytes, zipSize * ALimits.MaxRatio);
    TWritten made;
    if (extractAll(zip, QDir(AOutDir), APassword.toUtf8(), maxBytes, made))
        return true;
    made.RemoveAll();
    return false;
}
