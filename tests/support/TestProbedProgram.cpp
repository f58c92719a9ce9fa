/*
 * Runs a copy of a built program with a preloaded probe library in a folder of its own and reports
 * what the probe logged. The constructor lays out the folder, and IsReady tells whether that
 * worked. Run starts the program, polls the log for the awaited line, sends SIGTERM and returns
 * the lines, with a marker text when something went wrong; RanWell looks for these markers.
 */
#include "TestProbedProgram.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>

TestProbedProgram::TestProbedProgram(const QString &AExeName, const QString &AProbe, const QString &ALogVariable)
    : FProbe(AProbe)
    , FLogVariable(ALogVariable)
{
    // Set first, because FilePath builds on it.
    FFolder = QFileInfo(FDir.path()).canonicalFilePath();
    FExe = FilePath(AExeName);
    FLog = FilePath(QStringLiteral("probe.log"));
    // The chain stops at the first failure and leaves FReady false. The run folder is open to its
    // owner only, as XDG_RUNTIME_DIR demands.
    FReady = QFile::copy(QStringLiteral(MINIAPPS_BIN_DIR "/") + AExeName, FExe) && QDir(FFolder).mkpath("home")
        && QDir(FFolder).mkpath("run")
        && QFile::setPermissions(
            FilePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The update check and the banner ask nobody outside.
    TestFiles::WriteAll(FilePath(QStringLiteral("Vendor.ini")),
        "[Vendor]\nFilesRootUrl=http://127.0.0.1:9\nClientRootUrl=http://127.0.0.1:9\n");
}

QStringList TestProbedProgram::LogLines() const
{
    return QString::fromUtf8(TestFiles::ReadAll(FLog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList TestProbedProgram::Run(const QMap<QString, QString> &AEnv, const QString &AWaitFor, int ASettleMs)
{
    // A log of an earlier run could already hold the awaited line and end the wait at once.
    QFile::remove(FLog);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), FilePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FilePath(QStringLiteral("run")));
    env.insert(QStringLiteral("LD_PRELOAD"), FProbe);
    env.insert(FLogVariable, FLog);
    // Applied last, so the caller's values override the ones above.
    for (auto it = AEnv.cbegin(); it != AEnv.cend(); ++it)
        env.insert(it.key(), it.value());
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(FFolder);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(FExe, {});
    if (!program.waitForStarted(10000))
        return { QStringLiteral("not started") };
    // The log is read anew at each poll. The end of the program stops the wait too, so a crash
    // does not cost the full minute.
    const bool done
        = QTest::qWaitFor([&] { return LogLines().contains(AWaitFor) || program.state() != QProcess::Running; }, 60000);
    if (ASettleMs > 0)
        QTest::qWait(ASettleMs);
    ::kill(pid_t(program.processId()), SIGTERM);
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished(5000);
        return { QStringLiteral("did not end") };
    }
    QStringList lines = LogLines();
    // The wait also succeeds when the program ended early, so the line is looked for once more.
    // The program has to handle SIGTERM and exit with 0, since dying from the signal counts as a
    // crash exit.
    if (!done || !lines.contains(AWaitFor) || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        lines << QStringLiteral("ended badly");
    return lines;
}

bool TestProbedProgram::RanWell(const QStringList &ALog)
{
    for (const char *failure : { "not started", "did not end", "ended badly" })
        if (ALog.contains(QLatin1String(failure)))
            return false;
    return true;
}
