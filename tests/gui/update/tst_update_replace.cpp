// The updater's window: the file list, the wait, the check, the replacement and its roll-back.
#include "MsgBoxRecorder.h"
#include "TestFiles.h"

#include "core/util/TxProgramLauncher.h"
#include "gui/update/TDlgReplaceMaster.h"
#include "gui/update/TxFlashUpdateForMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// Makes the parent folders first, so a path such as "c.dat_bak/inside" also creates the folder
// "c.dat_bak". Two roll-back tests use this to put a folder where a file is expected.
void writeFile(const QString &APath, const QByteArray &AData)
{
    QDir().mkpath(QFileInfo(APath).absolutePath());
    TestFiles::WriteAll(APath, AData);
}

// A program folder "prog/" with old files and its update folder "prog/_TempUpdate/".
struct ReplaceFixture
{
    QTemporaryDir Temp;
    MsgBoxRecorder Boxes;
    QStringList Starts;
    int Ends = 0;

    // Both handlers capture this fixture and write to its members, so it must outlive any dialog
    // that may start or end a program. Tests therefore declare it before the dialog.
    ReplaceFixture()
    {
        TxProgramLauncher::SetStartHandler([this](const QString &AProgram, const QStringList &AArguments) {
            // Program and arguments become one string, "P a b" for program P with a and b, and the
            // bare path when there are none. Tests can so compare Starts with a plain path and
            // notice unwanted arguments.
            Starts << AProgram
                    + (AArguments.isEmpty() ? QString() : QLatin1Char(' ') + AArguments.join(QLatin1Char(' ')));
            // Reports success without starting a process.
            return true;
        });
        // Only counts the call, so the test goes on after the updater's end and can look at the
        // files.
        TxProgramLauncher::SetEndHandler([this] { ++Ends; });
        QDir().mkpath(UpdateDir());
    }
    // The destructor body runs before the members are destroyed, so the handlers are gone before
    // Starts and Ends are.
    ~ReplaceFixture()
    {
        TxProgramLauncher::SetStartHandler({});
        TxProgramLauncher::SetEndHandler({});
    }
    // Without a name this gives the folder with its trailing slash, which is why names are
    // appended without a separator and why the result can be compared with MasterDir().
    QString Prog(const QString &AName = QString()) const { return Temp.filePath(QStringLiteral("prog/")) + AName; }
    QString UpdateDir() const { return Prog(QStringLiteral("_TempUpdate/")); }
    QString Upd(const QString &AName) const { return UpdateDir() + AName; }

    // Old "app", "b.dat", "c.dat"; new "_Main", "_b.dat_", "_c.dat_".
    void MakeThreeFiles()
    {
        // The content carries the file's name ("old b.dat"), so a file restored under the wrong
        // name would be noticed as well.
        for (const QString &name : { QStringLiteral("app"), QStringLiteral("b.dat"), QStringLiteral("c.dat") })
            writeFile(Prog(name), "old " + name.toUtf8());
        writeFile(Upd(QStringLiteral("_Main")), "new app");
        writeFile(Upd(QStringLiteral("_b.dat_")), "new b.dat");
        writeFile(Upd(QStringLiteral("_c.dat_")), "new c.dat");
    }
    // Compares contents, not mere existence. It fits only tests that called MakeThreeFiles and
    // left "app" under that name with its text; tests running a real process as "app" compare with
    // a saved copy instead.
    bool OldFilesInPlace() const
    {
        return TestFiles::ReadAll(Prog(QStringLiteral("app"))) == "old app"
            && TestFiles::ReadAll(Prog(QStringLiteral("b.dat"))) == "old b.dat"
            && TestFiles::ReadAll(Prog(QStringLiteral("c.dat"))) == "old c.dat";
    }
    // Finds both backup spellings, as files or as folders, but only directly in "prog/", not in
    // the update folder below it.
    QStringList Leftovers() const
    {
        return QDir(Prog()).entryList({ QStringLiteral("*_bak"), QStringLiteral("*.bak") }, QDir::AllEntries);
    }
};

// Runs the replacement as the 41st visible tick does.
void runReplacement(TDlgReplaceMaster &ADlg)
{
    // The real timer is stopped so that the loop alone delivers ticks, and the dialog is shown
    // because hidden ticks do not count. One tick adds 100: forty reach 4000, and the 41st makes
    // 4100, the first value above four seconds.
    ADlg.TimerReplace->stop();
    ADlg.show();
    for (int i = 0; i < 41; ++i)
        ADlg.TimerReplaceTimer();
}
} // namespace

