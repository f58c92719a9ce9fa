#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QtTest>

// The launch probe (LaunchProbe.cpp, preloaded) in a started program logs "ready 1" once the
// main window is up with its first module and the book open; a test waits for that line
// instead of for a time. Without a way to take, the probe does nothing else (message boxes,
// should any come, are logged and answered).
namespace ProgramReady {

inline void AddProbe(QProcessEnvironment &AEnv, const QString &ALog)
{
    AEnv.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MINIAPPS_LAUNCH_PROBE));
    AEnv.insert(QStringLiteral("MINIAPPS_LAUNCH_PROBE_LOG"), ALog);
    AEnv.remove(QStringLiteral("MINIAPPS_LAUNCH_PROBE_WAY"));
}

inline bool IsReady(const QString &ALog)
{
    QFile log(ALog);
    return log.open(QIODevice::ReadOnly) && log.readAll().contains("ready 1");
}

// True once the program logged it is ready; false when it ended first or took too long.
inline bool Wait(const QProcess &AProgram, const QString &ALog, int ATimeoutMs = 60000)
{
    (void)QTest::qWaitFor([&] { return IsReady(ALog) || AProgram.state() == QProcess::NotRunning; }, ATimeoutMs);
    return IsReady(ALog) && AProgram.state() == QProcess::Running;
}

} // namespace ProgramReady
