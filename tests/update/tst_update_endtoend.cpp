// A whole update across processes: the running program (this test) finds a newer version,
// downloads a package made and signed by the release tool, and starts the updater, a real
// child process, which replaces the program files and restarts the program; the restarted
// program removes the update folder.
#include "TestFiles.h"
#include "UpdateFixture.h"

#include "app/TVendorSettings.h"
#include "update/TDlgDownloadUpdateZipFile.h"
#include "update/TUpdate_UI.h"
#include "update/TxFlashUpdateForMaster2019.h"
#include "update/TxProgramLauncher.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// Runs the release tool; the exit code, with its output in AOutput.
int runTool(const QStringList &AArguments, QString *AOutput = nullptr)
{
    QProcess tool;
    // Error messages go to the same stream as normal output, so a caller can look for a refusal's
    // text in AOutput.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("bash"), QStringList{QStringLiteral(MINIAPPS_RELEASE_TOOL)} + AArguments);
    // Also false when bash cannot be started. -1 stands for that, for running over 60 seconds and
    // for a crash; in the first two cases AOutput keeps its old content.
    if (!tool.waitForFinished(60000)) {
        tool.kill();
        return -1;
    }
    if (AOutput)
        *AOutput = QString::fromUtf8(tool.readAll());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// Reads the file afresh at each call, so a repeated check sees the lines child processes have
// added since.
QString logText(const QString &APath)
{
    return QString::fromUtf8(TestFiles::ReadAll(APath));
}
} // namespace

class TestUpdateEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void wholeUpdate();
    void updaterWithoutArgumentEndsAtOnce_data();
    void updaterWithoutArgumentEndsAtOnce();
    void releaseToolRefusesBadInput();
};

