#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>

// What the probe library (UpdateChildProbe) logged in the program's processes, and the
// processes themselves.
namespace ProbeLog {

// One line of the log: "<pid> <milliseconds since the epoch> <what> <rest>".
struct Line
{
    qint64 Pid = 0;
    qint64 Time = 0;
    QString What;
    QString Rest;
};

QList<Line> Read(const QString &ALog);
// The rests of the lines of one kind, of one process (0: of all).
QStringList Rests(const QString &ALog, const QString &AWhat, qint64 APid = 0);

// The process is still there (a zombie of a detached process counts as ended).
bool IsAlive(qint64 APid);

// An offscreen environment with the probe preloaded, logging to ALog, with HOME (where the
// exit backup goes) and the runtime folder (where the single-instance lock lies) in AHome.
QProcessEnvironment Environment(const QString &ALog, const QString &AHome);

// The processes the test made, as the probe logged their starts, recognised by their executable
// inside the test's program folder; whatever still runs when this ends is asked to close
// (an updater then ends without restarting anything), and killed when it does not.
class Processes
{
public:
    Processes(const QString &AProgramDir, const QString &ALog)
        : FProgramDir(AProgramDir)
        , FLog(ALog)
    { }
    ~Processes();

    // Asks the process to close and waits for it; false when it had to be killed.
    bool End(qint64 APid, int AWaitMs);

private:
    bool Ours(qint64 APid) const;

    QString FProgramDir;
    QString FLog;
};

} // namespace ProbeLog
