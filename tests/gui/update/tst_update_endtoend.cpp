// A whole update across processes with the real program in a temporary program folder: it finds
// a newer version on a local file server, downloads a package made and signed by the release
// tool, and starts the updater (the same executable from "_TempUpdate"), which replaces the
// program files and restarts the program; the restarted program removes the update folder.
// Nobody sits in front of the offscreen windows, so a probe library preloaded into these
// processes closes their message boxes and logs what they show.
#include "ProbeLog.h"
#include "TestFiles.h"
#include "TestHttpServer.h"

#include "core/util/TxProgramLauncher.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {
const QString kMaster = QStringLiteral("MiniApps_006_RedPacket");
const QString kRealProgram = QStringLiteral(MINIAPPS_BIN_DIR "/MiniApps_006_RedPacket");

// Runs the release tool; the exit code, with its output in AOutput.
int runTool(const QStringList &AArguments, QString *AOutput = nullptr)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("bash"), QStringList { QStringLiteral(MINIAPPS_RELEASE_TOOL) } + AArguments);
    if (!tool.waitForFinished(60000)) {
        tool.kill();
        tool.waitForFinished(5000);
        return -1;
    }
    if (AOutput)
        *AOutput = QString::fromUtf8(tool.readAll());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

} // namespace

class TestUpdateEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void wholeUpdate_data();
    void wholeUpdate();
    void packageNotOnTheDiskIsNotUsed();
    void startedProgramInheritsNoOpenFile();
    void updaterWithoutUsableArgument_data();
    void updaterWithoutUsableArgument();
    void releaseToolRefusesBadInput();
};

void TestUpdateEndToEnd::wholeUpdate_data()
{
    QTest::addColumn<int>("slowExitMs");
    QTest::newRow("prompt exit") << 0;
    // The old program still holds its files and its single-instance lock well after the
    // updater's first wait of four seconds.
    QTest::newRow("exit takes eight seconds") << 8000;
}

