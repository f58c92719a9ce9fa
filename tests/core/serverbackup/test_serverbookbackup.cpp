// Backups of a book kept on a Firebird server: taken by the server's backup service into the
// local backup folders, checked by a restore on the server, and at exit taken by one
// computer a day.
#include "BackupExitBox.h"
#include "BackupTestHome.h"
#include "MsgBoxRecorder.h"
#include "SmallDisk.h"
#include "TestFirebirdServer.h"
#include "TestProgramFolder.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/backup/TServerBackupDay.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/util/TClock.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <thread>

using Utils = TDatabaseBackupUtils;

namespace {
// The exit backups are looked for under this path. Its leading slash lets it be appended directly
// to a home folder's path.
const QString kRootTail = QStringLiteral("/我的数据库备份/蓝橙(红包礼金管理)数据库备份");

// The book: two tables, one of 1,000 rows and one with Chinese names.
const QString kBookScript = QStringLiteral(
    "create table FRIEND (ID integer not null primary key, NAME varchar(40));\n"
    "create table INOUT (ID integer not null primary key, FRIEND_ID integer, MONEY numeric(18,2));\n"
    "insert into FRIEND values (1, '张三');\n"
    "insert into FRIEND values (2, '李四');\n"
    "insert into FRIEND values (3, '王五');\n"
    "set term ^;\n"
    "execute block as declare i integer = 1; begin\n"
    "  while (i <= 1000) do begin insert into INOUT values (:i, mod(:i, 3) + 1, :i * 10); i = i + 1; end\n"
    "end^\n"
    "set term ;^\n"
    "commit;\n");

// Paths come back relative to ADir and sorted. Hidden files are included because a check database
// left on the server has a name starting with a dot. Folders are not listed, so an empty day
// folder counts as nothing, and a missing ADir gives an empty list.
QStringList filesUnder(const QString &ADir)
{
    QStringList files;
    QDirIterator it(ADir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(ADir).relativeFilePath(it.next());
    // The iterator promises no order, and the tests compare the list with fixed lists element by
    // element.
    files.sort();
    return files;
}

// The one number an isql query prints.
qint64 isqlNumber(const TestFirebirdServer &AServer, const QString &ADb, const QString &ASql)
{
    // A failed query or output without a number gives -1, which no count(*) can return, so a test
    // can also expect -1 for a table that does not exist.
    bool ok = false;
    // Headings are off because the first run of digits is taken, and a digit in a column name
    // would be matched before the value.
    const QString out = AServer.Isql(ADb, QStringLiteral("set heading off;\n%1;\n").arg(ASql), &ok);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(-?\\d+)")).match(out);
    return ok && m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// If the server does not run or the script fails, Book stays empty, and each test checks that
// before anything else. The destructor body runs before the members go, so the hooks that refer to
// them are removed in time.
struct Fixture
{
    TestFirebirdServer Server;
    TestProgramFolder Program;
    BackupTestHome Home;
    MsgBoxRecorder Boxes;
    // This moment decides the expected backup name: 2024-03-05 21:30:00 becomes
    // 2024年03月05日/21时30分00秒 退出时备份.bak.
    QDateTime Clock { QDate(2024, 3, 5), QTime(21, 30, 0) };
    QString Book;

    Fixture()
    {
        Program.CreateGlobals();
        // The function reads the member at every call, so a test moves the time by assigning to
        // Clock.
        TClock::SetNowFunction([this] { return Clock; });
        if (!Server.IsRunning())
            return;
        Book = Server.CreateDatabase(QStringLiteral("book.fdb"));
        bool ok = false;
        Server.Isql(Book, kBookScript, &ok);
        if (!ok)
            Book.clear();
        Utils::SetServerBook(Params());
    }
    // Both settings outlive the fixture unless they are undone here, and the clock function holds
    // a pointer to this object.
    ~Fixture()
    {
        Utils::ClearServerBook();
        TClock::SetNowFunction({});
    }
    // An empty APassword means the correct one. Book is read at the time of the call, so a test
    // that changes Book has to pass new parameters to SetServerBook.
    TFirebirdConnectionParams Params(const QString &APassword = QString()) const
    {
        TFirebirdConnectionParams p;
        p.FromRemote(Server.Host(), Server.Port(), Book, Server.AdminUser(),
            APassword.isEmpty() ? Server.AdminPassword() : APassword, QStringLiteral("UTF8"));
        return p;
    }
    QStringList ExitBackups() const { return filesUnder(Home.path() + kRootTail); }
    // Files on the server beside the book other than the book itself (a check database left behind).
    QStringList ServerLeftovers() const
    {
        QStringList files = filesUnder(Server.DataDir());
        files.removeAll(QStringLiteral("book.fdb"));
        return files;
    }
};

// Restores a backup file with the engine's own gbak through the server and counts a table.
qint64 restoredCount(const TestFirebirdServer &AServer, const QString &ABackup, const QString &ATable)
{
    // The restored database lies in the server's data folder and would show up in ServerLeftovers
    // if it stayed there.
    const QString target = AServer.DataDir() + QStringLiteral("/restored.fdb");
    // gbak -c refuses to create a database over an existing file, such as one left by an earlier
    // failed count.
    QFile::remove(target);
    QProcess gbak;
    // The backup is read from a local path, while the target is given as host/port:path, so the
    // server creates the database.
    gbak.start(QStandardPaths::findExecutable(QStringLiteral("gbak")),
        { QStringLiteral("-c"), QStringLiteral("-user"), AServer.AdminUser(), QStringLiteral("-password"),
            AServer.AdminPassword(), ABackup,
            QStringLiteral("%1/%2:%3").arg(AServer.Host()).arg(AServer.Port()).arg(target) });
    // A gbak that cannot be started also ends here, because waitForFinished then returns false.
    if (!gbak.waitForFinished(60000) || gbak.exitCode() != 0) {
        qWarning("gbak: %s", gbak.readAllStandardError().constData());
        return -1;
    }
    // ATable is put unquoted after "from", so a caller may add a condition, as in FRIEND where
    // NAME = '李四'.
    const qint64 n = isqlNumber(AServer, target, QStringLiteral("select count(*) from ") + ATable);
    // Dropping the database frees the name for the next restore and keeps it out of
    // ServerLeftovers.
    AServer.Isql(target, QStringLiteral("drop database;\n"));
    return n;
}

} // namespace

class TestServerBookBackup : public QObject
{
    Q_OBJECT

private slots:
    void backupIsRestoredAndCounted_data()
    {
        QTest::addColumn<bool>("fromDatabaseObject"); // the server named by the connected database object
        QTest::newRow("server set for the backups") << false;
        QTest::newRow("server of the database object") << true;
    }

    void backupIsRestoredAndCounted()
    {
        QFETCH(bool, fromDatabaseObject);
        Fixture f;
        QVERIFY2(!f.Book.isEmpty(), qPrintable(f.Server.ErrorText()));
        // The server set by the fixture is taken away first. IsServerBook turning false and then
        // true again shows that the open AnyDB connection alone is enough to name the server.
        if (fromDatabaseObject) {
            Utils::ClearServerBook();
            QVERIFY(!Utils::IsServerBook());
            QVERIFY(AnyDB);
            const TFirebirdConnectionParams p = f.Params();
            AnyDB->SetConnectionParams(p);
            QVERIFY(AnyDB->OpenConnection(false));
            QVERIFY(Utils::IsServerBook());
        }
        const QString dest = Utils::GetCurrentAppBackupFullPath(Utils::ForcedDisk, f.Clock, Utils::DescExit);
        QString error;
        QVERIFY2(Utils::BackupToDisk(Utils::ForcedDisk, dest, &error), qPrintable(error));
        QCOMPARE(f.ExitBackups(), QStringList { QStringLiteral("2024年03月05日/21时30分00秒 退出时备份.bak") });
        // The script's loop runs from 1 to 1000, so a complete restore has exactly 1000 rows.
        QCOMPARE(restoredCount(f.Server, dest, QStringLiteral("INOUT")), 1000);
        // Finding the row by its Chinese name shows that the text came through backup and restore
        // unchanged.
        QCOMPARE(restoredCount(f.Server, dest, QStringLiteral("FRIEND where NAME = '李四'")), 1);
        QCOMPARE(f.ServerLeftovers(), QStringList());
    }

    // The kind selects the fault that the test sets up. Only the start of the reason is compared,
    // so the detail that follows may vary.
    void failedBackupIsReportedAndNotKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // what the reason starts with
        QTest::newRow("check restore fails")
            << "serverfull" << QStringLiteral("备份文件检查失败：在服务器上无法用备份文件恢复出数据库");
        QTest::newRow("wrong password") << "password" << QStringLiteral("无法连接服务器上的数据库：");
        QTest::newRow("server stopped") << "stopped" << QStringLiteral("无法连接服务器上的数据库：");
        QTest::newRow("disk full") << "full" << QStringLiteral("服务器备份失败：无法写入文件");
    }

    void failedBackupIsReportedAndNotKept()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        Fixture f;
        QVERIFY2(!f.Book.isEmpty(), qPrintable(f.Server.ErrorText()));
        // Declared outside the branches because the files on the disk are still examined after the
        // backup attempt.
        std::unique_ptr<SmallDisk> disk;
        if (kind == QLatin1String("serverfull")) {
            // The book on a small disk of the server with no room left for the check's copy.
            disk = std::make_unique<SmallDisk>(6);
            if (!disk->IsMounted())
                QSKIP("no small file system can be mounted here");
            f.Book = f.Server.CreateDatabase(disk->FilePath(QStringLiteral("book.fdb")));
            bool ok = false;
            f.Server.Isql(f.Book, kBookScript, &ok);
            QVERIFY(ok);
            // Filled only after the script has run, since the book's own tables need the room
            // first.
            QVERIFY(disk->Fill(256 * 1024));
            // The book has moved to the small disk, so the parameters set by the fixture name the
            // wrong file.
            Utils::SetServerBook(f.Params());
        } else if (kind == QLatin1String("password")) {
            Utils::SetServerBook(f.Params(QStringLiteral("wrong")));
        } else if (kind == QLatin1String("stopped")) {
            f.Server.Stop();
        } else if (kind == QLatin1String("full")) {
            disk = std::make_unique<SmallDisk>(1);
            if (!disk->IsMounted())
                QSKIP("no small file system can be mounted here");
            // With the home folder on the small disk, the local backup file is the one that runs
            // out of room.
            Utils::SetHomeDirOverride(disk->Path());
            const QString dest = Utils::GetCurrentAppBackupFullPath(Utils::ForcedDisk, f.Clock, Utils::DescExit);
            // The day folder is made while there is still room, so the failure comes from writing
            // the file and not from creating its folder.
            QVERIFY(QDir().mkpath(QFileInfo(dest).absolutePath()));
            QVERIFY(disk->Fill(0));
        }
        // In the disk-full case this is the small disk and not the fixture's home, so ExitBackups
        // would look in the wrong place.
        const QString home = Utils::DiskFolder(Utils::ForcedDisk);

        // The result is false after a successful exit backup too, as exitBackupOnceADay shows.
        // Only the message box tells the failure apart.
        QCOMPARE(Utils::TryBackup_OnExit(), false);
        const QString dest = Utils::GetCurrentAppBackupFullPath(Utils::ForcedDisk, f.Clock, Utils::DescExit);
        QCOMPARE(f.Boxes.Count(), 1);
        const QString shown = ExitFailureReason(f.Boxes.Last(), dest);
        QVERIFY2(shown.startsWith(reason), qPrintable(f.Boxes.Last().text));
        // A partly written backup must be gone as well. Empty folders may stay, since only files
        // are listed.
        QCOMPARE(filesUnder(home + kRootTail), QStringList());
        if (kind != QLatin1String("stopped"))
            QCOMPARE(f.ServerLeftovers(), QStringList());
        if (kind == QLatin1String("serverfull")) {
            // A check database the server could not finish, and so cannot drop, stays hidden
            // beside the book under the check's name.
            static const QRegularExpression checkName(QStringLiteral("^\\.book\\.fdb\\.check-[0-9a-f]{8}\\.fdb$"));
            // In this case the book lies outside the server's data folder, so ServerLeftovers does
            // not see what is beside it. A name such as .book.fdb.check-0a1b2c3d.fdb is accepted
            // here.
            for (const QString &file : filesUnder(disk->Path())) {
                if (file != QLatin1String("book.fdb") && file != QLatin1String("filler"))
                    QVERIFY2(checkName.match(file).hasMatch(), qPrintable(file));
            }
        }
        Utils::SetHomeDirOverride(f.Home.path());
        if (kind == QLatin1String("stopped"))
            QVERIFY(f.Server.Start());
        // Nothing was made: the day is still open (for this computer or another).
        Utils::SetServerBook(f.Params());
        // With a wrong password or a stopped server no connection was made, so the table does not
        // exist and the query gives -1. In the other two cases the table exists but must hold no
        // row, or the day would count as done.
        QCOMPARE(isqlNumber(f.Server, f.Book, QStringLiteral("select count(*) from T_EXIT_BACKUP_DAY")),
            kind == QLatin1String("stopped") || kind == QLatin1String("password") ? -1 : 0);
    }

