// The automatic and the manual update check, the download dialog, the package checks and
// the hand-over, against a local file server.
#include "TestFiles.h"
#include "UpdateFixture.h"

#include "core/config/TVendorSettings.h"
#include "core/update/TxVclZip.h"
#include "core/util/TProcedure.h"
#include "gui/update/TDlgDownloadUpdateZipFile.h"
#include "gui/update/TUpdate_UI.h"
#include "gui/update/TxFlashUpdateForMaster2019.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// These texts are compared as whole strings, so they must match the program's wording to the
// character. kAskText contains V1.06, so a test that compares with it has to serve version 1.06.
const QString kIncomplete = QStringLiteral("升级包下载不完整，请稍后再试！");
const QString kDownloadFailed = QStringLiteral("下载失败，请检查网络是否连接！或者服务器繁忙，请稍后再试！");
const QString kAskText = QStringLiteral("新版本软件 V1.06 已经发布，请立即升级到最新版本！\n升级会保留原有数据！");
} // namespace

// A slot ending in _data supplies the rows for the slot of the same name without that ending. The
// class has no fields: each test builds its own fixture, program folder or temporary directory, so
// a test can run alone.
class TestUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void paramRecord();
    void manualOutcomes_data();
    void manualOutcomes();
    void manualTimeOut();
    void autoCheck_data();
    void autoCheck();
    void downloadShowsProgress();
    void downloadFailure();
    void closingTheDownloadDialogCancels();
    void badPackages_data();
    void badPackages();
    void unzipStopsAndRemovesWhatItWrote_data();
    void unzipStopsAndRemovesWhatItWrote();
    void goodPackageHandsOver();
    void staleUpdateFilesAreNotInstalled();
    void updaterThatCannotStart();
    void cleanupTimer();
    void cleanupTimerGivesUpAfterElevenTicks();
};

// Checks how the addresses are joined: the root ends in a slash and the result has no double one.
// The password is not set here, so it comes with the globals. The current version 1.00 is the base
// for the later rows: 1.06 is newer than it, and a rule applies when it covers 1.00.
void TestUpdateCheck::paramRecord()
{
    TestProgramFolder folder;
    folder.CreateGlobals();
    VendorSettings->FilesRootUrl = QStringLiteral("https://files.example/");
    const TUpdateParamRecord r = TUpdate_UI::MakeUpdateParamRecord();
    QCOMPARE(r.RemoteTxtUrl, QStringLiteral("https://files.example/update/MiniApps/006_RedPacket/006_RedPacket.txt"));
    QCOMPARE(r.RemoteZipUrl, QStringLiteral("https://files.example/update/MiniApps/006_RedPacket/006_RedPacket.zip"));
    QCOMPARE(r.CurrentVersion, 1.00);
    QCOMPARE(r.ZipPassword, QStringLiteral("QuietRiverFox"));
}

// Each row ends in one box and no download. "status" and "info" are what the server replies, the
// other columns describe the box. For the 404 row "text" is just the beginning of the message.
void TestUpdateCheck::manualOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("caption");
    QTest::newRow("request fails") << 404 << QByteArray() << "无法检测新版本，请重试！\n\n" << 16 << "升级失败";
    QTest::newRow("empty text") << 200 << QByteArray() << "检测失败，升级信息为空" << 16 << "升级失败";
    // 1.06 and 1.060 are equal as numbers, yet the row expects a mismatch, so the two fields have
    // to be compared as text.
    QTest::newRow("Version1 and Version2 disagree")
        << 200 << QByteArray("[Version]\nVersion1=1.06\nVersion2=1.060\n")
        << "配置文件校验失败，服务器的Version1和Version2不一致" << 16 << "升级失败";
    QTest::newRow("newest in use")
        << 200 << QByteArray("[Version]\nVersion1=1.00\nVersion2=1.00\n")
        << "您使用的软件版本为V1.00，已经是最新版本，不需要升级！\n\n如果您对软件有任何意见或者建议，可以直接联系我们。"
        << 64 << "升级";
    // The one rule is for 9.99 and does not cover the running 1.00. The question still appears,
    // because a manual check offers any newer version.
    QTest::newRow("newer, rules not consulted, user says No")
        << 200 << QByteArray("[Version]\nVersion1=1.06\nVersion2=1.06\n[Rules]\n9.99=force\n") << kAskText << 36
        << "发现新版本 V1.06";
}

