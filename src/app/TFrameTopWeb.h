#pragma once

#include <QWidget>

// The web banner across the top of the main window; it sits client-aligned in the
// main window's 65-pixel top panel. The banner page itself is loaded by the banner module.
class TFrameTopWeb : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameTopWeb(QWidget *parent = nullptr);

    bool FUpdateIsAsked = false;
};
