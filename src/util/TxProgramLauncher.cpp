#include "util/TxProgramLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace {
TxProgramLauncher::StartHandler &startHandler()
{
    static TxProgramLauncher::StartHandler handler;
    return handler;
}

TxProgramLauncher::EndHandler &endHandler()
{
    static TxProgramLauncher::EndHandler handler;
    return handler;
}

// A started program must not inherit this one's open files: the database file among them
// carries the engine's exclusive lock, and the program restarted after an update (started
// by the updater, which this program started) could not open its own database.
void markFilesCloseOnExec()
{
#ifdef CLOSE_RANGE_CLOEXEC
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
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
} // namespace

bool TxProgramLauncher::StartDetached(const QString &AProgram, const QStringList &AArguments)
{
    if (startHandler())
        return startHandler()(AProgram, AArguments);
    markFilesCloseOnExec();
    return QProcess::startDetached(AProgram, AArguments, QFileInfo(AProgram).absolutePath());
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
