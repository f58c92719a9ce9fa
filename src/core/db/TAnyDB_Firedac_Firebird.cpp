/*
 * Turns Firebird settings into named parameters of the bound connection and reads the clock of the
 * server. The variants with other arguments fill a TFirebirdConnectionParams and end in the same
 * SetConnectionParams, which stores values but doesn't connect, so opening is a separate later
 * step. A connection has to be bound first: without one nothing is stored and the result is still
 * true.
 */
#include "core/db/TAnyDB_Firedac_Firebird.h"

#include "core/db/TDbConnection.h"
#include "core/db/TDbDateTime.h"
#include "core/db/TDbParams.h"

bool TAnyDB_Firedac_Firebird::SetConnectionParams(const TFirebirdConnectionParams &AFirebirdParams)
{
    if (!FConnection)
        return true;
    // An open session ends before its settings are replaced, and it isn't opened again here.
    if (FConnection->Connected())
        FConnection->Close();
    // Port is only written when a server is named, so without this clearing a local database would
    // inherit the port of an earlier server.
    FConnection->ClearParams();
    FConnection->SetParam(QStringLiteral("Server"), AFirebirdParams.ServerIP);
    if (!AFirebirdParams.ServerIP.isEmpty())
        FConnection->SetParam(QStringLiteral("Port"), QString::number(AFirebirdParams.ServerPort));
    FConnection->SetParam(QStringLiteral("Database"), AFirebirdParams.AliasName);
    FConnection->SetParam(QStringLiteral("User_Name"), AFirebirdParams.UserName);
    FConnection->SetParam(QStringLiteral("Password"), AFirebirdParams.Password);
    FConnection->SetParam(QStringLiteral("CharacterSet"), AFirebirdParams.lc_ctype);
    FConnection->SetParam(QStringLiteral("DriverID"), QStringLiteral("FB"));
    return true;
}

bool TAnyDB_Firedac_Firebird::SetConnectionParams_Local_NONE(const QString &AfdbFilePath)
{
    TFirebirdConnectionParams p;
    p.FromLocal_NONE(AfdbFilePath);
    return SetConnectionParams(p);
}

bool TAnyDB_Firedac_Firebird::SetConnectionParams_Local_UTF8(const QString &AfdbFilePath)
{
    TFirebirdConnectionParams p;
    p.FromLocal_UTF8(AfdbFilePath);
    return SetConnectionParams(p);
}

bool TAnyDB_Firedac_Firebird::SetConnectionParams_Remote(const QString &AServerIP, int AServerPort,
    const QString &AAliasName, const QString &AUserName, const QString &APassword, const QString &ACharSet)
{
    TFirebirdConnectionParams p;
    p.FromRemote(AServerIP, AServerPort, AAliasName, AUserName, APassword, ACharSet);
    return SetConnectionParams(p);
}

bool TAnyDB_Firedac_Firebird::SetConnectionParams_127_0_0_1(const QString &AAliasName, const QString &APassword)
{
    TFirebirdConnectionParams p;
    p.FromRemote(
        QStringLiteral("127.0.0.1"), 3050, AAliasName, QStringLiteral("SYSDBA"), APassword, QStringLiteral("utf8"));
    return SetConnectionParams(p);
}

QDateTime TAnyDB_Firedac_Firebird::GetServerDateTime()
{
    QVariant v;
    // FreshScalar uses a statement of its own, so SQL text being built in this object survives the
    // call. A failed query and a NULL both give date-time 0.
    if (!FreshScalar(QStringLiteral("select current_timeStamp from rdb$database"), TDbParams(), &v) || v.isNull())
        return TDbDateTime::Zero();
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt : TDbDateTime::Zero();
}
