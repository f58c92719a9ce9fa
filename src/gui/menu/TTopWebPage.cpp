#include "gui/menu/TTopWebPage.h"

#include "core/config/TVendorSettings.h"
#include "core/util/TxWin.h"
#include "gui/menu/TManualUpdate.h"

namespace {
QString clientRootUrl()
{
    return VendorSettings ? VendorSettings->ClientRootUrl : TVendorSettings().ClientRootUrl;
}

// Receives the address of a page the banner wants in a new window and hands it to the browser.
class TExternalWindowPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // window.open() without an address first loads an empty page; wait for the real one.
        if (!isMainFrame || url.isEmpty() || url.toString() == QLatin1String("about:blank"))
            return true;
        TxWin::Shell_OpenUrl_WithDefaultBrowser(url.toString());
        deleteLater();
        return false;
    }
};
} // namespace

TTopWebPage::TTopWebPage(QObject *parent)
    : QWebEnginePage(parent)
{ }

TTopWebPage::TNavigation TTopWebPage::Decide(const QString &ATargetUrl, const QString &AClientRootUrl)
{
    const QString target = ATargetUrl.trimmed();
    if (target.endsWith(QLatin1String("UpdateNow"), Qt::CaseInsensitive))
        return navUpdateNow;
    if (AClientRootUrl.isEmpty() || !target.contains(AClientRootUrl, Qt::CaseInsensitive))
        return navOpenInBrowser;
    return navLoad;
}

bool TTopWebPage::IsUpdateActionUrl(const QString &AUrl)
{
    return AUrl.contains(QLatin1String("UpdateAction=ask"), Qt::CaseInsensitive)
        || AUrl.contains(QLatin1String("UpdateAction=force"), Qt::CaseInsensitive);
}

bool TTopWebPage::HandleNavigation(const QString &AUrl)
{
    switch (Decide(AUrl, clientRootUrl())) {
    case navUpdateNow:
        TManualUpdate::Run();
        return false;
    case navOpenInBrowser:
        TxWin::Shell_OpenUrl_WithDefaultBrowser(AUrl);
        return false;
    case navLoad:
        if (!FUpdateIsAsked && IsUpdateActionUrl(AUrl))
            FUpdateIsAsked = true;
        return true;
    }
    return false;
}

bool TTopWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Frames of the banner page load what the page asks for; a click inside them follows the rules.
    if (!isMainFrame && type != NavigationTypeLinkClicked)
        return true;
    return HandleNavigation(url.toString());
}

QWebEnginePage *TTopWebPage::createWindow(WebWindowType)
{
    return new TExternalWindowPage(profile(), this);
}

// Silent: the banner's scripts never raise dialogs.
void TTopWebPage::javaScriptAlert(const QUrl &, const QString &) { }
bool TTopWebPage::javaScriptConfirm(const QUrl &, const QString &)
{
    return false;
}
bool TTopWebPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}
void TTopWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) { }
