#include "gui/app/THomeWebPage.h"

#include "core/util/TxWin.h"

namespace {
// Takes the address of a page the site wants in a new window and hands it to the browser.
class TExternalWindowPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        const QString address = url.toString();
        if (!address.contains(QLatin1String("#ActionName=")))
            TxWin::Shell_OpenUrl_WithDefaultBrowser(address);
        deleteLater();
        return false;
    }
};
} // namespace

THomeWebPage::THomeWebPage(QObject *parent)
    : QWebEnginePage(parent)
{ }

THomeWebPage::TNavigation THomeWebPage::Decide(const QString &ATargetUrl, const QString &AHomeUrl)
{
    const QString target = ATargetUrl.trimmed();
    if (target.compare(AHomeUrl.trimmed(), Qt::CaseInsensitive) == 0
        || target.startsWith(QLatin1String("res:"), Qt::CaseInsensitive))
        return navLoad;
    return target.contains(QLatin1String("#ActionName=")) ? navDrop : navOpenInBrowser;
}

bool THomeWebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    // Frames inside the home page load what the page asks for.
    if (!isMainFrame)
        return true;
    const QString address = url.toString();
    switch (Decide(address, HomeUrl)) {
    case navLoad:
        return true;
    case navOpenInBrowser:
        TxWin::Shell_OpenUrl_WithDefaultBrowser(address);
        return false;
    case navDrop:
        return false;
    }
    return false;
}

QWebEnginePage *THomeWebPage::createWindow(WebWindowType)
{
    return new TExternalWindowPage(profile(), this);
}

// Silent: the page's scripts never raise dialogs.
void THomeWebPage::javaScriptAlert(const QUrl &, const QString &) { }
bool THomeWebPage::javaScriptConfirm(const QUrl &, const QString &)
{
    return false;
}
void THomeWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) { }
