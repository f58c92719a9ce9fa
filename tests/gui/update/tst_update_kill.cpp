// The updater (the real program as "_TempUpdate/_Main") replacing several files, killed at
// every step of its work as a crash or a power cut stops it: each time a whole program, the
// old one or the new one, stands in the program folder under its own names, and the program
// found there starts as that one whole program. The probe library counts the updater's file
// operations and kills it at the chosen one.
#include "ProbeLog.h"
#include "TestFiles.h"
#include "TestHttpServer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kMaster = QStringLiteral("MiniApps_006_RedPacket");

// One program folder with the old program (the real one and two files of its own) and, in
// its update folder, the new one: the program marked at its end, new contents of the two
// files, and a third file only the new program has.
class KillFolder
{
public:
    KillFolder(const QString &ARoot, const TestHttpServer &AServer)
        : FRoot(ARoot)
    {
        OldProgram = TestFiles::ReadAll(QStringLiteral(MINIAPPS_BIN_DIR "/MiniApps_006_RedPacket"));
        NewProgram = OldProgram + QByteArray("\nnew build\n");
        QDir().mkpath(UpdateDir());
        Write(ProgramFile(), OldProgram, true);
        Write(ProgramDir() + QStringLiteral("/b.dat"), "old b");
        Write(ProgramDir() + QStringLiteral("/c.dat"), "old c");
        Write(UpdateDir() + QStringLiteral("/_Main"), NewProgram, true);
        Write(UpdateDir() + QStringLiteral("/_b.dat_"), "new b");
        Write(UpdateDir() + QStringLiteral("/_c.dat_"), "new c");
        Write(UpdateDir() + QStringLiteral("/_d.dat_"), "new d");
        Write(ProgramDir() + QStringLiteral("/Vendor.ini"),
            QStringLiteral("[Vendor]\nFilesRootUrl=%1\nClientRootUrl=%1\nCompanyWebsite=%1\n")
                .arg(AServer.RootUrl())
                .toUtf8());
    }

    QByteArray OldProgram;
    QByteArray NewProgram;

    QString ProgramDir() const { return FRoot + QStringLiteral("/program"); }
    QString UpdateDir() const { return ProgramDir() + QStringLiteral("/_TempUpdate"); }
    QString ProgramFile() const { return ProgramDir() + QLatin1Char('/') + kMaster; }
    QString Log() const { return FRoot + QStringLiteral("/probe.log"); }

    // What stands under the program's names, one letter a file (the program, b.dat, c.dat,
    // d.dat): "o" the old file whole (for d.dat: none), "n" the new file whole, "-" nothing,
    // "?" anything else.
    QString Standing() const
    {
        auto letter = [](const QString &APath, const QByteArray &AOld, const QByteArray &ANew) {
            if (!QFileInfo::exists(APath))
                return AOld.isNull() ? QLatin1Char('o') : QLatin1Char('-');
            const QByteArray data = TestFiles::ReadAll(APath);
            return data == ANew                  ? QLatin1Char('n')
                : !AOld.isNull() && data == AOld ? QLatin1Char('o')
                                                 : QLatin1Char('?');
        };
        QString s;
        s += letter(ProgramFile(), OldProgram, NewProgram);
        s += letter(ProgramDir() + QStringLiteral("/b.dat"), "old b", "new b");
        s += letter(ProgramDir() + QStringLiteral("/c.dat"), "old c", "new c");
        s += letter(ProgramDir() + QStringLiteral("/d.dat"), QByteArray(), "new d");
        return s;
    }

    // The files a replacement makes for itself, wherever they are still there.
    QStringList Leftovers() const
    {
        QStringList found
            = QDir(ProgramDir())
                  .entryList({ QStringLiteral("*_new"), QStringLiteral("*_bak"), QStringLiteral("*.part") },
                      QDir::AllEntries | QDir::Hidden);
        if (QFileInfo::exists(UpdateDir() + QStringLiteral("/replace.journal")))
            found << QStringLiteral("replace.journal");
        return found;
    }
    bool HasJournal() const { return QFileInfo::exists(UpdateDir() + QStringLiteral("/replace.journal")); }

private:
    static void Write(const QString &APath, const QByteArray &AData, bool AExecutable = false)
    {
        TestFiles::WriteAll(APath, AData);
        if (AExecutable)
            QFile::setPermissions(APath, QFile::permissions(APath) | QFileDevice::ExeOwner);
    }