void TestUpdateCheck::manualOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, info);
    QFETCH(QString, text);
    QFETCH(int, flag);
    QFETCH(QString, caption);
    UpdateFixture fx;
    fx.Server.SetText(UpdateFixture::InfoPath(), info, status);
    // With an installable package on the server, a false result and no zip request mean that the
    // check itself stopped, not that a download failed.
    fx.ServeGoodPackage();
    // Queued for each row, though just the last one asks a question.
    fx.Boxes.QueueAnswer(ID_NO);

    QVERIFY(!TUpdate_UI::Update_Manual());
    QCOMPARE(fx.Boxes.Count(), 1);
    if (status == 404) {
        // The message is a fixed beginning followed by the reason for the failure. Both ends are
        // checked separately, which leaves the text between them free.
        QVERIFY(fx.Boxes.Last().text.startsWith(text));
        QVERIFY2(fx.Boxes.Last().text.endsWith(QStringLiteral("服务器上没有找到所需的文件（404）")),
            qPrintable(fx.Boxes.Last().text));
    } else {
        QCOMPARE(fx.Boxes.Last().text, text);
    }
    QCOMPARE(fx.Boxes.Last().flag, flag);
    QCOMPARE(fx.Boxes.Last().caption, caption);
    QCOMPARE(fx.Server.CountRequests(UpdateFixture::ZipPath()), 0);
    // The info text is the first request and is fetched without a query, unlike the package, which
    // is fetched with rand=.
    QVERIFY(fx.Server.Requests().first().Query.isEmpty());
}

// The server takes the request and never answers, so the check has to give up by its own time
// limit and report that like any other failed request.
void TestUpdateCheck::manualTimeOut()
{
    UpdateFixture fx;
    TestHttpServer::Reply hang;
    hang.Hang = true;
    fx.Server.SetReply(UpdateFixture::InfoPath(), hang);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!TUpdate_UI::Update_Manual());
    // The lower bound shows that the check really waited and did not fail at once. The upper bound
    // leaves room for a slow machine.
    QVERIFY(clock.elapsed() >= 4500 && clock.elapsed() < 20000);
    QCOMPARE(fx.Boxes.Count(), 1);
    QVERIFY(fx.Boxes.Last().text.startsWith(QStringLiteral("无法检测新版本，请重试！\n\n")));
    // Some reason must follow the fixed beginning, but its wording is left open.
    QVERIFY(fx.Boxes.Last().text.size() > QStringLiteral("无法检测新版本，请重试！\n\n").size());
    QCOMPARE(fx.Boxes.Last().caption, QStringLiteral("升级失败"));
}

