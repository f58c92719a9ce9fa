#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of its own, mounted on a temporary folder while the object lives:
// a tmpfs of the given size, or else a loop-mounted ext2 image. Mounting needs the right
// to mount (root); IsMounted() says whether it worked.
class SmallDisk
{
public:
    explicit SmallDisk(int ASizeMiB = 1);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool IsMounted() const { return FMounted; }
    QString Path() const { return FBase.filePath(QStringLiteral("disk")); }
    QString FilePath(const QString &AName) const { return Path() + QLatin1Char('/') + AName; }

    // Writes the file "filler" until fewer than ALeaveBytes bytes are left (none with 0).
    bool Fill(qint64 ALeaveBytes = 0);
    bool RemoveFiller();

private:
    QTemporaryDir FBase;
    bool FMounted = false;
};
