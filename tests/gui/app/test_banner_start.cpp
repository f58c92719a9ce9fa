// The banner's browser is made only once the banner page answers, after the first module is
// up: without network no web engine process is started at all.
#include "core/config/TVendorSettings.h"
#include "gui/app/TFrameTopWeb.h"
#include "gui/menu/TTopWebView.h"

#include "GuiTestMain.h"
#include "MainWindowFixture.h"
#include "TestHttpServer.h"
#include "TestModuleForms.h"

#include <QDir>
#include <QSignalSpy>
#include <QTcpServer>
#include <QWebEngineView>

#include <unistd.h>

namespace {
// The web engine's helper processes started by this process.
int webEngineChildren()
{
    int count = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        entry.toInt(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == ::getpid() && text.contains("QtWebEngine"))
            ++count;
    }
    return count;
}

TFrameTopWeb *bannerOf(TMainForm *AForm)
{
    return AForm->findChild<TFrameTopWeb *>();
}
} // namespace

class TestBannerStart : public QObject
{
    Q_OBJECT

private slots:
    // First: once a web engine runs in this process it stays.
    void noNetworkStartsNoWebEngine();
    void aReachableBannerIsShownAfterTheModule();
};

void TestBannerStart::noNetworkStartsNoWebEngine()
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    MainWindowFixture w({ "1,甲,TestFormA", "2,乙,TestFormB" });
    VendorSettings->ClientRootUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedPort);
    TFrameTopWeb *banner = bannerOf(w.Form());
    QVERIFY(banner);
    QSignalSpy probed(banner, &TFrameTopWeb::BannerProbed);
    QVERIFY(w.ShowAndActivate());
    QTRY_COMPARE(probed.count(), 1);
    QCOMPARE(probed.first().first().toBool(), false);
    QVERIFY(!banner->View());
    QVERIFY(w.Form()->findChildren<QWebEngineView *>().isEmpty());
    QCOMPARE(webEngineChildren(), 0);
}

void TestBannerStart::aReachableBannerIsShownAfterTheModule()
{
    TestHttpServer server;
    server.SetText(QStringLiteral("/MiniApps/Top"), "<html><body>蓝橙</body></html>");
    MainWindowFixture w({ "1,甲,TestFormA", "2,乙,TestFormB" });
    VendorSettings->ClientRootUrl = server.RootUrl();
    TFrameTopWeb *banner = bannerOf(w.Form());
    QSignalSpy probed(banner, &TFrameTopWeb::BannerProbed);
    // Until the first module is up nothing asks for the banner.
    QCOMPARE(server.CountRequests(QStringLiteral("/MiniApps/Top")), 0);
    QVERIFY(w.ShowAndActivate());
    QTRY_COMPARE(probed.count(), 1);
    QCOMPARE(probed.first().first().toBool(), true);
    QVERIFY(banner->View());
    QCOMPARE(banner->View()->objectName(), QStringLiteral("wbTop"));
    // The look, then the browser's own load of the page.
    QTRY_COMPARE_WITH_TIMEOUT(server.CountRequests(QStringLiteral("/MiniApps/Top")), 2, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        banner->View()->url().toString().startsWith(server.RootUrl() + "/MiniApps/Top?AppIDName="), 10000);
    QTRY_VERIFY(webEngineChildren() > 0); // the look for the engine's processes sees them
}

MINIAPPS_GUI_TEST_MAIN(TestBannerStart)
#include "test_banner_start.moc"