void TestUpdateEndToEnd::wholeUpdate()
{
    QFETCH(int, slowExitMs);
    QTemporaryDir work;
    QTemporaryDir home; // the exit backup goes to the home folder
    QTemporaryDir runtime; // the single-instance lock
    QVERIFY(work.isValid() && home.isValid() && runtime.isValid());
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("program"))));
    const QString programDir = QDir(work.filePath(QStringLiteral("program"))).canonicalPath();
    const QString programFile = programDir + QLatin1Char('/') + kMaster;
    const QString updateDir = programDir + QStringLiteral("/_TempUpdate");
    const QString log = work.filePath(QStringLiteral("probe.log"));
    const QString output = work.filePath(QStringLiteral("program.out"));

    // The installed program of version 1.0.0 with one more file of its own.
    QVERIFY(QFile::copy(kRealProgram, programFile));
    TestFiles::WriteAll(programDir + QStringLiteral("/helper.dat"), "old helper");

    // The vendor's next build: the same program, made recognisable by a mark at its end.
    const QString built = work.filePath(QStringLiteral("built"));
    QVERIFY(QDir().mkpath(built));
    const QByteArray newProgram = TestFiles::ReadAll(kRealProgram) + QByteArray("\nnew build 1.0.6\n");
    TestFiles::WriteAll(built + QLatin1Char('/') + kMaster, newProgram);
    QVERIFY(QFile::setPermissions(built + QLatin1Char('/') + kMaster, QFile::permissions(kRealProgram)));
    TestFiles::WriteAll(built + QStringLiteral("/helper.dat"), "new helper");
    const QString key = work.filePath(QStringLiteral("vendor_key.pem"));
    QString toolOutput;
    QCOMPARE(runTool({ QStringLiteral("keygen"), key }, &toolOutput), 0);
    QCOMPARE(runTool({ QStringLiteral("pubkey"), key }, &toolOutput), 0);
    const QString publicKey = toolOutput.trimmed();
    const QString out = work.filePath(QStringLiteral("out"));
    // "force" tells the user and goes ahead: the only rule whose box needs no decision.
    QCOMPARE(runTool({ QStringLiteral("package"), QStringLiteral("--program-dir"), built, QStringLiteral("--main"),
                         kMaster, QStringLiteral("--file"), QStringLiteral("helper.dat"), QStringLiteral("--app"),
                         QStringLiteral("006_RedPacket"), QStringLiteral("--version"), QStringLiteral("1.0.6"),
                         QStringLiteral("--rule"), QStringLiteral("[1.00,1.05)=force"), QStringLiteral("--key"), key,
                         QStringLiteral("--out"), out },
                 &toolOutput),
        0);
    QCOMPARE(QString::fromUtf8(TestFiles::ReadAll(out + QStringLiteral("/006_RedPacket.txt"))),
        QStringLiteral("[Version]\nVersion1=1.06\nVersion2=1.06\n[Rules]\n@[1.00,1.05)=force\n"));

    TestHttpServer server;
    const QString files = QStringLiteral("/update/MiniApps/006_RedPacket/006_RedPacket");
    server.SetFile(files + QStringLiteral(".txt"), out + QStringLiteral("/006_RedPacket.txt"));
    TestHttpServer::Reply package;
    package.Body = TestFiles::ReadAll(out + QStringLiteral("/006_RedPacket.zip"));
    package.ChunkSize = qMax<int>(4096, int(package.Body.size() / 8));
    package.ChunkDelayMs = 40;
    server.SetReply(files + QStringLiteral(".zip"), package);
    server.SetFile(files + QStringLiteral(".zip.sig"), out + QStringLiteral("/006_RedPacket.zip.sig"));

    // The program trusts the test's key and asks only this server (the banner too).
    TestFiles::WriteAll(programDir + QStringLiteral("/Vendor.ini"),
        QStringLiteral("[Vendor]\nFilesRootUrl=%1\nClientRootUrl=%1\nCompanyWebsite=%1\nUpdatePublicKeyHex=%2\n")
            .arg(server.RootUrl(), publicKey)
            .toUtf8());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MINIAPPS_UPDATE_PROBE));
    env.insert(QStringLiteral("MINIAPPS_UPDATE_PROBE_LOG"), log);
    env.insert(QStringLiteral("MINIAPPS_UPDATE_PROBE_OPS_DIR"), programDir);
    if (slowExitMs > 0)
        env.insert(QStringLiteral("MINIAPPS_UPDATE_PROBE_SLOW_EXIT"), QString::number(slowExitMs));
    ProbeLog::Processes processes(programDir, log);
    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(programDir);
    // The updater and the restarted program inherit these, so their output lands here too.
    first.setStandardOutputFile(output);
    first.setStandardErrorFile(output, QIODevice::Append);
    first.start(programFile, {});
    QVERIFY2(first.waitForStarted(10000), qPrintable(first.errorString()));
    const qint64 oldPid = first.processId();

    auto report = [&] {
        return QString::fromUtf8(
            TestFiles::ReadAll(log) + "\n--- output ---\n" + TestFiles::ReadAll(output).right(4000));
    };
    // The process, other than the first one, that started with this command line.
    auto startOf = [&](const QString &ACommand) -> qint64 {
        for (const ProbeLog::Line &line : ProbeLog::Read(log))
            if (line.What == QLatin1String("start") && line.Rest == ACommand && line.Pid != oldPid)
                return line.Pid;
        return 0;
    };

    // The running program checks 2 s after its window shows, downloads and hands over, and ends.
    QTRY_VERIFY2_WITH_TIMEOUT(first.state() == QProcess::NotRunning, qPrintable(report()), 90000 + slowExitMs);
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    const QString updaterCommand = updateDir + QStringLiteral("/_Main MasterExeName=") + kMaster;
    QVERIFY2(startOf(updaterCommand) != 0, qPrintable(report()));
    QCOMPARE(server.CountRequests(files + QStringLiteral(".txt")), 1);
    // From now on the information file names no rule for the restarted program's version (the
    // new program in this test reports the old version number).
    server.SetText(files + QStringLiteral(".txt"), "[Version]\nVersion1=1.06\nVersion2=1.06\n[Rules]\n");

    // The updater waits four seconds, replaces, restarts the program; the next start cleans up
    // and, 2 s after its window shows, checks again and stays silent.
    QTRY_VERIFY2_WITH_TIMEOUT(startOf(programFile) != 0, qPrintable(report()), 60000);
    QTRY_VERIFY2_WITH_TIMEOUT(!QFileInfo::exists(updateDir), qPrintable(report()), 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(server.CountRequests(files + QStringLiteral(".txt")) == 2, qPrintable(report()), 30000);

    // What each process showed: the old program the news of the forced update, with the
    // download's progress, the updater its success before the restart, and the restarted
    // program nothing but what the old one showed at its own start (its database opens).
    const qint64 updaterPid = startOf(updaterCommand);
    const qint64 newPid = startOf(programFile);
    const QString news = QStringLiteral(
        "64 [发现新版本 V1.06] 新版本软件 V1.06 已经发布，请立即升级到最新版本！|升级会保留原有数据！");
    QStringList oldBoxes, updaterBoxes, newBoxes, percents;
    qint64 successAt = 0, restartAt = 0, oldEndAt = 0, firstUpdaterOpAt = 0;
    for (const ProbeLog::Line &line : ProbeLog::Read(log)) {
        if (line.What == QLatin1String("end") && line.Pid == oldPid)
            oldEndAt = line.Time;
        if (line.What == QLatin1String("op") && line.Pid == updaterPid && firstUpdaterOpAt == 0)
            firstUpdaterOpAt = line.Time;
        if (line.What == QLatin1String("box")) {
            if (line.Pid == oldPid)
                oldBoxes << line.Rest;
            else if (line.Pid == updaterPid) {
                updaterBoxes << line.Rest;
                successAt = line.Time;
            } else if (line.Pid == newPid)
                newBoxes << line.Rest;
            else
                QFAIL(qPrintable(QStringLiteral("a box of another process: ") + line.Rest));
        }
        if (line.What == QLatin1String("percent") && line.Pid == oldPid)
            percents << line.Rest;
        if (line.What == QLatin1String("start") && line.Pid == newPid)
            restartAt = line.Time;
    }
    QVERIFY2(!oldBoxes.isEmpty() && oldBoxes.last() == news, qPrintable(oldBoxes.join(QLatin1Char('\n'))));
    QCOMPARE(updaterBoxes, QStringList { QStringLiteral("64 [] 恭喜，升级成功！按确定后打开新软件。") });
    QCOMPARE(newBoxes, oldBoxes.mid(0, oldBoxes.size() - 1));
    QVERIFY2(
        percents.size() >= 2 && percents.last() == QStringLiteral("100%"), qPrintable(percents.join(QLatin1Char(' '))));
    QVERIFY(successAt > 0 && successAt <= restartAt);
    // The updater touched no file before the old program had ended.
    QVERIFY2(oldEndAt > 0 && firstUpdaterOpAt >= oldEndAt, qPrintable(report()));
    QCOMPARE(server.CountRequests(files + QStringLiteral(".zip")), 1);

    // The new files are in place, and nothing else is left.
    QCOMPARE(TestFiles::ReadAll(programFile), newProgram);
    QVERIFY(QFileInfo(programFile).isExecutable());
    QCOMPARE(TestFiles::ReadAll(programDir + QStringLiteral("/helper.dat")), QByteArray("new helper"));
    QVERIFY(QFileInfo::exists(programDir + QStringLiteral("/mini006.fdb")));
    QCOMPARE(QDir(programDir)
                 .entryList({ QStringLiteral("*_bak"), QStringLiteral("*.bak"), QStringLiteral("_*") },
                     QDir::AllEntries | QDir::Hidden),
        QStringList());
    // The old program closed as on an ordinary exit: its database went to the backup folder.
    QDirIterator backups(home.filePath(QStringLiteral("我的数据库备份")), QDir::Files, QDirIterator::Subdirectories);
    QVERIFY2(backups.hasNext(), "no backup on exit");

    QVERIFY2(processes.End(newPid, 20000), "the restarted program did not close");
}

