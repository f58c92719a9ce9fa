/*
 * Runs a program in a separate home folder and times it until its paint line arrives on standard
 * output. The environment is prepared first, then the clock starts, then the process. After the
 * line or a failed wait, the program gets time to end by itself before it's killed, and its
 * remaining output is collected for the caller.
 */
#include "TColdStart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {
constexpr int TimeoutMs = 60000;
}

QProcessEnvironment TColdStart::HomeEnvironment(const QString &AHomeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QDir home(AHomeDir);
    for (const char *name : { ".config", ".local/share", ".cache", "runtime" })
        home.mkpath(QLatin1String(name));
    // The XDG rules want the runtime folder open to its owner only.
    QFile::setPermissions(
        home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("HOME"), AHomeDir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    return env;
}

qint64 TColdStart::TimeToFirstPaintMs(const QString &AProgram, const QString &AHomeDir, QString *AOutput)
{
    QProcessEnvironment env = HomeEnvironment(AHomeDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QFileInfo(AProgram).absolutePath());
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    // Started before the process, so the cost of launching it counts.
    timer.start();
    p.start(AProgram, {});
    QByteArray output;
    qint64 ms = -1;
    while (timer.elapsed() < TimeoutMs) {
        if (!p.waitForReadyRead(int(TimeoutMs - timer.elapsed())))
            break;
        // Output is collected before searching, because the word may be split between two reads.
        output += p.readAllStandardOutput();
        if (output.contains("painted ")) {
            ms = timer.elapsed();
            break;
        }
    }
    // The time is already taken, so waiting or killing here doesn't change the result.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(5000);
    }
    output += p.readAllStandardOutput();
    // Only the last 400 characters of the error output are added, to keep the message short.
    if (AOutput)
        *AOutput
            = QString::fromUtf8(output).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed().right(400);
    return ms;
}
