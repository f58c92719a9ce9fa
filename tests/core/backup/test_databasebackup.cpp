// Backups at exit and at the backup hours, their names and folders, and the clean-up.
#include "BackupExitBox.h"
#include "BackupTestDb.h"
#include "BackupTestHome.h"
#include "MsgBoxRecorder.h"
#include "SmallDisk.h"
#include "TestProgramFolder.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/backup/TxBackupShell.h"
#include "core/config/TApp.h"
#include "core/settings/TOptions.h"
#include "core/util/TClock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <unistd.h>

using namespace BackupTestDb;
using Utils = TDatabaseBackupUtils;

namespace {
// Starts with a slash, so it can be appended to any disk folder; the date folders lie directly
// below it.
const QString kRootTail = QStringLiteral("/我的数据库备份/蓝橙(红包礼金管理)数据库备份");

// Gives an empty array when the file cannot be opened. A test must check its first hash for that,
// or two unreadable files would compare as equal.
QByteArray fileHash(const QString &APath)
{
    QFile f(APath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// A program folder with its database, a home folder standing in for "D:", two folders
// standing in for other disks, a regular file where a disk's folder should be, the name of a
// disk folder that is not there ("<GONE>"), and a clock.
struct Fixture
{
    TestProgramFolder Program;
    BackupTestHome Home;
    QTemporaryDir Disks;
    MsgBoxRecorder Boxes;
    // The program's time for as long as the fixture lives. It stands still until a test assigns a
    // new value.
    QDateTime Clock { QDate(2024, 3, 5), QTime(12, 0, 0) };

    Fixture()
    {
        // App and Options are used right after this, so the globals have to be created first.
        Program.CreateGlobals();
        App->fdbFilePath = Program.FilePath(QStringLiteral("mini006.fdb"));
        // The lambda reads Clock at every call, so assigning f.Clock moves the program's time
        // without setting the function again.
        TClock::SetNowFunction([this] { return Clock; });
        QDir(Disks.path()).mkdir(QStringLiteral("A"));
        QDir(Disks.path()).mkdir(QStringLiteral("B"));
        QFile file(Disks.filePath(QStringLiteral("FILE")));
        // Opening for writing is enough to create the empty file; it is closed when the variable
        // goes out of scope.
        file.open(QIODevice::WriteOnly);
    }
    // The function set above refers to this fixture, so it must be taken away before Clock is
    // destroyed.
    ~Fixture() { TClock::SetNowFunction({}); }
    bool CreateDatabase(int ARows = 3) { return Create(App->fdbFilePath, ARows); }

    // "<A>", "<B>", "<FILE>" stand for the fixture's folders; other texts are kept.
    QString Disk(const QString &AToken) const
    {
        // "<A>" has 3 characters, so mid(1, 1) gives "A" and the result is the folder A below
        // Disks. "<GONE>" becomes a path in the same place that the fixture does not create. "D:",
        // "E:" and an empty text come back unchanged.
        if (AToken.startsWith(QLatin1Char('<')) && AToken.endsWith(QLatin1Char('>')))
            return Disks.filePath(AToken.mid(1, AToken.size() - 2));
        return AToken;
    }
    // Tells where a test must look for copies: "D:" is the home folder, other texts go through
    // Disk().
    QString Folder(const QString &AToken) const { return AToken == QLatin1String("D:") ? Home.path() : Disk(AToken); }
    QStringList BakFiles(const QString &AToken) const
    {
        // A disk without a backup folder gives an empty list. The paths are sorted, and as dates
        // are written year first with two-digit months and days, that is also their order in time.
        QStringList files = FilesUnder(Folder(AToken) + kRootTail);
        files.erase(std::remove_if(files.begin(), files.end(),
                        [](const QString &f) { return !f.endsWith(QLatin1String(".bak")); }),
            files.end());
        return files;
    }
    // These are the live options that the backup code reads, so a test must set them before it
    // calls a backup.
    TOptions_DatabaseBackup *Settings() const { return Options->DatabaseBackup; }
};

} // namespace

// QtTest runs a test once for each row of the method with the same name and "_data", and the
// folders, clock and database are made anew inside the test, so no row sees the copies of another.
class TestDatabaseBackup : public QObject
{
    Q_OBJECT

private slots:
    void backupPaths_data();
    void backupPaths();
    void collectDisks_data();
    void collectDisks();
    void timedBackup_data();
    void timedBackup();
    void exitBackup_data();
    void exitBackup();
    void twoCopiesInOneSecondLeaveTheSecond();
    void twentyDaysOfExitBackupsKeepTheNewestTen();
    void timedBackupOffCopiesNothingButTheCleanUpScans();
    void fullDiskKeepsEarlierBackupsAndLeavesNoPartialFile();
    void fullDiskUnderTheDatabaseIsNamedAsTheCause();
    void openFolderByDisk();
};

void TestDatabaseBackup::backupPaths_data()
{
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("expected"); // "~" is the home folder

    QTest::newRow("D: at noon, timed")
        << QStringLiteral("D:") << QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0)) << Utils::DescTimer
        << QStringLiteral("~/我的数据库备份/蓝橙(红包礼金管理)数据库备份/2024年03月05日/12时00分00秒 定时备份.bak");
    QTest::newRow("morning hour has two digits")
        << QStringLiteral("D:") << QDateTime(QDate(2024, 1, 9), QTime(8, 0, 0)) << Utils::DescTimer
        << QStringLiteral("~/我的数据库备份/蓝橙(红包礼金管理)数据库备份/2024年01月09日/08时00分00秒 定时备份.bak");
    // The separator at the end of the disk text must not be doubled where the backup folder's name
    // is appended.
    QTest::newRow("a folder with a trailing separator, at exit")
        << QStringLiteral("/media/usb/") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 7)) << Utils::DescExit
        << QStringLiteral(
               "/media/usb/我的数据库备份/蓝橙(红包礼金管理)数据库备份/2024年12月31日/23时59分07秒 退出时备份.bak");
    // Here the disk text is itself the separator, so the result starts with one slash and not two.
    QTest::newRow("the file system root")
        << QStringLiteral("/") << QDateTime(QDate(2024, 3, 5), QTime(0, 5, 9)) << Utils::DescExit
        << QStringLiteral("/我的数据库备份/蓝橙(红包礼金管理)数据库备份/2024年03月05日/00时05分09秒 退出时备份.bak");
    QTest::newRow("a drive letter names no folder here")
        << QStringLiteral("E:") << QDateTime(QDate(2024, 3, 5), QTime(16, 0, 0)) << Utils::DescTimer
        << QStringLiteral("E:/我的数据库备份/蓝橙(红包礼金管理)数据库备份/2024年03月05日/16时00分00秒 定时备份.bak");
}