// Each row gives the info text and the user's answer, where 0 queues none. The rules are matched
// against the running version 1.00. A question is expected with flag 36, the notice of a forced
// update with 64.
void TestUpdateCheck::autoCheck_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("boxFlag"); // 0: no box at all
    QTest::addColumn<bool>("downloads");
    const QByteArray head = "[Version]\nVersion1=1.06\nVersion2=1.06\n[Rules]\n";
    QTest::newRow("ask, Yes") << head + "@1.00=ask" << int(ID_YES) << 36 << true;
    QTest::newRow("ask, No") << head + "@1.00=ask" << int(ID_NO) << 36 << false;
    // The square bracket includes its end, so 1.00 lies in [1.00,1.05). A forced update shows a
    // notice and goes on without a choice.
    QTest::newRow("force") << head + "@[1.00,1.05)=force" << 0 << 64 << true;
    // 1.000 matches the running 1.00, so rule versions are compared by value, unlike Version1 and
    // Version2. The rule also works without the "@".
    QTest::newRow("FORCE in capitals") << head + "1.000=FORCE" << 0 << 64 << true;
    // Both rules cover 1.00. If the second one won, the box would have flag 64 and the download
    // would start.
    QTest::newRow("Ask, first rule wins") << head + "@1.00=Ask\n@1.00=force" << int(ID_NO) << 36 << false;
    // Neither rule covers 1.00: the first names 1.05, and the round bracket of the second leaves
    // its lower end out. Without a matching rule the check stays silent, even though 1.06 is
    // newer.
    QTest::newRow("no rule for the version") << head + "@1.05=force\n(1.00,1.05]=force" << 0 << 0 << false;
    QTest::newRow("unknown action") << head + "1.00=later" << 0 << 0 << false;
    // The force rule does match here, but a version that is not newer is never installed.
    QTest::newRow("not newer") << QByteArray("[Version]\nVersion1=1.00\nVersion2=1.00\n[Rules]\n1.00=force") << 0 << 0
                               << false;
    // The manual check reports this same mismatch in a box, the automatic one says nothing.
    QTest::newRow("versions disagree") << QByteArray("[Version]\nVersion1=1.06\nVersion2=1.060\n[Rules]\n1.00=force")
                                       << 0 << 0 << false;
    QTest::newRow("empty") << QByteArray() << 0 << 0 << false;
}

// In these rows Update_Auto returns true exactly when the package is fetched and the updater
// started, so one column serves for the result and both counts. The package is always a good one,
// so false can come just from the info text, the rules or the answer.
void TestUpdateCheck::autoCheck()
{
    QFETCH(QByteArray, info);
    QFETCH(int, answer);
    QFETCH(int, boxFlag);
    QFETCH(bool, downloads);
    UpdateFixture fx;
    fx.ServeInfo(info);
    fx.ServeGoodPackage();
    if (answer)
        fx.Boxes.QueueAnswer(answer);

    QCOMPARE(TUpdate_UI::Update_Auto(), downloads);
    if (boxFlag == 0) {
        QCOMPARE(fx.Boxes.Count(), 0);
    } else {
        // Looks at the first box, the question or the notice, which comes before any download.
        QCOMPARE(fx.Boxes.Boxes().first().flag, boxFlag);
        QCOMPARE(fx.Boxes.Boxes().first().caption, QStringLiteral("发现新版本 V1.06"));
        QCOMPARE(fx.Boxes.Boxes().first().text, kAskText);
    }
    QCOMPARE(fx.Server.CountRequests(UpdateFixture::ZipPath()), downloads ? 1 : 0);
    QCOMPARE(fx.Starts.size(), downloads ? 1 : 0);
}

