/*
 * Runs work once a window is on screen. The first exposure of the native window, or a timeout,
 * leads to an immediate repaint, and the work follows in a later turn of the event loop. A window
 * that is already exposed or has no native handle skips the wait.
 */
#include "app/TAfterWindowShown.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {
// Waits for the exposure of one native window, then hands over once.
class TExposeWaiter : public QObject
{
public:
    TExposeWaiter(QWindow *AWindow, std::function<void()> ADone, int AMaxWaitMs)
        : QObject(AWindow)
        , FDone(std::move(ADone))
    {
        AWindow->installEventFilter(this);
        QTimer::singleShot(AMaxWaitMs, this, [this] { Finish(); });
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        // Qt also sends Expose when a window stops being exposed, hence the second test.
        if (AEvent->type() == QEvent::Expose && static_cast<QWindow *>(AWatched)->isExposed())
            QTimer::singleShot(0, this, [this] { Finish(); });
        return false;
    }

private:
    void Finish()
    {
        // Several expose events and the timeout can each get here; the emptied FDone lets just the
        // first one through.
        if (!FDone)
            return;
        auto done = std::move(FDone);
        FDone = nullptr;
        deleteLater();
        done();
    }

    std::function<void()> FDone;
};
} // namespace

void TAfterWindowShown::Run(QWidget *AWindow, QObject *AContext, std::function<void()> AWork, int AMaxWaitMs)
{
    QPointer<QObject> context(AContext);
    QPointer<QWidget> window(AWindow ? AWindow->window() : nullptr);
    auto paintThenWork = [context, window, work = std::move(AWork)] {
        if (!context)
            return;
        if (window && window->isVisible())
            window->repaint();
        QTimer::singleShot(0, context.data(), work);
    };
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle || handle->isExposed()) {
        paintThenWork();
        return;
    }
    // Owned by the native window: if that is destroyed first, the waiter goes with it and the work
    // never runs.
    new TExposeWaiter(handle, paintThenWork, AMaxWaitMs);
}