void TestUpdateEndToEnd::packageNotOnTheDiskIsNotUsed()
{
    // The disk does not take the downloaded package (forcing it to the disk fails): the
    // download counts as failed, nothing is unpacked or started, and the program goes on.
    QTemporaryDir work;
    const QString programDir = QDir(work.path()).canonicalPath() + QStringLiteral("/program");
    QVERIFY(QDir().mkpath(programDir));
    const QString programFile = programDir + QLatin1Char('/') + kMaster;
    QVERIFY(QFile::copy(kRealProgram, programFile));
    const QString log = work.filePath(QStringLiteral("probe.log"));
    TestHttpServer server;
    const QString files = QStringLiteral("/update/MiniApps/006_RedPacket/006_RedPacket");
    server.SetText(files + QStringLiteral(".txt"), "[Version]\nVersion1=1.06\nVersion2=1.06\n[Rules]\n1.00=force\n");
    server.SetText(files + QStringLiteral(".zip"), QByteArray(64 * 1024, 'z'));
    server.SetText(files + QStringLiteral(".zip.sig"), QByteArray(64, 's'));
    TestFiles::WriteAll(programDir + QStringLiteral("/Vendor.ini"),
        QStringLiteral("[Vendor]\nFilesRootUrl=%1\nClientRootUrl=%1\nCompanyWebsite=%1\n")
            .arg(server.RootUrl())
            .toUtf8());

    QProcessEnvironment env = ProbeLog::Environment(log, work.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("MINIAPPS_UPDATE_PROBE_FAIL_SYNC"), QStringLiteral("update.zip"));
    ProbeLog::Processes processes(programDir, log);
    QProcess program;
    program.setProcessEnvironment(env);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(programFile, {});
    QVERIFY(program.waitForStarted(10000));
    const QString failed = QStringLiteral("16 [] 下载失败，请检查网络是否连接！或者服务器繁忙，请稍后再试！");
    QTRY_VERIFY2_WITH_TIMEOUT(ProbeLog::Rests(log, QStringLiteral("box")).size() >= 2,
        qPrintable(QString::fromUtf8(TestFiles::ReadAll(log))), 30000);
    QTest::qWait(300); // whatever would follow the box
    const QStringList boxes = ProbeLog::Rests(log, QStringLiteral("box"));
    QCOMPARE(boxes.last(), failed);
    QVERIFY(boxes.first().startsWith(QStringLiteral("64 [发现新版本 V1.06]")));
    QCOMPARE(boxes.size(), 2);
    QVERIFY(program.state() == QProcess::Running);
    QCOMPARE(ProbeLog::Rests(log, QStringLiteral("start")).size(), 1); // no updater
    QCOMPARE(QDir(programDir + QStringLiteral("/_TempUpdate")).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(processes.End(program.processId(), 20000));
}

void TestUpdateEndToEnd::startedProgramInheritsNoOpenFile()
{
    // The running program holds its database open while it starts the updater; the database
    // engine opens its files without close-on-exec.
    QTemporaryDir work;
    const QString database = work.filePath(QStringLiteral("mini006.fdb"));
    const int held = ::open(QFile::encodeName(database).constData(), O_RDWR | O_CREAT, 0600);
    QVERIFY(held >= 0);
    const QString listing = work.filePath(QStringLiteral("fds.txt"));
    const bool started = TxProgramLauncher::StartDetached(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("ls -l /proc/self/fd/ > '%1.part' && mv '%1.part' '%1'").arg(listing) });
    const bool stillOpen = ::write(held, "still usable", 12) == 12; // the program's own file stays open
    ::close(held);
    QVERIFY(started);
    QVERIFY(stillOpen);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(listing), 10000);
    const QString fds = QString::fromUtf8(TestFiles::ReadAll(listing));
    QVERIFY2(fds.contains(QStringLiteral("/proc/")), qPrintable(fds));
    QVERIFY2(!fds.contains(database), qPrintable(fds));
}