// Update_Auto returns after the download has ended, but events are still handled meanwhile, so a
// timer in this same thread can watch the dialog. 200 KB in pieces of 8 KB are at least 25 pieces,
// 40 ms apart: about a second, in which the 5 ms timer can look many times.
void TestUpdateCheck::downloadShowsProgress()
{
    UpdateFixture fx;
    fx.ServeInfo(QStringLiteral("1.06"), QStringLiteral("1.00=force"));
    // A larger package in pieces, so that the dialog shows its progress.
    QByteArray big(200 * 1024, '\0');
    // The fixed seed gives the same bytes in each run. A buffer left at zeros would shrink to very
    // few pieces and show too few percent steps.
    QRandomGenerator random(9); // noise does not compress
    for (char &c : big)
        c = char(random.bounded(256));
    fx.ServePackage({ { QStringLiteral("_Main"), big, true } }, VendorSettings->UpdatePackagePassword,
        UpdateFixture::SignGood, 8 * 1024);

    QStringList seenPercents;
    QString caption;
    QString hint;
    int maxSeen = 0;
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, this, [&] {
        // The dialog is created inside the update and is not handed out, so it is found by its
        // class among the top-level windows. Its parts are found by object name: renaming lblHint,
        // lblPercent or ProgressBar1 makes findChild return null here.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dlg = qobject_cast<TDlgDownloadUpdateZipFile *>(w);
            if (!dlg || !dlg->isVisible())
                continue;
            caption = dlg->windowTitle();
            hint = dlg->findChild<QLabel *>(QStringLiteral("lblHint"))->text();
            const QLabel *percent = dlg->findChild<QLabel *>(QStringLiteral("lblPercent"));
            // Stores a text just when it differs from the last one: the samples 4%, 4%, 8% leave
            // 4%, 8%. The strict rise checked below relies on this.
            if (percent->isVisible() && (seenPercents.isEmpty() || seenPercents.last() != percent->text()))
                seenPercents << percent->text();
            maxSeen = qMax(maxSeen, dlg->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->maximum());
        }
    });
    watch.start();
    QVERIFY(TUpdate_UI::Update_Auto());
    watch.stop();

    QCOMPARE(caption, QStringLiteral("下载升级包"));
    QCOMPARE(hint, QStringLiteral("正在下载更新，请稍侯..."));
    QVERIFY2(seenPercents.size() >= 3, qPrintable(seenPercents.join(QLatin1Char(' '))));
    QCOMPARE(seenPercents.last(), QStringLiteral("100%"));
    // Starts at -1 so that a first "0%" counts as a rise.
    int previous = -1;
    for (const QString &p : seenPercents) {
        // Drops the percent sign: "100%" becomes 100.
        const int value = p.chopped(1).toInt();
        QVERIFY(value > previous);
        previous = value;
    }
    // The maximum must exceed 102400, so the bar counts in the size of the package and not from 0
    // to 100.
    QVERIFY(maxSeen > 200 * 1024 / 2);
    // The package is fetched with rand= and verified with the signature beside it.
    const auto zipRequest = std::find_if(fx.Server.Requests().cbegin(), fx.Server.Requests().cend(),
        [](const auto &r) { return r.Path == UpdateFixture::ZipPath(); });
    QVERIFY(zipRequest->Query.startsWith(QStringLiteral("rand=")));
    QCOMPARE(fx.Server.CountRequests(UpdateFixture::ZipPath() + QStringLiteral(".sig")), 1);
    // The unpacked file is still there because the recorder starts nothing that would use it up,
    // while the zip and its signature are removed after unpacking.
    QCOMPARE(TestFiles::ReadAll(fx.UpdateDir() + QStringLiteral("_Main")), big);
    QVERIFY(!QFileInfo::exists(fx.UpdateDir() + QStringLiteral("update.zip")));
    QVERIFY(!QFileInfo::exists(fx.UpdateDir() + QStringLiteral("update.zip.sig")));
}

// The info text offers an update, but no package is served, so the failure comes after the user
// has agreed. Nothing may be left on disk, started or ended.
void TestUpdateCheck::downloadFailure()
{
    UpdateFixture fx;
    fx.ServeInfo(QStringLiteral("1.06"), QStringLiteral("1.00=ask"));
    QVERIFY(!TUpdate_UI::Update_Auto()); // no package on the server: 404
    // The question and then the error. No answer is queued, so the recorder's own reply to the
    // question lets the download begin.
    QCOMPARE(fx.Boxes.Count(), 2);
    QCOMPARE(fx.Boxes.Last().text, kDownloadFailed);
    QCOMPARE(fx.Boxes.Last().flag, 16);
    QCOMPARE(fx.Boxes.Last().caption, QString());
    QVERIFY(!QFileInfo::exists(fx.UpdateDir() + QStringLiteral("update.zip")));
    QCOMPARE(fx.Starts.size(), 0);
    QCOMPARE(fx.Ends, 0);
}

// Closing the dialog must end a download that would never finish by itself, and must count as the
// user's wish: no error box follows the notice.
void TestUpdateCheck::closingTheDownloadDialogCancels()
{
    UpdateFixture fx;
    fx.ServeInfo(QStringLiteral("1.06"), QStringLiteral("1.00=force"));
    TestHttpServer::Reply stalled;
    stalled.Hang = true; // the package never comes
    fx.Server.SetReply(UpdateFixture::ZipPath(), stalled);
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Waits until the server has seen the package request, so that the close meets a
            // running download and not one still to begin. The timer repeats every 50 ms until
            // then.
            if (auto *dlg = qobject_cast<TDlgDownloadUpdateZipFile *>(w);
                dlg && dlg->isVisible() && fx.Server.CountRequests(UpdateFixture::ZipPath()) > 0)
                dlg->close();
        }
    });
    closer.start(50);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!TUpdate_UI::Update_Auto());
    // The reply hangs for good, so coming back within ten seconds is the effect of the close.
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(fx.Boxes.Count(), 1); // the notice only: a cancel is no failure to report
    QVERIFY(!QFileInfo::exists(fx.UpdateDir() + QStringLiteral("update.zip")));
    QCOMPARE(fx.Starts.size(), 0);
}

