// The program as the end-to-end update test runs it: the real start-up (and so the real
// updater when started as "_TempUpdate/_Main"), with message boxes written to a log and
// answered OK. Started without the update's argument it stands in for the main window's
// start-up clean-up of the update folder, then ends.
#include "app/TStartupCode.h"
#include "update/TxFlashUpdateForMaster2019.h"
#include "util/TProcedure.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <filesystem>

namespace {
void logLine(const QString &ALine)
{
    QFile log(qEnvironmentVariable("MINIAPPS_UPDATE_HARNESS_LOG"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write((ALine + QLatin1Char('\n')).toUtf8());
}
} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string());
    TProcedure::SetMsgBoxHandler([](QWidget *, const QString &text, int flag, const QString &caption) {
        logLine(QStringLiteral("box %1 [%2] %3").arg(flag).arg(caption, QString(text).replace(QLatin1Char('\n'), QLatin1Char('|'))));
        return (flag & 0x0F) == 4 ? int(ID_YES) : int(ID_OK);
    });

    if (TStartupCode::IsUpdateReplacementPath(self)) {
        logLine(QStringLiteral("updater %1").arg(args.join(QLatin1Char(' '))));
        const int rc = TStartupCode::RunProgram(argc, argv, 6);
        logLine(QStringLiteral("updater ended"));
        return rc;
    }

    logLine(QStringLiteral("program started [%1]").arg(args.join(QLatin1Char(' '))));
    QApplication app(argc, argv);
    QTimer cleanup;
    cleanup.setInterval(500);
    QObject::connect(&cleanup, &QTimer::timeout, [&] {
        TxFlashUpdateForMaster2019::DeleteUpdateDir_WithTimer(&cleanup);
        if (!cleanup.isActive()) {
            logLine(QStringLiteral("cleaned %1").arg(QFile::exists(TxFlashUpdateForMaster2019::UpdateDir()) ? 0 : 1));
            app.quit();
        }
    });
    cleanup.start();
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);  // never outlives the test
    return app.exec();
}
