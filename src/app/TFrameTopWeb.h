#pragma once

#include <QWidget>

// The web banner across the top of the main window; it sits client-aligned in the
// main window's 65-pixel top panel and holds the banner view (TTopWebView).
class TFrameTopWeb : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameTopWeb(QWidget *parent = nullptr);
};
