#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;
class QSaveFile;

// A file is written whole or not at all: the bytes go to a temporary file beside it, which
// takes the file's place only once every byte has reached the disk (flushed without an error,
// then synced). Until then the old file stays as it was. QSaveFile alone is not enough: when
// its final flush fails (a full disk), Qt 6.4 still renames the short temporary file into place.
class TxAtomicFile
{
public:
    static bool WriteAll(const QString &APath, const QByteArray &AData, QString *AErrorText = nullptr);
    // Finishes a QSaveFile the caller has written to; on any failure the writing is cancelled.
    static bool Commit(QSaveFile &AFile, QString *AErrorText = nullptr);
    // Flushes an open file and forces its bytes to the disk; false when either fails.
    static bool Sync(QFileDevice &AFile);
    // Forces the names in the folder (files created, renamed or removed) to the disk.
    static bool SyncFolder(const QString &AFolder);
};
