// The file manager's ShowItems call over the session bus, behind TxBackupShell::ShowFileInFolder.
#include "core/backup/TxBackupShell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QUrl>

namespace {
// Gives true only when the file manager answered with a normal reply: a missing session bus, an
// error reply and a time-out all give false.
bool showItemsOverDBus(const QString &AFilePath)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs, so the path becomes a file URL; the second argument, the
    // startup id, stays empty.
    call << QStringList { QUrl::fromLocalFile(AFilePath).toString() } << QString();
    // Blocks the calling thread, for at most 3000 ms.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

// The comma expression registers the function while statics are initialized; the constant only
// gives that call a place to run.
const bool g_installed = (TxBackupShell::SetShowItems(&showItemsOverDBus), true);
} // namespace
