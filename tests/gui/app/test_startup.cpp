// The start-up routine: update hand-off, the client library check, and one instance per folder.
#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppInterface.h"
#include "core/util/TCommonUtils.h"
#include "core/util/TxWin.h"
#include "gui/app/TStartupCode.h"

#include "MsgBoxRecorder.h"
#include "ProgramReady.h"
#include "TestProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <QtTest>
#include <atomic>

// Checks the start-up decisions at two levels. The path, argument, message and lock tests call
// TStartupCode directly in this process, while the instance tests start copies of the real program
// and judge them by process state, exit code and probe log. What the direct tests replace or take,
// such as the library list, the address opener and the instance lock, is shared by the whole
// process, so each test gives it back before the next one runs.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void replacementPath_data();
    void replacementPath();
    void masterExeName_data();
    void masterExeName();
    void missingClientLibraryStopsWithMessage();
    void mutexNameOfFolder();
    void hookFactoryFallsBackToNone();
    void secondStartFromSameFolderEndsSilently();
    void lockRaceLeavesOneHolder();
    void twoCopiesStartedTogetherLeaveOne();

private:
    static QString copyProgram(const QString &dir);
};

void TestStartup::replacementPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isReplacement");
    QTest::newRow("replacement") << "/opt/app/_TempUpdate/_Main" << true;
    QTest::newRow("any case") << "/opt/app/_tempupdate/_MAIN" << true;
    QTest::newRow("program") << "/opt/app/MiniApps_006_RedPacket" << false;
    // The file name alone is not enough: the same _Main outside _TempUpdate counts as an ordinary
    // program.
    QTest::newRow("not in the folder") << "/opt/app/_Main" << false;
}

void TestStartup::replacementPath()
{
    QFETCH(QString, path);
    QFETCH(bool, isReplacement);
    QCOMPARE(TStartupCode::IsUpdateReplacementPath(path), isReplacement);
}

void TestStartup::masterExeName_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << QStringList { "_Main" } << "";
    QTest::newRow("given") << QStringList { "_Main", "MasterExeName=MiniApps_006_RedPacket" }
                           << "MiniApps_006_RedPacket";
    // Only the parameter's name is matched without regard to case; its value comes back as
    // written. The next row shows that a name which is merely the tail of the expected one does
    // not match.
    QTest::newRow("any case") << QStringList { "_Main", "masterexename=A" } << "A";
    QTest::newRow("other parameter") << QStringList { "_Main", "Name=A" } << "";
    // An empty value gives the same result as no parameter, so a caller cannot tell the two apart.
    QTest::newRow("empty value") << QStringList { "_Main", "MasterExeName=" } << "";
}

void TestStartup::masterExeName()
{
    QFETCH(QStringList, args);
    QFETCH(QString, name);
    QCOMPARE(TStartupCode::MasterExeNameFromArgs(args), name);
}

void TestStartup::missingClientLibraryStopsWithMessage()
{
    TestProgramFolder folder;
    QStringList opened;
    // Catches the address that would otherwise go to a browser, and reports success to the caller.
    TxWin::SetUrlOpener([&](const QString &url) {
        opened << url;
        return true;
    });
    TStartupCode::SetClientLibrariesForTesting(
        { QStringLiteral("libfbclient.so.2"), folder.FilePath("libEngine12.so") });
    MsgBoxRecorder boxes;

    QVERIFY(!TStartupCode::Sub_Run());

    // Both replacements are undone before the first comparison, because a failing check returns
    // from the function at once. The opener also refers to the local list, which must not be used
    // after this test.
    TStartupCode::SetClientLibrariesForTesting({});
    TxWin::SetUrlOpener({});
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().flag, 16);
    QVERIFY(boxes.Last().caption.isEmpty());
    const QStringList lines = boxes.Last().text.split(QLatin1Char('\n'));
    // Five lines: the headline, a blank, the first advice, a blank, the second advice. Only the
    // last one carries an address.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("蓝橙软件文件夹中缺少dll组件，蓝橙软件无法工作！"));
    QVERIFY(lines[1].isEmpty() && lines[3].isEmpty());
    QCOMPARE(lines[2], QStringLiteral("1、复制移动蓝橙软件必须是整个文件夹，不能只复制一个蓝橙软件图标"));
    QVERIFY(lines[4].startsWith(QStringLiteral("2、重新下载安装蓝橙软件，蓝橙官网 https://")));
    QCOMPARE(opened.size(), 1);
    // The address shown to the user and the one opened must be the same.
    QVERIFY(lines[4].endsWith(opened.first()));
    QVERIFY(!TStartupCode::MainForm());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), "no window may be shown");
    // Leaves no instance lock behind for the tests that follow, however far Sub_Run came.
    TStartupCode::ReleaseSingleInstanceMutex();
}