    void twoComputersClaimOneDay()
    {
        Fixture f;
        QVERIFY2(!f.Book.isEmpty(), qPrintable(f.Server.ErrorText()));
        const TFirebirdConnectionParams params = f.Params();
        // Two connections claiming the same days at the same moment.
        for (int day = 1; day <= 5; ++day) {
            const QDate date(2024, 4, day);
            TServerBackupDay::TClaim a {}, b {};
            // Each thread writes its own message, so the two calls share no string.
            QString errorA, errorB;
            std::thread other(
                [&] { b = TServerBackupDay::TryClaim(params, date, QStringLiteral("孩子的电脑"), &errorB); });
            a = TServerBackupDay::TryClaim(params, date, QStringLiteral("父母的电脑"), &errorA);
            // Joined before b is read and before any check, because a failing QVERIFY returns at
            // once and destroying a thread that is still joinable ends the program.
            other.join();
            // Failures are ruled out first. Otherwise one claim won and one failed would pass the
            // next check as a proper contest.
            QVERIFY2(a != TServerBackupDay::claimFailed && b != TServerBackupDay::claimFailed,
                qPrintable(errorA + QLatin1Char('\n') + errorB));
            // Exactly one side may win: two winners would mean two backups that day, and no winner
            // would mean none.
            QVERIFY2((a == TServerBackupDay::claimOurs) != (b == TServerBackupDay::claimOurs),
                qPrintable(QStringLiteral("day %1: %2 %3").arg(day).arg(a).arg(b)));
        }
        // Five days contested by two connections leave five rows, one for each day and not one for
        // each attempt.
        QCOMPARE(isqlNumber(f.Server, f.Book, QStringLiteral("select count(*) from T_EXIT_BACKUP_DAY")), 5);
    }

