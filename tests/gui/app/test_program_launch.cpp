// The real program, copied into a fresh folder, starts other programs and opens addresses in
// many places; each time, what it starts must not hold the book's database file (and with it
// the engine's lock), or the next start of the program cannot open its book while the browser,
// file manager or calculator runs. Stand-ins first on the search path play xdg-open, the
// calculator and gio: each lists the descriptors it was started with and, like the real ones,
// stays running. A probe library preloaded into the program takes the way under test.
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {
const char StandInScript[] = R"(#!/bin/sh
# Lists the descriptors it was started with, then stays running as the real program would.
name=$(basename "$0")
out="%1/$name.$$"
{ echo "args: $*"; ls -l /proc/self/fd/; } > "%1/.part.$$" 2>&1
mv "%1/.part.$$" "$out"
[ "$name" = gio ] && exit 0
exec sleep 60
)";
} // namespace

class TestProgramLaunch : public QObject
{
    Q_OBJECT

private slots:
    void startedProgramsLeaveTheBookFree_data();
    void startedProgramsLeaveTheBookFree();

private:
    QString FLog;
    QString FListings;
    QList<qint64> FStandIns;

    QProcessEnvironment environment(const QString &AFolder, const QString &AStandIns, const QString &AWay) const;
    QStringList logLines() const;
    QString report() const;
    // Starts the program and waits until the probe reports its window up ("ready 1" when the
    // book is open) and the way taken; the line "ready …", or empty when it did not get there.
    QString startProgram(QProcess &AProgram, const QString &AExe, const QProcessEnvironment &AEnv, bool ATakesWay);
    static bool closeProgram(QProcess &AProgram);
};

QProcessEnvironment TestProgramLaunch::environment(
    const QString &AFolder, const QString &AStandIns, const QString &AWay) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), AFolder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), AFolder + QStringLiteral("/run"));
    // No session bus: the file manager is asked for through xdg-open, not over D-Bus.
    env.insert(
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + AFolder + QStringLiteral("/no-bus"));
    env.insert(QStringLiteral("PATH"), AStandIns + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MINIAPPS_LAUNCH_PROBE));
    env.insert(QStringLiteral("MINIAPPS_LAUNCH_PROBE_LOG"), FLog);
    env.insert(QStringLiteral("MINIAPPS_LAUNCH_PROBE_WAY"), AWay);
    return env;
}

