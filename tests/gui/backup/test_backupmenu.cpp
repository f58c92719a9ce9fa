// The backup entries of the database menu.
#include "BackupTestHome.h"
#include "TestProgramFolder.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/backup/TxBackupShell.h"
#include "core/settings/TOptions.h"
#include "gui/backup/TBackupMenuItems.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using Utils = TDatabaseBackupUtils;

namespace {
// The database menu as the main menu lays it out: other entries around the invisible
// template and end marker.
struct DatabaseMenu
{
    // Owns the four actions below, so they live as long as the menu and need no deletion of their
    // own.
    QMenu Menu;
    QAction *Settings;
    QAction *Template;
    QAction *End;
    QAction *After;
    DatabaseMenu()
    {
        Settings = Menu.addAction(QStringLiteral("数据库备份设置"));
        // The icon is a real one so that its cache key can be compared: an entry with the same key
        // carries the template's icon.
        Template = Menu.addAction(QIcon(QPixmap(16, 16)), QStringLiteral("menuOpenBackupFolder_Mod"));
        Template->setVisible(false);
        End = Menu.addAction(QStringLiteral("menuOpenBackupFolder_End"));
        End->setVisible(false);
        After = Menu.addAction(QStringLiteral("退出"));
    }
    // Takes what stands strictly between the two markers, by their current positions. In a new
    // menu these are 1 and 2, so the length is 2 - 1 - 1 = 0; with two entries added the end
    // marker is at 4 and the length is 2.
    QList<QAction *> Entries() const
    {
        const QList<QAction *> all = Menu.actions();
        return all.mid(all.indexOf(Template) + 1, all.indexOf(End) - all.indexOf(Template) - 1);
    }
    QStringList Captions() const
    {
        QStringList result;
        for (QAction *a : Entries())
            result << a->text();
        return result;
    }
};
} // namespace

class TestBackupMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entries_data();
    void entries();
    void rebuildingReplacesTheEntriesOnly();
    void entryOpensTheFolderOrItsNearestParent();

private:
    // Builds the expected caption from the disk's backup root. An ampersand in the path is
    // doubled, because Qt takes a single one in an action's text as the mark of a shortcut key.
    QString Caption(const QString &ADisk) const
    {
        QString c = QStringLiteral("打开备份文件夹 ") + Utils::GetCurrentAppBackupRootDir(ADisk);
        return c.replace(QLatin1Char('&'), QLatin1String("&&"));
    }
    std::unique_ptr<TestProgramFolder> FProgram;
    std::unique_ptr<BackupTestHome> FHome;
    // The paths handed to the shell handler since the last clear, in the order of the calls.
    QStringList FOpened;
};

void TestBackupMenu::init()
{
    FProgram = std::make_unique<TestProgramFolder>();
    FProgram->CreateGlobals();
    FHome = std::make_unique<BackupTestHome>();
    FOpened.clear();
    // From here on a request to open a folder only adds its path to the list and reports success.
    // The second argument is ignored, since these tests look at paths alone.
    TxBackupShell::SetHandler([this](const QString &path, bool) {
        FOpened << path;
        return true;
    });
}

void TestBackupMenu::cleanup()
{
    // The handler holds a pointer to this object, so it is taken out before the rest is torn down;
    // the folders then go in the reverse order of their creation.
    TxBackupShell::SetHandler({});
    FHome.reset();
    FProgram.reset();
}

void TestBackupMenu::entries_data()
{
    QTest::addColumn<bool>("timerUsed");
    QTest::addColumn<QStringList>("timerDisks");
    QTest::addColumn<bool>("exitUsed");
    QTest::addColumn<QStringList>("exitDisks");
    QTest::addColumn<QStringList>("expected");

    const QString d = QStringLiteral("D:"), e = QStringLiteral("E:"), f = QStringLiteral("F:");
    // D: is expected in each row, also when neither kind of backup is used and the stored disks
    // are therefore passed over.
    QTest::newRow("both kinds off: D: only")
        << false << QStringList { e, f } << false << QStringList { e, f } << QStringList { d };
    // Three things at once: the blank second disk gives no entry, E: named by both kinds gives
    // one, and F: before E: in the options still comes out sorted.
    QTest::newRow("timed on E:, exit on E: and F:")
        << true << QStringList { e, QString() } << true << QStringList { f, e } << QStringList { d, e, f };
    // The text " ?F " gets the caption of plain "F", which stays an entry of its own beside "F:".
    // The E: of the unused kind is missing.
    QTest::newRow("exit off leaves its disks out") << true << QStringList { f, QStringLiteral(" ?F ") } << false
                                                   << QStringList { e, e } << QStringList { d, QStringLiteral("F"), f };
    // D: has no fixed first place: the folder sorts ahead of it. D: is also named in the options
    // here and still appears once.
    QTest::newRow("folders sort by their text")
        << false << QStringList {} << true << QStringList { QStringLiteral("/media/usb"), QStringLiteral("D:") }
        << QStringList { QStringLiteral("/media/usb"), d };
    QTest::newRow("a disk typed in small letters is that disk")
        << true << QStringList { QStringLiteral("d:"), e } << true << QStringList { QStringLiteral("e:"), QString() }
        << QStringList { d, e };
}

