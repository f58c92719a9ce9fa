/*
 * Opens a folder or shows a file through the installed handler if there is one, else through the
 * system's means.
 */
#include "core/backup/TxBackupShell.h"

#include "core/util/TxProgramLauncher.h"

#include <QFileInfo>
#include <QUrl>

namespace {
// A local static is built on first use, so it is ready even for a caller running during static
// initialisation.
TxBackupShell::THandler &handler()
{
    static TxBackupShell::THandler h;
    return h;
}

TxBackupShell::TShowItems &showItems()
{
    static TxBackupShell::TShowItems f;
    return f;
}
} // namespace

void TxBackupShell::SetHandler(THandler AHandler)
{
    handler() = std::move(AHandler);
}

void TxBackupShell::SetShowItems(TShowItems AShowItems)
{
    showItems() = std::move(AShowItems);
}

bool TxBackupShell::OpenFolder(const QString &AFolder)
{
    if (handler())
        return handler()(AFolder, false);
    return TxProgramLauncher::OpenUrl(QUrl::fromLocalFile(AFolder));
}

bool TxBackupShell::ShowFileInFolder(const QString &AFilePath)
{
    // The handler's answer is final, even false, while a false from showItems falls through to
    // opening the folder.
    if (handler())
        return handler()(AFilePath, true);
    if (showItems() && showItems()(AFilePath))
        return true;
    return TxProgramLauncher::OpenUrl(QUrl::fromLocalFile(QFileInfo(AFilePath).absolutePath()));
}
