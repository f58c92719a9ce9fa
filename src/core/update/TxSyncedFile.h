#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Writes of the update's files that must be on the disk whole before they take the place of
// another file: a power cut or a crash then finds either the old file or the new one.
class TxSyncedFile
{
public:
    // Flushes the open file and forces its bytes to the disk; false when either fails.
    static bool Sync(QFile &AFile);
    // Copies ASource to ATarget (created, or emptied first) with ASource's permissions and
    // forces the copy to the disk; false, with nothing left at ATarget, when any step fails.
    static bool CopyTo(const QString &ASource, const QString &ATarget);
    // Writes AData to a file beside APath, forces it to the disk and renames it over APath;
    // false, with APath as it was, when any step before the rename fails.
    static bool WriteWhole(const QString &APath, const QByteArray &AData);
    // Renames AFrom to ATo in one step of the file system, replacing ATo when it exists.
    static bool Replace(const QString &AFrom, const QString &ATo);
    // Forces the names in the folder (files created, renamed or removed) to the disk.
    static bool SyncFolder(const QString &ADir);
    // Deletes the file when it exists; true when it is gone.
    static bool Remove(const QString &APath);
};