// Qt Test runs the private slots in the order of their declaration; one ending in "_data" supplies
// the rows for its namesake. Files, recorders and dialogs are locals of the slots, so no test
// builds on the result of another.
class TestUpdateReplace : public QObject
{
    Q_OBJECT
private slots:
    void window();
    void fileList();
    void plainFileName_data();
    void plainFileName();
    void refusesMasterNamesThatAreNoPlainFile();
    void waitsMoreThanFourSecondsOfVisibleTicks();
    void hiddenTicksDoNotCount();
    void waitsUntilTheOldProgramHasEnded();
    void givesUpWhenTheOldProgramDoesNotEnd();
    void closedBeforeTheWaitReplacesNothing();
    void success();
    void onlyMainInTheUpdateFolder();
    void missingFile();
    void lockedBakLeftover();
    void copyFailsOnTheSecondOfThree();
    void renameFailsOnTheSecondOfThree();
};

void TestUpdateReplace::window()
{
    ReplaceFixture fx;
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("app"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("软件升级，请稍候..."));
    QCOMPARE(dlg.lblNow->text(), QStringLiteral("正在升级，请不要关闭软件..."));
    QVERIFY(dlg.lblNow->font().bold());
    QVERIFY(dlg.TimerReplace->isActive());
    QCOMPARE(dlg.TimerReplace->interval(), 100);
    // No event loop has run since the dialog was built, so the active timer cannot have fired yet.
    QCOMPARE(dlg.TimerTickCount(), 0);
    // Only the update folder is passed in; the program folder has to come out as its parent, with
    // the trailing slash kept.
    QCOMPARE(dlg.MasterDir(), fx.Prog());
    QCOMPARE(dlg.UpdateDir(), fx.UpdateDir());
}

void TestUpdateReplace::fileList()
{
    ReplaceFixture fx;
    // Only a direct entry with a name between two underscores belongs in the list. "_" and "__"
    // have nothing between them, "_x" lacks the second one, "_.._" would become ".." and point out
    // of the folder, and "nested/_deep_" lies one level too low.
    for (const QString &name : { QStringLiteral("_Main"), QStringLiteral("_a.so_"), QStringLiteral("_new.dat_"),
             QStringLiteral("update.zip"), QStringLiteral("plain.txt"), QStringLiteral("_"), QStringLiteral("__"),
             QStringLiteral("_.._"), QStringLiteral("_x"), QStringLiteral("nested/_deep_") })
        writeFile(fx.Upd(name), "x");
    QDir().mkpath(fx.Upd(QStringLiteral("_folder_")));

    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("MyProgram"));
    const TUpFileList &list = dlg.FileList();
    QVERIFY(list.Count() >= 1);
    // The first item is the program itself: "_Main" takes the name handed to the dialog, not one
    // derived from its own.
    QCOMPARE(list.Items(0)->MasterFilePath, fx.Prog(QStringLiteral("MyProgram")));
    QCOMPARE(list.Items(0)->UpdateFilePath, fx.Upd(QStringLiteral("_Main")));
    QStringList rest;
    // Joins target and source, as in "a.so<_a.so_", so that one comparison covers both sides of a
    // pair.
    for (int i = 1; i < list.Count(); ++i)
        rest << QFileInfo(list.Items(i)->MasterFilePath).fileName() + QLatin1Char('<')
                + QFileInfo(list.Items(i)->UpdateFilePath).fileName();
    // Sorted because the order after the first item is left open.
    rest.sort();
    QCOMPARE(rest,
        QStringList(
            { QStringLiteral("a.so<_a.so_"), QStringLiteral("folder<_folder_"), QStringLiteral("new.dat<_new.dat_") }));
    // absolutePath() ends without a slash, so one is added before comparing with Prog().
    for (int i = 1; i < list.Count(); ++i)
        QCOMPARE(QFileInfo(list.Items(i)->MasterFilePath).absolutePath() + QLatin1Char('/'), fx.Prog());
}

