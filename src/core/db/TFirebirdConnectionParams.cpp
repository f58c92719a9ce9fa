/*
 * Fills in the parameters of a connection to a local database file or a remote server, starting
 * from cleared fields so that nothing of an earlier use remains.
 */
#include "core/db/TFirebirdConnectionParams.h"

#include "core/config/TVendorSettings.h"

QString TFirebirdConnectionParams::DefaultAdminUser()
{
    // Without loaded settings, or with an empty user in them, the default of a newly built
    // TVendorSettings applies.
    if (VendorSettings && !VendorSettings->DatabaseAdminUser.isEmpty())
        return VendorSettings->DatabaseAdminUser;
    return TVendorSettings().DatabaseAdminUser;
}

QString TFirebirdConnectionParams::DefaultAdminPassword()
{
    if (VendorSettings && !VendorSettings->DatabaseAdminPassword.isEmpty())
        return VendorSettings->DatabaseAdminPassword;
    return TVendorSettings().DatabaseAdminPassword;
}

void TFirebirdConnectionParams::Clear()
{
    ServerIP.clear();
    // Firebird's standard port.
    ServerPort = 3050;
    AliasName.clear();
    UserName.clear();
    Password.clear();
    lc_ctype.clear();
}

void TFirebirdConnectionParams::FromLocal(
    const QString &AFdbFilePath, const QString &ACharSet, const QString &AUserName, const QString &APassword)
{
    Clear();
    AliasName = AFdbFilePath;
    lc_ctype = ACharSet.toUpper();
    // User and password fall back separately, so a given user with an empty password gets the
    // default password.
    UserName = AUserName.isEmpty() ? DefaultAdminUser() : AUserName;
    Password = APassword.isEmpty() ? DefaultAdminPassword() : APassword;
}

void TFirebirdConnectionParams::FromRemote(const QString &AServerIP, int AServerPort, const QString &AAliasName,
    const QString &AUserName, const QString &APassword, const QString &ACharSet)
{
    Clear();
    ServerIP = AServerIP;
    ServerPort = AServerPort;
    AliasName = AAliasName;
    // Unlike FromLocal, an empty user or password is kept as it is.
    UserName = AUserName;
    Password = APassword;
    lc_ctype = ACharSet.toUpper();
}