void TestBackupMenu::entries()
{
    QFETCH(bool, timerUsed);
    QFETCH(QStringList, timerDisks);
    QFETCH(bool, exitUsed);
    QFETCH(QStringList, exitDisks);
    QFETCH(QStringList, expected);
    TOptions_DatabaseBackup *o = Options->DatabaseBackup;
    o->TimerBackupUsed = timerUsed;
    // value() gives an empty text past the end of the list, so a row with no disks clears both
    // fields.
    o->TimerBackupDisk1 = timerDisks.value(0);
    o->TimerBackupDisk2 = timerDisks.value(1);
    o->ExitingBackupUsed = exitUsed;
    o->ExitingBackupDisk1 = exitDisks.value(0);
    o->ExitingBackupDisk2 = exitDisks.value(1);

    DatabaseMenu m;
    TBackupMenuItems::BuildMenuItems_BackupDirs(&m.Menu, m.Template, m.End);
    QStringList captions;
    for (const QString &disk : expected)
        captions << Caption(disk);
    // The lists are compared with their order, so this also checks the sorting and that no entry
    // is there twice.
    QCOMPARE(m.Captions(), captions);
    for (QAction *a : m.Entries()) {
        // The template is hidden, so an entry that took over its visibility along with its icon
        // would fail here.
        QVERIFY(a->isVisible());
        QCOMPARE(a->icon().cacheKey(), m.Template->icon().cacheKey());
    }
}

void TestBackupMenu::rebuildingReplacesTheEntriesOnly()
{
    DatabaseMenu m;
    Options->DatabaseBackup->ExitingBackupUsed = true;
    Options->DatabaseBackup->ExitingBackupDisk1 = QStringLiteral("E:");
    TBackupMenuItems::BuildMenuItems_BackupDirs(&m.Menu, m.Template, m.End);
    // D: and E:.
    QCOMPARE(m.Entries().size(), 2);

    Options->DatabaseBackup->ExitingBackupUsed = false;
    // Built twice in a row with the same options: the second call has to remove what the first one
    // added, or D: would stand there twice.
    TBackupMenuItems::BuildMenuItems_BackupDirs(&m.Menu, m.Template, m.End);
    TBackupMenuItems::BuildMenuItems_BackupDirs(&m.Menu, m.Template, m.End);
    QCOMPARE(m.Captions(), QStringList { Caption(QStringLiteral("D:")) });
    const QList<QAction *> all = m.Menu.actions();
    // The settings entry, the template, D:, the end marker and the last entry. The two markers
    // must outlast each build, because the next one needs them to find its place.
    QCOMPARE(all.size(), 5);
    QCOMPARE(all.first(), m.Settings);
    QCOMPARE(all.last(), m.After);
}

void TestBackupMenu::entryOpensTheFolderOrItsNearestParent()
{
    QTemporaryDir disks;
    // The ampersand is doubled in the caption, yet the folder expected to open has a single one,
    // so the way back from caption to path must undo the doubling.
    const QString usb = disks.filePath(QStringLiteral("U&盘"));
    QVERIFY(QDir().mkpath(usb));
    Options->DatabaseBackup->ExitingBackupUsed = true;
    Options->DatabaseBackup->ExitingBackupDisk1 = usb;
    Options->DatabaseBackup->ExitingBackupDisk2 = QStringLiteral("E:");
    // The backup root of D: is made, so D: opens that root itself and not a parent of it.
    QVERIFY(QDir().mkpath(Utils::GetCurrentAppBackupRootDir(QStringLiteral("D:"))));

    DatabaseMenu m;
    TBackupMenuItems::BuildMenuItems_BackupDirs(&m.Menu, m.Template, m.End);
    const QList<QAction *> entries = m.Entries();
    QCOMPARE(entries.size(), 3); // the folder, D:, E:
    for (QAction *a : entries)
        a->trigger();
    // The folder has no backup yet: its disk opens. "E:" names nothing here: nothing opens.
    QCOMPARE(FOpened, (QStringList { usb, Utils::GetCurrentAppBackupRootDir(QStringLiteral("D:")) }));

    FOpened.clear();
    // The path is read from the action's caption, so an action outside the menu will do. None of
    // the three folders exists, so the search climbs from y over x and the top folder to the root.
    QAction outside(QStringLiteral("打开备份文件夹 /nonexistent-root-folder/x/y"));
    TBackupMenuItems::Action_OpenBackupFolderExecute(&outside);
    QCOMPARE(FOpened, QStringList { QStringLiteral("/") });
    QAction empty(QStringLiteral("打开备份文件夹   "));
    TBackupMenuItems::Action_OpenBackupFolderExecute(&empty);
    // Still the one path from before: a caption with only blanks after its prefix opens nothing.
    QCOMPARE(FOpened.size(), 1);
}

QTEST_MAIN(TestBackupMenu)
#include "test_backupmenu.moc"