void TestUpdateReplace::plainFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("program") << "MiniApps_006_RedPacket" << true;
    // Dots and blanks inside a name are allowed; users do rename programs like this.
    QTest::newRow("with blanks and dots") << "my app.v2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("folder") << "bin/app" << false;
    // A backslash is refused although Linux permits it in a file name.
    QTest::newRow("backslash") << "bin\\app" << false;
    QTest::newRow("parent") << "../app" << false;
    // This name holds no separator, so looking for slashes alone would let it through.
    QTest::newRow("dots") << ".." << false;
    QTest::newRow("absolute") << "/usr/bin/app" << false;
}

void TestUpdateReplace::plainFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(TDlgReplaceMaster::IsPlainFileName(name), plain);
}

void TestUpdateReplace::refusesMasterNamesThatAreNoPlainFile()
{
    MsgBoxRecorder boxes;
    // The number of top-level widgets is compared at the end: a refused name must not leave an
    // updater window behind.
    const int before = QApplication::topLevelWidgets().size();
    // A name with a folder in it: the package is damaged, and the user is told so.
    for (const QString &name :
        { QStringLiteral("../../etc/passwd"), QStringLiteral("sub/app"), QStringLiteral("..") }) {
        // Cleared in each round, so the count of 1 below belongs to this name alone.
        boxes.Clear();
        QVERIFY(!TxFlashUpdateForMain::Show_DlgReplaceMaste(name));
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Last().text, QStringLiteral("升级包已损坏，已保留原程序。"));
        QCOMPARE(boxes.Last().flag, 16);
        QCOMPARE(boxes.Last().caption, QStringLiteral("升级失败"));
    }
    // No name at all: the updater was started by hand and ends without a word.
    boxes.Clear();
    // The empty name is no plain file name either, but it is told apart from a damaged package:
    // the call returns false and shows no box.
    QVERIFY(!TxFlashUpdateForMain::Show_DlgReplaceMaste(QString()));
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
}

void TestUpdateReplace::waitsMoreThanFourSecondsOfVisibleTicks()
{
    ReplaceFixture fx;
    fx.MakeThreeFiles();
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("app"));
    QElapsedTimer clock;
    dlg.show();
    clock.start();
    // Here the real timer runs. After 3.5 seconds it can have counted to about 3500, which is
    // still below the limit, so nothing may have been replaced.
    QTest::qWait(3500);
    QVERIFY(fx.OldFilesInPlace());
    QVERIFY(dlg.TimerReplace->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(fx.Ends == 1, 10000);
    QVERIFY(clock.elapsed() > 4000);
    // Exactly 41 ticks of 100 were counted, so counting stopped with the tick that did the
    // replacement.
    QCOMPARE(dlg.TimerTickCount(), 4100);
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("app"))), QByteArray("new app"));
}

void TestUpdateReplace::hiddenTicksDoNotCount()
{
    ReplaceFixture fx;
    fx.MakeThreeFiles();
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("app"));
    dlg.TimerReplace->stop();
    // If hidden ticks counted, sixty of them would make 6000 and start the replacement.
    for (int i = 0; i < 60; ++i)
        dlg.TimerReplaceTimer();
    QCOMPARE(dlg.TimerTickCount(), 0);
    dlg.show();
    // Forty ticks give exactly 4000. The wait has to be exceeded, not just reached, so the old
    // files are still there.
    for (int i = 0; i < 40; ++i)
        dlg.TimerReplaceTimer();
    QCOMPARE(dlg.TimerTickCount(), 4000);
    QVERIFY(fx.OldFilesInPlace());
    QCOMPARE(fx.Boxes.Count(), 0);
    dlg.TimerReplaceTimer(); // the 41st visible tick
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("b.dat"))), QByteArray("new b.dat"));
}

// The old program, a real process running the program file "app" (a copy of sleep).
struct OldProgram
{
    QProcess Process;
    // Puts a running program in the place of the text file "app", so the updater meets a live
    // process started from the very file it is to replace.
    OldProgram(const ReplaceFixture &AFx, const QString &ASeconds)
    {
        // QFile::copy does not overwrite an existing file, so the text file has to go first. The
        // copy takes over the permissions of the source and can therefore be executed.
        QFile::remove(AFx.Prog(QStringLiteral("app")));
        QFile::copy(QStringLiteral("/bin/sleep"), AFx.Prog(QStringLiteral("app")));
        Process.start(AFx.Prog(QStringLiteral("app")), { ASeconds });
        Process.waitForStarted(5000);
    }
    // Kills the process and waits for its end. Tests declare this object after the fixture, so it
    // is destroyed first and the temporary folder is removed only when nothing runs from it.
    ~OldProgram()
    {
        Process.kill();
        Process.waitForFinished(5000);
    }
};

