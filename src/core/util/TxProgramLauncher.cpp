#include "core/util/TxProgramLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace {
TxProgramLauncher::StartHandler &startHandler()
{
    static TxProgramLauncher::StartHandler handler;
    return handler;
}

TxProgramLauncher::UrlOpener &urlOpenFallback()
{
    static TxProgramLauncher::UrlOpener opener;
    return opener;
}

TxProgramLauncher::EndHandler &endHandler()
{
    static TxProgramLauncher::EndHandler handler;
    return handler;
}

// Marks every descriptor above standard error close-on-exec, right before a start: the database
// engine opens its files without that flag, and Qt 6.4's detached start passes on whatever is
// open. The descriptors stay usable here; only the started program does not get them.
void markFilesCloseOnExec()
{
#ifdef CLOSE_RANGE_CLOEXEC
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    const QStringList fds
        = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : fds) {
        bool ok = false;
        const int fd = name.toInt(&ok);
        if (!ok || fd < 3)
            continue;
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0)
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

// What xdg-open gets: a local file by its path, anything else as its encoded address.
QString xdgOpenArgument(const QUrl &AUrl)
{
    if (AUrl.isLocalFile())
        return AUrl.toLocalFile();
    return QString::fromLatin1(AUrl.toEncoded());
}
} // namespace

bool TxProgramLauncher::StartDetached(
    const QString &AProgram, const QStringList &AArguments, const QString &AWorkingDir)
{
    if (startHandler())
        return startHandler()(AProgram, AArguments);
    markFilesCloseOnExec();
    const QString dir = AWorkingDir.isEmpty() ? QFileInfo(AProgram).absolutePath() : AWorkingDir;
    return QProcess::startDetached(AProgram, AArguments, dir);
}

bool TxProgramLauncher::OpenUrl(const QUrl &AUrl)
{
    if (!AUrl.isValid() || AUrl.isEmpty())
        return false;
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty())
        return StartDetached(xdgOpen, { xdgOpenArgument(AUrl) }, QDir::currentPath());
    if (!urlOpenFallback())
        return false;
    markFilesCloseOnExec();
    return urlOpenFallback()(AUrl);
}

bool TxProgramLauncher::Execute(const QString &AProgram, const QStringList &AArguments, int AMsecs)
{
    markFilesCloseOnExec();
    QProcess process;
    process.start(AProgram, AArguments);
    if (!process.waitForFinished(AMsecs))
        return false; // not started, or stopped when the process object goes
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void TxProgramLauncher::EndApplication()
{
    if (endHandler()) {
        endHandler()();
        return;
    }
    QCoreApplication::quit();
}

void TxProgramLauncher::SetStartHandler(StartHandler AHandler)
{
    startHandler() = std::move(AHandler);
}

void TxProgramLauncher::SetEndHandler(EndHandler AHandler)
{
    endHandler() = std::move(AHandler);
}

void TxProgramLauncher::SetUrlOpenFallback(UrlOpener AOpener)
{
    urlOpenFallback() = std::move(AOpener);
}
