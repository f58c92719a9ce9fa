#include "gui/app/TWebEngineStart.h"

#include <QByteArray>
#include <QCoreApplication>

#include <unistd.h>

namespace {
void setUnlessSet(const char *AName, const QByteArray &AValue)
{
    if (qEnvironmentVariableIsEmpty(AName))
        qputenv(AName, AValue);
}
} // namespace

void TWebEngineStart::PrepareBeforeApplication()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The scene of the web view in software, the engine's own drawing without the GPU, and no
    // OpenGL for the X11 windows at all (nothing else in the program draws with it).
    setUnlessSet("QT_QUICK_BACKEND", "software");
    setUnlessSet("QT_XCB_GL_INTEGRATION", "none");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("-gpu")) {
        flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}
