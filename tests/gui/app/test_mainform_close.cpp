// Closing the main window ends the program, whatever the update check is doing at that moment.
#include "core/config/TVendorSettings.h"
#include "core/util/TAppShutdown.h"

#include "GuiTestMain.h"
#include "MainWindowFixture.h"
#include "TestHttpServer.h"
#include "TestModuleForms.h"
#include "core/update/TIdHttpClient.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace {
const QString kUpdateText = QStringLiteral("/update/MiniApps/006_RedPacket/006_RedPacket.txt");
const int kGaveUp = 99;
} // namespace

class TestMainFormClose : public QObject
{
    Q_OBJECT

private slots:
    void closeAsTheCheckFiresEndsTheProgram();
    void closeEndsARequestUnderWay();
};

void TestMainFormClose::closeAsTheCheckFiresEndsTheProgram()
{
    TestHttpServer server;
    TestHttpServer::Reply hang;
    hang.Hang = true;
    server.SetReply(kUpdateText, hang);
    MainWindowFixture w({ "1,甲,TestFormA" });
    VendorSettings->FilesRootUrl = server.RootUrl();
    QVERIFY(w.ShowAndActivate());

    // The close and the check fall due in one pass of the event loop, the close first: the
    // closed window has posted its quit when the check's turn comes.
    QTimer *check = w.Form()->UpdateCheckTimer();
    QTimer::singleShot(0, w.Form(), [&] {
        QTimer::singleShot(10, Qt::PreciseTimer, w.Form(), [&] { w.Form()->close(); });
        check->start(40);
        QThread::msleep(100);
    });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(kGaveUp); });
    QElapsedTimer clock;
    clock.start();
    const int rc = QApplication::exec();
    QCOMPARE(rc, 0);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("ended after %1 ms").arg(clock.elapsed())));
    QCOMPARE(server.CountRequests(kUpdateText), 0);
}

void TestMainFormClose::closeEndsARequestUnderWay()
{
    TestHttpServer server;
    TestHttpServer::Reply hang;
    hang.Hang = true;
    server.SetReply(QStringLiteral("/slow"), hang);
    MainWindowFixture w({ "1,甲,TestFormA" });
    QVERIFY(w.ShowAndActivate());
    w.Form()->UpdateCheckTimer()->stop();

    // The window closes while a request waits for its answer (the close comes from a timer,
    // as the signal handler's or the window manager's close does).
    TIdHttpClient client;
    client.ReadTimeout = 15000;
    QTimer::singleShot(200, w.Form(), [&] { w.Form()->close(); });
    QElapsedTimer clock;
    clock.start();
    const TIdHttpClient::TResult answer = client.Get(server.RootUrl() + QStringLiteral("/slow"));
    QVERIFY(!answer.Finished);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("waited %1 ms").arg(clock.elapsed())));
    // And no later wait starts while the program ends.
    QVERIFY(!client.Get(server.RootUrl() + QStringLiteral("/slow")).Finished);
    QCOMPARE(server.CountRequests(QStringLiteral("/slow")), 1);
    TAppShutdown::Reset();
}

MINIAPPS_GUI_TEST_MAIN(TestMainFormClose)
#include "test_mainform_close.moc"
