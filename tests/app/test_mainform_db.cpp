// The main window over a real database file: made from the resource on the first start,
// given the book's structure once, and a start that cannot open it writes nothing.
#include "app/TApp.h"
#include "app/TClassRegistry.h"
#include "app/TMiniAppConfig.h"
#include "app/TMiniAppInterface.h"
#include "backup/TDatabaseBackupUtils.h"
#include "db/T006DatabaseUpdate.h"
#include "db/TAnyDB_Firedac_Firebird.h"

#include "GuiTestMain.h"
#include "MsgBoxRecorder.h"
#include "TestModuleForms.h"
#include "TestProgramFolder.h"

#include "app/TMainForm.h"

#include <QDirIterator>

namespace {
int g_structCalls = 0;
QList<bool> g_structResults;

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
    Q_INVOKABLE TMiniAppInterface_006_DbTest() = default;
    bool TryUpdateDatabaseStruct() override
    {
        ++g_structCalls;
        const bool changed = T006DatabaseUpdate::AlterStruct_All();
        g_structResults << changed;
        return changed;
    }
};
MINIAPPS_REGISTER_CLASS(TMiniAppInterface_006_DbTest);

class TestMainFormDb : public QObject
{
    Q_OBJECT

private slots:
    void firstStartMakesTheBook();
    void databaseThatDoesNotOpenStopsStart();

private:
    static TMainForm *makeForm();
};

TMainForm *TestMainFormDb::makeForm()
{
    CurrentAppConfig->AppName = QStringLiteral("DbTest");
    CurrentAppConfig->FTabStrings = {"1,收发红包,TestFormA", "2,亲朋好友,TestFormB"};
    return new TMainForm;
}

void TestMainFormDb::firstStartMakesTheBook()
{
    TestProgramFolder folder;
    TDatabaseBackupUtils::SetHomeDirOverride(folder.Path()); // the backup on exit stays in the folder
    const QString fdb = folder.FilePath(QStringLiteral("mini006.fdb"));
    QVERIFY(CurrentAppConfig->UseFdb);
    QVERIFY(!QFile::exists(fdb));
    g_structCalls = 0;
    g_structResults.clear();

    TMainForm *form = makeForm();
    QVERIFY(form->IsStartupSuccess);
    QCOMPARE(App->fdbFilePath, fdb);
    QVERIFY(QFile::exists(fdb));
    QCOMPARE(g_structResults, QList<bool>{true});
    QVERIFY(AnyDB->IsConnected()); // opened again after the structure changed
    QCOMPARE(scalar(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name in "
                                   "('T_006_GROUP', 'T_006_LARGETEXT', 'T_006_REDPACKET_FRIEND', 'T_006_REDPACKET_INOUT')")),
             4);
    QCOMPARE(scalar(QStringLiteral("select count(*) from t_006_Group")), 8);
    form->show();
    form->close(); // the backup on exit
    QDirIterator backups(folder.Path() + QStringLiteral("/我的数据库备份"), {QStringLiteral("*.bak")}, QDir::Files,
                         QDirIterator::Subdirectories);
    QVERIFY(backups.hasNext());
    QVERIFY(backups.next().endsWith(QStringLiteral("退出时备份.bak")));
    delete form;

    // The second start finds the tables and runs no script.
    TestProgramFolder again; // a new configuration object over a new folder ...
    TApp::OverrideExeDir(folder.Path()); // ... pointed back at the first one
    form = makeForm();
    QVERIFY(form->IsStartupSuccess);
    QCOMPARE(g_structResults, (QList<bool>{true, false}));
    QCOMPARE(scalar(QStringLiteral("select count(*) from t_006_Group")), 8);
    delete form;
    TDatabaseBackupUtils::SetHomeDirOverride(QString());
}

void TestMainFormDb::databaseThatDoesNotOpenStopsStart()
{
    TestProgramFolder folder;
    QFile damaged(folder.FilePath(QStringLiteral("mini006.fdb")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(40000, 'x'));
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
    QCOMPARE(damaged.size(), 40000);
}

MINIAPPS_GUI_TEST_MAIN(TestMainFormDb)
#include "test_mainform_db.moc"
