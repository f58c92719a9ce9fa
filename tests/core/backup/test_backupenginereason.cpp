// The exit backup's box when the database engine itself refuses the copy, in a process whose
// locale has no Chinese (as when the locale the environment names is not installed): the
// engine cannot convert the backup folder's name, and the box says so.
#include "BackupExitBox.h"
#include "BackupTestDb.h"
#include "BackupTestHome.h"
#include "MsgBoxRecorder.h"
#include "TestProgramFolder.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/config/TApp.h"
#include "core/util/TClock.h"

#include <QCoreApplication>
#include <QtTest>

#include <clocale>

using namespace BackupTestDb;

class TestBackupEngineReason : public QObject
{
    Q_OBJECT

private slots:
    void theBoxNamesTheEnginesReason();
};

void TestBackupEngineReason::theBoxNamesTheEnginesReason()
{
    TestProgramFolder program;
    program.CreateGlobals();
    BackupTestHome home;
    MsgBoxRecorder boxes;
    TClock::SetNowFunction([] { return QDateTime(QDate(2024, 3, 5), QTime(21, 5, 0)); });
    App->fdbFilePath = program.FilePath(QStringLiteral("mini006.fdb")); // a name the engine can take
    QVERIFY(Create(App->fdbFilePath));

    TDatabaseBackupUtils::TryBackup_OnExit();
    TClock::SetNowFunction({});

    const QString root = home.path() + QStringLiteral("/我的数据库备份/蓝橙(红包礼金管理)数据库备份");
    QCOMPARE(boxes.Count(), 1);
    const QString reason
        = ExitFailureReason(boxes.Last(), root + QStringLiteral("/2024年03月05日/21时05分00秒 退出时备份.bak"));
    QVERIFY2(reason.contains(QLatin1String("Cannot transliterate character between character sets")),
        qPrintable(boxes.Last().text));
    QCOMPARE(FilesUnder(root), QStringList {});
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Before the engine's first use: it keeps the character set of file names it finds then.
    std::setlocale(LC_CTYPE, "C");
    TestBackupEngineReason test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_backupenginereason.moc"
