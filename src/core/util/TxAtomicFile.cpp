/*
 * Replaces files as a whole: data goes to QSaveFile's temporary file, is forced to the disk and
 * only then renamed over the target. WriteAll opens and fills the file and passes it to Commit;
 * callers that write piece by piece can call Commit themselves. Failures before the rename leave
 * the old file untouched.
 */
#include "core/util/TxAtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
QString systemError(int AErrno)
{
    return QString::fromLocal8Bit(std::strerror(AErrno));
}
} // namespace

bool TxAtomicFile::Sync(QFileDevice &AFile)
{
    // flush hands Qt's buffer to the system and fsync forces it to the disk; without the first,
    // buffered bytes would be missed. The handle is -1 when no descriptor exists.
    return AFile.flush() && AFile.handle() >= 0 && ::fsync(AFile.handle()) == 0;
}

bool TxAtomicFile::SyncFolder(const QString &AFolder)
{
    // A folder can be synced through a read-only descriptor; O_DIRECTORY makes open fail for
    // anything else.
    const int fd = ::open(QFile::encodeName(AFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool TxAtomicFile::Commit(QSaveFile &AFile, QString *AErrorText)
{
    auto fail = [&](const QString &AWhy) {
        if (AErrorText)
            *AErrorText = AWhy;
        AFile.cancelWriting();
        return false;
    };
    if (!AFile.isOpen())
        return fail(AFile.errorString());
    // Catches an earlier failed write whose result the caller did not check.
    if (AFile.error() != QFileDevice::NoError)
        return fail(AFile.errorString());
    if (!AFile.flush())
        return fail(AFile.errorString());
    // fsync bypasses Qt, so the reason is in errno and not in errorString().
    if (::fsync(AFile.handle()) != 0)
        return fail(systemError(errno));
    // commit renames, so it must follow fsync; otherwise a power cut could leave the new name on
    // incomplete data.
    if (!AFile.commit()) {
        if (AErrorText)
            *AErrorText = AFile.errorString();
        return false;
    }
    // The rename itself lives in the folder: syncing it keeps the new name after a power cut.
    SyncFolder(QFileInfo(AFile.fileName()).absolutePath());
    // A failed folder sync still gives true, since the target has already been replaced.
    return true;
}

bool TxAtomicFile::WriteAll(const QString &APath, const QByteArray &AData, QString *AErrorText)
{
    QSaveFile file(APath);
    if (!file.open(QIODevice::WriteOnly)) {
        if (AErrorText)
            *AErrorText = file.errorString();
        return false;
    }
    // A short write counts as a failure and drops the temporary file.
    if (file.write(AData) != AData.size()) {
        if (AErrorText)
            *AErrorText = file.errorString();
        file.cancelWriting();
        return false;
    }
    return Commit(file, AErrorText);
}
