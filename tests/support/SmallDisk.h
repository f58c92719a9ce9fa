#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of the test's own (a tmpfs mounted over a temporary folder), to run
// out of space on purpose. Mounting needs the right to mount: where it is missing the disk
// is not there and the test skips.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 ABytes = 512 * 1024);
    ~SmallDisk();

    bool IsMounted() const { return FMounted; }
    QString Path() const { return FDir.path(); }
    QString FilePath(const QString &AName) const { return FDir.filePath(AName); }
    // Takes every free byte with one file; true when the disk is full afterwards.
    bool Fill();
    // Gives the space back.
    void Free();

private:
    QTemporaryDir FDir;
    bool FMounted = false;
};
