/*
 * Keeps the location of the book in one ini section and derives from it the display text, the
 * keyring key and the connection parameters. Loading corrects only the port; other gaps show up
 * when the settings are checked for problems. The password is never a member: the caller hands it
 * over when the location is applied.
 */
#include "core/dbserver/TBookLocation.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/ini/TxIniFileObject.h"
#include "core/settings/TMyUtils.h"

QString TBookLocation::SectionName()
{
    return TMyUtils::MakeSectionName(QStringLiteral("DatabaseLocation-%s"));
}

void TBookLocation::Load(const QString &AIniPath)
{
    TxIniFileObject ini(AIniPath);
    const QString s = SectionName();
    // Any other value, also a missing entry, means the local file.
    OnServer = ini.ReadString(s, QStringLiteral("Kind")).compare(QLatin1String("Server"), Qt::CaseInsensitive) == 0;
    Host = ini.ReadString(s, QStringLiteral("Host")).trimmed();
    Port = ini.ReadInteger(s, QStringLiteral("Port"), 3050);
    // A port such as 0 or 70000 falls back to 3050.
    if (Port < 1 || Port > 65535)
        Port = 3050;
    Database = ini.ReadString(s, QStringLiteral("Database")).trimmed();
    UserName = ini.ReadString(s, QStringLiteral("User")).trimmed();
}

bool TBookLocation::Save(const QString &AIniPath) const
{
    TxIniFileObject ini(AIniPath);
    // One replacement of the file: never half a location on disk.
    return ini.ReplaceSection(SectionName(),
        { { QStringLiteral("Kind"), OnServer ? QStringLiteral("Server") : QStringLiteral("Local") },
            { QStringLiteral("Host"), Host }, { QStringLiteral("Port"), QString::number(Port) },
            { QStringLiteral("Database"), Database }, { QStringLiteral("User"), UserName } });
}

QString TBookLocation::Problem() const
{
    if (!OnServer)
        return QString();
    // The first gap found is returned, so the user gets one message at a time; blanks count as
    // empty.
    if (Host.trimmed().isEmpty())
        return QStringLiteral("请填写服务器地址");
    if (Port < 1 || Port > 65535)
        return QStringLiteral("端口必须是 1 到 65535 之间的数字");
    if (Database.trimmed().isEmpty())
        return QStringLiteral("请填写数据库路径或别名");
    if (UserName.trimmed().isEmpty())
        return QStringLiteral("请填写用户名");
    return QString();
}

QString TBookLocation::DisplayName() const
{
    return QStringLiteral("%1:%2/%3").arg(Host).arg(Port).arg(Database);
}

QString TBookLocation::KeyringKey() const
{
    // User, host, port and database are all part of the key, so changing one of them leads to a
    // different keyring entry.
    return QStringLiteral("%1@%2:%3/%4").arg(UserName, Host).arg(Port).arg(Database);
}

void TBookLocation::Apply(TAnyDB_Firedac_Firebird *ADb, const QString &APassword) const
{
    ADb->SetConnectionParams_Remote(Host, Port, Database, UserName, APassword, QStringLiteral("UTF8"));
}
