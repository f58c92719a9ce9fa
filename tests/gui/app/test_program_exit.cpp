// The product program in a fresh folder: it makes its database, and a kill from a terminal
// or the end of the session closes it in order, so the launch is counted and nothing is lost.
#include "ProgramReady.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class TestProgramExit : public QObject
{
    Q_OBJECT

private slots:
    void killAndLogoutCloseInOrder();

private:
    static bool runUntilSignal(const QString &exe, int sig, const QDateTime &closeAfter = QDateTime());
};

// Runs the program until it is ready, then sends the signal, not before the second after closeAfter.
bool TestProgramExit::runUntilSignal(const QString &exe, int sig, const QDateTime &closeAfter)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The backup on exit goes to the home folder: the test's own.
    env.insert(QStringLiteral("HOME"), QFileInfo(exe).absolutePath() + QStringLiteral("/home"));
    const QString log = QFileInfo(exe).absolutePath() + QStringLiteral("/probe-%1.log").arg(sig);
    ProgramReady::AddProbe(env, log);
    program.setProcessEnvironment(env);
    program.start(exe);
    if (!program.waitForStarted(10000))
        return false;
    const QString fdb = QFileInfo(exe).absolutePath() + QStringLiteral("/mini006.fdb");
    if (!QTest::qWaitFor([&] { return QFile::exists(fdb); }, 20000))
        return false;
    if (!ProgramReady::Wait(program, log)) // the window is up and has chosen its module
        return false;
    if (closeAfter.isValid()
        && !QTest::qWaitFor([&] { return QDateTime::currentSecsSinceEpoch() > closeAfter.toSecsSinceEpoch(); }, 3000))
        return false;
    ::kill(pid_t(program.processId()), sig);
    if (!program.waitForFinished(30000)) {
        program.kill();
        return false;
    }
    return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

void TestProgramExit::killAndLogoutCloseInOrder()
{
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("MiniApps_006_RedPacket"));
    QVERIFY(QFile::copy(QStringLiteral(MINIAPPS_BIN_DIR "/MiniApps_006_RedPacket"), exe));
    const QString ini = dir.filePath(QStringLiteral("Options.ini"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("home"))));

    QVERIFY(runUntilSignal(exe, SIGTERM));
    const QDateTime firstClosed = QDateTime::currentDateTime();
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("mini006.fdb"))));
    {
        QSettings options(ini, QSettings::IniFormat);
        QCOMPARE(options.value(QStringLiteral("Main-006/LaunchCount")).toString(), QStringLiteral("1"));
        QVERIFY(options.contains(QStringLiteral("Main-006/InstallDateTime")));
        QVERIFY(options.contains(QStringLiteral("Main-006/TerminatedDateTime")));
        QVERIFY(options.contains(QStringLiteral("Main-006/LastModuleID")));
        QCOMPARE(
            options.value(QStringLiteral("MainFormPosition-006/NormalWect_Width")).toString(), QStringLiteral("1200"));
        QCOMPARE(
            options.value(QStringLiteral("MainFormPosition-006/NormalWect_Height")).toString(), QStringLiteral("680"));
    }

    // The backups are named to the second: the second close comes in a later second.
    QVERIFY(runUntilSignal(exe, SIGHUP, firstClosed));
    QSettings options(ini, QSettings::IniFormat);
    QCOMPARE(options.value(QStringLiteral("Main-006/LaunchCount")).toString(), QStringLiteral("2"));

    // Each close backed the database up, although the engine also listens for these signals.
    QDirIterator it(
        dir.filePath(QStringLiteral("home")), { QStringLiteral("*.bak") }, QDir::Files, QDirIterator::Subdirectories);
    int copies = 0;
    while (it.hasNext()) {
        it.next();
        ++copies;
    }
    QCOMPARE(copies, 2);
}

QTEST_GUILESS_MAIN(TestProgramExit)
#include "test_program_exit.moc"
