#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starting another program and ending this one, in one place so that tests can watch both.
class TxProgramLauncher
{
public:
    // Starts AProgram on its own (it outlives this process); false when it could not be started.
    static bool StartDetached(const QString &AProgram, const QStringList &AArguments);
    // Stops the application's message loop.
    static void EndApplication();

    using StartHandler = std::function<bool(const QString &AProgram, const QStringList &AArguments)>;
    using EndHandler = std::function<void()>;
    // Empty handlers restore the real behaviour.
    static void SetStartHandler(StartHandler AHandler);
    static void SetEndHandler(EndHandler AHandler);
};