// Plays the old program in this process and leaves the rest to real children. The fixture's folder
// is the installation, "built" holds the new files and "out" the tool's results, which the test
// server hands out. What the children did is known only from their log and from the files left
// behind.
void TestUpdateEndToEnd::wholeUpdate()
{
    UpdateFixture fx;
    TxProgramLauncher::SetStartHandler({});  // the updater really starts
    QTemporaryDir work;
    // The test executable's own name is used for the installed file, for the tool's --main and for
    // the MasterExeName the updater must receive, so the three have to agree.
    const QString master = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString log = work.filePath(QStringLiteral("harness.log"));
    // Must be set before the update starts, since child processes inherit the environment. The
    // updater and the restarted program append to this same file.
    qputenv("MINIAPPS_UPDATE_HARNESS_LOG", log.toLocal8Bit());

    // The installed, older program.
    TestFiles::WriteAll(fx.Folder.FilePath(master), "old program");
    TestFiles::WriteAll(fx.Folder.FilePath(QStringLiteral("helper.dat")), "old helper");
    // Not in the package, so the update must leave it as it is; checked at the end.
    TestFiles::WriteAll(fx.Folder.FilePath(QStringLiteral("mini006.fdb")), "the user's data");

    // The vendor builds the new version and makes its update with the release tool.
    const QString built = work.filePath(QStringLiteral("built"));
    QDir().mkpath(built);
    // The new version is the harness, which picks its role by its own path: as the replacement
    // copy it runs the real updater, under the installed name it logs its start and cleans up.
    QVERIFY(QFile::copy(QStringLiteral(MINIAPPS_UPDATE_HARNESS), built + QLatin1Char('/') + master));
    TestFiles::WriteAll(built + QStringLiteral("/helper.dat"), "new helper");
    const QString key = work.filePath(QStringLiteral("vendor_key.pem"));
    QString output;
    QCOMPARE(runTool({QStringLiteral("keygen"), key}, &output), 0);
    QCOMPARE(runTool({QStringLiteral("pubkey"), key}, &output), 0);
    // The key has to be in place before the update runs, as the package is signed with a key made
    // just now. trimmed() drops any line end after the hex text.
    VendorSettings->UpdatePublicKeyHex = output.trimmed();
    const QString out = work.filePath(QStringLiteral("out"));
    QCOMPARE(runTool({QStringLiteral("package"), QStringLiteral("--program-dir"), built, QStringLiteral("--main"), master,
                      QStringLiteral("--file"), QStringLiteral("helper.dat"), QStringLiteral("--app"),
                      QStringLiteral("006_RedPacket"), QStringLiteral("--version"), QStringLiteral("1.0.6"),
                      QStringLiteral("--rule"), QStringLiteral("[1.00,1.05)=ask"), QStringLiteral("--key"), key,
                      QStringLiteral("--out"), out},
                     &output),
             0);
    // Version 1.0.6 comes out as 1.06 on both version lines, and the "ask" rule gets a leading @.
    // The comparison is exact, line ends included.
    QCOMPARE(logText(out + QStringLiteral("/006_RedPacket.txt")),
             QStringLiteral("[Version]\nVersion1=1.06\nVersion2=1.06\n[Rules]\n@[1.00,1.05)=ask\n"));
    fx.Server.SetFile(UpdateFixture::InfoPath(), out + QStringLiteral("/006_RedPacket.txt"));
    // Sent in pieces so that the dialog has percentages between start and end to show: a body of
    // 800000 bytes is cut into pieces of 100000, one below 32768 bytes into pieces of 4096.
    TestHttpServer::Reply package;
    package.Body = TestFiles::ReadAll(out + QStringLiteral("/006_RedPacket.zip"));
    package.ChunkSize = qMax<int>(4096, int(package.Body.size() / 8));
    package.ChunkDelayMs = 40;
    fx.Server.SetReply(UpdateFixture::ZipPath(), package);
    fx.Server.SetFile(UpdateFixture::ZipPath() + QStringLiteral(".sig"), out + QStringLiteral("/006_RedPacket.zip.sig"));

    QStringList percents;
    QTimer watch;
    // Fires while Update_Auto is still running, from the event loop that runs inside that call.
    // Only a visible label counts and repeats are dropped: 0%, 0%, 50% gives two entries.
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dlg = qobject_cast<TDlgDownloadUpdateZipFile *>(w)) {
                const QString p = dlg->lblPercent->text();
                if (dlg->lblPercent->isVisible() && (percents.isEmpty() || percents.last() != p))
                    percents << p;
            }
        }
    });
    watch.start(5);
    QVERIFY(TUpdate_UI::Update_Auto());
    watch.stop();
    QCOMPARE(fx.Boxes.Count(), 1);
    QCOMPARE(fx.Boxes.Last().caption, QStringLiteral("发现新版本 V1.06"));
    // Two different values prove that the display moved, not just that it ended at 100%.
    QVERIFY2(percents.size() >= 2 && percents.last() == QStringLiteral("100%"), qPrintable(percents.join(QLatin1Char(' '))));
    QCOMPARE(fx.Ends, 1);

    // The updater waits four seconds, replaces, restarts the program, which cleans up.
    QTRY_VERIFY_WITH_TIMEOUT(logText(log).contains(QStringLiteral("cleaned")), 40000);
    // "cleaned" is written by the restarted program, so the lines checked below are already in the
    // log by now.
    const QString lines = logText(log);
    QVERIFY2(lines.contains(QStringLiteral("updater MasterExeName=") + master), qPrintable(lines));
    // The harness logs a box as flag, [caption], text. The flag 64 has no low bits set (64 & 0x0F
    // is 0), so the harness answers OK and the updater goes on.
    QVERIFY2(lines.contains(QStringLiteral("box 64 [] 恭喜，升级成功！按确定后打开新软件。")), qPrintable(lines));
    // Empty brackets mean a restart without arguments; the 1 in the next check means that the
    // update folder was gone.
    QVERIFY2(lines.contains(QStringLiteral("program started []")), qPrintable(lines));
    QVERIFY2(lines.contains(QStringLiteral("cleaned 1")), qPrintable(lines));
    // The success message must come before the restart. Both texts are known to be present, so
    // neither index is -1.
    QVERIFY(lines.indexOf(QStringLiteral("box 64")) < lines.indexOf(QStringLiteral("program started")));

    QCOMPARE(TestFiles::ReadAll(fx.Folder.FilePath(master)), TestFiles::ReadAll(QStringLiteral(MINIAPPS_UPDATE_HARNESS)));
    // Equal bytes are not enough: the replaced file must also have kept its right to be executed.
    QVERIFY(QFileInfo(fx.Folder.FilePath(master)).isExecutable());
    QCOMPARE(TestFiles::ReadAll(fx.Folder.FilePath(QStringLiteral("helper.dat"))), QByteArray("new helper"));
    QCOMPARE(TestFiles::ReadAll(fx.Folder.FilePath(QStringLiteral("mini006.fdb"))), QByteArray("the user's data"));
    // No backup of a replaced file may stay beside the program.
    QCOMPARE(QDir(fx.Folder.Path()).entryList({QStringLiteral("*_bak"), QStringLiteral("*.bak")}, QDir::AllEntries),
             QStringList());
    QVERIFY(!QFileInfo::exists(fx.UpdateDir()));
}

