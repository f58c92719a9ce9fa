#pragma once

#include <QWebEngineView>

class QTimer;
class TTopWebPage;

// The browser of the web banner ("wbTop"). It loads the banner page once per run, as soon
// as the window that holds it is visible (Timer1 looks every 500 ms, then stops).
class TTopWebView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit TTopWebView(QWidget *parent = nullptr);

    void Sub_Navigate_Top();
    // ClientRootUrl + "/MiniApps/Top" with AppIDName, ver1, ver2, hd (encoded) and rand.
    static QString TopUrl(const QString &AHardwareCode);

    TTopWebPage *TopPage() const { return FPage; }
    QTimer *Timer1() const { return FTimer1; }
    bool FUpdateIsAsked() const;

private:
    void Timer1Timer();

    TTopWebPage *FPage = nullptr;
    QTimer *FTimer1 = nullptr;
};
