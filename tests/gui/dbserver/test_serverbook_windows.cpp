// The book on a server from the windows: the "数据库位置" dialog (typing, "测试连接", what
// OK stores), the start on a server (an unreachable one offers the local file; an empty
// database gets the book's tables) and the upload of the local book from the menu.
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"
#include "TestDatabase.h"
#include "TestFirebirdServer.h"
#include "TestProgramFolder.h"
#include "UserTyping.h"

#include "core/config/TApp.h"
#include "core/config/TMiniAppInterface.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/dbserver/TBookLocation.h"
#include "core/util/TProcedure.h"
#include "gui/dbserver/TDlgDatabaseLocation.h"
#include "gui/dbserver/TServerBookMenu.h"
#include "gui/dbserver/TServerBookRefresh.h"
#include "gui/dbserver/TServerBookStartup.h"
#include "gui/menu/TMainMenuBar.h"

#include <QAction>
#include <QMenu>

#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// Typed where no server listens, so nothing ever compares it and its text is free.
const QString Password = QStringLiteral("pw-of-the-test");

// Port 0 lets the system choose a free port. The probe is closed on return, so the number belongs
// to a port that was free a moment ago and a connection to it is refused.
int DeadPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Runs one query through isql, outside the program's own connection, and returns the number on the
// first line of the output. With the headings off that line is the value. ASql comes without a
// semicolon, since one is added here. A failed run gives -1, which no count can be, so it is not
// mistaken for an empty table; output that is not a number gives 0.
qint64 IsqlNumber(const TestFirebirdServer &AServer, const QString &APath, const QString &ASql)
{
    bool ok = false;
    const QString out = AServer.Isql(APath, QStringLiteral("set heading off;\n%1;\n").arg(ASql), &ok);
    return ok ? out.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed().toLongLong() : -1;
}

// Answers the password question with APassword, as a user types it.
std::unique_ptr<ModalAnswer> AnswerPassword(const QString &APassword)
{
    // The caller keeps the returned object until the question has been asked and then checks
    // Answered(). On the way it also makes sure that the dialog is the password question and that
    // the typed text is masked. The button is found by its caption, as the dialog has no name for
    // it here.
    return std::make_unique<ModalAnswer>([APassword](QDialog *ADialog) {
        QVERIFY(qobject_cast<QInputDialog *>(ADialog));
        QLineEdit *edit = ADialog->findChild<QLineEdit *>();
        QVERIFY(edit);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        UserTyping::Type(edit, APassword);
        for (QPushButton *b : ADialog->findChildren<QPushButton *>()) {
            if (b->text() == QStringLiteral("确定"))
                b->click();
        }
    });
}
} // namespace

// Runs the windows against a real Firebird server that is started once for the whole class, while
// the program folder and its globals are new for each test. Tests that need a database create
// their own under its own name, so they do not meet each other's tables. Results are read back
// with isql or from the options file, not from the windows that wrote them.
class TestServerBookWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFirebirdServer> FServer;
    // Holds the options file and the path of the local book for one test; replaced in init().
    std::unique_ptr<TestProgramFolder> FProgram;

    // Writes a server location into the options file, where the start and the upload look for it.
    // There is no parameter for a password, so whoever opens the book afterwards has to ask the
    // user, and the tests answer with AnswerPassword.
    void StoreLocation(int APort, const QString &ADatabase, const QString &AUser)
    {
        TBookLocation l;
        l.OnServer = true;
        l.Host = QStringLiteral("127.0.0.1");
        l.Port = APort;
        l.Database = ADatabase;
        l.UserName = AUser;
        QVERIFY(l.Save(App->OptionsIniFilePath()));
    }

