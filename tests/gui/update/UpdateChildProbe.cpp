// Preloaded (LD_PRELOAD) into the real program's processes by the end-to-end update test, this
// library plays the user sitting in front of them, which an offscreen window cannot have: it
// writes every message box to the log named by MINIAPPS_UPDATE_PROBE_LOG and closes it with OK
// (a question gets No, so nothing the test did not expect can go ahead), and it logs each
// process start, the percentages the download dialog shows and the showing of the main window.
// The program's code is the same as the user's; helper processes of the web banner are left
// alone.
//
// What else it does is asked for by variables of the environment:
//   MINIAPPS_UPDATE_PROBE_OPS_DIR    logs every file operation below this folder that can change
//                                    what is on the disk ("op <n> <what> <path> [<path>]")
//   MINIAPPS_UPDATE_PROBE_KILL_AT    kills the updater (SIGKILL, as a crash or a power cut would
//                                    stop it) at its nth such operation, before it is done
//   MINIAPPS_UPDATE_PROBE_FAIL_SYNC  makes forcing a file to the disk (fsync) fail with EIO when
//                                    the file's name holds this text, as a failing disk does
//   MINIAPPS_UPDATE_PROBE_FAST_CLOCK the updater's window counts its waiting time a hundred
//                                    times faster, and the updater's pauses pass at once
//   MINIAPPS_UPDATE_PROBE_SLOW_EXIT  the first program (not the updater, nor a program it starts)
//                                    takes this many more milliseconds to end once its message
//                                    loop has stopped, with its lock still held
#include "core/util/TProcedure.h"
#include "gui/app/TMainForm.h"
#include "gui/update/TDlgDownloadUpdateZipFile.h"
#include "gui/update/TDlgReplaceMaster.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
QString selfExe()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

// The probe works only in the program and its updater copy, not in the web engine's helpers.
bool isProgramProcess()
{
    return !QFileInfo(selfExe()).fileName().startsWith(QLatin1String("QtWebEngine"));
}

void logLine(const QString &ALine)
{
    QFile log(qEnvironmentVariable("MINIAPPS_UPDATE_PROBE_LOG"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(
            QStringLiteral("%1 %2 %3\n").arg(::getpid()).arg(QDateTime::currentMSecsSinceEpoch()).arg(ALine).toUtf8());
}

QStringList selfArguments()
{
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> parts = cmdline.readAll().split('\0');
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList args;
    for (qsizetype i = 1; i < parts.size(); ++i)
        args << QString::fromLocal8Bit(parts.at(i));
    return args;
}

bool isUpdater()
{
    static const bool updater = selfExe().endsWith(QLatin1String("/_TempUpdate/_Main"));
    return updater;
}

bool fastClock()
{
    static const bool fast
        = isProgramProcess() && isUpdater() && qEnvironmentVariableIsSet("MINIAPPS_UPDATE_PROBE_FAST_CLOCK");
    return fast;
}

void watchWindows()
{
    if (!isProgramProcess())
        return;
    auto *timer = new QTimer(QCoreApplication::instance());
    auto last = std::make_shared<QString>();
    auto mainShown = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, [last, mainShown] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *form = qobject_cast<TMainForm *>(w); form && form->isVisible() && !*mainShown) {
                *mainShown = true;
                logLine(QStringLiteral("window"));
            }
            if (auto *replace = qobject_cast<TDlgReplaceMaster *>(w);
                fastClock() && replace && replace->isVisible() && replace->TimerReplace->isActive())
                replace->TimerReplaceTimer();
            auto *dlg = qobject_cast<TDlgDownloadUpdateZipFile *>(w);
            if (!dlg || !dlg->isVisible() || !dlg->lblPercent->isVisible())
                continue;
            const QString percent = dlg->lblPercent->text();
            if (percent != *last) {
                *last = percent;
                logLine(QStringLiteral("percent %1").arg(percent));
            }
        }
    });
    timer->start(fastClock() ? 1 : 5);

    // Read once: the programs this one starts do not inherit the slow exit.
    const int slowExit = qEnvironmentVariableIntValue("MINIAPPS_UPDATE_PROBE_SLOW_EXIT");
    qunsetenv("MINIAPPS_UPDATE_PROBE_SLOW_EXIT");
    if (slowExit > 0 && !isUpdater()) {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [slowExit] {
            logLine(QStringLiteral("slow exit %1").arg(slowExit));
            QThread::msleep(ulong(slowExit));
        });
    }
}