// All rows expect the same outcome, which badPackages checks. They cover the password, the
// signature, the public key and what an entry may be or where it may lead.
void TestUpdateCheck::badPackages_data()
{
    // Besides "_Main" and "_helper.dat_", the package holds one more entry: "entry" with
    // "size" zero bytes (or the text "escaped"), of the Unix file type "fileType", stored
    // without the password when "unencrypted".
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<bool>("unencrypted");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("signature");
    QTest::addColumn<bool>("emptyKey");
    const QString vendor = QStringLiteral("QuietRiverFox");
    const int good = int(UpdateFixture::SignGood);
    // The return type is spelled out because plain deduction would drop the reference, and a
    // QTestData cannot be copied.
    auto row = [](const char *ATag) -> QTestData & { return QTest::newRow(ATag); };
    row("wrong password") << "_Main" << 0 << 0 << false << "WrongPassword" << good << false;
    row("without _Main") << "_Main.exe" << 0 << 0 << false << vendor << good << false;
    row("signed with another key") << "_Main" << 0 << 0 << false << vendor << int(UpdateFixture::SignOtherKey) << false;
    row("signature missing") << "_Main" << 0 << 0 << false << vendor << int(UpdateFixture::SignMissing) << false;
    row("signature cut short") << "_Main" << 0 << 0 << false << vendor << int(UpdateFixture::SignTruncated) << false;
    // The signature is good, but there is no key to check it with. An empty key must lead to
    // refusal, not to leaving out the check.
    row("no public key set") << "_Main" << 0 << 0 << false << vendor << good << true;
    // This entry and the next resolve to the same place, escaped.txt one level above the update
    // folder. The second hides it behind a subfolder: sub, up, up again.
    row("entry with ..") << "../escaped.txt" << 0 << 0 << false << vendor << good << false;
    row("entry in a folder with ..") << "sub/../../escaped.txt" << 0 << 0 << false << vendor << good << false;
    // An absolute name ignores the target folder altogether, so the test looks for the file in
    // /tmp as well.
    row("absolute entry") << "/tmp/miniapps_escaped.txt" << 0 << 0 << false << vendor << good << false;
    // The content and the name of this entry and the next two are harmless, the file type alone is
    // the reason to refuse them.
    row("symbolic link") << "escaped.txt" << 0 << 0120000 << false << vendor << good << false;
    row("character device") << "escaped.txt" << 0 << 0020000 << false << vendor << good << false;
    row("named pipe") << "escaped.txt" << 0 << 0010000 << false << vendor << good << false;
    // One entry stored without encryption is enough to refuse a signed package whose other entries
    // do have the password.
    row("entry without the password") << "escaped.txt" << 0 << 0 << true << vendor << good << false;
    // 3 MB of zeros pack into a few kilobytes: far more than a hundred times the package.
    row("expands a thousandfold") << "escaped.txt" << 3 * 1024 * 1024 << 0 << false << vendor << good << false;
}

