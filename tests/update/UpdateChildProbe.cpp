// Preloaded (LD_PRELOAD) into the real program's processes by the end-to-end update test, this
// library plays the user sitting in front of them, which an offscreen window cannot have: it
// writes every message box to the log named by MINIAPPS_UPDATE_PROBE_LOG and closes it with OK
// (a question gets No, so nothing the test did not expect can go ahead), and it logs each
// process start and the percentages the download dialog shows. The program's code is the same
// as the user's; helper processes of the web banner are left alone.
#include "update/TDlgDownloadUpdateZipFile.h"
#include "util/TProcedure.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <memory>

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
        log.write(QStringLiteral("%1 %2 %3\n").arg(::getpid()).arg(QDateTime::currentMSecsSinceEpoch()).arg(ALine).toUtf8());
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

void watchDownloadDialog()
{
    if (!isProgramProcess())
        return;
    auto *timer = new QTimer(QCoreApplication::instance());
    auto last = std::make_shared<QString>();
    QObject::connect(timer, &QTimer::timeout, [last] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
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
    timer->start(5);
}

[[gnu::constructor]] void installProbe()
{
    if (!isProgramProcess())
        return;
    const QStringList command = QStringList{selfExe()} + selfArguments();
    logLine(QStringLiteral("start %1").arg(command.join(QLatin1Char(' '))));
    TProcedure::SetMsgBoxHandler([](QWidget *, const QString &text, int flag, const QString &caption) {
        logLine(QStringLiteral("box %1 [%2] %3").arg(flag).arg(caption, QString(text).replace(QLatin1Char('\n'), QLatin1Char('|'))));
        return (flag & 0x0F) == 4 ? int(ID_NO) : int(ID_OK);
    });
}

[[gnu::destructor]] void logEnd()
{
    if (isProgramProcess())
        logLine(QStringLiteral("end"));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchDownloadDialog)