void TestDatabaseBackup::backupPaths()
{
    QFETCH(QString, disk);
    QFETCH(QDateTime, moment);
    QFETCH(QString, desc);
    QFETCH(QString, expected);
    // The fixture has to exist before the paths are asked for, since its home folder is what "D:"
    // resolves to.
    Fixture f;
    expected.replace(QLatin1Char('~'), f.Home.path());
    QCOMPARE(Utils::GetCurrentAppBackupFullPath(disk, moment, desc), expected);
    // Cutting the file name leaves the date folder, and cutting once more leaves the root. So the
    // same expected text also checks GetCurrentAppBackupRootDir: a path ending in
    // /2024年03月05日/12时00分00秒 定时备份.bak loses its last two parts.
    const QString dateFolder = expected.left(expected.lastIndexOf(QLatin1Char('/')));
    QCOMPARE(Utils::GetCurrentAppBackupRootDir(disk), dateFolder.left(dateFolder.lastIndexOf(QLatin1Char('/'))));
}

void TestDatabaseBackup::collectDisks_data()
{
    QTest::addColumn<QStringList>("disks");
    QTest::addColumn<QStringList>("expected");
    // The order of first appearance is kept: empty, E:, D:, E: gives E:, D:.
    QTest::newRow("empties dropped, first kept") << QStringList { QString(), QStringLiteral("E:"), QStringLiteral("D:"),
        QStringLiteral("E:") } << QStringList { QStringLiteral("E:"), QStringLiteral("D:") };
    // " F: " is trimmed to F:, and "?F:" without its question mark is F: again, so it is dropped
    // as a repeat. "  " and "?" end up empty and vanish. The space inside "/media/u sb " stays,
    // only the one at its end goes.
    QTest::newRow("trimmed with ? dropped, repeats after trimming removed") << QStringList { QStringLiteral(" F: "),
        QStringLiteral("?F:"), QStringLiteral("  "), QStringLiteral("?"),
        QStringLiteral("/media/u sb ") } << QStringList { QStringLiteral("F:"), QStringLiteral("/media/u sb") };
    // Texts naming one folder are one disk ("~" is the home folder).
    QTest::newRow("d: and D: are one disk")
        << QStringList { QStringLiteral("D:"), QStringLiteral("d:"), QStringLiteral("e:"), QStringLiteral(" E: ") }
        << QStringList { QStringLiteral("D:"), QStringLiteral("e:") };
    // The comparison is made on the folder that a text stands for, but the text returned is the
    // one typed first: "~/" keeps its slash and makes D: a repeat, and "/media//usb/" is the same
    // folder as "/media/usb".
    QTest::newRow("the home folder typed out is D:") << QStringList {
        QStringLiteral("~/"), QStringLiteral("D:"), QStringLiteral("/media/usb"), QStringLiteral("/media//usb/")
    } << QStringList { QStringLiteral("~/"), QStringLiteral("/media/usb") };
    // Only drive letters are compared without regard to case; on this file system USB and usb are
    // different folders.
    QTest::newRow("folders differing in case are two disks") << QStringList { QStringLiteral("/media/USB"),
        QStringLiteral("/media/usb") } << QStringList { QStringLiteral("/media/USB"), QStringLiteral("/media/usb") };
}

