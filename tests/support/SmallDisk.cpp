#include "SmallDisk.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk(qint64 ABytes)
{
    if (!FDir.isValid())
        return;
    const QByteArray options = "size=" + QByteArray::number(ABytes) + ",mode=0700";
    FMounted = ::mount("tmpfs", QFile::encodeName(FDir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.constData())
        == 0;
}

SmallDisk::~SmallDisk()
{
    if (FMounted)
        ::umount2(QFile::encodeName(FDir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::Fill()
{
    const int fd = ::open(QFile::encodeName(FilePath(QStringLiteral(".filler"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) { }
    while (::write(fd, block.constData(), 1) > 0) { }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

void SmallDisk::Free()
{
    QFile::remove(FilePath(QStringLiteral(".filler")));
}
