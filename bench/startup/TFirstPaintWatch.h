#pragma once

#include <QObject>

// Watches the application for the first paint of a top-level window of the given class and,
// once that paint has gone through, prints "painted <ms since the process started>" and ends
// the process at once: the figure is the start, not the shut-down.
class TFirstPaintWatch : public QObject
{
public:
    explicit TFirstPaintWatch(const char *AWindowClassName);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    const char *FWindowClassName;
    bool FSeen = false;
};
