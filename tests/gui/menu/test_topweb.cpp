// The web banner: where each address goes, the banner address, and the one load once the
// window is visible. Pages are not loaded from the network (there is none here).
#include "MenuTestMain.h"
#include "TestProgramFolder.h"

#include "core/config/TVendorSettings.h"
#include "core/util/TxWin.h"
#include "gui/menu/THardCodeUtils.h"
#include "gui/menu/TManualUpdate.h"
#include "gui/menu/TTopWebPage.h"
#include "gui/menu/TTopWebView.h"

#include <QUrlQuery>

namespace {
// Expected client root, without a trailing slash so that each test can append a path. It goes
// straight into decide(), and the address test expects TopUrl to start with it when VendorSettings
// is left alone.
const QString root = QStringLiteral("https://client.lancheng.example");

// Opens the page's navigation decision to the test.
class TProbePage : public TTopWebPage
{
public:
    using TTopWebPage::TTopWebPage;
    // True means the page loads the address itself, false that it refused the navigation. The
    // defaults stand for a user's click in the main frame.
    bool Ask(const QString &AUrl, NavigationType AType = NavigationTypeLinkClicked, bool AMainFrame = true)
    {
        return acceptNavigationRequest(QUrl(AUrl), AType, AMainFrame);
    }
    // Calls the protected hook that Qt WebEngine uses when a page asks for a new window.
    QWebEnginePage *NewWindow() { return createWindow(WebBrowserTab); }
};
} // namespace

// Between init and cleanup the two outward effects, opening a browser and starting the update, end
// in FOpened and FUpdates. Tests that build a page or view first create a program folder and its
// globals, because the client root is taken from VendorSettings; decide() needs neither.
class TestTopWeb : public QObject
{
    Q_OBJECT

private:
    QStringList FOpened;
    int FUpdates = 0;

private slots:
    void init()
    {
        FOpened.clear();
        FUpdates = 0;
        // Returning true reports the address as opened, so no real browser starts during the
        // tests.
        TxWin::SetUrlOpener([this](const QString &AUrl) {
            FOpened << AUrl;
            return true;
        });
        TManualUpdate::SetHandler([this] { ++FUpdates; });
    }

    void cleanup()
    {
        // Both handlers capture this, so they are replaced by empty functions before the test
        // object can go away.
        TxWin::SetUrlOpener({});
        TManualUpdate::SetHandler({});
    }

