#include "TFirstPaintWatch.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {
constexpr int UnpaintedAfterMs = 10000;

// Milliseconds since the process started, from the kernel's record of its start.
double processAgeMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    FILE *f = std::fopen("/proc/self/stat", "r");
    if (!f)
        return -1;
    char buf[1024] = {};
    const size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Field 22 (starttime, clock ticks since boot) counted after the closing bracket of the name.
    const char *p = std::strrchr(buf, ')');
    if (!p)
        return -1;
    int field = 2;
    unsigned long long start = 0;
    for (const char *q = p + 1; *q; ++q) {
        if (*q == ' ' && ++field == 22) {
            start = std::strtoull(q + 1, nullptr, 10);
            break;
        }
    }
    const double startMs = double(start) * 1000.0 / double(sysconf(_SC_CLK_TCK));
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6 - startMs;
}
} // namespace

TFirstPaintWatch::TFirstPaintWatch(const char *AWindowClassName)
    : FWindowClassName(AWindowClassName)
{
    QCoreApplication::instance()->installEventFilter(this);
}

QWidget *TFirstPaintWatch::WatchedWindowOf(QObject *AWindowHandle) const
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == AWindowHandle && w->inherits(FWindowClassName))
            return w;
    }
    return nullptr;
}

void TFirstPaintWatch::CheckPaintedAfterExpose(QWidget *AWindow)
{
    if (FSeen || FReportedUnpainted || !AWindow->isVisible())
        return;
    FReportedUnpainted = true;
    std::printf("unpainted-after-expose %.1f\n", processAgeMs());
    std::fflush(stdout);
    AWindow->repaint();
}

bool TFirstPaintWatch::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (FSeen)
        return QObject::eventFilter(AWatched, AEvent);
    if (AEvent->type() == QEvent::Paint && AWatched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(AWatched);
        // A window covered by opaque children gets no paint of its own: any widget of it counts.
        if (w->window()->inherits(FWindowClassName)) {
            FSeen = true;
            // The rest of the window is painted in the same pass; report after it.
            QTimer::singleShot(0, [] {
                std::printf("painted %.1f\n", processAgeMs());
                std::fflush(stdout);
                _exit(0);
            });
        }
    } else if (AEvent->type() == QEvent::Expose && AWatched->isWindowType()) {
        if (QWidget *w = WatchedWindowOf(AWatched)) {
            auto *window = static_cast<QWindow *>(AWatched);
            if (window->isExposed()) {
                // Only a safety net: the start-up may hold painting back for a while (its
                // modules are built with redraw off), and its own first paint is the figure.
                QPointer<QWidget> guard(w);
                QTimer::singleShot(UnpaintedAfterMs, this, [this, guard] {
                    if (guard)
                        CheckPaintedAfterExpose(guard);
                });
            }
        }
    }
    return QObject::eventFilter(AWatched, AEvent);
}