void TestUpdateReplace::waitsUntilTheOldProgramHasEnded()
{
    ReplaceFixture fx;
    fx.MakeThreeFiles();
    OldProgram old(fx, QStringLiteral("30"));
    QVERIFY(old.Process.state() == QProcess::Running);
    // "app" is now a copy of sleep, so its bytes are saved for comparison; OldFilesInPlace would
    // fail here.
    const QByteArray oldApp = TestFiles::ReadAll(fx.Prog(QStringLiteral("app")));
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("app"));
    dlg.TimerReplace->stop();
    dlg.show();
    // The 41st tick ends the plain wait; the remaining 59 find the old program still running and
    // must leave the files alone.
    for (int i = 0; i < 100; ++i) // ten seconds of visible waiting
        dlg.TimerReplaceTimer();
    QCOMPARE(dlg.lblNow->text(), QStringLiteral("正在等待原程序退出..."));
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("b.dat"))), QByteArray("old b.dat"));
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("app"))), oldApp);
    QCOMPARE(fx.Boxes.Count(), 0);
    QCOMPARE(fx.Ends, 0);

    old.Process.kill();
    // Waits until the ended child has been collected, as the next tick is expected to find no
    // process at all.
    QVERIFY(old.Process.waitForFinished(5000));
    // One tick is enough now: the check is repeated on each tick, and the four seconds do not
    // start again.
    dlg.TimerReplaceTimer();
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("app"))), QByteArray("new app"));
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("b.dat"))), QByteArray("new b.dat"));
    QCOMPARE(fx.Boxes.Last().text, QStringLiteral("恭喜，升级成功！按确定后打开新软件。"));
    QCOMPARE(fx.Starts, QStringList { fx.Prog(QStringLiteral("app")) });
}

void TestUpdateReplace::givesUpWhenTheOldProgramDoesNotEnd()
{
    ReplaceFixture fx;
    fx.MakeThreeFiles();
    // The process lives for sixty real seconds, while the ticks below are called back to back
    // without waiting, so it is still there at the last one.
    OldProgram old(fx, QStringLiteral("60"));
    const QByteArray oldApp = TestFiles::ReadAll(fx.Prog(QStringLiteral("app")));
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("app"));
    dlg.TimerReplace->stop();
    dlg.show();
    // 600 ticks make 60000, exactly the minute, and no box may show yet; the 601st exceeds it. The
    // minute thus counts from the first visible tick and includes the four seconds.
    for (int i = 0; i < 600; ++i) // a minute
        dlg.TimerReplaceTimer();
    QCOMPARE(fx.Boxes.Count(), 0);
    dlg.TimerReplaceTimer();
    QCOMPARE(fx.Boxes.Count(), 1);
    QCOMPARE(fx.Boxes.Last().text, QStringLiteral("升级失败！原程序一分钟内没有退出，无法替换文件，已保留原程序。"));
    QCOMPARE(fx.Boxes.Last().flag, 16);
    QCOMPARE(fx.Boxes.Last().caption, QStringLiteral("升级失败"));
    // The updater ends itself once but starts nothing, not even the old program, which is still
    // running.
    QCOMPARE(fx.Ends, 1);
    QCOMPARE(fx.Starts.size(), 0);
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("app"))), oldApp);
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("b.dat"))), QByteArray("old b.dat"));
    // Giving up keeps the update files, unlike a replacement that failed halfway.
    QVERIFY(QFileInfo::exists(fx.Upd(QStringLiteral("_b.dat_"))));
}

void TestUpdateReplace::closedBeforeTheWaitReplacesNothing()
{
    ReplaceFixture fx;
    fx.MakeThreeFiles();
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("app"));
    dlg.show();
    // Long enough for some real ticks, far too short for the replacement.
    QTest::qWait(300);
    dlg.close();
    QVERIFY(!dlg.TimerReplace->isActive());
    // Calls the tick by hand after closing: the window is hidden, so even sixty calls must not
    // lead to a replacement.
    for (int i = 0; i < 60; ++i)
        dlg.TimerReplaceTimer();
    QVERIFY(fx.OldFilesInPlace());
    QCOMPARE(fx.Boxes.Count(), 0);
    QCOMPARE(fx.Starts.size(), 0);
    QVERIFY(QFileInfo::exists(fx.Upd(QStringLiteral("_b.dat_"))));
}

