// The main window over a real database file: made from the resource on the first start,
// given the book's structure once, and a start that cannot open it writes nothing.
#include "core/backup/TDatabaseBackupUtils.h"
#include "core/config/TApp.h"
#include "core/config/TClassRegistry.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppInterface.h"
#include "core/db/T006DatabaseUpdate.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"

#include "GuiTestMain.h"
#include "MsgBoxRecorder.h"
#include "TestModuleForms.h"
#include "TestProgramFolder.h"

#include "gui/app/TMainForm.h"

#include <QDirIterator>
#include <QProcess>

namespace {
// Each test starts the main form over a program folder of its own, then judges the start by the
// database, the recorded message boxes and the files left in the folder. The folder object has to
// exist before the configuration is filled in, and the configuration before the form is made. The
// hook class below runs the real structure update and notes its calls in two globals, which a test
// resets before it relies on them. The last test uses the program's own hooks instead and looks at
// the database from outside, through isql.
int g_structCalls = 0;
// One entry for each finished structure update, in call order: true when the update reported a
// change.
QList<bool> g_structResults;

// Runs on the global AnyDB, so it is of use only after a start that left the database connected.
int scalar(const QString &sql)
{
    AnyDB->SetSqlText(sql);
    return AnyDB->SelectScalar().toInt();
}
} // namespace

// The book's structure hook, counted.
class TMiniAppInterface_006_DbTest : public TMiniAppInterface
{
    Q_OBJECT
public:
    // Q_INVOKABLE lets the meta-object system construct the class without naming its type in code.
    Q_INVOKABLE TMiniAppInterface_006_DbTest() = default;
    bool TryUpdateDatabaseStruct() override
    {
        // Counted before the update runs, so a call that never returns a result still shows in the
        // count.
        ++g_structCalls;
        const bool changed = T006DatabaseUpdate::AlterStruct_All();
        g_structResults << changed;
        return changed;
    }
};
// makeForm sets AppName to "DbTest", the tail of this class name, to have this hook used.
MINIAPPS_REGISTER_CLASS(TMiniAppInterface_006_DbTest);

class TestMainFormDb : public QObject
{
    Q_OBJECT

private slots:
    void firstStartMakesTheBook();
    void databaseThatDoesNotOpenStopsStart();
    void databaseOfAnotherProgramIsNotShownAsABook();

private:
    static TMainForm *makeForm();
};

// Fills in the configuration before constructing the form, because the start runs inside the
// constructor: callers read IsStartupSuccess right after it. The caller owns the form and deletes
// it.
TMainForm *TestMainFormDb::makeForm()
{
    CurrentAppConfig->AppName = QStringLiteral("DbTest");
    CurrentAppConfig->FTabStrings = { "1,收发红包,TestFormA", "2,亲朋好友,TestFormB" };
    return new TMainForm;
}

void TestMainFormDb::firstStartMakesTheBook()
{
    TestProgramFolder folder;
    TDatabaseBackupUtils::SetHomeDirOverride(folder.Path()); // the backup on exit stays in the folder
    const QString fdb = folder.FilePath(QStringLiteral("mini006.fdb"));
    QVERIFY(CurrentAppConfig->UseFdb);
    // With no file here beforehand, the one found after the start must have been made by it.
    QVERIFY(!QFile::exists(fdb));
    g_structCalls = 0;
    g_structResults.clear();

    TMainForm *form = makeForm();
    QVERIFY(form->IsStartupSuccess);
    QCOMPARE(App->fdbFilePath, fdb);
    QVERIFY(QFile::exists(fdb));
    QCOMPARE(g_structResults, QList<bool> { true });
    QVERIFY(AnyDB->IsConnected()); // opened again after the structure changed
    // Firebird keeps unquoted names in upper case in its system tables, so the names are compared
    // in upper case.
    QCOMPARE(
        scalar(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name in "
                              "('T_006_GROUP', 'T_006_LARGETEXT', 'T_006_REDPACKET_FRIEND', 'T_006_REDPACKET_INOUT')")),
        4);
    // The same count is taken after the second start, where 8 again shows that no rows were added
    // twice.
    QCOMPARE(scalar(QStringLiteral("select count(*) from t_006_Group")), 8);
    form->show();
    form->close(); // the backup on exit
    QDirIterator backups(folder.Path() + QStringLiteral("/我的数据库备份"), { QStringLiteral("*.bak") }, QDir::Files,
        QDirIterator::Subdirectories);
    QVERIFY(backups.hasNext());
    QVERIFY(backups.next().endsWith(QStringLiteral("退出时备份.bak")));
    delete form;

    // The second start finds the tables and runs no script.
    TestProgramFolder again; // a new configuration object over a new folder ...
    TApp::OverrideExeDir(folder.Path()); // ... pointed back at the first one
    form = makeForm();
    QVERIFY(form->IsStartupSuccess);
    // The list is not cleared between the starts: true is from the first, false from the second,
    // which had nothing to change.
    QCOMPARE(g_structResults, (QList<bool> { true, false }));
    QCOMPARE(scalar(QStringLiteral("select count(*) from t_006_Group")), 8);
    delete form;
    TDatabaseBackupUtils::SetHomeDirOverride(QString());
}