void TestUpdateEndToEnd::updaterWithoutUsableArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("no argument") << QStringList() << QStringList();
    QTest::newRow("empty name") << QStringList { QStringLiteral("MasterExeName=") } << QStringList();
    QTest::newRow("name with a folder") << QStringList { QStringLiteral("MasterExeName=../victim") }
                                        << QStringList { QStringLiteral("16 [升级失败] 升级包已损坏，已保留原程序。") };
    QTest::newRow("parent folder") << QStringList { QStringLiteral("MasterExeName=..") }
                                   << QStringList { QStringLiteral("16 [升级失败] 升级包已损坏，已保留原程序。") };
}

void TestUpdateEndToEnd::updaterWithoutUsableArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, boxes);
    // The product's own executable, placed as the replacement copy.
    QTemporaryDir prog;
    QDir().mkpath(prog.filePath(QStringLiteral("_TempUpdate")));
    const QString updater = prog.filePath(QStringLiteral("_TempUpdate/_Main"));
    QVERIFY(QFile::copy(QStringLiteral(MINIAPPS_BIN_DIR "/MiniApps_006_RedPacket"), updater));
    TestFiles::WriteAll(prog.filePath(QStringLiteral("victim")), "old");
    TestFiles::WriteAll(prog.filePath(QStringLiteral("_TempUpdate/_victim_")), "new");
    const QString log = prog.filePath(QStringLiteral("probe.log"));

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MINIAPPS_UPDATE_PROBE));
    env.insert(QStringLiteral("MINIAPPS_UPDATE_PROBE_LOG"), log);
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(updater, arguments);
    QVERIFY(process.waitForFinished(15000));
    QVERIFY(clock.elapsed() < 4000); // before the updater's wait would have ended
    QCOMPARE(process.exitCode(), 0);
    QStringList shown;
    for (const ProbeLog::Line &line : ProbeLog::Read(log))
        if (line.What == QLatin1String("box"))
            shown << line.Rest;
    QCOMPARE(shown, boxes);
    QCOMPARE(TestFiles::ReadAll(prog.filePath(QStringLiteral("victim"))), QByteArray("old"));
    QVERIFY(QFileInfo::exists(prog.filePath(QStringLiteral("_TempUpdate/_victim_"))));
}

