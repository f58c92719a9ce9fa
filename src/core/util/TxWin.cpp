#include "core/util/TxWin.h"

#include "core/util/TxProgramLauncher.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QUrl>

QString TxWin::MutexFilePath(const QString &sMutexName)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QString name = sMutexName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return dir + QLatin1Char('/') + name + QStringLiteral(".lock");
}

// The lock, or nothing with heldByOther telling whether a live process holds it
// (as opposed to a folder where no lock can be made at all).
static QLockFile *tryLock(const QString &sMutexName, bool *heldByOther)
{
    auto *lock = new QLockFile(TxWin::MutexFilePath(sMutexName));
    // No age limit: a lock is stale only when its process is gone, which tryLock checks itself.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        *heldByOther = false;
        return lock;
    }
    *heldByOther = lock->error() == QLockFile::LockFailedError;
    delete lock;
    return nullptr;
}

bool TxWin::ExistsMutex(const QString &sMutexName)
{
    bool heldByOther = false;
    QLockFile *lock = tryLock(sMutexName, &heldByOther);
    if (!lock)
        return heldByOther;
    lock->unlock();
    delete lock;
    return false;
}

TMutexHandle TxWin::CreateMutex(const QString &sMutexName, bool *AHeldByOther)
{
    bool heldByOther = false;
    TMutexHandle lock = tryLock(sMutexName, &heldByOther);
    if (AHeldByOther)
        *AHeldByOther = heldByOther;
    return lock;
}

bool TxWin::DestroyMutex(TMutexHandle hMutex)
{
    if (!hMutex)
        return false;
    hMutex->unlock();
    delete hMutex;
    return true;
}

static std::function<bool(const QString &)> &urlOpener()
{
    static std::function<bool(const QString &)> opener;
    return opener;
}

void TxWin::SetUrlOpener(std::function<bool(const QString &url)> AOpener)
{
    urlOpener() = std::move(AOpener);
}

bool TxWin::Shell_OpenUrl_WithDefaultBrowser(const QString &url)
{
    if (urlOpener())
        return urlOpener()(url);
    return TxProgramLauncher::OpenUrl(QUrl(url));
}