    void decide_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("expected");
        QTest::newRow("banner page") << root + "/MiniApps/Top?AppIDName=006_RedPacket" << int(TTopWebPage::navLoad);
        QTest::newRow("client site, other case")
            << "HTTPS://CLIENT.LANCHENG.EXAMPLE/MiniApps/News" << int(TTopWebPage::navLoad);
        QTest::newRow("update link") << root + "/MiniApps/UpdateNow" << int(TTopWebPage::navUpdateNow);
        QTest::newRow("update link, any case") << root + "/miniapps/updatenow" << int(TTopWebPage::navUpdateNow);
        // The update link wins over the host check: a foreign host that would otherwise go to the
        // browser still gives navUpdateNow.
        QTest::newRow("update link, other host") << "https://other.example/UpdateNow" << int(TTopWebPage::navUpdateNow);
        // UpdateNow counts only at the end of the path; with /help behind it the address is an
        // ordinary page of the client site.
        QTest::newRow("update word inside") << root + "/UpdateNow/help" << int(TTopWebPage::navLoad);
        QTest::newRow("other host") << "https://www.example.com/news" << int(TTopWebPage::navOpenInBrowser);
        QTest::newRow("vendor web site") << "https://www.lancheng.example/Home" << int(TTopWebPage::navOpenInBrowser);
        // The scheme belongs to the root: the same host over http instead of https is treated as
        // foreign.
        QTest::newRow("client site over plain http")
            << "http://client.lancheng.example/x" << int(TTopWebPage::navOpenInBrowser);
    }

    void decide()
    {
        QFETCH(QString, target);
        QFETCH(int, expected);
        QCOMPARE(int(TTopWebPage::Decide(target, root)), expected);
    }

    void theBannerActsOnEachDecision()
    {
        TestProgramFolder folder(6);
        folder.CreateGlobals();
        TProbePage page;
        // Update link: the manual update runs, the banner stays where it is.
        QVERIFY(!page.Ask(root + "/MiniApps/UpdateNow"));
        // A refused navigation alone would not prove the update ran, so the handler's count is
        // checked as well.
        QCOMPARE(FUpdates, 1);
        QVERIFY(FOpened.isEmpty());
        // Another host: the default browser, not the banner.
        QVERIFY(!page.Ask("https://www.example.com/a?b=1"));
        QCOMPARE(FOpened, QStringList { "https://www.example.com/a?b=1" });
        // The client site loads in the banner.
        QVERIFY(page.Ask(root + "/MiniApps/Top?x=1", QWebEnginePage::NavigationTypeTyped));
        // Both counts still stand at 1 from the steps above, so loading a client page neither
        // opened a browser nor started an update.
        QCOMPARE(FOpened.size(), 1);
        QCOMPARE(FUpdates, 1);
        // Frames inside the banner page load their own content; a click inside follows the rules.
        QVERIFY(page.Ask("https://ads.example/frame", QWebEnginePage::NavigationTypeTyped, false));
        // Same host and same subframe as the line before; only the navigation type differs, and
        // that turns a load into a refused click sent to the browser.
        QVERIFY(!page.Ask("https://ads.example/click", QWebEnginePage::NavigationTypeLinkClicked, false));
        QCOMPARE(FOpened.last(), QStringLiteral("https://ads.example/click"));
    }

    void theClientRootComesFromTheVendorSettings()
    {
        TestProgramFolder folder(6);
        folder.CreateGlobals();
        // Set before the page asks anything. Plain http and a port are accepted here because they
        // match the configured root, while the usual root becomes a foreign host and goes to the
        // browser.
        VendorSettings->ClientRootUrl = QStringLiteral("http://127.0.0.1:8123");
        TProbePage page;
        QVERIFY(page.Ask("http://127.0.0.1:8123/MiniApps/Top"));
        QVERIFY(!page.Ask(root + "/MiniApps/Top"));
        QCOMPARE(FOpened, QStringList { root + "/MiniApps/Top" });
    }

    void anUpdateActionIsNotedOnce()
    {
        TestProgramFolder folder(6);
        folder.CreateGlobals();
        TProbePage page;
        QVERIFY(page.Ask(root + "/MiniApps/Top"));
        QVERIFY(!page.FUpdateIsAsked);
        QVERIFY(page.Ask(root + "/MiniApps/Top?UpdateAction=Ask"));
        // The page still loads; only the flag changes. FUpdates stays 0 below, so noting the
        // request does not start the update.
        QVERIFY(page.FUpdateIsAsked);
        QCOMPARE(FUpdates, 0);
        QVERIFY(TTopWebPage::IsUpdateActionUrl("x?updateaction=force"));
        // The parameter name matches in any case, but the value matters too: "force" counts,
        // "later" does not.
        QVERIFY(!TTopWebPage::IsUpdateActionUrl("x?UpdateAction=later"));
    }

    void aNewWindowGoesToTheDefaultBrowser()
    {
        TestProgramFolder folder(6);
        folder.CreateGlobals();
        TProbePage page;
        QWebEnginePage *popup = page.NewWindow();
        QVERIFY(popup);
        // The spy must exist before setUrl, since the popup deletes itself after handing its
        // address on. From then on popup must not be used; the spy's count remains readable.
        QSignalSpy gone(popup, &QObject::destroyed);
        popup->setUrl(QUrl(root + "/MiniApps/Detail?id=3"));
        QTRY_COMPARE(FOpened, QStringList { root + "/MiniApps/Detail?id=3" });
        QTRY_COMPARE(gone.count(), 1);
    }

    void theBannerAddress()
    {
        TestProgramFolder folder(6);
        folder.CreateGlobals();
        const QString hd = THardCodeUtils::GetHardwareCode_Mini();
        const QString url = TTopWebView::TopUrl(hd);
        QVERIFY2(url.startsWith(root + "/MiniApps/Top?AppIDName=006_RedPacket&ver1=1.0.0&ver2=1&hd="), qPrintable(url));
        const QUrlQuery query { QUrl(url) };
        // Full decoding undoes the percent encoding, so the value must equal the raw identifier
        // passed to TopUrl.
        QCOMPARE(query.queryItemValue("hd", QUrl::FullyDecoded), hd);
        QVERIFY(!url.contains(QLatin1Char('{'))); // the identifier travels encoded
        bool ok = false;
        // The conversion stands left of && so that ok is set before it is read; a missing or
        // non-numeric value gives 0 and fails.
        QVERIFY(query.queryItemValue("rand").toLongLong(&ok) > 0 && ok);
        QVERIFY(url.indexOf("&hd=") < url.indexOf("&rand="));
    }

    void theBannerLoadsOnceTheWindowIsVisible()
    {
        TestProgramFolder folder(6);
        folder.CreateGlobals();
        VendorSettings->ClientRootUrl = QStringLiteral("http://127.0.0.1:9"); // nothing listens: fails quietly
        QWidget form;
        form.resize(717, 58);
        auto *view = new TTopWebView(&form);
        QCOMPARE(view->objectName(), QStringLiteral("wbTop"));
        QCOMPARE(view->Timer1()->interval(), 500);
        QVERIFY(view->Timer1()->isActive());
        // Longer than one 500 ms interval, so the timer has fired while the form was hidden, and
        // the address must still be empty.
        QTest::qWait(700);
        QVERIFY(view->url().isEmpty());
        form.show();
        // The timer keeps running until the form is visible, then stops; the stop is what limits
        // the banner to one load.
        QTRY_VERIFY(!view->Timer1()->isActive());
        QVERIFY2(view->url().toString().startsWith("http://127.0.0.1:9/MiniApps/Top?AppIDName=006_RedPacket"),
            qPrintable(view->url().toString()));
        QVERIFY(!view->FUpdateIsAsked());
        QVERIFY(FOpened.isEmpty());
    }
};

MINIAPPS_MENU_TEST_MAIN(TestTopWeb)
#include "test_topweb.moc"