private slots:
    void initTestCase()
    {
        // No keyring service in the test: nothing may reach the keyring of the machine.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // D-Bus can also look for a session through the X display, so that variable goes as well.
        // The application object was made before this runs, so its windows are not affected.
        qunsetenv("DISPLAY");
        FServer = std::make_unique<TestFirebirdServer>();
        // Ends the run here with the server's own message; without a server nearly all tests below
        // would fail for the same reason.
        QVERIFY2(FServer->IsRunning(), qPrintable(FServer->ErrorText()));
    }

    void init()
    {
        FProgram = std::make_unique<TestProgramFolder>();
        FProgram->CreateGlobals();
        // Points the local book into the test's folder. The file does not exist until a test
        // creates it.
        App->fdbFilePath = FProgram->FilePath(QStringLiteral("mini006.fdb"));
    }

    void cleanup()
    {
        // The connection is closed while the folder and the globals still exist. The pointer may
        // be null, so it is tested first.
        if (AnyDB)
            AnyDB->CloseConnection();
        FProgram.reset();
    }

    void theDatabaseMenuHasTheItems()
    {
        // The bar is built without a main window; the actions and their order in the menu are all
        // that is looked at.
        TMainMenuBar bar;
        QStringList captions;
        // Filtered by object name, so other entries of this menu may change freely. The captions
        // keep the order of the menu, and the comparison checks that too.
        for (QAction *a : bar.menuDatabaseFolder->actions()) {
            if (a->objectName() == QLatin1String("menuDatabaseLocation")
                || a->objectName() == QLatin1String("menuUploadToServer"))
                captions.append(a->text());
        }
        QCOMPARE(captions, QStringList({ QStringLiteral("数据库位置"), QStringLiteral("把本机数据上传到服务器") }));
        // The item opens the dialog.
        ModalAnswer dialog([](QDialog *ADialog) {
            QCOMPARE(ADialog->windowTitle(), QStringLiteral("数据库位置"));
            ADialog->reject();
        });
        // The answer above must be in place first: trigger() comes back only after the modal
        // dialog is closed.
        bar.findChild<QAction *>(QStringLiteral("menuDatabaseLocation"))->trigger();
        QVERIFY(dialog.Answered());
    }

    void theTimerClicksRefreshOfTheListsShown()
    {
        QWidget shown, hidden;
        int clicks = 0;
        for (QWidget *w : { &shown, &hidden }) {
            auto *b = new QToolButton(w);
            // The timer finds the buttons by this name, so plain widgets can stand in for the real
            // lists.
            b->setObjectName(QStringLiteral("btnBaseRefresh"));
            connect(b, &QToolButton::clicked, this, [&clicks] { ++clicks; });
        }
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        // A short interval keeps the test quick. Two clicks are awaited and not one, to show that
        // the timer goes on after its first round.
        TServerBookRefresh refresh(nullptr, 50);
        QVERIFY(QTest::qWaitFor([&] { return clicks >= 2; }, 5000));
        // A dialog open keeps the rows as loaded.
        QDialog dlg(&shown);
        dlg.setModal(true);
        dlg.show();
        // The timer is still running, so the count may only be taken once the dialog really is the
        // active modal window; before that a click could still come in between.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == &dlg; }, 5000));
        const int before = clicks;
        // Called directly, so the test need not wait to see that nothing happens. It returns 0 for
        // no list refreshed, and the click count must agree.
        QCOMPARE(TServerBookRefresh::RefreshShownLists(), 0);
        dlg.close();
        QCOMPARE(clicks, before);
    }

    void theLocalFileIsTheDefault()
    {
        // A new program folder has no stored location, so the dialog shows its defaults.
        TDlgDatabaseLocation dlg;
        dlg.show();
        QVERIFY(dlg.rbLocal->isChecked());
        QVERIFY(!dlg.edtHost->isEnabled());
        QVERIFY(!dlg.btnTest->isEnabled());
        QTest::mouseClick(dlg.rbServer, Qt::LeftButton);
        QVERIFY(dlg.edtHost->isEnabled());
        QVERIFY(dlg.btnTest->isEnabled());
        // The administrator's name and the port are the usual ones of a Firebird server, filled in
        // before the user types anything.
        QCOMPARE(dlg.edtUser->text(), QStringLiteral("SYSDBA"));
        QCOMPARE(dlg.edtPort->value(), 3050);
    }

    void testConnection_data()
    {
        QTest::addColumn<bool>("liveServer");
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("serverSays");
        QTest::newRow("right") << true << true << QStringLiteral("连接成功！") << QString();
        // The second text comes from the Firebird client itself, so the box has to pass on the
        // server's reason and not only its own heading.
        QTest::newRow("wrong password") << true << false << QStringLiteral("连接服务器失败！")
                                        << QStringLiteral("Your user name and password are not defined");
        QTest::newRow("nobody listens") << false << true << QStringLiteral("连接服务器失败！")
                                        << QStringLiteral("Unable to complete network request");
    }

    void testConnection()
    {
        QFETCH(bool, liveServer);
        QFETCH(bool, rightPassword);
        QFETCH(QString, head);
        QFETCH(QString, serverSays);
        // One database for each row, named after the row with blanks replaced: "wrong password"
        // gives testwrong_password.fdb. It is created in the row without a listener too, so there
        // the port is the only thing wrong.
        const QString path = FServer->CreateDatabase(
            QStringLiteral("test%1.fdb").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        TDlgDatabaseLocation dlg;
        dlg.show();
        QTest::mouseClick(dlg.rbServer, Qt::LeftButton);
        UserTyping::Type(dlg.edtHost, QStringLiteral("127.0.0.1"));
        // The port box already holds 3050, so its content is replaced; the empty fields are simply
        // typed into.
        UserTyping::Replace(dlg.edtPort, QString::number(liveServer ? FServer->Port() : DeadPort()));
        UserTyping::Type(dlg.edtDatabase, path);
        UserTyping::Type(dlg.edtPassword, rightPassword ? FServer->AdminPassword() : QStringLiteral("wrong"));
        // Set up before the click, so that the message is recorded instead of waiting for somebody
        // to close it.
        MsgBoxRecorder boxes;
        QTest::mouseClick(dlg.btnTest, Qt::LeftButton);
        // One box in each case: success is reported too, not only failure.
        QCOMPARE(boxes.Count(), 1);
        QVERIFY2(boxes.Last().text.startsWith(head), qPrintable(boxes.Last().text));
        QVERIFY2(boxes.Last().text.contains(serverSays), qPrintable(boxes.Last().text));
        QCOMPARE(boxes.Last().caption, QStringLiteral("测试连接"));
    }

    void okStoresTheLocationButNeverThePassword()
    {
        const QString path = FServer->CreateDatabase(QStringLiteral("stored.fdb"));
        TDlgDatabaseLocation dlg;
        dlg.show();
        QTest::mouseClick(dlg.rbServer, Qt::LeftButton);
        UserTyping::Type(dlg.edtHost, QStringLiteral("127.0.0.1"));
        UserTyping::Replace(dlg.edtPort, QString::number(FServer->Port()));
        UserTyping::Type(dlg.edtDatabase, path);
        UserTyping::Type(dlg.edtPassword, FServer->AdminPassword());
        MsgBoxRecorder boxes;
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        // The location is accepted although the password could not be kept; the message is a
        // notice and does not hold the dialog open.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Without a keyring the password is kept nowhere, and the user is told so.
        QCOMPARE(boxes.Count(), 1);
        QVERIFY2(boxes.Last().text.startsWith(QStringLiteral("系统中没有可用的密钥环，密码没有保存")),
            qPrintable(boxes.Last().text));
        QFile ini(App->OptionsIniFilePath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The file is read as plain text and not through the settings class, so a password under
        // any key or section would be found.
        const QString text = QString::fromUtf8(ini.readAll());
        QVERIFY(!text.contains(FServer->AdminPassword()));
        // Each line is looked for by itself, so their order in the file does not matter. The
        // number in the section name is that of the program, which keeps the locations of
        // different programs apart.
        for (const QString &line : { QStringLiteral("[DatabaseLocation-006]"), QStringLiteral("Kind=Server"),
                 QStringLiteral("Host=127.0.0.1"), QStringLiteral("Port=%1").arg(FServer->Port()),
                 QStringLiteral("Database=") + path, QStringLiteral("User=SYSDBA") })
            QVERIFY2(text.contains(line), qPrintable(line));
    }

    void anUnreachableServerAtStartOffersTheLocalFile_data()
    {
        // The expected results are carried as int because the enum is not a type a data column can
        // hold without being registered.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << int(ID_YES) << int(TServerBookStartup::TResult::UseLocalFile);
        QTest::newRow("no") << int(ID_NO) << int(TServerBookStartup::TResult::Failed);
    }

    void anUnreachableServerAtStartOffersTheLocalFile()
    {
        QFETCH(int, answer);
        QFETCH(int, result);
        // Nobody listens on the port, so the database path is never looked up and need not exist.
        // It only has to appear in the message.
        StoreLocation(DeadPort(), QStringLiteral("/srv/book.fdb"), QStringLiteral("SYSDBA"));
        MsgBoxRecorder boxes;
        // Queued before the start, because the question comes up in the middle of the call and its
        // answer decides the result: yes goes on with the local file, no ends in Failed.
        boxes.QueueAnswer(answer);
        auto password = AnswerPassword(Password);
        QCOMPARE(int(TServerBookStartup::OpenAtStart(nullptr)), result);
        // The password is asked for before the connection is tried, so the user sees this question
        // even when the server is down.
        QVERIFY(password->Answered());
        QCOMPARE(boxes.Count(), 1);
        const QString text = boxes.Last().text;
        QVERIFY2(text.startsWith(QStringLiteral("数据库连接失败！")), qPrintable(text));
        // The place is shown as host@database, without the port.
        QVERIFY2(text.contains(QStringLiteral("127.0.0.1@/srv/book.fdb")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Unable to complete network request")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("是否改为打开本机的数据库文件？（选“否”将退出软件）")), qPrintable(text));
        // The box must offer yes and no; with a plain OK the question at the end of the text could
        // not be answered.
        QCOMPARE(boxes.Last().flag, int(MB_WARNING_YESNO));
    }

    void theFirstStartOnAnEmptyServerDatabaseMakesTheBook()
    {
        // A database with no tables at all; making them is the work of the start.
        const QString path = FServer->CreateDatabase(QStringLiteral("first.fdb"));
        StoreLocation(FServer->Port(), path, QStringLiteral("SYSDBA"));
        MsgBoxRecorder boxes;
        auto password = AnswerPassword(FServer->AdminPassword());
        QCOMPARE(TServerBookStartup::OpenAtStart(nullptr), TServerBookStartup::TResult::Opened);
        QVERIFY(password->Answered());
        // Making the tables is silent: the password is the only thing the user is asked.
        QCOMPARE(boxes.Count(), 0);
        QVERIFY(AnyDB->IsServerBook());
        // The groups a new book comes with. The second count shows that the table of entries
        // exists and is empty, since a missing table would give -1.
        QCOMPARE(IsqlNumber(*FServer, path, QStringLiteral("select count(*) from T_006_GROUP")), 8);
        QCOMPARE(IsqlNumber(*FServer, path, QStringLiteral("select count(*) from T_006_REDPACKET_INOUT")), 0);
        // One generator for each table with a one-column key.
        const QString out = FServer->Isql(path,
            QStringLiteral("set heading off;\nselect trim(RDB$GENERATOR_NAME) from RDB$GENERATORS "
                           "where RDB$GENERATOR_NAME starting with 'GK_' order by 1;\n"));
        // isql pads its output with blanks and empty lines, so each name is trimmed and what is
        // left empty is dropped. The query sorts the names, which makes the comparison independent
        // of the order in which the generators were made.
        QStringList generators = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString &g : generators)
            g = g.trimmed();
        generators.removeAll(QString());
        QCOMPARE(generators,
            QStringList({ QStringLiteral("GK_T_006_GROUP"), QStringLiteral("GK_T_006_LARGETEXT"),
                QStringLiteral("GK_T_006_RECYCLE"), QStringLiteral("GK_T_006_REDPACKET_FRIEND"),
                QStringLiteral("GK_T_006_REDPACKET_INOUT") }));
        // A second start finds the book made and changes nothing.
        AnyDB->CloseConnection();
        // The password was not kept, so the second start asks again and needs a new answer.
        auto again = AnswerPassword(FServer->AdminPassword());
        QCOMPARE(TServerBookStartup::OpenAtStart(nullptr), TServerBookStartup::TResult::Opened);
        // Still 8 and not 16: the groups are not added again to a book that has them.
        QCOMPARE(IsqlNumber(*FServer, path, QStringLiteral("select count(*) from T_006_GROUP")), 8);
    }

    void theMenuUploadsTheLocalBook()
    {
        // The local book: its tables and a few rows, written by isql.
        QVERIFY(TestDatabase::MakeEmptyDatabase(App->fdbFilePath));
        const QString serverPath = FServer->CreateDatabase(QStringLiteral("target.fdb"));
        // Stored before the upload because the upload takes its target from here; the local file
        // is named by App->fdbFilePath.
        StoreLocation(FServer->Port(), serverPath, QStringLiteral("SYSDBA"));
        {
            // The local file gets the book's tables the way a first start does.
            MsgBoxRecorder boxes;
            // Connects to the local file by name, although the stored location already points to
            // the server.
            AnyDB->SetConnectionParams_Local_UTF8(App->fdbFilePath);
            QVERIFY(AnyDB->OpenConnection(false));
            QVERIFY(MiniAppInterface->TryUpdateDatabaseStruct());
            // Closed before isql opens the same file to add the rows. The inner block also ends
            // the first recorder, so boxes from this preparation do not count below.
            AnyDB->CloseConnection();
        }
        bool ok = false;
        // The friends go in before the entries that refer to them, and the commit makes the rows
        // visible to the upload, which uses a connection of its own.
        const QString out = TestFirebirdServer::LocalIsql(App->fdbFilePath,
            QStringLiteral("insert into T_006_REDPACKET_FRIEND (FRIENDID, GROUPID, FRIENDNAME) values (1, 1, '王五');\n"
                           "insert into T_006_REDPACKET_FRIEND (FRIENDID, GROUPID, FRIENDNAME) values (2, 5, '赵六');\n"
                           "insert into T_006_REDPACKET_INOUT (INOUTID, FRIENDID, ISIN, REASON, MONEY) "
                           "values (1, 1, 1, '结婚', 600);\n"
                           "insert into T_006_REDPACKET_INOUT (INOUTID, FRIENDID, ISIN, REASON, MONEY) "
                           "values (2, 2, 0, '满月', 400);\ncommit;\n"),
            &ok);
        QVERIFY2(ok, qPrintable(out));
        MsgBoxRecorder boxes;
        auto password = AnswerPassword(FServer->AdminPassword());
        TServerBookMenu::UploadLocalBook(nullptr);
        QVERIFY(password->Answered());
        // The question before the upload and the report after it.
        QCOMPARE(boxes.Count(), 2);
        QVERIFY(boxes.Boxes().first().text.startsWith(QStringLiteral("把本机的全部数据上传到服务器")));
        QVERIFY2(boxes.Last().text.startsWith(QStringLiteral("上传完成，共 ")), qPrintable(boxes.Last().text));
        // The report counts the rows of each table; the two entries inserted above must be named
        // with their number.
        QVERIFY2(
            boxes.Last().text.contains(QStringLiteral("T_006_REDPACKET_INOUT：2 条")), qPrintable(boxes.Last().text));
        QCOMPARE(IsqlNumber(*FServer, serverPath, QStringLiteral("select count(*) from T_006_REDPACKET_FRIEND")), 2);
        // 600 + 400 = 1000: the amounts have arrived unchanged, which a count of rows alone would
        // not show.
        QCOMPARE(
            IsqlNumber(*FServer, serverPath, QStringLiteral("select sum(MONEY) from T_006_REDPACKET_INOUT")), 1000);
        // The same number as in a new book, so the upload leaves no group twice on the server.
        QCOMPARE(IsqlNumber(*FServer, serverPath, QStringLiteral("select count(*) from T_006_GROUP")), 8);
    }
};

QTEST_MAIN(TestServerBookWindows)
#include "test_serverbook_windows.moc"
