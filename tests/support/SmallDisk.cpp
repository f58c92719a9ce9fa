/*
 * Mounts a small file system on a temporary folder by running the system's mount tools, and fills
 * it on request so that tests can meet a full disk. The constructor tries tmpfs first and an ext2
 * image second; the destructor unmounts what was mounted.
 */
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>

namespace {
// True only when the program started, ended normally within 30 seconds and returned 0.
bool run(const QString &AProgram, const QStringList &AArgs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels); // a refusal is an answer, not noise
    p.start(AProgram, AArgs);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

SmallDisk::SmallDisk(int ASizeMiB)
{
    if (!FBase.isValid() || !QDir().mkpath(Path()))
        return;
    const QString size = QString::number(ASizeMiB);
    FMounted = run(QStringLiteral("mount"),
        { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=%1m").arg(size),
            QStringLiteral("tmpfs"), Path() });
    if (FMounted)
        return;
    const QString image = FBase.filePath(QStringLiteral("disk.img"));
    // -F lets mke2fs work on a plain file, and -m 0 reserves no blocks for root.
    FMounted = run(QStringLiteral("mke2fs"),
                   { QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-t"), QStringLiteral("ext2"),
                       QStringLiteral("-m"), QStringLiteral("0"), image, size + QLatin1Char('M') })
        && run(QStringLiteral("mount"), { QStringLiteral("-o"), QStringLiteral("loop"), image, Path() });
}

SmallDisk::~SmallDisk()
{
    // Lazily when something still holds a file open there: the folder goes either way.
    if (FMounted && !run(QStringLiteral("umount"), { Path() }))
        run(QStringLiteral("umount"), { QStringLiteral("-l"), Path() });
}

bool SmallDisk::Fill(qint64 ALeaveBytes)
{
    QFile filler(Path() + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray chunk(64 * 1024, 'f');
    // With 1048576 bytes free and 100000 to leave, left is 948576: 14 full chunks and a last one
    // of 31072.
    qint64 left = QStorageInfo(Path()).bytesAvailable() - ALeaveBytes;
    while (left > 0 || ALeaveBytes == 0) {
        const qint64 n
            = filler.write(chunk.constData(), ALeaveBytes == 0 ? chunk.size() : qMin<qint64>(left, chunk.size()));
        // With ALeaveBytes 0 the loop ignores left and ends here, so the failed write is the
        // expected result.
        if (n <= 0)
            return ALeaveBytes == 0; // full
        left -= n;
    }
    return true;
}

bool SmallDisk::RemoveFiller()
{
    return QFile::remove(Path() + QStringLiteral("/filler"));
}