void TestUpdateEndToEnd::updaterWithoutArgumentEndsAtOnce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no argument") << QStringList();
    QTest::newRow("empty name") << QStringList{QStringLiteral("MasterExeName=")};
    // The name points out of its folder, to where a file called "victim" could be found.
    QTest::newRow("name with a folder") << QStringList{QStringLiteral("MasterExeName=../victim")};
}

// Runs once for each row, in a fresh folder. The updater must end early with code 0 and leave both
// victim files alone.
void TestUpdateEndToEnd::updaterWithoutArgumentEndsAtOnce()
{
    QFETCH(QStringList, arguments);
    // The product's own executable, placed as the replacement copy.
    QTemporaryDir prog;
    QDir().mkpath(prog.filePath(QStringLiteral("_TempUpdate")));
    const QString updater = prog.filePath(QStringLiteral("_TempUpdate/_Main"));
    QVERIFY(QFile::copy(QStringLiteral(MINIAPPS_BIN_DIR "/MiniApps_006_RedPacket"), updater));
    TestFiles::WriteAll(prog.filePath(QStringLiteral("victim")), "old");
    // With this pair in place a wrongly accepted name would show: "victim" would no longer hold
    // "old", or "_victim_" would be gone.
    TestFiles::WriteAll(prog.filePath(QStringLiteral("_TempUpdate/_victim_")), "new");

    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(updater, arguments);
    QVERIFY(process.waitForFinished(15000));
    QVERIFY(clock.elapsed() < 4000);  // before the updater's wait would have ended
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(TestFiles::ReadAll(prog.filePath(QStringLiteral("victim"))), QByteArray("old"));
    QVERIFY(QFileInfo::exists(prog.filePath(QStringLiteral("_TempUpdate/_victim_"))));
}

// The refused package calls share one set of arguments and one output folder, so a single look for
// the zip covers them all. The last call adds only a valid version, which proves that the shared
// arguments were not the cause of the refusals.
void TestUpdateEndToEnd::releaseToolRefusesBadInput()
{
    QTemporaryDir work;
    const QString key = work.filePath(QStringLiteral("key.pem"));
    QCOMPARE(runTool({QStringLiteral("keygen"), key}), 0);
    QVERIFY(runTool({QStringLiteral("keygen"), key}) != 0);  // a key is never overwritten
    // The masked value must be empty: mode 0600 passes, 0640 fails because ReadGroup remains.
    QCOMPARE(QFileInfo(key).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    const QString built = work.filePath(QStringLiteral("built"));
    QDir().mkpath(built);
    TestFiles::WriteAll(built + QStringLiteral("/app"), "app");
    TestFiles::WriteAll(built + QStringLiteral("/mini006.fdb"), "data");
    const QStringList base{QStringLiteral("package"), QStringLiteral("--program-dir"), built, QStringLiteral("--main"),
                           QStringLiteral("app"), QStringLiteral("--app"), QStringLiteral("006_RedPacket"),
                           QStringLiteral("--key"), key, QStringLiteral("--out"), work.filePath(QStringLiteral("out"))};
    QString output;
    QVERIFY(runTool(base + QStringList{QStringLiteral("--version"), QStringLiteral("1.06"), QStringLiteral("--rule"),
                                       QStringLiteral("1.05=later")},
                    &output)
            != 0);
    QVERIFY(output.contains(QStringLiteral("neither ask nor force")));
    // The database file does exist in the program folder, so a missing file cannot be the reason
    // for the refusal.
    QVERIFY(runTool(base + QStringList{QStringLiteral("--version"), QStringLiteral("1.06"), QStringLiteral("--file"),
                                       QStringLiteral("mini006.fdb")})
            != 0);
    QVERIFY(runTool(base + QStringList{QStringLiteral("--version"), QStringLiteral("abc")}) != 0);
    // Must come before the valid call below, which creates this very file.
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("out/006_RedPacket.zip"))));
    QCOMPARE(runTool(base + QStringList{QStringLiteral("--version"), QStringLiteral("1.06")}), 0);
    QVERIFY(QFileInfo::exists(work.filePath(QStringLiteral("out/006_RedPacket.zip"))));
}

// Supplies the QApplication that the update dialogs and timers need.
QTEST_MAIN(TestUpdateEndToEnd)
#include "tst_update_endtoend.moc"
