#pragma once

#include "core/db/TAnyDB_QtSql.h"
#include "core/db/TFirebirdConnectionParams.h"

#include <QDateTime>
#include <QString>

// The database object of the program: Firebird connection settings and the server clock.
class TAnyDB_Firedac_Firebird : public TAnyDB_QtSql
{
public:
    TAnyDB_Firedac_Firebird() = default;

    bool SetConnectionParams(const TFirebirdConnectionParams &AFirebirdParams);
    bool SetConnectionParams_Local_NONE(const QString &AfdbFilePath);
    bool SetConnectionParams_Local_UTF8(const QString &AfdbFilePath);
    bool SetConnectionParams_Remote(const QString &AServerIP, int AServerPort, const QString &AAliasName,
        const QString &AUserName, const QString &APassword, const QString &ACharSet);
    bool SetConnectionParams_127_0_0_1(const QString &AAliasName, const QString &APassword);

    // "select current_timeStamp from rdb$database"; date-time 0 when there is none.
    QDateTime GetServerDateTime();
};

extern TAnyDB_Firedac_Firebird *AnyDB;