void TestUpdateEndToEnd::releaseToolRefusesBadInput()
{
    QTemporaryDir work;
    const QString key = work.filePath(QStringLiteral("key.pem"));
    QCOMPARE(runTool({ QStringLiteral("keygen"), key }), 0);
    QVERIFY(runTool({ QStringLiteral("keygen"), key }) != 0); // a key is never overwritten
    QCOMPARE(
        QFileInfo(key).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    const QString built = work.filePath(QStringLiteral("built"));
    QDir().mkpath(built);
    TestFiles::WriteAll(built + QStringLiteral("/app"), "app");
    TestFiles::WriteAll(built + QStringLiteral("/mini006.fdb"), "data");
    const QStringList base { QStringLiteral("package"), QStringLiteral("--program-dir"), built,
        QStringLiteral("--main"), QStringLiteral("app"), QStringLiteral("--app"), QStringLiteral("006_RedPacket"),
        QStringLiteral("--key"), key, QStringLiteral("--out"), work.filePath(QStringLiteral("out")) };
    QString output;
    QVERIFY(runTool(base
                    + QStringList { QStringLiteral("--version"), QStringLiteral("1.06"), QStringLiteral("--rule"),
                        QStringLiteral("1.05=later") },
                &output)
        != 0);
    QVERIFY(output.contains(QStringLiteral("neither ask nor force")));
    QVERIFY(runTool(base
                + QStringList { QStringLiteral("--version"), QStringLiteral("1.06"), QStringLiteral("--file"),
                    QStringLiteral("mini006.fdb") })
        != 0);
    QVERIFY(runTool(base + QStringList { QStringLiteral("--version"), QStringLiteral("abc") }) != 0);
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("out/006_RedPacket.zip"))));
    QCOMPARE(runTool(base + QStringList { QStringLiteral("--version"), QStringLiteral("1.06") }), 0);
    QVERIFY(QFileInfo::exists(work.filePath(QStringLiteral("out/006_RedPacket.zip"))));
}

QTEST_MAIN(TestUpdateEndToEnd)
#include "tst_update_endtoend.moc"
