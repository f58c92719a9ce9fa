#pragma once

#include <QWebEnginePage>

// The page of the home module: only the home address itself (and "res:" addresses) load
// in the window; every other address goes to the user's default browser, except the
// home page's action links ("#ActionName="), which are dropped.
class THomeWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit THomeWebPage(QObject *parent = nullptr);

    enum TNavigation { navLoad, navOpenInBrowser, navDrop };
    static TNavigation Decide(const QString &ATargetUrl, const QString &AHomeUrl);

    QString HomeUrl;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber, const QString &sourceID) override;
};
