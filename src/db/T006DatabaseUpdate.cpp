/*
 * Creates the table t_006_RedPacket_Friend through SQL_006_001 when the connection lacks it. The
 * result is true when the script was called for, false when the table was already there.
 */
#include "db/T006DatabaseUpdate.h"

#include "db/TDatabaseUpdateUtils.h"

bool T006DatabaseUpdate::AlterStruct_All()
{
    return AlterStruct_All(TDatabaseUpdateUtils::MainConnection());
}

bool T006DatabaseUpdate::AlterStruct_All(TDbConnection *AConnection)
{
    const QString table = QStringLiteral("t_006_RedPacket_Friend");
    if (TDatabaseUpdateUtils::IsExistTable(AConnection, table))
        return false;
    if (!TDatabaseUpdateUtils::IsExistTable(AConnection, table))
        TDatabaseUpdateUtils::ExecResSql(AConnection, QStringLiteral("SQL_006_001"));
    return true;
}