void TestStartup::mutexNameOfFolder()
{
    TestProgramFolder folder;
    const QString name = TStartupCode::SingleInstanceMutexName();
    QVERIFY(name.startsWith(QStringLiteral("MiniApps_")));
    QVERIFY(name.endsWith(QStringLiteral("_006_RedPacket")));
}

// An unknown class name gives a usable do-nothing object and not null: its login succeeds and its
// database update reports false. The caller owns the object and deletes it.
void TestStartup::hookFactoryFallsBackToNone()
{
    TestProgramFolder folder;
    TMiniAppInterface *none = TMiniAppInterfaceFactory::CreateByClassName(QStringLiteral("TMiniAppInterface_999_X"));
    QVERIFY(qobject_cast<TMiniAppInterface_None *>(none));
    QVERIFY(none->Sub_Login());
    QVERIFY(!none->TryUpdateDatabaseStruct());
    delete none;
}

// Gives each test a program in a folder of its own, since the folder is what the instance lock
// goes by. The path is returned even if the copy fails; the failure then shows when the program
// does not start.
QString TestStartup::copyProgram(const QString &dir)
{
    const QString target = dir + QStringLiteral("/MiniApps_006_RedPacket");
    QFile::copy(QStringLiteral(MINIAPPS_BIN_DIR "/MiniApps_006_RedPacket"), target);
    return target;
}

void TestStartup::secondStartFromSameFolderEndsSilently()
{
    // Two folders with the same letters in another order: one folder code, still two programs.
    QTemporaryDir root;
    const QDir rootDir(root.path());
    QVERIFY(rootDir.mkdir(QStringLiteral("红包12")) && rootDir.mkdir(QStringLiteral("红包21")));
    const QString a = rootDir.filePath(QStringLiteral("红包12"));
    const QString b = rootDir.filePath(QStringLiteral("红包21"));
    // The premise of the test: the codes are equal, so a lock that went by the code alone would
    // make the program in the second folder end as well.
    QCOMPARE(TCommonUtils::MakeMutexCode(a), TCommonUtils::MakeMutexCode(b));
    const QString exeA = copyProgram(a);
    const QString exeB = copyProgram(b);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path()); // the exit backup goes below the home folder

    QProcess first, second, other;
    const QString firstLog = home.filePath(QStringLiteral("first.log"));
    const QString otherLog = home.filePath(QStringLiteral("other.log"));
    // Only the two programs expected to stay up get a probe and a log; the second start is judged
    // by its ending alone.
    for (auto [p, log] : { std::pair { &first, firstLog }, std::pair { &other, otherLog } }) {
        QProcessEnvironment probed = env;
        ProgramReady::AddProbe(probed, log);
        p->setProcessEnvironment(probed);
    }
    second.setProcessEnvironment(env);
    first.start(exeA);
    QVERIFY(first.waitForStarted(10000));
    // The first one holds the folder's lock once its window exists.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFile::exists(QDir(a).filePath(QStringLiteral("Options.ini"))) || first.state() == QProcess::Running, 10000);
    QVERIFY(ProgramReady::Wait(first, firstLog));
    QCOMPARE(first.state(), QProcess::Running);

    second.start(exeA);
    QVERIFY(second.waitForFinished(20000));
    // Giving way is no error: the second start ends normally with code 0.
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    other.start(exeB);
    // The result is left unused because the next check asks the same again and, on failure, adds
    // the exit code and the last 600 bytes of error output.
    ProgramReady::Wait(other, otherLog);
    QVERIFY2(other.state() == QProcess::Running && ProgramReady::IsReady(otherLog),
        qPrintable(QStringLiteral("ended with %1: %2")
                       .arg(other.exitCode())
                       .arg(QString::fromUtf8(other.readAllStandardError().right(600)))));
    // Neither the refused start nor the one in the other folder may have disturbed the first
    // program.
    QCOMPARE(first.state(), QProcess::Running);

    for (QProcess *p : { &first, &other }) {
        p->terminate();
        if (!p->waitForFinished(15000))
            p->kill();
    }
}