void TestUpdateReplace::success()
{
    ReplaceFixture fx;
    fx.MakeThreeFiles();
    // The user renamed the program; a leftover ".bak" goes silently; a new file is created.
    QFile::rename(fx.Prog(QStringLiteral("app")), fx.Prog(QStringLiteral("renamed app")));
    writeFile(fx.Prog(QStringLiteral("b.dat.bak")), "leftover");
    writeFile(fx.Upd(QStringLiteral("_new.so_")), "new library");
    writeFile(fx.Prog(QStringLiteral("keep.txt")), "untouched");

    // The dialog reads the update folder while it is built, so all files have to be in place
    // before this line.
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("renamed app"));
    runReplacement(dlg);

    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("renamed app"))), QByteArray("new app"));
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("b.dat"))), QByteArray("new b.dat"));
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("c.dat"))), QByteArray("new c.dat"));
    // "new.so" had no old file, so there was nothing to move aside and the new file simply
    // appears.
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("new.so"))), QByteArray("new library"));
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("keep.txt"))), QByteArray("untouched"));
    // Covers both the old "b.dat.bak" and the backups of this run.
    QCOMPARE(fx.Leftovers(), QStringList());
    for (const QString &name : { QStringLiteral("_b.dat_"), QStringLiteral("_c.dat_"), QStringLiteral("_new.so_") })
        QVERIFY(!QFileInfo::exists(fx.Upd(name)));

    QCOMPARE(dlg.windowTitle(), QStringLiteral("升级成功！"));
    QCOMPARE(dlg.lblNow->text(), QStringLiteral("恭喜，升级成功！"));
    QCOMPARE(fx.Boxes.Count(), 1);
    QCOMPARE(fx.Boxes.Last().text, QStringLiteral("恭喜，升级成功！按确定后打开新软件。"));
    // The success box carries flag 64 and no caption; the failure boxes in these tests carry 16.
    QCOMPARE(fx.Boxes.Last().flag, 64);
    QCOMPARE(fx.Boxes.Last().caption, QString());
    // The program is started under the user's own name for it, with the blank kept and no
    // arguments.
    QCOMPARE(fx.Starts, QStringList { fx.Prog(QStringLiteral("renamed app")) });
    QCOMPARE(fx.Ends, 1);
}

void TestUpdateReplace::onlyMainInTheUpdateFolder()
{
    ReplaceFixture fx;
    writeFile(fx.Prog(QStringLiteral("app")), "old app");
    writeFile(fx.Prog(QStringLiteral("other")), "old other");
    writeFile(fx.Upd(QStringLiteral("_Main")), "new app");
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("app"));
    // Files in the program folder without a counterpart in the update folder are not listed, so
    // "other" stays as it is.
    QCOMPARE(dlg.FileList().Count(), 1);
    runReplacement(dlg);
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("app"))), QByteArray("new app"));
    QCOMPARE(TestFiles::ReadAll(fx.Prog(QStringLiteral("other"))), QByteArray("old other"));
    QCOMPARE(fx.Starts.size(), 1);
}

void TestUpdateReplace::missingFile()
{
    ReplaceFixture fx;
    fx.MakeThreeFiles();
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("app"));
    QFile::remove(fx.Upd(QStringLiteral("_c.dat_"))); // gone after the list was made
    runReplacement(dlg);

    QVERIFY(fx.OldFilesInPlace());
    QCOMPARE(fx.Boxes.Count(), 1);
    // The message names the file as it is called in the package, "_c.dat_", not its target
    // "c.dat".
    QCOMPARE(fx.Boxes.Last().text, QStringLiteral("升级失败！升级包不完整。缺少文件_c.dat_"));
    QCOMPARE(fx.Boxes.Last().flag, 16);
    QCOMPARE(fx.Boxes.Last().caption, QString());
    QCOMPARE(fx.Starts.size(), 0);
    QCOMPARE(fx.Ends, 1);
    QCOMPARE(fx.Leftovers(), QStringList());
}

