#pragma once

#include <QString>

// The settings of a Firebird connection.
class TFirebirdConnectionParams
{
public:
    QString ServerIP;
    int ServerPort = 3050;
    // The database file path or the server's alias.
    QString AliasName;
    QString UserName;
    QString Password;
    // Character set name, upper-case.
    QString lc_ctype;

    void Clear();
    // A local file; an empty user becomes the administrator user and an empty password the
    // administrator password of the vendor settings ("SYSDBA" / "pinewoods" by default).
    void FromLocal(const QString &AFdbFilePath, const QString &ACharSet, const QString &AUserName = QString(),
        const QString &APassword = QString());
    void FromLocal_NONE(const QString &AFdbFilePath) { FromLocal(AFdbFilePath, QStringLiteral("NONE")); }
    void FromLocal_UTF8(const QString &AFdbFilePath) { FromLocal(AFdbFilePath, QStringLiteral("UTF8")); }
    void FromRemote(const QString &AServerIP, int AServerPort, const QString &AAliasName, const QString &AUserName,
        const QString &APassword, const QString &ACharSet);

    static QString DefaultAdminUser();
    static QString DefaultAdminPassword();
};
