#include "core/db/TDbConnection.h"

#include "core/db/EDbError.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <clocale>
#include <langinfo.h>
#include <unistd.h>

namespace {
QAtomicInt NextConnectionNo;

QString ErrorText(const QSqlError &AError)
{
    QString s = AError.databaseText().trimmed();
    if (s.isEmpty())
        s = AError.text().trimmed();
    return s;
}
}

TDbConnection::TDbConnection()
    : FName(QStringLiteral("MiniApps_Db_%1").arg(NextConnectionNo.fetchAndAddRelaxed(1) + 1))
{ }

TDbConnection::~TDbConnection()
{
    Close();
    if (QSqlDatabase::contains(FName))
        QSqlDatabase::removeDatabase(FName);
}

void TDbConnection::ClearParams()
{
    FParamNames.clear();
    FParamValues.clear();
}

void TDbConnection::SetParam(const QString &AName, const QString &AValue)
{
    for (int i = 0; i < FParamNames.size(); ++i) {
        if (FParamNames.at(i).compare(AName, Qt::CaseInsensitive) == 0) {
            FParamValues[i] = AValue;
            return;
        }
    }
    FParamNames.append(AName);
    FParamValues.append(AValue);
}

QString TDbConnection::Param(const QString &AName) const
{
    for (int i = 0; i < FParamNames.size(); ++i) {
        if (FParamNames.at(i).compare(AName, Qt::CaseInsensitive) == 0)
            return FParamValues.at(i);
    }
    return QString();
}

QStringList TDbConnection::ParamLines() const
{
    QStringList lines;
    for (int i = 0; i < FParamNames.size(); ++i)
        lines.append(FParamNames.at(i) + QLatin1Char('=') + FParamValues.at(i));
    return lines;
}

namespace {
enum class TEnvironmentLocale { Utf8, Legacy, Missing };

// What the locale the environment names is here: a name such as "zh_CN.UTF-8" on a system
// without that locale cannot be set at all, and the process would run in "C".
TEnvironmentLocale environmentLocale()
{
    const char *chosen = std::setlocale(LC_ALL, "");
    TEnvironmentLocale kind = TEnvironmentLocale::Missing;
    if (chosen)
        kind = qstrcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? TEnvironmentLocale::Utf8 : TEnvironmentLocale::Legacy;
    std::setlocale(LC_ALL, "C");
    return kind;
}
} // namespace

void TDbConnection::UseUtf8FileNames()
{
    // The engine takes the character set of file names from the locale the environment
    // names; under "C" (no locale set, or one that is not installed) or a legacy one it refuses
    // the Chinese folder names of the backups ("Cannot transliterate character between
    // character sets"). Paths here are UTF-8. It settles this early, so the environment is
    // set before the application object.
    switch (environmentLocale()) {
    case TEnvironmentLocale::Utf8:
        return;
    case TEnvironmentLocale::Legacy:
        // Only the character type changes; the other categories stay the user's.
        qputenv(qEnvironmentVariableIsEmpty("LC_ALL") ? "LC_CTYPE" : "LC_ALL", "C.UTF-8");
        return;
    case TEnvironmentLocale::Missing:
        // A locale that cannot be set fails as a whole, whatever one category says.
        qputenv("LC_ALL", "C.UTF-8");
        return;
    }
}

void TDbConnection::PrepareEngineEnvironment()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    // The engine keeps its lock files in /tmp/firebird; when another user made that folder
    // first, this user cannot attach at all, so it gets a lock folder of its own.
    const QString shared = QStringLiteral("/tmp/firebird");
    const QByteArray sharedPath = QFile::encodeName(shared);
    bool usable = true;
    if (QFileInfo::exists(shared)) {
        usable = ::access(sharedPath.constData(), R_OK | W_OK | X_OK) == 0;
        const QString init = shared + QStringLiteral("/fb_init");
        if (usable && QFileInfo::exists(init))
            usable = ::access(QFile::encodeName(init).constData(), R_OK | W_OK) == 0;
    }
    if (usable)
        return;
    const QString own = QDir::tempPath() + QStringLiteral("/firebird-%1").arg(::getuid());
    QDir().mkpath(own);
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(own));
}