// 40000 bytes of 'x' are no Firebird database, so the start has to fail at opening, before the
// structure hook is reached.
void TestMainFormDb::databaseThatDoesNotOpenStopsStart()
{
    TestProgramFolder folder;
    QFile damaged(folder.FilePath(QStringLiteral("mini006.fdb")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(40000, 'x'));
    // Closing flushes the buffered bytes, so the whole file is on disk before the form tries to
    // open it.
    damaged.close();
    MsgBoxRecorder boxes;
    g_structCalls = 0;

    TMainForm *form = makeForm();
    QVERIFY(!form->IsStartupSuccess);
    QCOMPARE(boxes.Count(), 1); // the database object's own message
    QCOMPARE(boxes.Last().flag, 16);
    QCOMPARE(g_structCalls, 0);
    delete form;
    QVERIFY(!QFile::exists(folder.FilePath(QStringLiteral("Options.ini"))));
    // The QFile is closed, so size() asks the file system: the failed start neither replaced nor
    // cut the file.
    QCOMPARE(damaged.size(), 40000);
}

void TestMainFormDb::databaseOfAnotherProgramIsNotShownAsABook()
{
    // A Firebird file of another program: tables of its own, none of the book's domains.
    TestProgramFolder folder;
    TDatabaseBackupUtils::SetHomeDirOverride(folder.Path());
    const QString fdb = folder.FilePath(QStringLiteral("mini006.fdb"));
    QProcess isql;
    // With -bail isql stops at the first failing statement, so a broken script shows in the exit
    // code checked below.
    isql.start(QStringLiteral(MINIAPPS_ISQL), { QStringLiteral("-q"), QStringLiteral("-bail") });
    QVERIFY(isql.waitForStarted());
    isql.write(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;\n"
                              "CREATE TABLE PRICES (ID INTEGER, NAME VARCHAR(20));\n"
                              "INSERT INTO PRICES VALUES (1, 'tea');\nCOMMIT;\n")
                   .arg(fdb)
                   .toUtf8());
    // End of input is what makes isql finish; without it the wait below would run into its 30
    // seconds.
    isql.closeWriteChannel();
    QVERIFY(isql.waitForFinished(30000));
    QVERIFY2(isql.exitCode() == 0, isql.readAllStandardError().constData());

    CurrentAppConfig->AppName = QStringLiteral("RedPacket"); // the book's own hooks
    CurrentAppConfig->FTabStrings = { "1,收发红包,TestFormA", "2,亲朋好友,TestFormB" };
    MsgBoxRecorder boxes;
    auto *form = new TMainForm;
    QVERIFY(!form->IsStartupSuccess);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().flag, 16);
    // The lines are checked by index, and value() gives an empty string past the end, so a shorter
    // message fails a comparison instead of crashing the test.
    const QStringList lines = boxes.Last().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("数据库结构更新失败，这个数据库文件不能作为红包礼金账本打开。"));
    QCOMPARE(lines.value(2), QStringLiteral("数据库文件：") + fdb);
    QVERIFY2(
        lines.value(3).startsWith(QStringLiteral("失败的语句：CREATE TABLE T_006_GROUP")), qPrintable(lines.value(3)));
    // The reason must name _INTEGER, which a database holding only PRICES does not have.
    QVERIFY2(lines.value(4).startsWith(QStringLiteral("原因：")) && lines.value(4).contains(QStringLiteral("_INTEGER")),
        qPrintable(lines.value(4)));
    delete form;
    QVERIFY(!QFile::exists(folder.FilePath(QStringLiteral("Options.ini"))));

    // The other program's data are as they were, and nothing of the book was added.
    QProcess check;
    check.start(QStringLiteral(MINIAPPS_ISQL),
        { QStringLiteral("-q"), fdb, QStringLiteral("-user"), QStringLiteral("SYSDBA") });
    QVERIFY(check.waitForStarted());
    // The labels joined to the counts let the check find them in isql's output whatever headings
    // and blanks surround them.
    check.write("SELECT 'rows=' || COUNT(*) FROM PRICES;\n"
                "SELECT 'book=' || COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'T_006';\n");
    check.closeWriteChannel();
    QVERIFY(check.waitForFinished(30000));
    const QByteArray out = check.readAllStandardOutput();
    QVERIFY2(out.contains("rows=1") && out.contains("book=0"), out.constData());
    TDatabaseBackupUtils::SetHomeDirOverride(QString());
}

MINIAPPS_GUI_TEST_MAIN(TestMainFormDb)
#include "test_mainform_db.moc"
