/*
 * Updates the gift-money tables in two steps, on the main connection unless the caller names
 * another.
 */
#include "core/db/T006DatabaseUpdate.h"

#include "core/db/T006RedPacketReasonList.h"
#include "core/db/TDatabaseUpdateUtils.h"

bool T006DatabaseUpdate::AlterStruct_All()
{
    return AlterStruct_All(TDatabaseUpdateUtils::MainConnection());
}

bool T006DatabaseUpdate::AlterStruct_All(TDbConnection *AConnection)
{
    const bool made = TDatabaseUpdateUtils::ExecResSqlUnlessTableExists(
        AConnection, QStringLiteral("t_006_RedPacket_Friend"), QStringLiteral("SQL_006_001"));
    // Follows the script because it needs the records table; its own variable keeps || from
    // skipping it.
    const bool reasons = T006RedPacketReasonList::AlterStruct(AConnection);
    return made || reasons;
}