void TestDatabaseBackup::collectDisks()
{
    QFETCH(QStringList, disks);
    QFETCH(QStringList, expected);
    BackupTestHome home;
    // The rows are built before the home folder exists, so its path is filled in here.
    disks.replaceInStrings(QStringLiteral("~"), home.path());
    expected.replaceInStrings(QStringLiteral("~"), home.path());
    QCOMPARE(Utils::CollectDisks(disks), expected);
}

void TestDatabaseBackup::timedBackup_data()
{
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("disk1");
    QTest::addColumn<QString>("disk2");
    // What TryBackup_OnTimer returns; it is kept apart from copiedTo because a copy may exist
    // although the result is false.
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("copiedTo");

    const QString a = QStringLiteral("<A>"), b = QStringLiteral("<B>"), bad = QStringLiteral("<FILE>");
    QTest::newRow("off") << false << a << b << false << QStringList {};
    QTest::newRow("both disks") << true << a << b << true << QStringList { a, b };
    // The result follows the last disk: A gets its copy, yet the failure on the second disk makes
    // it false. In the next row the order is reversed and the result is true.
    QTest::newRow("the last disk fails") << true << a << bad << false << QStringList { a };
    QTest::newRow("the first disk fails") << true << bad << b << true << QStringList { b };
    // Both settings name one folder, so it is copied to once and the result is still true.
    QTest::newRow("the same disk twice") << true << a << a << true << QStringList { a };
    QTest::newRow("no disks") << true << QString() << QString() << false << QStringList {};
    // A drive letter other than D: names no folder on this system, so nothing is copied and
    // nothing may be created for it.
    QTest::newRow("a drive letter") << true << QStringLiteral("E:") << QString() << false << QStringList {};
    QTest::newRow("a disk that is not there")
        << true << QStringLiteral("<GONE>") << QString() << false << QStringList {};
}