// Runs a forced update with one package per row. A refused package must leave no trace: no update
// folder, no file outside it, no updater started and the program still running.
void TestUpdateCheck::badPackages()
{
    QFETCH(QString, entry);
    QFETCH(int, size);
    QFETCH(int, fileType);
    QFETCH(bool, unencrypted);
    QFETCH(QString, password);
    QFETCH(int, signature);
    QFETCH(bool, emptyKey);
    // A file left by an earlier run would make the check at the end fail.
    QFile::remove(QStringLiteral("/tmp/miniapps_escaped.txt"));
    UpdateFixture fx;
    // Has to come after the fixture is built, because its constructor sets the key, and before the
    // check reads it.
    if (emptyKey)
        VendorSettings->UpdatePublicKeyHex.clear();
    fx.ServeInfo(QStringLiteral("1.06"), QStringLiteral("1.00=force"));
    // Size 0 stands for the seven bytes of "escaped", not for an empty entry.
    TestUpdatePackage::Entry extra { entry, size > 0 ? QByteArray(size, '\0') : QByteArray("escaped") };
    extra.UnixFileType = quint32(fileType);
    extra.Unencrypted = unencrypted;
    fx.ServePackage({ { QStringLiteral("_Main"), QByteArray("main"), true },
                        { QStringLiteral("_helper.dat_"), QByteArray("helper") }, extra },
        password, UpdateFixture::SignatureMode(signature));
    // The extra entry can just add to a package, not take "_Main" away, so this row serves a
    // second package at the same address in place of the first.
    if (entry == QStringLiteral("_Main.exe")) { // the package without "_Main"
        fx.ServePackage({ { QStringLiteral("_Main.exe"), QByteArray("main"), true },
                            { QStringLiteral("_helper.dat_"), QByteArray("helper") } },
            password, UpdateFixture::SignatureMode(signature));
    }

    QVERIFY(!TUpdate_UI::Update_Auto());
    // The notice of the forced update, then the failure. The user sees the same text whatever the
    // reason for the refusal.
    QCOMPARE(fx.Boxes.Count(), 2);
    QCOMPARE(fx.Boxes.Last().text, kIncomplete);
    QCOMPARE(fx.Boxes.Last().flag, 48);
    QCOMPARE(fx.Boxes.Last().caption, QStringLiteral("升级失败"));
    // The whole folder must be gone, including the zip and entries unpacked before the bad one.
    QVERIFY(!QFileInfo::exists(fx.UpdateDir()));
    QVERIFY(!QFileInfo::exists(fx.Folder.FilePath(QStringLiteral("escaped.txt"))));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/miniapps_escaped.txt")));
    QCOMPARE(fx.Starts.size(), 0);
    QCOMPARE(fx.Ends, 0);
}

// The two entries hold 64 KB each. With a limit of 96 KB the first fits and the second takes the
// sum to 128 KB. A "maxTotal" of 0 keeps the default limits, and then the second password causes
// the failure.
void TestUpdateCheck::unzipStopsAndRemovesWhatItWrote_data()
{
    // The package is extracted into a folder that already holds a file of its own; the
    // extraction fails and leaves the folder as it was: the first entry, written before the
    // second failed, and the folder made for the second are removed again.
    QTest::addColumn<qint64>("maxTotal");
    QTest::addColumn<QString>("secondPassword");
    // Random bytes do not pack: the ratio stays near 1, only the total counts.
    QTest::newRow("beyond the total size") << qint64(96 * 1024) << QString();
    QTest::newRow("second entry with another password") << qint64(0) << QStringLiteral("Other");
}

