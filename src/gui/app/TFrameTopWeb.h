#pragma once

#include <QWidget>

class TWebPageProbe;
class QVBoxLayout;
class TTopWebView;

// The web banner across the top of the main window; it sits client-aligned in the
// main window's 65-pixel top panel and holds the banner view (TTopWebView).
//
// The browser is the heaviest part of the window (its engine starts processes of its own), so
// the strip starts blank and StartBanner, called once the first module shows its rows, asks for
// the banner page in the background first: only when the page answers is the browser made.
// Without network no web engine starts at all, and the strip stays blank as it would anyway.
class TFrameTopWeb : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameTopWeb(QWidget *parent = nullptr);

    void StartBanner();
    // The banner's browser once it is made, else nothing.
    TTopWebView *View() const { return FView; }

signals:
    // The banner page answered (or not); the browser exists only in the first case.
    void BannerProbed(bool AReachable);

private:
    void OnProbeFinished(bool AReachable);

    QVBoxLayout *FLayout = nullptr;
    QWidget *FBlank = nullptr;
    TTopWebView *FView = nullptr;
    TWebPageProbe *FProbe = nullptr;
    bool FStarted = false;
};
