#include "gui/app/TAfterWindowShown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {
int g_pending = 0;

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
        if (AEvent->type() == QEvent::Expose && static_cast<QWindow *>(AWatched)->isExposed())
            QTimer::singleShot(0, this, [this] { Finish(); });
        return false;
    }

private:
    void Finish()
    {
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
    QWidget *top = AWindow ? AWindow->window() : nullptr;
    QWindow *handle = top ? top->windowHandle() : nullptr;
    // A window that is not on the screen has nothing to show first.
    if (!top || !top->isVisible() || !handle) {
        AWork();
        return;
    }
    QPointer<QObject> context(AContext);
    QPointer<QWidget> window(top);
    ++g_pending;
    auto paintThenWork = [context, window, work = std::move(AWork)] {
        if (!context) {
            --g_pending;
            return;
        }
        if (window && window->isVisible())
            window->repaint();
        // The painted window reaches the screen before the work holds the message loop up.
        QTimer::singleShot(0, QCoreApplication::instance(), [context, work] {
            --g_pending;
            if (context)
                work();
        });
    };
    if (handle->isExposed()) {
        paintThenWork();
        return;
    }
    new TExposeWaiter(handle, paintThenWork, AMaxWaitMs);
}

int TAfterWindowShown::Pending()
{
    return g_pending;
}
