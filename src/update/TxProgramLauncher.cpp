/*
 * Starts another program or ends this one, handing the call to an installed handler if there is
 * one and to Qt otherwise.
 */
#include "update/TxProgramLauncher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {
TxProgramLauncher::StartHandler &startHandler()
{
    // A local static is built on first use, so a handler can be set even from another file's
    // static initialiser.
    static TxProgramLauncher::StartHandler handler;
    return handler;
}

TxProgramLauncher::EndHandler &endHandler()
{
    static TxProgramLauncher::EndHandler handler;
    return handler;
}
} // namespace

bool TxProgramLauncher::StartDetached(const QString &AProgram, const QStringList &AArguments)
{
    if (startHandler())
        return startHandler()(AProgram, AArguments);
    // The program's own folder becomes its working directory, so its relative paths resolve there.
    return QProcess::startDetached(AProgram, AArguments, QFileInfo(AProgram).absolutePath());
}

void TxProgramLauncher::EndApplication()
{
    if (endHandler()) {
        endHandler()();
        return;
    }
    QCoreApplication::quit();
}

void TxProgramLauncher::SetStartHandler(StartHandler AHandler)
{
    startHandler() = std::move(AHandler);
}

void TxProgramLauncher::SetEndHandler(EndHandler AHandler)
{
    endHandler() = std::move(AHandler);
}
