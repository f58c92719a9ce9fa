/*
 * Holds the file pairs of an update and clears away their backups and new files. Success of a
 * deletion is judged by what is left on the disk, not by what the remove call returned.
 */
#include "core/update/TUpFileList.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Deletes a file when it exists; true when it is gone.
bool deleteFileIfExists(const QString &APath)
{
    const QFileInfo info(APath);
    // exists() follows links, so a link whose target is gone counts as missing; the second test
    // catches it and lets it be removed.
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile::remove(APath);
    return !QFileInfo(APath).exists() && !QFileInfo(APath).isSymLink();
}
} // namespace

TUpFile *TUpFileList::Add(const QString &AMasterFilePath, const QString &AUpdateFilePath)
{
    FItems.push_back(std::make_unique<TUpFile>(TUpFile { AMasterFilePath, AUpdateFilePath }));
    return FItems.back().get();
}

QString TUpFileList::BakFilePath(const QString &AMasterFilePath)
{
    return AMasterFilePath + QStringLiteral("_bak");
}

bool TUpFileList::IsPlainFileName(const QString &AName)
{
    // ".." is refused anywhere, so "a..b" fails too. A zero character would end the name early in
    // system calls that take C strings.
    return !AName.isEmpty() && !AName.contains(QLatin1Char('/')) && !AName.contains(QLatin1Char('\\'))
        && !AName.contains(QLatin1String("..")) && !AName.contains(QChar(0)) && AName != QLatin1String(".");
}

QString TUpFileList::Delete_BakFiles() const
{
    for (const auto &f : FItems) {
        deleteFileIfExists(BakFilePath(f->MasterFilePath));
        deleteFileIfExists(f->MasterFilePath + QStringLiteral(".bak"));
    }
    // Checked in a second pass, so one backup that cannot be deleted does not keep the others from
    // being removed.
    for (const auto &f : FItems) {
        const QString bak = BakFilePath(f->MasterFilePath);
        if (QFileInfo::exists(bak))
            return bak;
    }
    return QString();
}

bool TUpFileList::Delete_UpFiles() const
{
    for (const auto &f : FItems)
        deleteFileIfExists(f->UpdateFilePath);
    return true;
}
