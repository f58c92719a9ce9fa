#include "gui/app/TSignalCloser.h"

#include "core/util/TProcedure.h"
#include "gui/app/TMainForm.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_fds[2] = { -1, -1 };
const int kSignals[] = { SIGTERM, SIGINT, SIGHUP };
} // namespace

void TSignalCloser::Handler(int ASignal)
{
    // Only async-signal-safe work here: the event loop picks the byte up.
    const char byte = char(ASignal);
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &byte, 1);
}

TSignalCloser::TSignalCloser(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_fds) != 0)
        return;
    FNotifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TSignalCloser::OnSignal);
    InstallHandlers();
}

void TSignalCloser::InstallHandlers()
{
    if (!FNotifier)
        return;
    struct sigaction action = {};
    action.sa_handler = &TSignalCloser::Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : kSignals)
        ::sigaction(sig, &action, nullptr);
}

TSignalCloser::~TSignalCloser()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (const int sig : kSignals)
        ::sigaction(sig, &action, nullptr);
    for (int &fd : g_fds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TSignalCloser::OnSignal()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(g_fds[1], &byte, 1);
    // A dialog of the main window would hold the close back: end its loop first.
    for (int guard = 0; guard < 20; ++guard) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        modal->hide();
    }
    // Nobody may be there to answer (a logout): from here on a message goes to the log and
    // takes its default answer, so the close runs to its end and saves the options.
    TProcedure::SetMsgBoxHandler([](QWidget *, const QString &text, int flag, const QString &caption) {
        qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(text));
        return (flag & 0x0F) == 4 ? int(ID_NO) : int(ID_OK);
    });
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *form = qobject_cast<TMainForm *>(window); form && form->isVisible())
            form->close();
    }
    QCoreApplication::quit();
}
