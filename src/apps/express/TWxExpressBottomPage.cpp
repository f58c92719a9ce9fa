#include "apps/express/TWxExpressBottomPage.h"

#include "core/util/TxWin.h"

namespace {
// Takes the address of the requested window, hands it to the browser and goes away.
class TToDefaultBrowserPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &AUrl, NavigationType, bool AIsMainFrame) override
    {
        // window.open() without an address first loads an empty page; wait for the real one.
        if (!AIsMainFrame || AUrl.isEmpty() || AUrl.toString() == QLatin1String("about:blank"))
            return true;
        TxWin::Shell_OpenUrl_WithDefaultBrowser(AUrl.toString());
        deleteLater();
        return false;
    }
};
} // namespace

TWxExpressBottomPage::TWxExpressBottomPage(QObject *AParent)
    : QWebEnginePage(AParent)
{ }

QWebEnginePage *TWxExpressBottomPage::createWindow(WebWindowType)
{
    return new TToDefaultBrowserPage(profile(), this);
}