void TestUpdateReplace::lockedBakLeftover()
{
    ReplaceFixture fx;
    fx.MakeThreeFiles();
    // A backup that cannot be deleted (here: a folder with content under that name).
    writeFile(fx.Prog(QStringLiteral("c.dat_bak/inside")), "x");
    // This leftover could be deleted; the folder "c.dat_bak" alone has to stop the update.
    writeFile(fx.Prog(QStringLiteral("app.bak")), "leftover");
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("app"));
    runReplacement(dlg);

    QVERIFY(fx.OldFilesInPlace());
    QCOMPARE(fx.Boxes.Count(), 1);
    // The name shown is that of the backup in the way, not of the program file "c.dat".
    QCOMPARE(fx.Boxes.Last().text, QStringLiteral("升级失败！旧文件c.dat_bak正在使用中，无法升级替换。"));
    QCOMPARE(fx.Boxes.Last().flag, 16);
    QCOMPARE(fx.Boxes.Last().caption, QStringLiteral("升级失败"));
    // The update files are kept, nothing else was touched.
    QVERIFY(QFileInfo::exists(fx.Upd(QStringLiteral("_b.dat_"))));
    // The package survives, in contrast to the failed copy below, after which it is deleted.
    QVERIFY(QFileInfo::exists(fx.Upd(QStringLiteral("_Main"))));
    QCOMPARE(fx.Starts.size(), 0);
    QCOMPARE(fx.Ends, 1);
}

void TestUpdateReplace::copyFailsOnTheSecondOfThree()
{
    ReplaceFixture fx;
    fx.MakeThreeFiles();
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("app"));
    // Three items make sure that Items(1) exists and has a neighbour on either side.
    QCOMPARE(dlg.FileList().Count(), 3);
    // The second new file cannot be copied: it became a folder after the list was made.
    const QString second = dlg.FileList().Items(1)->UpdateFilePath;
    // The name is taken from the list because either "b.dat" or "c.dat" may come second.
    const QString secondName = QFileInfo(dlg.FileList().Items(1)->MasterFilePath).fileName();
    // The file must go first, since no folder can be made under a name a file holds. The path then
    // still exists, so the package does not count as incomplete, and the failure comes only at the
    // copy.
    QFile::remove(second);
    writeFile(second + QStringLiteral("/content"), "x");
    runReplacement(dlg);

    // "app" stands before the failing item in the list, so its old content matters most here.
    QVERIFY(fx.OldFilesInPlace());
    QCOMPARE(fx.Leftovers(), QStringList());
    QCOMPARE(fx.Boxes.Count(), 1);
    QCOMPARE(fx.Boxes.Last().text, QStringLiteral("升级失败！旧文件%1正在使用中，无法升级替换。").arg(secondName));
    QCOMPARE(fx.Boxes.Last().caption, QStringLiteral("升级失败"));
    QVERIFY(!QFileInfo::exists(fx.Upd(QStringLiteral("_Main")))); // update files deleted
    QCOMPARE(fx.Starts.size(), 0);
    QCOMPARE(fx.Ends, 1);
}

void TestUpdateReplace::renameFailsOnTheSecondOfThree()
{
    ReplaceFixture fx;
    fx.MakeThreeFiles();
    TDlgReplaceMaster dlg(fx.UpdateDir(), QStringLiteral("app"));
    const QString second = dlg.FileList().Items(1)->MasterFilePath;
    // An old file that cannot be moved aside, not even by the administrator.
    if (QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), second }) != 0)
        QSKIP("the file system cannot pin a file (chattr +i)");
    // Declared after the fixture, so it runs first, also when a check returns early. Without it
    // the pinned file could not be deleted with the temporary folder.
    auto unpin = qScopeGuard([&] { QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), second }); });
    runReplacement(dlg);

    // The pinned file can be neither renamed nor deleted; it and the other two must have their old
    // content.
    QVERIFY(fx.OldFilesInPlace());
    QCOMPARE(fx.Leftovers(), QStringList());
    QCOMPARE(fx.Boxes.Last().text,
        QStringLiteral("升级失败！旧文件%1正在使用中，无法升级替换。").arg(QFileInfo(second).fileName()));
    QVERIFY(!QFileInfo::exists(fx.Upd(QStringLiteral("_b.dat_"))));
    QCOMPARE(fx.Starts.size(), 0);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestUpdateReplace)
#include "tst_update_replace.moc"