// Calls the unzip function directly, without server, signature or dialog, so that the folder can
// be prepared and inspected around a failed extraction.
void TestUpdateCheck::unzipStopsAndRemovesWhatItWrote()
{
    QFETCH(qint64, maxTotal);
    QFETCH(QString, secondPassword);
    QTemporaryDir temp;
    const QString out = temp.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    // This file shows that the cleanup removes what the extraction wrote and not everything in the
    // folder.
    TestFiles::WriteAll(out + QStringLiteral("/own.txt"), "own");
    // The bytes are filled in as 32-bit words, so the size must be a multiple of 4: 64 KB are
    // 16384 words. A remainder would stay zero.
    auto randomBytes = [](int ASize) {
        QByteArray data(ASize, '\0');
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(data.data()), ASize / 4);
        return data;
    };
    const QString zip = temp.filePath(QStringLiteral("package.zip"));
    QList<TestUpdatePackage::Entry> entries { { QStringLiteral("_Main"), randomBytes(64 * 1024), true },
        { QStringLiteral("sub/_b.dat_"), randomBytes(64 * 1024) } };
    entries[1].Password = secondPassword;
    QVERIFY(TestUpdatePackage::WriteZip(zip, entries, QStringLiteral("pw")));
    TUnZipLimits limits;
    if (maxTotal > 0)
        limits.MaxTotalBytes = maxTotal;
    QVERIFY(!TxVclZip::UnZipAllFilesToDir(zip, out, QStringLiteral("pw"), limits));
    // Hidden files are listed too, so a leftover under a dotted name would be noticed, as would
    // the empty folder "sub".
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QStringLiteral("own.txt") });
    // The same package within its limits extracts.
    if (maxTotal > 0) {
        // Twice 96 KB is 192 KB, enough for the 128 KB. Success now shows that the limit caused
        // the refusal and that the failed attempt left nothing in the way.
        limits.MaxTotalBytes = 2 * maxTotal;
        QVERIFY(TxVclZip::UnZipAllFilesToDir(zip, out, QStringLiteral("pw"), limits));
        QCOMPARE(TestFiles::ReadAll(out + QStringLiteral("/sub/_b.dat_")), entries.at(1).Data);
    }
}

// Follows a good package to the end: unpacked, cleaned of zip and signature, the updater started
// once, then the program asked to end so that its files can be replaced.
void TestUpdateCheck::goodPackageHandsOver()
{
    UpdateFixture fx;
    fx.ServeInfo(QStringLiteral("1.06"), QStringLiteral("1.00=force"));
    fx.ServeGoodPackage();
    QVERIFY(TUpdate_UI::Update_Auto());

    QCOMPARE(fx.Starts.size(), 1);
    QCOMPARE(fx.Starts.first().Program, fx.UpdateDir() + QStringLiteral("_Main"));
    // The updater is told the file name of the running program without its folder. Here that is
    // the name of this test program.
    QCOMPARE(fx.Starts.first().Arguments,
        QStringList {
            QStringLiteral("MasterExeName=") + QFileInfo(QCoreApplication::applicationFilePath()).fileName() });
    // The end handler just counts, so the test survives the request to end the program.
    QCOMPARE(fx.Ends, 1);
    QVERIFY(QFileInfo(fx.UpdateDir() + QStringLiteral("_Main")).isExecutable());
    QCOMPARE(TestFiles::ReadAll(fx.UpdateDir() + QStringLiteral("_helper.dat_")), QByteArray("new helper"));
    QVERIFY(!QFileInfo::exists(fx.UpdateDir() + QStringLiteral("update.zip")));
    QVERIFY(!QFileInfo::exists(fx.UpdateDir() + QStringLiteral("update.zip.sig")));
    QCOMPARE(fx.Boxes.Count(), 1); // only the notice of the forced update
}

