#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

// Every program this one starts, and every address or file it hands to the desktop, goes
// through here, so that tests can watch the starts and so that no started program inherits
// an open file of this one beyond standard input, output and error: the database file, which
// carries the engine's exclusive lock, is among them, and a program holding it (a browser, a
// file manager, a calculator) would keep the next start of this program from opening its data.
class TxProgramLauncher
{
public:
    // Starts AProgram on its own (it outlives this process) in AWorkingDir, by default the
    // folder AProgram lies in; false when it could not be started.
    static bool StartDetached(
        const QString &AProgram, const QStringList &AArguments, const QString &AWorkingDir = QString());
    // Opens an address, or a local file or folder (a file: URL), with the desktop's handler:
    // xdg-open from the search path, started as above; the window layer's desktop opening
    // when there is none.
    static bool OpenUrl(const QUrl &AUrl);
    // Runs a short helper to its end, at most AMsecs (then it is stopped); true when it ended
    // by itself with exit code 0.
    static bool Execute(const QString &AProgram, const QStringList &AArguments, int AMsecs);
    // Stops the application's message loop.
    static void EndApplication();

    using StartHandler = std::function<bool(const QString &AProgram, const QStringList &AArguments)>;
    using EndHandler = std::function<void()>;
    // Replace StartDetached (and so the start of xdg-open) and EndApplication; empty handlers
    // restore the real behaviour.
    static void SetStartHandler(StartHandler AHandler);
    static void SetEndHandler(EndHandler AHandler);

    using UrlOpener = std::function<bool(const QUrl &AUrl)>;
    // The opening without xdg-open, installed by the window layer.
    static void SetUrlOpenFallback(UrlOpener AOpener);
};