// --- File operations -------------------------------------------------------------------

thread_local bool t_inProbe = false;
std::atomic<int> g_opCount { 0 };

QByteArray opsDir()
{
    static const QByteArray dir = qgetenv("MINIAPPS_UPDATE_PROBE_OPS_DIR");
    return dir;
}

QByteArray absolutePath(int ADirFd, const char *APath)
{
    if (!APath)
        return QByteArray();
    QByteArray path(APath);
    if (path.startsWith('/'))
        return path;
    char base[4096];
    ssize_t n = -1;
    if (ADirFd == AT_FDCWD) {
        if (::getcwd(base, sizeof base))
            n = ssize_t(::strlen(base));
    } else {
        n = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(ADirFd)).constData(), base, sizeof base);
    }
    return n > 0 ? QByteArray(base, int(n)) + '/' + path : path;
}

QByteArray pathOfFd(int AFd)
{
    char buffer[4096];
    const ssize_t n
        = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(AFd)).constData(), buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
}

bool watched(const QByteArray &APath)
{
    const QByteArray dir = opsDir();
    return !dir.isEmpty() && (APath == dir || APath.startsWith(dir + '/'));
}

// Called before each operation on APath (and ASecond): logs it and, at the chosen count, ends
// the updater.
void fileOp(const char *AWhat, const QByteArray &APath, const QByteArray &ASecond = QByteArray())
{
    if (t_inProbe || !(watched(APath) || watched(ASecond)) || !isProgramProcess())
        return;
    t_inProbe = true;
    const bool counted = isUpdater();
    const int n = counted ? ++g_opCount : 0;
    logLine(QStringLiteral("op %1 %2 %3%4")
                .arg(n)
                .arg(QLatin1String(AWhat), QString::fromLocal8Bit(APath),
                    ASecond.isEmpty() ? QString() : QLatin1Char(' ') + QString::fromLocal8Bit(ASecond)));
    static const int killAt = qEnvironmentVariableIntValue("MINIAPPS_UPDATE_PROBE_KILL_AT");
    if (counted && n == killAt) {
        logLine(QStringLiteral("killed"));
        ::kill(::getpid(), SIGKILL);
    }
    t_inProbe = false;
}

bool failSync(int AFd)
{
    static const QByteArray text = qgetenv("MINIAPPS_UPDATE_PROBE_FAIL_SYNC");
    if (text.isEmpty() || t_inProbe)
        return false;
    return QFileInfo(QString::fromLocal8Bit(pathOfFd(AFd))).fileName().contains(QString::fromLocal8Bit(text));
}

template <typename F> F real(const char *AName)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, AName));
}

int openWith(int ADirFd, const char *APath, int AFlags, mode_t AMode)
{
    if (AFlags & O_CREAT)
        fileOp("create", absolutePath(ADirFd, APath));
    using OpenAt = int (*)(int, const char *, int, ...);
    static const OpenAt openAt = real<OpenAt>("openat");
    return openAt(ADirFd, APath, AFlags, AMode);
}

int syncWith(int (*ASync)(int), int AFd)
{
    fileOp("sync", pathOfFd(AFd));
    if (failSync(AFd)) {
        errno = EIO;
        return -1;
    }
    return ASync(AFd);
}

mode_t modeOf(int AFlags, va_list AArgs)
{
    return (AFlags & O_CREAT) || (AFlags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(AArgs, int)) : 0;
}
} // namespace