// The new package has no entry called _stale.so_, so unpacking over the old folder would keep that
// file. It disappears if the folder is cleared before the package is unpacked, and nothing
// unverified is left beside the new files.
void TestUpdateCheck::staleUpdateFilesAreNotInstalled()
{
    UpdateFixture fx;
    QDir().mkpath(fx.UpdateDir());
    // UpdateDir ends with a slash, so file names are appended to it directly.
    QFile stale(fx.UpdateDir() + QStringLiteral("_stale.so_"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("left from an earlier, unsigned package");
    stale.close();
    fx.ServeInfo(QStringLiteral("1.06"), QStringLiteral("1.00=force"));
    fx.ServeGoodPackage();
    QVERIFY(TUpdate_UI::Update_Auto());
    QVERIFY(!QFileInfo::exists(fx.UpdateDir() + QStringLiteral("_stale.so_")));
}

void TestUpdateCheck::updaterThatCannotStart()
{
    UpdateFixture fx;
    // The recorder notes the attempt before it returns this value, which is why Starts still holds
    // one entry below.
    fx.StartSucceeds = false;
    fx.ServeInfo(QStringLiteral("1.06"), QStringLiteral("1.00=force"));
    fx.ServeGoodPackage();
    QVERIFY(!TUpdate_UI::Update_Auto());
    QCOMPARE(fx.Starts.size(), 1);
    QCOMPARE(fx.Ends, 0); // the program keeps running
    QCOMPARE(fx.Boxes.Last().text, QStringLiteral("升级程序无法启动，软件没有升级，请稍后再试！"));
    QCOMPARE(fx.Boxes.Last().flag, 16);
    // The unpacked files are removed as well, so the failed update leaves nothing for a later
    // start to find.
    QVERIFY(!QFileInfo::exists(fx.UpdateDir()));
}

// Each direct call stands for one tick, as the timers here are not connected to anything. The
// count of ticks is kept in the timer's own "Tag" property, so each timer counts for itself.
void TestUpdateCheck::cleanupTimer()
{
    TestProgramFolder folder;
    folder.CreateGlobals();
    QTimer timer;
    timer.setInterval(10);
    timer.start();
    // A start without an update folder: the first tick stops the timer.
    TxFlashUpdateForMaster2019::DeleteUpdateDir_WithTimer(&timer);
    QVERIFY(!timer.isActive());
    // The call replaces the 10 ms set above with 500 ms.
    QCOMPARE(timer.interval(), 500);
    // The tick is counted even when there is no folder to delete.
    QCOMPARE(timer.property("Tag").toInt(), 1);

    // A folder with read-only files and folders inside goes at the first tick.
    const QString dir = TxFlashUpdateForMaster2019::UpdateDir();
    QDir().mkpath(dir + QStringLiteral("sub/deeper"));
    for (const QString &name : { QStringLiteral("_Main"), QStringLiteral("sub/deeper/x") }) {
        QFile f(dir + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QFile::setPermissions(dir + name, QFileDevice::ReadOwner);
    }
    // Comes last because the file x must be created inside first. Without write permission on the
    // folder its entries cannot be removed by an ordinary user, so the cleanup has to restore
    // permissions before it deletes.
    QFile::setPermissions(dir + QStringLiteral("sub/deeper"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QTimer second;
    second.start(10);
    TxFlashUpdateForMaster2019::DeleteUpdateDir_WithTimer(&second);
    QVERIFY(!QFileInfo::exists(dir));
    QVERIFY(!second.isActive());
}

// When the folder cannot be deleted, ten ticks keep the timer running and the eleventh stops it,
// so a stuck file does not cause endless attempts. At 500 ms each that is about 5.5 seconds; the
// test calls the function directly and does not wait.
void TestUpdateCheck::cleanupTimerGivesUpAfterElevenTicks()
{
    TestProgramFolder folder;
    folder.CreateGlobals();
    const QString dir = TxFlashUpdateForMaster2019::UpdateDir();
    QDir().mkpath(dir);
    const QString pinned = dir + QStringLiteral("pinned");
    QFile f(pinned);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // A file nobody may delete, not even the administrator: the folder stays.
    if (QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), pinned }) != 0)
        QSKIP("the file system cannot pin a file (chattr +i)");
    // Runs on each way out, also when a QVERIFY returns early. It is declared after the program
    // folder and so destroyed before it, which makes the file deletable again by then.
    auto unpin = qScopeGuard([&] { QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), pinned }); });

    QTimer timer;
    timer.start(500);
    for (int tick = 1; tick <= 10; ++tick) {
        TxFlashUpdateForMaster2019::DeleteUpdateDir_WithTimer(&timer);
        QVERIFY2(timer.isActive(), qPrintable(QString::number(tick)));
    }
    TxFlashUpdateForMaster2019::DeleteUpdateDir_WithTimer(&timer);
    QVERIFY(!timer.isActive());
    QCOMPARE(timer.property("Tag").toInt(), 11);
    QVERIFY(QFileInfo::exists(pinned));
    // The direct call tries once and reports by its result that the folder is still there.
    QVERIFY(!TxFlashUpdateForMaster2019::DeleteUpdateDir());
}

// Supplies main with the application object that the dialogs need. The class is declared in this
// source file, so its moc output is included below.
QTEST_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
