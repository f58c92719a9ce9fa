/*
 * Creates the table t_005_WxExpress_Track through SQL_005_001 when the connection lacks it. The
 * result is true when the script was called for, false when the table was already there.
 */
#include "db/T005DatabaseUpdate.h"

#include "db/TDatabaseUpdateUtils.h"

bool T005DatabaseUpdate::AlterStruct_All()
{
    return AlterStruct_All(TDatabaseUpdateUtils::MainConnection());
}

bool T005DatabaseUpdate::AlterStruct_All(TDbConnection *AConnection)
{
    const QString table = QStringLiteral("t_005_WxExpress_Track");
    if (TDatabaseUpdateUtils::IsExistTable(AConnection, table))
        return false;
    if (!TDatabaseUpdateUtils::IsExistTable(AConnection, table))
        TDatabaseUpdateUtils::ExecResSql(AConnection, QStringLiteral("SQL_005_001"));
    return true;
}