    QString FRoot;
};

QProcessEnvironment environment(
    const KillFolder &AFolder, const QString &AHome, int AKillAt, const QString &AFailSync = QString())
{
    QProcessEnvironment env = ProbeLog::Environment(AFolder.Log(), AHome);
    env.insert(QStringLiteral("MINIAPPS_UPDATE_PROBE_OPS_DIR"), AFolder.ProgramDir());
    env.insert(QStringLiteral("MINIAPPS_UPDATE_PROBE_FAST_CLOCK"), QStringLiteral("1"));
    if (AKillAt > 0)
        env.insert(QStringLiteral("MINIAPPS_UPDATE_PROBE_KILL_AT"), QString::number(AKillAt));
    if (!AFailSync.isEmpty())
        env.insert(QStringLiteral("MINIAPPS_UPDATE_PROBE_FAIL_SYNC"), AFailSync);
    return env;
}

// Runs the updater as the old program starts it; its process id once it has ended.
qint64 runUpdater(const KillFolder &AFolder, const QProcessEnvironment &AEnv)
{
    QProcess updater;
    updater.setProcessEnvironment(AEnv);
    updater.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    updater.setStandardOutputFile(QProcess::nullDevice());
    updater.start(AFolder.UpdateDir() + QStringLiteral("/_Main"), { QStringLiteral("MasterExeName=") + kMaster });
    if (!updater.waitForStarted(10000))
        return 0;
    const qint64 pid = updater.processId();
    if (!updater.waitForFinished(30000)) {
        updater.kill();
        updater.waitForFinished(5000);
    }
    return pid;
}

// The pids, in order, of the program's processes started from the program file.
QList<qint64> programStarts(const KillFolder &AFolder)
{
    QList<qint64> pids;
    for (const ProbeLog::Line &line : ProbeLog::Read(AFolder.Log()))
        if (line.What == QLatin1String("start") && line.Rest == AFolder.ProgramFile() && !pids.contains(line.Pid))
            pids << line.Pid;
    return pids;
}

bool showedWindow(const KillFolder &AFolder, qint64 APid)
{
    return !ProbeLog::Rests(AFolder.Log(), QStringLiteral("window"), APid).isEmpty();
}

// The whole replacement, not killed: the updater's process id once the program it restarted
// shows its window (0 when that does not happen).
qint64 runWhole(const KillFolder &AFolder, const QString &AHome)
{
    const qint64 updater = runUpdater(AFolder, environment(AFolder, AHome, 0));
    const bool restarted = QTest::qWaitFor(
        [&] { return !programStarts(AFolder).isEmpty() && showedWindow(AFolder, programStarts(AFolder).first()); },
        30000);
    return restarted ? updater : 0;
}

// One file operation of the updater, as the probe logged it.
struct Op
{
    int Step = 0;
    QString What;
    QString Path;
    QString Second;
};

QList<Op> updaterOps(const KillFolder &AFolder, qint64 AUpdater)
{
    QList<Op> ops;
    for (const QString &rest : ProbeLog::Rests(AFolder.Log(), QStringLiteral("op"), AUpdater)) {
        const QStringList parts = rest.split(QLatin1Char(' '));
        ops.append({ parts.value(0).toInt(), parts.value(1), parts.value(2), parts.value(3) });
    }
    return ops;
}

// Starts the program found in the folder, as the user does.
void startProgram(QProcess &AProcess, const KillFolder &AFolder, const QString &AHome)
{
    AProcess.setProcessEnvironment(ProbeLog::Environment(AFolder.Log(), AHome));
    AProcess.setStandardOutputFile(QProcess::nullDevice());
    AProcess.setStandardErrorFile(QProcess::nullDevice());
    AProcess.start(AFolder.ProgramFile(), {});
}
} // namespace