void TestStartup::lockRaceLeavesOneHolder()
{
    // Another copy probing and taking the lock all the time, as a copy started at the same
    // moment does: every take either holds the lock or gives way, never runs without it.
    const QString name = QStringLiteral("MiniApps_race_%1").arg(QCoreApplication::applicationPid());
    const QString path = TxWin::MutexFilePath(name);
    std::atomic<bool> stop = false;
    QThread *other = QThread::create([&] {
        unsigned step = 0;
        while (!stop) {
            QLockFile lock(path);
            // With 0 a lock never counts as stale because of its age, so neither side can take
            // over a lock that is still held.
            lock.setStaleLockTime(0);
            // Short holds and pauses of varying length make the race; there is nothing to wait for.
            if (lock.tryLock(0)) {
                QThread::usleep(20);
                lock.unlock();
            }
            // The pause runs through 10, 20, 30, 40, 50, 60 and 0 microseconds, so the two loops
            // do not fall into step.
            QThread::usleep(++step % 7 * 10);
        }
    });
    other->start();
    int taken = 0, gaveWay = 0, unheld = 0;
    for (int i = 0; i < 8000; ++i) {
        if (!TStartupCode::TakeSingleInstanceLock(name)) {
            ++gaveWay;
            continue;
        }
        ++taken;
        QThread::usleep(30); // past the other's hold, if it got the lock after all
        // A second lock object on the same file is refused even within one process. If this one
        // gets the lock, the take before it reported success without holding anything.
        QLockFile probe(path);
        probe.setStaleLockTime(0);
        if (probe.tryLock(0)) {
            ++unheld;
            probe.unlock();
        }
        // Frees the lock in every round; otherwise the other thread could never take it again and
        // the race would be over after the first success.
        TStartupCode::ReleaseSingleInstanceMutex();
    }
    // The thread uses locals of this function, so it is stopped and joined before any check can
    // return.
    stop = true;
    other->wait();
    delete other;
    // Both outcomes must have occurred. With no take, or with no refusal, the two sides never met
    // and a count of zero unheld locks would prove nothing.
    QVERIFY2(taken > 0 && gaveWay > 0, qPrintable(QStringLiteral("%1 taken, %2 gave way").arg(taken).arg(gaveWay)));
    QVERIFY2(unheld == 0, qPrintable(QStringLiteral("%1 of %2 takes ran without the lock").arg(unheld).arg(taken)));
}

void TestStartup::twoCopiesStartedTogetherLeaveOne()
{
    QTemporaryDir dir;
    const QString exe = copyProgram(dir.path());
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    // All rounds use the same folder, so each later one also shows that the winner before it gave
    // up the lock when it closed.
    for (int round = 0; round < 3; ++round) {
        QProcess a, b;
        // A log for each round and copy, so that a ready line from an earlier round is not taken
        // for this one.
        const QString logA = home.filePath(QStringLiteral("a%1.log").arg(round));
        const QString logB = home.filePath(QStringLiteral("b%1.log").arg(round));
        for (auto [p, log] : { std::pair { &a, logA }, std::pair { &b, logB } }) {
            QProcessEnvironment probed = env;
            ProgramReady::AddProbe(probed, log);
            p->setProcessEnvironment(probed);
            p->start(exe);
        }
        QVERIFY(a.waitForStarted(10000) && b.waitForStarted(10000));
        // The loser ends by itself, silently; the winner keeps running with its book open.
        QTRY_VERIFY_WITH_TIMEOUT(a.state() == QProcess::NotRunning || b.state() == QProcess::NotRunning, 30000);
        // Either copy may win. If both have ended, a counts as the loser and b then fails the
        // checks for a running winner.
        QProcess &loser = a.state() == QProcess::NotRunning ? a : b;
        QProcess &winner = &loser == &a ? b : a;
        QCOMPARE(loser.exitCode(), 0);
        // Ending is not enough: the loser must give way before it touches the database the winner
        // is opening.
        QVERIFY2(!loser.readAllStandardError().contains("Database already opened"), "the loser opened the book");
        QVERIFY(ProgramReady::Wait(winner, &winner == &a ? logA : logB));
        QCOMPARE(winner.state(), QProcess::Running);
        winner.terminate();
        // The winner must be gone before the next round, or both new copies would find the folder
        // taken.
        QVERIFY(winner.waitForFinished(30000));
    }
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
