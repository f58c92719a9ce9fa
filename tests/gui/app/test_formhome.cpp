// The home module's browser: it loads its own page from the client site and hands every
// other address to the default browser; action links are dropped. A small server on
// 127.0.0.1 stands for the client site.
#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"
#include "core/util/TxWin.h"
#include "gui/app/TFormHome.h"
#include "gui/app/THomeWebPage.h"

#include "GuiTestMain.h"
#include "TestProgramFolder.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineView>

namespace {
// Answers every GET with the page it was given and keeps the request lines.
class TinyHttpServer : public QObject
{
public:
    QString Page;
    QStringList Requests;

    bool Listen()
    {
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // emptied in a loop.
            while (QTcpSocket *socket = FServer.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    const QByteArray line = request.left(request.indexOf("\r\n"));
                    // "GET /a HTTP/1.1" splits into three parts and part 1 is "/a"; value() gives
                    // an empty array instead of failing when the line has fewer parts.
                    const QString path = QString::fromLatin1(line.split(' ').value(1));
                    // The icon request is still answered, but it is kept out of the list, which
                    // the test compares as a whole.
                    if (path != QLatin1String("/favicon.ico")) // the browser asks for it on its own
                        Requests << path;
                    // Encoded first, because Content-Length counts bytes: 首页 is two characters but
                    // six bytes in UTF-8.
                    const QByteArray body = Page.toUtf8();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
                                  "Content-Length: "
                        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    // The socket closes only after the written bytes have gone out, which fits the
                    // "Connection: close" header.
                    socket->disconnectFromHost();
                });
                // deleteLater, because the socket is still inside its own signal at this moment.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Without a port number the system picks a free one, so Root() gives a usable address only
        // after this has succeeded.
        return FServer.listen(QHostAddress::LocalHost);
    }
    QString Root() const { return QStringLiteral("http://127.0.0.1:%1").arg(FServer.serverPort()); }

private:
    QTcpServer FServer;
};
} // namespace

// The first two tests check the pure functions, the navigation decision and the home address, with
// no browser; the last runs the real browser against the local server and shows both working
// together.
class TestFormHome : public QObject
{
    Q_OBJECT

private slots:
    void decide_data();
    void decide();
    void homeAddress_data();
    void homeAddress();
    void browserKeepsToItsPage();
};

void TestFormHome::decide_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("decision");
    const QString home = QStringLiteral("http://c.cn/MiniApps/Home?AppIDName=006_RedPacket&ver1=1.0.0&ver2=1");
    QTest::newRow("home") << home << int(THomeWebPage::navLoad);
    // Case and surrounding spaces must not turn the home page into a foreign address.
    QTest::newRow("home, other case and spaces") << " " + home.toUpper() + " " << int(THomeWebPage::navLoad);
    QTest::newRow("resource") << "res://ieframe.dll/navcancl.htm" << int(THomeWebPage::navLoad);
    // The same host is not enough to load in place: the path differs from the home page's.
    QTest::newRow("other page of the site") << "http://c.cn/MiniApps/Other" << int(THomeWebPage::navOpenInBrowser);
    QTest::newRow("other host") << "https://example.org/" << int(THomeWebPage::navOpenInBrowser);
    // The part before # is the home address itself, yet the action part decides, so the link is
    // dropped and not loaded.
    QTest::newRow("action link") << home + "#ActionName=Update&Ver=1.0.1" << int(THomeWebPage::navDrop);
}

void TestFormHome::decide()
{
    QFETCH(QString, target);
    QFETCH(int, decision);
    // Has to stay the same text as in decide_data(), or the "home" rows would compare two
    // different pages.
    const QString home = QStringLiteral("http://c.cn/MiniApps/Home?AppIDName=006_RedPacket&ver1=1.0.0&ver2=1");
    QCOMPARE(int(THomeWebPage::Decide(target, home)), decision);
}

void TestFormHome::homeAddress_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("url");
    // The slash at the end of the root must not be doubled in front of MiniApps.
    QTest::newRow("root with slash") << "http://c.cn/"
                                     << "1.0.0"
                                     << "http://c.cn/MiniApps/Home?AppIDName=006_RedPacket&ver1=1.0.0&ver2=1";
    // Here the slash is added. ver1 repeats the version as it is, while ver2 is its numeric form:
    // 1.0.5 gives 1.05, and 1.0.0 in the row above gives just 1.
    QTest::newRow("root without slash") << "http://c.cn"
                                        << "1.0.5"
                                        << "http://c.cn/MiniApps/Home?AppIDName=006_RedPacket&ver1=1.0.5&ver2=1.05";
}

void TestFormHome::homeAddress()
{
    QFETCH(QString, root);
    QFETCH(QString, version);
    QFETCH(QString, url);
    TestProgramFolder folder;
    folder.CreateGlobals();
    // CreateGlobals() has made both objects; their values are replaced before the address is built
    // from them.
    VendorSettings->ClientRootUrl = root;
    CurrentAppConfig->Version = version;
    QCOMPARE(TFormHome::MakeHomeUrl(), url);
}

void TestFormHome::browserKeepsToItsPage()
{
    TinyHttpServer server;
    QVERIFY(server.Listen());
    const QString root = server.Root();
    // The page tries to leave twice: at 100 ms by an action link, at 600 ms to another page. At
    // 1100 ms it sets its title. If either attempt had replaced the page, its remaining timers
    // would be gone and the title would never become "done".
    server.Page
        = QStringLiteral("<html><body>首页<script>"
                         "setTimeout(function(){ location.href = '%1/MiniApps/Act#ActionName=Update&Ver=9'; }, 100);"
                         "setTimeout(function(){ location.href = '%1/other?x=1'; }, 600);"
                         "setTimeout(function(){ document.title = 'done'; }, 1100);"
                         "</script></body></html>")
              .arg(root);
    TestProgramFolder folder;
    folder.CreateGlobals();
    // Has to be set before the form is activated, since the home address is built from it.
    VendorSettings->ClientRootUrl = root;
    QStringList opened;
    TxWin::SetUrlOpener([&](const QString &url) {
        opened << url;
        return true;
    });

    auto *home = new TFormHome;
    home->resize(600, 400);
    home->show();
    home->FormActivate();
    QVERIFY(home->HomeUrl().isEmpty()); // the first navigation waits 50 ms
    // Waiting for the title also guarantees that both attempts to leave have been handled; the
    // long limit leaves time for the web engine to start.
    QTRY_COMPARE_WITH_TIMEOUT(home->Browser()->title(), QStringLiteral("done"), 30000);
    TxWin::SetUrlOpener({});

    // One request in all: neither the action link nor the other page was fetched by the form's
    // browser.
    QCOMPARE(server.Requests, QStringList { "/MiniApps/Home?AppIDName=006_RedPacket&ver1=1.0.0&ver2=1" });
    // Only the other page is handed on; the action link, tried earlier, must not show up here.
    QCOMPARE(opened, QStringList { root + "/other?x=1" });
    QCOMPARE(home->Browser()->url().toString(), home->HomeUrl());
    home->FormActivate(); // later activations load nothing
    // 200 ms is well past the 50 ms delay of a first navigation, so a second load would have
    // reached the server by now.
    QTest::qWait(200);
    QCOMPARE(server.Requests.size(), 1);
    // The form has no parent, so it is deleted here, while the server and the program folder still
    // exist.
    delete home;
}

MINIAPPS_GUI_TEST_MAIN(TestFormHome)
#include "test_formhome.moc"