void TDbConnection::Open()
{
    if (Connected())
        return;
    PrepareEngineEnvironment();
    const QString server = Param(QStringLiteral("Server"));
    const QString database = Param(QStringLiteral("Database"));
    if (server.isEmpty() && !database.isEmpty()) {
        // As the administrator the engine would open a file the user made read-only and
        // fail only at the first write; refuse it up front as it does for other users.
        const QFileInfo fi(database);
        if (fi.exists() && fi.isFile()
            && !(fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)
                && ::access(QFile::encodeName(database).constData(), W_OK) == 0)) {
            throw EDbError(QStringLiteral("no permission for read-write access to database %1").arg(database),
                EDbError::NativeClassName());
        }
    }
    QSqlDatabase db = QSqlDatabase::contains(FName) ? QSqlDatabase::database(FName, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), FName);
    if (!db.isValid())
        throw EDbError(QStringLiteral("Firebird driver (QIBASE) is not available"));
    db.setHostName(server);
    bool portOk = false;
    const int port = Param(QStringLiteral("Port")).toInt(&portOk);
    db.setPort(!server.isEmpty() && portOk && port > 0 ? port : -1);
    db.setDatabaseName(database);
    db.setUserName(Param(QStringLiteral("User_Name")));
    db.setPassword(Param(QStringLiteral("Password")));
    QString charset = Param(QStringLiteral("CharacterSet")).trimmed();
    db.setConnectOptions(charset.isEmpty() ? QString() : QStringLiteral("ISC_DPB_LC_CTYPE=") + charset.toUpper());
    if (!db.open()) {
        const QString message = ErrorText(db.lastError());
        db.close();
        throw EDbError(message, EDbError::NativeClassName());
    }
    FInTransaction = false;
    FLost = false;
}

bool TDbConnection::IsRemote() const
{
    return !Param(QStringLiteral("Server")).trimmed().isEmpty();
}

bool TDbConnection::IsLostConnectionMessage(const QString &AMessage)
{
    static const char *const signs[]
        = { "Error writing data to the connection", "Error reading data from the connection", "connection shutdown",
              "Connection lost to database", "Unable to complete network request", "connection lost" };
    for (const char *sign : signs) {
        if (AMessage.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString TDbConnection::LostConnectionText(const QString &AServerMessage)
{
    return QStringLiteral("与数据库服务器的连接已断开，刚才的操作没有完成，数据库中没有写入任何内容。\n"
                          "请确认服务器已开启、网络已连通后再试一次（程序会自动重新连接）。\n\n服务器的消息：%1")
        .arg(AServerMessage);
}

void TDbConnection::MarkLost()
{
    if (!IsRemote())
        return;
    FLost = true;
    FInTransaction = false;
    if (QSqlDatabase::contains(FName)) {
        QSqlDatabase db = QSqlDatabase::database(FName, false);
        // Nothing can be committed over a broken link; the server rolls the work back.
        if (db.isOpen())
            db.close();
    }
}

bool TDbConnection::Reconnect()
{
    if (!FLost)
        return Connected();
    try {
        Open();
    } catch (const EDbError &e) {
        FReconnectError = e.Message();
        return false;
    }
    return true;
}

void TDbConnection::Close()
{
    FLost = false;
    if (!QSqlDatabase::contains(FName))
        return;
    QSqlDatabase db = QSqlDatabase::database(FName, false);
    if (db.isOpen()) {
        if (FInTransaction)
            db.commit();
        db.close();
    }
    FInTransaction = false;
}

bool TDbConnection::Connected() const
{
    if (!QSqlDatabase::contains(FName))
        return false;
    return QSqlDatabase::database(FName, false).isOpen();
}

void TDbConnection::StartTransaction()
{
    if (FLost)
        Reconnect();
    if (!Connected())
        throw EDbError(QStringLiteral("Connection is not open"));
    if (FInTransaction)
        return;
    QSqlDatabase db = Database();
    if (!db.transaction())
        throw EDbError(ErrorText(db.lastError()), EDbError::NativeClassName());
    FInTransaction = true;
}

void TDbConnection::Commit()
{
    if (!FInTransaction)
        return;
    QSqlDatabase db = Database();
    FInTransaction = false;
    if (!db.commit()) {
        const QString message = ErrorText(db.lastError());
        if (IsRemote() && IsLostConnectionMessage(message)) {
            MarkLost();
            throw EDbError(LostConnectionText(message), EDbError::NativeClassName());
        }
        throw EDbError(message, EDbError::NativeClassName());
    }
}

void TDbConnection::Rollback()
{
    if (!FInTransaction)
        return;
    QSqlDatabase db = Database();
    FInTransaction = false;
    if (!db.rollback())
        throw EDbError(ErrorText(db.lastError()), EDbError::NativeClassName());
}

QStringList TDbConnection::TableNames() const
{
    if (!Connected())
        return {};
    QSqlDatabase db = Database();
    return db.tables(QSql::Tables) + db.tables(QSql::Views);
}

int TDbConnection::BytesPerChar() const
{
    const QString cs = Param(QStringLiteral("CharacterSet")).trimmed().toUpper();
    if (cs == QLatin1String("UTF8") || cs == QLatin1String("UNICODE_FSS"))
        return cs == QLatin1String("UTF8") ? 4 : 3;
    return 1;
}

QSqlDatabase TDbConnection::Database() const
{
    return QSqlDatabase::database(FName, false);
}
