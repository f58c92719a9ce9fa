#pragma once

#include <QWebEnginePage>

// The page of the web banner. Only addresses of the client site load in the banner; a link
// ending with "UpdateNow" starts the manual update instead, every other address goes to the
// user's default browser, and so do the pages the site wants in new windows.
class TTopWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit TTopWebPage(QObject *parent = nullptr);

    enum TNavigation { navLoad, navUpdateNow, navOpenInBrowser };
    static TNavigation Decide(const QString &ATargetUrl, const QString &AClientRootUrl);
    // "UpdateAction=ask" or "UpdateAction=force" in the address (any case).
    static bool IsUpdateActionUrl(const QString &AUrl);

    // Set by the first banner address that carries an update action; nothing acts on it yet.
    bool FUpdateIsAsked = false;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(
        const QUrl &securityOrigin, const QString &msg, const QString &defaultValue, QString *result) override;
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber, const QString &sourceID) override;

    // The rules above for one address; true when it may load in the banner.
    bool HandleNavigation(const QString &AUrl);
};