QStringList TestProgramLaunch::logLines() const
{
    return QString::fromUtf8(TestFiles::ReadAll(FLog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString TestProgramLaunch::report() const
{
    QString text = QStringLiteral("--- probe ---\n") + logLines().join(QLatin1Char('\n'));
    for (const QString &name : QDir(FListings).entryList(QDir::Files))
        text += QStringLiteral("\n--- ") + name + QStringLiteral(" ---\n")
            + QString::fromUtf8(TestFiles::ReadAll(FListings + QLatin1Char('/') + name));
    return text;
}

QString TestProgramLaunch::startProgram(
    QProcess &AProgram, const QString &AExe, const QProcessEnvironment &AEnv, bool ATakesWay)
{
    QFile::remove(FLog);
    AProgram.setProcessEnvironment(AEnv);
    AProgram.setWorkingDirectory(QFileInfo(AExe).absolutePath());
    AProgram.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    AProgram.start(AExe, {});
    if (!AProgram.waitForStarted(10000))
        return QString();
    QString ready;
    const auto arrived = [&] {
        bool taken = !ATakesWay;
        for (const QString &line : logLines()) {
            if (line.startsWith(QLatin1String("ready ")))
                ready = line;
            if (line.startsWith(QLatin1String("taken ")) || line.startsWith(QLatin1String("failed ")))
                taken = true;
        }
        return (!ready.isEmpty() && taken) || AProgram.state() != QProcess::Running;
    };
    if (!QTest::qWaitFor(arrived, 60000))
        return QString();
    return ready;
}

bool TestProgramLaunch::closeProgram(QProcess &AProgram)
{
    if (AProgram.state() == QProcess::Running)
        ::kill(pid_t(AProgram.processId()), SIGTERM);
    if (!AProgram.waitForFinished(30000)) {
        AProgram.kill();
        AProgram.waitForFinished(5000);
        return false;
    }
    return AProgram.exitStatus() == QProcess::NormalExit && AProgram.exitCode() == 0;
}

void TestProgramLaunch::startedProgramsLeaveTheBookFree_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("standIn");
    QTest::newRow("web site link of the status bar") << "statusbar"
                                                     << "xdg-open";
    QTest::newRow("page of another site in the banner") << "banner"
                                                        << "xdg-open";
    QTest::newRow("web site link of the about dialog") << "about"
                                                       << "xdg-open";
    QTest::newRow("help item, then the program folder") << "help"
                                                        << "xdg-open";
    QTest::newRow("calculator of the tool box") << "tool"
                                                << "gnome-calculator";
    QTest::newRow("backup folder of the database menu") << "backupfolder"
                                                        << "xdg-open";
    QTest::newRow("desktop shortcut marked trusted") << "shortcut"
                                                     << "gio";
    QTest::newRow("exported file opened") << "export"
                                          << "xdg-open";
}

void TestProgramLaunch::startedProgramsLeaveTheBookFree()
{
    QFETCH(QString, way);
    QFETCH(QString, standIn);
    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString exe = folder + QStringLiteral("/MiniApps_006_RedPacket");
    QVERIFY(QFile::copy(QStringLiteral(MINIAPPS_BIN_DIR "/MiniApps_006_RedPacket"), exe));
    for (const char *sub : { "home", "run", "standins", "listings" })
        QVERIFY(QDir(folder).mkpath(QLatin1String(sub)));
    QFile::setPermissions(folder + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The update check and the banner ask nobody outside; where the banner is the way, its page
    // is a file of the test's own.
    QString clientRoot = QStringLiteral("http://127.0.0.1:9");
    if (way == QLatin1String("banner")) {
        QVERIFY(QDir(folder).mkpath(QStringLiteral("site/MiniApps")));
        TestFiles::WriteAll(folder + QStringLiteral("/site/MiniApps/Top"), "<html><body>banner</body></html>");
        clientRoot = QUrl::fromLocalFile(folder + QStringLiteral("/site")).toString();
    }
    TestFiles::WriteAll(folder + QStringLiteral("/Vendor.ini"),
        QStringLiteral("[Vendor]\nFilesRootUrl=http://127.0.0.1:9\nClientRootUrl=%1\n").arg(clientRoot).toUtf8());
    FLog = folder + QStringLiteral("/probe.log");
    FListings = folder + QStringLiteral("/listings");
    const QString standIns = folder + QStringLiteral("/standins");
    for (const char *name : { "xdg-open", "gnome-calculator", "gio" }) {
        const QString path = standIns + QLatin1Char('/') + QLatin1String(name);
        TestFiles::WriteAll(path, QString::fromLatin1(StandInScript).arg(FListings).toUtf8());
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    FStandIns.clear();
    const auto endStandIns = qScopeGuard([this] {
        for (qint64 pid : std::as_const(FStandIns))
            ::kill(pid_t(pid), SIGTERM);
    });

    // The first start makes the book and takes the way; the stand-in reports what it got.
    QProcess first;
    QProcess second;
    const auto closeBoth = qScopeGuard([&] {
        closeProgram(first);
        closeProgram(second);
    });
    const QString ready = startProgram(first, exe, environment(folder, standIns, way), true);
    QVERIFY2(ready == QLatin1String("ready 1"), qPrintable(report()));
    QVERIFY2(logLines().contains(QStringLiteral("taken ") + way), qPrintable(report()));
    QString listing;
    QVERIFY2(
        QTest::qWaitFor(
            [&] {
                for (const QString &name : QDir(FListings).entryList({ standIn + QStringLiteral(".*") }, QDir::Files)) {
                    if (const qint64 pid = name.section(QLatin1Char('.'), -1).toLongLong();
                        pid > 0 && !FStandIns.contains(pid))
                        FStandIns << pid;
                    listing = QString::fromUtf8(TestFiles::ReadAll(FListings + QLatin1Char('/') + name));
                }
                return !listing.isEmpty();
            },
            20000),
        qPrintable(report()));

    // Closed and started again while the stand-in runs (gio ends by itself, or is ended after
    // its time), the program opens its book.
    QVERIFY2(closeProgram(first), qPrintable(report()));
    QVERIFY(standIn == QLatin1String("gio") || ::kill(pid_t(FStandIns.last()), 0) == 0);
    const QString again = startProgram(second, exe, environment(folder, standIns, QString()), false);
    const QString secondReport = report();
    const bool closed = closeProgram(second);
    QVERIFY2(again == QLatin1String("ready 1"), qPrintable(secondReport));
    QVERIFY(closed);
    for (const QString &line : logLines())
        QVERIFY2(!line.contains(QStringLiteral("数据库连接失败")), qPrintable(line));

    // What the stand-in got: standard input, output and error, and nothing else (the "ls" that
    // lists them has its own reading of /proc besides); the book's file least of all.
    QVERIFY2(!listing.contains(folder + QStringLiteral("/mini006.fdb")), qPrintable(listing));
    QStringList passedOn;
    static const QRegularExpression fdLine(QStringLiteral(" (\\d+) -> (.*)$"));
    for (const QString &line : listing.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = fdLine.match(line);
        if (m.hasMatch() && m.captured(1).toInt() > 2 && !m.captured(2).startsWith(QLatin1String("/proc/")))
            passedOn << line;
    }
    QVERIFY2(listing.contains(QStringLiteral(" 2 -> ")), qPrintable(listing)); // the listing is whole
    QVERIFY2(passedOn.isEmpty(), qPrintable(passedOn.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestProgramLaunch)
#include "test_program_launch.moc"