void TestDatabaseBackup::timedBackup()
{
    QFETCH(bool, used);
    QFETCH(QString, disk1);
    QFETCH(QString, disk2);
    QFETCH(bool, result);
    QFETCH(QStringList, copiedTo);

    Fixture f;
    // The number of rows is read back from each copy, which shows that the backup is a database
    // that opens and holds the data, and not merely a file with the right name.
    QVERIFY(f.CreateDatabase(5));
    f.Settings()->TimerBackupUsed = used;
    f.Settings()->TimerBackupDisk1 = f.Disk(disk1);
    f.Settings()->TimerBackupDisk2 = f.Disk(disk2);
    f.Clock = QDateTime(QDate(2024, 3, 5), QTime(12, 0, 3)); // the whole hour is what counts

    // The moment passed in names the file: the clock is 3 seconds further on, and the copy is
    // still called 12时00分00秒.
    QCOMPARE(Utils::TryBackup_OnTimer(QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0))), result);
    // D: is looked at as well, although no row lists it: unlike the exit backup, the timed one
    // makes no copy there on its own.
    for (const QString &disk : { QStringLiteral("<A>"), QStringLiteral("<B>"), QStringLiteral("D:") }) {
        const QStringList expected = copiedTo.contains(disk)
            ? QStringList { QStringLiteral("2024年03月05日/12时00分00秒 定时备份.bak") }
            : QStringList {};
        QCOMPARE(f.BakFiles(disk), expected);
        if (!expected.isEmpty())
            QCOMPARE(ItemCount(f.Folder(disk) + kRootTail + QLatin1Char('/') + expected.first()), 5);
    }
    QCOMPARE(f.Boxes.Count(), 0); // timed copies fail silently
    // Taken as a relative path, "E:" would become a folder in the current directory.
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("E:"))));
    // Creating the missing folder would put the copy on the disk that holds the mount point, not
    // on the one the user chose.
    QVERIFY(!QFile::exists(f.Disk(QStringLiteral("<GONE>"))));
}

void TestDatabaseBackup::exitBackup_data()
{
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("disk1");
    QTest::addColumn<QString>("disk2");
    QTest::addColumn<QStringList>("copiedTo");
    // The disk whose copy fails, or empty when none does. A row has at most one, so at most one
    // box is expected.
    QTest::addColumn<QString>("failedOn");
    QTest::addColumn<QString>("reason"); // "<X>" stands for the fixture's folder, "~" for the date folder

    const QString d = QStringLiteral("D:"), a = QStringLiteral("<A>"), b = QStringLiteral("<B>");
    // The copy on D: does not depend on the option; switching it off only leaves out the two
    // chosen disks.
    QTest::newRow("off: only D:") << false << a << b << QStringList { d } << QString() << QString();
    QTest::newRow("on: D: and two disks") << true << a << b << QStringList { d, a, b } << QString() << QString();
    // The fixed copy on D: and both settings come down to one folder, so there is one copy and no
    // box.
    QTest::newRow("both exit disks D: make one copy") << true << d << d << QStringList { d } << QString() << QString();
    QTest::newRow("D: typed with spaces is still D:")
        << true << QStringLiteral(" D: ") << d << QStringList { d } << QString() << QString();
    // The failure of one disk does not stop the others: D: and A still get their copies.
    QTest::newRow("a file where the disk's folder should be")
        << true << QStringLiteral("<FILE>") << a << QStringList { d, a } << QStringLiteral("<FILE>")
        << QStringLiteral("磁盘不存在：<FILE>");
    QTest::newRow("a drive letter") << true << QStringLiteral("E:") << QString() << QStringList { d }
                                    << QStringLiteral("E:") << QStringLiteral("磁盘不存在：E:");
    QTest::newRow("a disk that is not there (an unplugged disk's mount point)")
        << true << QStringLiteral("<GONE>") << a << QStringList { d, a } << QStringLiteral("<GONE>")
        << QStringLiteral("磁盘不存在：<GONE>");
    // The disk exists here, so it passes the check that stops the rows above; what fails is
    // creating the date folder, and the reason names that folder.
    QTest::newRow("a read-only folder") << true << QStringLiteral("<RO>") << QString() << QStringList { d }
                                        << QStringLiteral("<RO>") << QStringLiteral("无法创建文件夹：~");
}

