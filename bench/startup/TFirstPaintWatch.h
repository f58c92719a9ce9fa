#pragma once

#include <QObject>

class QWidget;

// Watches the application for the first paint in a top-level window of the given class and,
// once that paint has gone through, prints "painted <ms since the process started>" and ends
// the process at once: the figure is the start, not the shut-down.
//
// A window still unpainted ten seconds after its exposure is reported with
// "unpainted-after-expose <ms>" and then asked to paint, so that the run still ends with a
// figure (a start-up that never paints on its own is a fault the table shows).
class TFirstPaintWatch : public QObject
{
public:
    explicit TFirstPaintWatch(const char *AWindowClassName);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QWidget *WatchedWindowOf(QObject *AWindowHandle) const;
    void CheckPaintedAfterExpose(QWidget *AWindow);

    const char *FWindowClassName;
    bool FSeen = false;
    bool FReportedUnpainted = false;
};
