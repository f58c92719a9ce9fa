#include "core/update/TxRunningProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace {
// The executable of a process, as the system names it ("<path> (deleted)" once the file
// was removed or renamed over); empty when it cannot be read.
QByteArray exeOf(const QString &APid)
{
    char buffer[PATH_MAX + 16];
    const QByteArray link = QFile::encodeName(QStringLiteral("/proc/%1/exe").arg(APid));
    const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
}
} // namespace

bool TxRunningProgram::IsRunning(const QString &AExeFilePath)
{
    const QFileInfo info(AExeFilePath);
    const QString canonical = info.canonicalFilePath();
    const QByteArray path = QFile::encodeName(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    const QByteArray removed = path + " (deleted)";
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        if (pid == self || pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        const QByteArray exe = exeOf(pid);
        if (exe == path || exe == removed)
            return true;
    }
    return false;
}