void TestDatabaseBackup::exitBackup()
{
    QFETCH(bool, used);
    QFETCH(QString, disk1);
    QFETCH(QString, disk2);
    QFETCH(QStringList, copiedTo);
    QFETCH(QString, failedOn);
    QFETCH(QString, reason);

    Fixture f;
    // The folder is made only for its own row. Root may write despite the permissions, so the row
    // would not fail as expected and is skipped.
    if (disk1 == QLatin1String("<RO>")) {
        if (::geteuid() == 0)
            QSKIP("permissions do not stop root; the regular-file row covers an unwritable folder");
        QDir(f.Disks.path()).mkdir(QStringLiteral("RO"));
        // Read and execute without write: the folder can be entered and listed, but nothing can be
        // created in it.
        QFile::setPermissions(f.Disk(disk1), QFile::ReadOwner | QFile::ExeOwner);
    }
    QVERIFY(f.CreateDatabase(4));
    f.Settings()->ExitingBackupUsed = used;
    f.Settings()->ExitingBackupDisk1 = f.Disk(disk1);
    f.Settings()->ExitingBackupDisk2 = f.Disk(disk2);
    f.Clock = QDateTime(QDate(2024, 3, 5), QTime(18, 30, 15));

    // The result is false in every row, also where all copies succeed, so the files and the box
    // are what tell the rows apart.
    QCOMPARE(Utils::TryBackup_OnExit(), false);

    const QString name = QStringLiteral("2024年03月05日/18时30分15秒 退出时备份.bak");
    for (const QString &disk : { QStringLiteral("D:"), QStringLiteral("<A>"), QStringLiteral("<B>") }) {
        QCOMPARE(f.BakFiles(disk), copiedTo.contains(disk) ? QStringList { name } : QStringList {});
        if (copiedTo.contains(disk))
            QCOMPARE(ItemCount(f.Folder(disk) + kRootTail + QLatin1Char('/') + name), 4);
    }
    // One box for the failed disk and none for the copies that went well.
    QCOMPARE(f.Boxes.Count(), failedOn.isEmpty() ? 0 : 1);
    if (!failedOn.isEmpty()) {
        const QString dest = f.Disk(failedOn) + kRootTail + QLatin1Char('/') + name;
        // First the token becomes the real folder, then "~" becomes the date folder, which is the
        // destination without its file name. "磁盘不存在：E:" stays as it is, since E: stands for
        // itself.
        reason.replace(failedOn, f.Disk(failedOn));
        reason.replace(QLatin1Char('~'), dest.left(dest.lastIndexOf(QLatin1Char('/'))));
        QCOMPARE(ExitFailureReason(f.Boxes.Last(), dest), reason);
    }
    QVERIFY(!QFile::exists(f.Disk(QStringLiteral("<GONE>"))));
    // Write permission is given back before the fixture's temporary folder is removed.
    if (disk1 == QLatin1String("<RO>"))
        QFile::setPermissions(f.Disk(disk1), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The clock does not move between the two backups, so both get the same file name. The first copy
// holds 2 rows and the second 3; the single file left must hold 3, which shows that it was
// replaced and that the existing name was no error.
void TestDatabaseBackup::twoCopiesInOneSecondLeaveTheSecond()
{
    Fixture f;
    QVERIFY(f.CreateDatabase(2));
    Utils::TryBackup_OnExit();
    QVERIFY(Execute(App->fdbFilePath, { QStringLiteral("INSERT INTO T_ITEM VALUES (3, 'c');") }));
    Utils::TryBackup_OnExit();

    const QString name = QStringLiteral("2024年03月05日/12时00分00秒 退出时备份.bak");
    QCOMPARE(f.BakFiles(QStringLiteral("D:")), QStringList { name });
    QCOMPARE(ItemCount(f.Home.path() + kRootTail + QLatin1Char('/') + name), 3);
    QCOMPARE(f.Boxes.Count(), 0);
}

// The days run from 20 February to 10 March 2024. The first ten end on 29 February, so the kept
// ones are 1 to 10 March.
void TestDatabaseBackup::twentyDaysOfExitBackupsKeepTheNewestTen()
{
    Fixture f;
    QVERIFY(f.CreateDatabase());
    const QDate first(2024, 2, 20); // through a leap day
    for (int i = 0; i < 20; ++i) {
        f.Clock = QDateTime(first.addDays(i), QTime(17, 45, 0));
        Utils::TryBackup_OnExit();
        // Cleaning up after each backup, as in daily use, means that from the eleventh day on one
        // old date goes for each new one.
        Utils::TryDeleteExpiredBakFiles();
    }
    // Built in rising date order, the order in which BakFiles returns the paths.
    QStringList expected;
    for (int i = 10; i < 20; ++i)
        expected << first.addDays(i).toString(QStringLiteral("yyyy年MM月dd日"))
                + QStringLiteral("/17时45分00秒 退出时备份.bak");
    QCOMPARE(f.BakFiles(QStringLiteral("D:")), expected);
    QCOMPARE(f.Boxes.Count(), 0);
}

// The twenty date folders are empty, so the clean-up can only be counting folders by their names
// and not the backup files in them.
void TestDatabaseBackup::timedBackupOffCopiesNothingButTheCleanUpScans()
{
    Fixture f;
    QVERIFY(f.CreateDatabase());
    const QString root = f.Disk(QStringLiteral("<A>")) + kRootTail;
    for (int i = 0; i < 20; ++i)
        QVERIFY(QDir().mkpath(
            root + QLatin1Char('/') + QDate(2024, 5, 1).addDays(i).toString(QStringLiteral("yyyy年MM月dd日"))));
    // The disk stays set while the option is off: nothing may be copied to it, but the clean-up
    // still has to visit it.
    f.Settings()->TimerBackupUsed = false;
    f.Settings()->TimerBackupDisk1 = f.Disk(QStringLiteral("<A>"));

    QCOMPARE(Utils::TryBackup_OnTimer(QDateTime(QDate(2024, 5, 20), QTime(16, 0, 0))), false);
    QCOMPARE(f.BakFiles(QStringLiteral("<A>")), QStringList {});

    Utils::TryDeleteExpiredBakFiles();
    // The folders run from 1 to 20 May; with the newest ten kept, the first one left is 11 May.
    QCOMPARE(
        QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name).first(), QStringLiteral("2024年05月11日"));
    QCOMPARE(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 10);
}

void TestDatabaseBackup::fullDiskKeepsEarlierBackupsAndLeavesNoPartialFile()
{
    // Declared before the fixture, so the disk is still there while the fixture is being taken
    // down.
    SmallDisk usb(8);
    if (!usb.IsMounted())
        QSKIP("nothing can be mounted here");
    const QString disk = usb.Path();

    Fixture f;
    QVERIFY(f.CreateDatabase(50));
    f.Settings()->ExitingBackupUsed = true;
    f.Settings()->ExitingBackupDisk1 = disk;
    const QDateTime first(QDate(2024, 3, 5), QTime(12, 0, 0));
    f.Clock = first;
    Utils::TryBackup_OnExit();
    QCOMPARE(f.Boxes.Count(), 0);
    // Asking the program for the path keeps the test in step with its naming and gives the file
    // whose bytes must not change.
    const QString earlier = Utils::GetCurrentAppBackupFullPath(disk, first, Utils::DescExit);
    const QByteArray earlierHash = fileHash(earlier);
    // An empty hash would mean that the first copy is missing, and the comparisons below would
    // prove nothing.
    QVERIFY(!earlierHash.isEmpty());

    // Leave less room than one more copy needs.
    QVERIFY(usb.Fill(QFileInfo(App->fdbFilePath).size() / 2));
    // The new row makes the database differ from the earlier backup, so a copy written over that
    // backup would show in its hash.
    QVERIFY(Execute(App->fdbFilePath, { QStringLiteral("INSERT INTO T_ITEM VALUES (100, 'later');") }));

    // Nothing but the filler and the first backup may be on the disk after each failure, so a
    // half-written file under any name is noticed.
    const QStringList expectedFiles { QStringLiteral("filler"),
        QStringLiteral("我的数据库备份/蓝橙(红包礼金管理)数据库备份/2024年03月05日/12时00分00秒 退出时备份.bak") };
    // A later copy, and a copy under the earlier copy's own name (same second).
    for (const QDateTime &moment : { first.addSecs(60), first }) {
        // Cleared in each pass so that the count of 1 stands for this failure alone.
        f.Boxes.Clear();
        f.Clock = moment;
        Utils::TryBackup_OnExit();
        QCOMPARE(f.Boxes.Count(), 1);
        const QString reason
            = ExitFailureReason(f.Boxes.Last(), Utils::GetCurrentAppBackupFullPath(disk, moment, Utils::DescExit));
        // The reason names the file that could not be written. Only the words around the name are
        // checked, together with the system's message at the end.
        QVERIFY2(reason.startsWith(QStringLiteral("无法写入文件“"))
                && reason.endsWith(QStringLiteral("”：No space left on device")),
            qPrintable(f.Boxes.Last().text));
        QCOMPARE(fileHash(earlier), earlierHash);
        QCOMPARE(FilesUnder(disk), expectedFiles);
        // Firebird sends changes to a .delta file while a database is locked for a physical
        // backup.
        QVERIFY(!QFile::exists(App->fdbFilePath + QStringLiteral(".delta"))); // the lock ended with the failure
    }
    // The earlier backup still holds the 50 rows from before the insert. The copy on D: under the
    // same name was replaced in the second pass and has 51.
    QCOMPARE(ItemCount(earlier), 50); // opening it writes to it: last
    // The copy on D: went through each time.
    QCOMPARE(ItemCount(Utils::GetCurrentAppBackupFullPath(QStringLiteral("D:"), first, Utils::DescExit)), 51);
}

void TestDatabaseBackup::fullDiskUnderTheDatabaseIsNamedAsTheCause()
{
    // This time the small disk holds the database itself, while the backup goes to the home
    // folder, which has room.
    SmallDisk disk(8);
    if (!disk.IsMounted())
        QSKIP("nothing can be mounted here");
    Fixture f;
    // Replaces the path set by the fixture, and must come before CreateDatabase, which creates the
    // file at App->fdbFilePath.
    App->fdbFilePath = disk.Path() + QStringLiteral("/mini006.fdb");
    QVERIFY(f.CreateDatabase(50));
    const QString first = f.Home.path() + kRootTail + QStringLiteral("/2024年03月05日/12时00分00秒 退出时备份.bak");
    // The second backup runs a minute later, so its name differs and it cannot be taken for the
    // first one.
    const QString second = f.Home.path() + kRootTail + QStringLiteral("/2024年03月05日/12时01分00秒 退出时备份.bak");
    {
        // The program's own connection stays open while it closes.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("program"));
        db.setDatabaseName(App->fdbFilePath);
        db.setUserName(User);
        db.setPassword(Password);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));

        // No room for the engine's lock file beside the database.
        QVERIFY(disk.Fill());
        // Has to be announced before the backup runs; the test fails if the warning does not come.
        // The dot must match line breaks as well, because the engine's message can span several
        // lines.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^database backup to .* failed: .*No space left on device"),
                QRegularExpression::DotMatchesEverythingOption));
        Utils::TryBackup_OnExit();
        QCOMPARE(f.Boxes.Count(), 1);
        const QString reason = ExitFailureReason(f.Boxes.Last(), first);
        // The full disk must be named as the cause. A follow-up error about the backup mode would
        // hide it from the user.
        QVERIFY2(reason.contains(QLatin1String("No space left on device"))
                && !reason.contains(QLatin1String("physical backup mode")),
            qPrintable(f.Boxes.Last().text));
        // No lock file or .delta file may stay beside the database, and no partial copy on D:.
        QCOMPARE(FilesUnder(disk.Path()), (QStringList { QStringLiteral("filler"), QStringLiteral("mini006.fdb") }));
        QCOMPARE(f.BakFiles(QStringLiteral("D:")), QStringList {});

        // With room again the program writes on, and the next copy holds it.
        QVERIFY(disk.RemoveFiller());
        // The query uses the connection that was open all through the failure, so it shows that
        // the program can go on writing without opening the database again.
        QSqlQuery q(db);
        QVERIFY2(
            q.exec(QStringLiteral("INSERT INTO T_ITEM VALUES (51, '空间腾出之后')")), qPrintable(q.lastError().text()));
        f.Clock = f.Clock.addSecs(60);
        Utils::TryBackup_OnExit();
        // Still the one box from the first attempt: the second backup reported nothing.
        QCOMPARE(f.Boxes.Count(), 1);
        QCOMPARE(FilesUnder(disk.Path()), QStringList { QStringLiteral("mini006.fdb") });
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery object left on a connection that is removed, which is
    // why db and q live in a block of their own.
    QSqlDatabase::removeDatabase(QStringLiteral("program"));
    QCOMPARE(
        f.BakFiles(QStringLiteral("D:")), QStringList { QStringLiteral("2024年03月05日/12时01分00秒 退出时备份.bak") });
    // 50 rows and the one inserted after the failure make 51, in the backup as well as in the
    // database.
    QCOMPARE(ItemCount(second), 51);
    QCOMPARE(ItemCount(App->fdbFilePath), 51);
}

