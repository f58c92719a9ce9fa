/*
 * Opens folders in the desktop's file manager. A handler set through SetHandler takes over both
 * calls completely, and its second argument tells a file to show (true) from a folder to open
 * (false).
 */
#include "backup/TxBackupShell.h"

#include "util/TxProgramLauncher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

namespace {
TxBackupShell::THandler &handler()
{
    static TxBackupShell::THandler h;
    return h;
}

// Asks the file manager over the session bus to show the file selected in its folder. True means
// that a proper reply came; without a bus, or on an error reply, the caller falls back.
bool showItemsOverDBus(const QString &AFilePath)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(AFilePath).toString()} << QString();
    // Blocks the calling thread for up to 3 seconds.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}
} // namespace

void TxBackupShell::SetHandler(THandler AHandler)
{
    handler() = std::move(AHandler);
}

bool TxBackupShell::OpenFolder(const QString &AFolder)
{
    if (handler())
        return handler()(AFolder, false);
    return TxProgramLauncher::OpenUrl(QUrl::fromLocalFile(AFolder));
}

bool TxBackupShell::ShowFileInFolder(const QString &AFilePath)
{
    if (handler())
        return handler()(AFilePath, true);
    if (showItemsOverDBus(AFilePath))
        return true;
    // The fallback opens the containing folder without selecting the file.
    return TxProgramLauncher::OpenUrl(QUrl::fromLocalFile(QFileInfo(AFilePath).absolutePath()));
}