extern "C" {
// The variants of open: each takes a mode only when it creates a file.
#define PROBE_OPEN(NAME, PARAMS, DIRFD)                                                                                \
    int NAME PARAMS                                                                                                    \
    {                                                                                                                  \
        va_list args;                                                                                                  \
        va_start(args, flags);                                                                                         \
        const mode_t mode = modeOf(flags, args);                                                                       \
        va_end(args);                                                                                                  \
        return openWith(DIRFD, path, flags, mode);                                                                     \
    }
PROBE_OPEN(open, (const char *path, int flags, ...), AT_FDCWD)
PROBE_OPEN(open64, (const char *path, int flags, ...), AT_FDCWD)
PROBE_OPEN(openat, (int dirfd, const char *path, int flags, ...), dirfd)
PROBE_OPEN(openat64, (int dirfd, const char *path, int flags, ...), dirfd)
#undef PROBE_OPEN

int rename(const char *from, const char *to)
{
    fileOp("rename", absolutePath(AT_FDCWD, from), absolutePath(AT_FDCWD, to));
    static const auto f = real<int (*)(const char *, const char *)>("rename");
    return f(from, to);
}
int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    fileOp("rename", absolutePath(fromDir, from), absolutePath(toDir, to));
    static const auto f = real<int (*)(int, const char *, int, const char *)>("renameat");
    return f(fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    fileOp("rename", absolutePath(fromDir, from), absolutePath(toDir, to));
    static const auto f = real<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return f(fromDir, from, toDir, to, flags);
}
int link(const char *from, const char *to)
{
    fileOp("link", absolutePath(AT_FDCWD, from), absolutePath(AT_FDCWD, to));
    static const auto f = real<int (*)(const char *, const char *)>("link");
    return f(from, to);
}
int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    fileOp("link", absolutePath(fromDir, from), absolutePath(toDir, to));
    static const auto f = real<int (*)(int, const char *, int, const char *, int)>("linkat");
    return f(fromDir, from, toDir, to, flags);
}
int unlink(const char *path)
{
    fileOp("unlink", absolutePath(AT_FDCWD, path));
    static const auto f = real<int (*)(const char *)>("unlink");
    return f(path);
}
int unlinkat(int dirfd, const char *path, int flags)
{
    fileOp("unlink", absolutePath(dirfd, path));
    static const auto f = real<int (*)(int, const char *, int)>("unlinkat");
    return f(dirfd, path, flags);
}
int fsync(int fd)
{
    static const auto f = real<int (*)(int)>("fsync");
    return syncWith(f, fd);
}
// The updater's pauses (the hints it shows for a moment) pass at once with the fast clock.
int nanosleep(const struct timespec *duration, struct timespec *rest)
{
    if (fastClock())
        return 0;
    static const auto f = real<int (*)(const struct timespec *, struct timespec *)>("nanosleep");
    return f(duration, rest);
}
int clock_nanosleep(clockid_t clock, int flags, const struct timespec *duration, struct timespec *rest)
{
    if (fastClock())
        return 0;
    static const auto f = real<int (*)(clockid_t, int, const struct timespec *, struct timespec *)>("clock_nanosleep");
    return f(clock, flags, duration, rest);
}
int fdatasync(int fd)
{
    static const auto f = real<int (*)(int)>("fdatasync");
    return syncWith(f, fd);
}
}

namespace {

[[gnu::constructor]] void installProbe()
{
    if (!isProgramProcess())
        return;
    const QStringList command = QStringList { selfExe() } + selfArguments();
    logLine(QStringLiteral("start %1").arg(command.join(QLatin1Char(' '))));
    TProcedure::SetMsgBoxHandler([](QWidget *, const QString &text, int flag, const QString &caption) {
        logLine(QStringLiteral("box %1 [%2] %3")
                    .arg(flag)
                    .arg(caption, QString(text).replace(QLatin1Char('\n'), QLatin1Char('|'))));
        return (flag & 0x0F) == 4 ? int(ID_NO) : int(ID_OK);
    });
}

[[gnu::destructor]] void logEnd()
{
    if (isProgramProcess())
        logLine(QStringLiteral("end"));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchWindows)
