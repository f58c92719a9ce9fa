/*
 * Turns the log written by the program's processes into records and uses them to find and end
 * those still running. Environment gives a process the settings that make it write the log, Read
 * parses the file afresh on each call, and Rests filters the result. Processes takes pids from the
 * "start" lines and checks each against /proc before it sends a signal.
 */
#include "ProbeLog.h"

#include "TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <csignal>

namespace ProbeLog {

QList<Line> Read(const QString &ALog)
{
    QList<Line> lines;
    const QStringList texts = QString::fromUtf8(TestFiles::ReadAll(ALog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &text : texts) {
        const QStringList parts = text.split(QLatin1Char(' '));
        // "812 5000 op 3 rename" gives What "op" and Rest "3 rename"; a line with fewer than three
        // words is dropped.
        if (parts.size() < 3)
            continue;
        lines.append(
            { parts.at(0).toLongLong(), parts.at(1).toLongLong(), parts.at(2), parts.mid(3).join(QLatin1Char(' ')) });
    }
    return lines;
}

QStringList Rests(const QString &ALog, const QString &AWhat, qint64 APid)
{
    QStringList rests;
    for (const Line &line : Read(ALog))
        if (line.What == AWhat && (APid == 0 || line.Pid == APid))
            rests << line.Rest;
    return rests;
}

bool IsAlive(qint64 APid)
{
    const QByteArray stat = TestFiles::ReadAll(QStringLiteral("/proc/%1/stat").arg(APid));
    if (stat.isEmpty())
        return false;
    // The name in parentheses may itself hold a ')', so the last one counts: in "812 (a) b) Z" the
    // state is two characters after it.
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || stat.mid(close + 2, 1) != "Z";
}

QProcessEnvironment Environment(const QString &ALog, const QString &AHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString runtime = AHome + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("HOME"), AHome);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MINIAPPS_UPDATE_PROBE));
    env.insert(QStringLiteral("MINIAPPS_UPDATE_PROBE_LOG"), ALog);
    return env;
}

Processes::~Processes()
{
    // The second round rereads the log for processes that started while the first was waiting.
    for (int round = 0; round < 2; ++round) {
        for (const Line &line : Read(FLog))
            if (line.What == QLatin1String("start"))
                End(line.Pid, 10000);
    }
}

bool Processes::End(qint64 APid, int AWaitMs)
{
    // A pid that has ended or now belongs to another program gets no signal.
    if (!Ours(APid))
        return true;
    ::kill(pid_t(APid), SIGTERM);
    QElapsedTimer clock;
    clock.start();
    while (IsAlive(APid) && clock.elapsed() < AWaitMs)
        QTest::qWait(20);
    if (!IsAlive(APid))
        return true;
    ::kill(pid_t(APid), SIGKILL);
    return false;
}

bool Processes::Ours(qint64 APid) const
{
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(APid));
    // The added slash keeps /tmp/app from matching /tmp/app2.
    return IsAlive(APid) && exe.startsWith(FProgramDir + QLatin1Char('/'));
}

} // namespace ProbeLog