void TestDatabaseBackup::openFolderByDisk()
{
    Fixture f;
    QVERIFY(f.CreateDatabase());
    QStringList opened;
    // The handler stands in for the desktop's file manager: it notes each path and reports
    // success, so no window opens during the test.
    TxBackupShell::SetHandler([&opened](const QString &path, bool select) {
        // The prefix marks calls that ask for a file to be selected. The paths expected below have
        // none, so they also check that folders are opened plainly.
        opened << (select ? QStringLiteral("select:") : QString()) + path;
        return true;
    });

    // An empty disk text is refused and does not reach the handler.
    QCOMPARE(Utils::OpenFolder_ByDisk(QString()), false);
    QCOMPARE(Utils::OpenFolder_ByDisk(QStringLiteral("D:")), true); // no backup yet: the disk itself
    QCOMPARE(Utils::OpenFolder_ByDisk(QStringLiteral("E:")), true); // names nothing here: nothing opens
    Utils::TryBackup_OnExit();
    QCOMPARE(Utils::OpenFolder_ByDisk(QStringLiteral("D:")), true);
    // Four calls leave two entries: the home folder before there was a backup, and the backup root
    // after it. The empty text and E: added nothing, although the call for E: returned true.
    QCOMPARE(opened, (QStringList { f.Home.path(), f.Home.path() + kRootTail }));
    // The handler refers to the local list, so it is removed before the list goes out of scope.
    TxBackupShell::SetHandler({});
}

QTEST_GUILESS_MAIN(TestDatabaseBackup)
#include "test_databasebackup.moc"
