// Preloaded (LD_PRELOAD) into the real program by the benchmark: it prints, once each, when the
// main window was mapped ("mapped"), first painted ("painted"), and when a list of records in
// it was painted with rows in it ("rows"). The program itself is the user's.
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace {
bool isProgramProcess()
{
    return !QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")))
                .fileName()
                .startsWith(QLatin1String("QtWebEngine"));
}

void say(const char *AWhat)
{
    std::printf("%s\n", AWhat);
    std::fflush(stdout);
}

bool inMainWindow(const QWidget *AWidget)
{
    return AWidget->window()->inherits("TMainForm");
}

class TStartProbe : public QObject
{
protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Expose && !FMapped && AWatched->isWindowType()) {
            auto *window = static_cast<QWindow *>(AWatched);
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->windowHandle() == window && w->inherits("TMainForm") && window->isExposed()) {
                    FMapped = true;
                    say("mapped");
                }
            }
        } else if (AEvent->type() == QEvent::Paint && AWatched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(AWatched);
            if (!FPainted && inMainWindow(w)) {
                FPainted = true;
                say("painted");
            }
            if (!FRows && inMainWindow(w)) {
                auto *view = qobject_cast<QAbstractItemView *>(w->parentWidget());
                if (view && view->viewport() == w && view->isVisible() && view->model()
                    && view->model()->rowCount() > 0) {
                    FRows = true;
                    say("rows");
                }
            }
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    bool FMapped = false;
    bool FPainted = false;
    bool FRows = false;
};

void installProbe()
{
    if (isProgramProcess())
        QCoreApplication::instance()->installEventFilter(new TStartProbe);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
