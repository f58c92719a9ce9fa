/*
 * Leaves the table check and the script to TDatabaseUpdateUtils, on the main connection unless the
 * caller names another, and passes the result on.
 */
#include "core/db/T005DatabaseUpdate.h"

#include "core/db/TDatabaseUpdateUtils.h"

bool T005DatabaseUpdate::AlterStruct_All()
{
    return AlterStruct_All(TDatabaseUpdateUtils::MainConnection());
}

bool T005DatabaseUpdate::AlterStruct_All(TDbConnection *AConnection)
{
    return TDatabaseUpdateUtils::ExecResSqlUnlessTableExists(
        AConnection, QStringLiteral("t_005_WxExpress_Track"), QStringLiteral("SQL_005_001"));
}