class TestUpdateKill : public QObject
{
    Q_OBJECT
private slots:
    void killedAtEveryStep();
    void fileNotOnTheDiskKeepsTheOldProgram();
    void startThatCannotSettleTheFilesSaysSo();
};

void TestUpdateKill::killedAtEveryStep()
{
    TestHttpServer server;
    server.SetText(QStringLiteral("/update/MiniApps/006_RedPacket/006_RedPacket.txt"),
        "[Version]\nVersion1=1.00\nVersion2=1.00\n");
    QTemporaryDir work;
    QTemporaryDir home;

    // The whole replacement, not killed: it counts the steps, and the updater restarts the program.
    int steps = 0;
    {
        KillFolder folder(work.filePath(QStringLiteral("whole")), server);
        ProbeLog::Processes processes(folder.ProgramDir(), folder.Log());
        const qint64 updater = runWhole(folder, home.path());
        QVERIFY(updater != 0);
        QCOMPARE(ProbeLog::Rests(folder.Log(), QStringLiteral("box"), updater),
            QStringList { QStringLiteral("64 [] 恭喜，升级成功！按确定后打开新软件。") });
        QCOMPARE(programStarts(folder).size(), 1);
        QCOMPARE(folder.Standing(), QStringLiteral("nnnn"));
        QCOMPARE(folder.Leftovers(), QStringList());

        // Every file was on the disk before it took a program file's name.
        const QList<Op> ops = updaterOps(folder, updater);
        QStringList synced;
        for (const Op &op : ops) {
            if (op.What == QLatin1String("sync"))
                synced << op.Path;
            if (op.What == QLatin1String("rename"))
                QVERIFY2(synced.contains(op.Path), qPrintable(op.Path));
        }
        steps = int(ops.size());
        QVERIFY2(steps > 10, qPrintable(QString::number(steps)));
        QVERIFY(processes.End(programStarts(folder).first(), 20000));
    }

    // Killed before each step in turn.
    QStringList outcomes;
    for (int step = 1; step <= steps; ++step) {
        const QString tag = QStringLiteral("killed at step %1 of %2").arg(step).arg(steps);
        KillFolder folder(work.filePath(QStringLiteral("step%1").arg(step)), server);
        ProbeLog::Processes processes(folder.ProgramDir(), folder.Log());
        QVERIFY(runUpdater(folder, environment(folder, home.path(), step)) != 0);
        QVERIFY2(ProbeLog::Rests(folder.Log(), QStringLiteral("killed")).size() == 1, qPrintable(tag));

        // Each file whole under its name; old and new side by side only with the journal
        // that lets the next start settle them.
        const QString standing = folder.Standing();
        QVERIFY2(!standing.contains(QLatin1Char('-')) && !standing.contains(QLatin1Char('?')),
            qPrintable(tag + QLatin1Char(' ') + standing));
        if (standing != QLatin1String("oooo") && standing != QLatin1String("nnnn"))
            QVERIFY2(folder.HasJournal(), qPrintable(tag + QLatin1Char(' ') + standing));

        // The program found there starts, as one whole program; when it had a replacement to
        // settle first, it started anew from the settled files (the probe saw it start twice).
        const bool hadJournal = folder.HasJournal();
        QProcess program;
        startProgram(program, folder, home.path());
        QVERIFY2(program.waitForStarted(10000), qPrintable(tag));
        QTRY_VERIFY2_WITH_TIMEOUT(
            showedWindow(folder, program.processId()), qPrintable(tag + QLatin1Char(' ') + standing), 30000);
        QCOMPARE(
            ProbeLog::Rests(folder.Log(), QStringLiteral("start"), program.processId()).size(), hadJournal ? 2 : 1);
        const QString started = folder.Standing();
        QVERIFY2(started == QLatin1String("oooo") || started == QLatin1String("nnnn"),
            qPrintable(tag + QLatin1Char(' ') + started));
        QVERIFY2(folder.Leftovers().isEmpty(),
            qPrintable(tag + QLatin1Char(' ') + folder.Leftovers().join(QLatin1Char(' '))));
        program.kill(); // it has shown what it is; its ordinary exit would only take time
        program.waitForFinished(5000);
        outcomes << started;
    }
    // Early kills keep the old program, late ones leave the new one.
    QCOMPARE(outcomes.first(), QStringLiteral("oooo"));
    QCOMPARE(outcomes.last(), QStringLiteral("nnnn"));
}