    // One fixture plays all the computers, so the claim on the server is what has to stop the
    // second closing on 5 March.
    void exitBackupOnceADay()
    {
        Fixture f;
        QVERIFY2(!f.Book.isEmpty(), qPrintable(f.Server.ErrorText()));
        struct Closing
        {
            QDateTime clock;
            QStringList files; // the exit backups after this computer closes the program
        };
        const QString day5 = QStringLiteral("2024年03月05日/");
        const QString day6 = QStringLiteral("2024年03月06日/");
        // The lists are cumulative: the closing at 22:10 leaves the list as it was, and the one on
        // 6 March adds a second file.
        const QList<Closing> closings {
            { QDateTime(QDate(2024, 3, 5), QTime(21, 30, 0)),
                { day5 + QStringLiteral("21时30分00秒 退出时备份.bak") } },
            // another computer closing the same day
            { QDateTime(QDate(2024, 3, 5), QTime(22, 10, 0)),
                { day5 + QStringLiteral("21时30分00秒 退出时备份.bak") } },
            { QDateTime(QDate(2024, 3, 6), QTime(8, 5, 9)),
                { day5 + QStringLiteral("21时30分00秒 退出时备份.bak"),
                    day6 + QStringLiteral("08时05分09秒 退出时备份.bak") } },
        };
        for (const Closing &closing : closings) {
            f.Clock = closing.clock;
            QCOMPARE(Utils::TryBackup_OnExit(), false);
            QCOMPARE(f.ExitBackups(), closing.files);
            // A day already taken is passed over silently and is not reported as a failure.
            QCOMPARE(f.Boxes.Count(), 0);
        }
        // Three closings on two different days leave two rows.
        QCOMPARE(isqlNumber(f.Server, f.Book, QStringLiteral("select count(*) from T_EXIT_BACKUP_DAY")), 2);
    }
};

// No display is needed, because this main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TestServerBookBackup)
#include "test_serverbookbackup.moc"