void TestUpdateKill::fileNotOnTheDiskKeepsTheOldProgram()
{
    // The disk fails to take the new files: the update is reported and the old program stays.
    TestHttpServer server;
    QTemporaryDir work;
    QTemporaryDir home;
    KillFolder folder(work.path(), server);
    ProbeLog::Processes processes(folder.ProgramDir(), folder.Log());
    const qint64 updater = runUpdater(folder, environment(folder, home.path(), 0, QStringLiteral("c.dat")));
    QVERIFY(updater != 0);
    QCOMPARE(ProbeLog::Rests(folder.Log(), QStringLiteral("box"), updater),
        QStringList { QStringLiteral("16 [升级失败] 升级失败！旧文件c.dat正在使用中，无法升级替换。") });
    QCOMPARE(folder.Standing(), QStringLiteral("oooo"));
    QCOMPARE(folder.Leftovers(), QStringList());
    QCOMPARE(programStarts(folder), QList<qint64>());
}

void TestUpdateKill::startThatCannotSettleTheFilesSaysSo()
{
    TestHttpServer server;
    QTemporaryDir work;
    QTemporaryDir home;
    // Where the first new file is renamed over its old one, found in a whole run.
    QString target;
    int step = 0;
    {
        KillFolder whole(work.filePath(QStringLiteral("whole")), server);
        ProbeLog::Processes processes(whole.ProgramDir(), whole.Log());
        const qint64 updater = runWhole(whole, home.path());
        QVERIFY(updater != 0);
        for (const Op &op : updaterOps(whole, updater)) {
            if (op.What == QLatin1String("rename") && op.Path == op.Second + QStringLiteral("_new")) {
                step = op.Step;
                target = QFileInfo(op.Second).fileName();
                break;
            }
        }
        QVERIFY(step > 0);
    }

    // Killed just before that rename; then the old file cannot be replaced any more.
    KillFolder folder(work.filePath(QStringLiteral("killed")), server);
    ProbeLog::Processes processes(folder.ProgramDir(), folder.Log());
    QVERIFY(runUpdater(folder, environment(folder, home.path(), step)) != 0);
    QCOMPARE(folder.Standing(), QStringLiteral("oooo"));
    const QString pinned = folder.ProgramDir() + QLatin1Char('/') + target;
    if (QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), pinned }) != 0)
        QSKIP("the file system cannot pin a file (chattr +i)");
    auto unpin = qScopeGuard([&] { QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), pinned }); });

    QProcess program;
    startProgram(program, folder, home.path());
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(ProbeLog::Rests(folder.Log(), QStringLiteral("box"), program.processId()),
        QStringList {
            QStringLiteral("16 [升级失败] 上次升级被中断，软件文件%1无法恢复，软件无法启动。||请重新下载安装软件。")
                .arg(target) });
    QVERIFY(!showedWindow(folder, program.processId()));
    QVERIFY(folder.HasJournal()); // for a later start to try again
    unpin.dismiss();
    QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), pinned });

    // Once the file can be replaced again, the next start finishes the update.
    QProcess again;
    startProgram(again, folder, home.path());
    QVERIFY(again.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(showedWindow(folder, again.processId()), 30000);
    QCOMPARE(folder.Standing(), QStringLiteral("nnnn"));
    QCOMPARE(folder.Leftovers(), QStringList());
    again.kill();
    again.waitForFinished(5000);
}

QTEST_MAIN(TestUpdateKill)
#include "tst_update_kill.moc"
