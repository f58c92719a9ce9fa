#include "giftbook/TMiniAppInterface_006_RedPacket.h"

#include "app/TClassRegistry.h"
#include "db/T006DatabaseUpdate.h"
#include "db/TAnyDB_Firedac_Firebird.h"
#include "db/TDatabaseUpdateUtils.h"
#include "giftbook/T006RedPacketFriendList.h"

MINIAPPS_REGISTER_CLASS(TMiniAppInterface_006_RedPacket);

void TMiniAppInterface_006_RedPacket::InitGlobalData()
{
    TMiniAppInterface::InitGlobalData();
    RedPacketFriendList->LoadRecords_All();
}

bool TMiniAppInterface_006_RedPacket::TryUpdateDatabaseStruct()
{
    const bool made = T006DatabaseUpdate::AlterStruct_All();
    const bool indexed = EnsureIndexes();
    return made || indexed;
}

bool TMiniAppInterface_006_RedPacket::EnsureIndexes()
{
    struct TIndex
    {
        const char *Name;
        const char *Statement;
    };
    // The engine reads a maximum from a descending index only.
    static const TIndex indexes[] = {
        {"IDX_006_INOUT_ID_DESC", "create descending index IDX_006_INOUT_ID_DESC on T_006_REDPACKET_INOUT (INOUTID)"},
        {"IDX_006_FRIEND_ID_DESC", "create descending index IDX_006_FRIEND_ID_DESC on T_006_REDPACKET_FRIEND (FRIENDID)"},
        {"IDX_006_INOUT_FRIENDID", "create index IDX_006_INOUT_FRIENDID on T_006_REDPACKET_INOUT (FRIENDID)"},
        {"IDX_006_INOUT_DAY", "create index IDX_006_INOUT_DAY on T_006_REDPACKET_INOUT (BUSINESSDATETIME)"},
    };
    TDbConnection *connection = TDatabaseUpdateUtils::MainConnection();
    if (!AnyDB || !connection
        || !TDatabaseUpdateUtils::IsExistTables(connection, QStringLiteral("t_006_RedPacket_Friend,t_006_RedPacket_InOut")))
        return false;
    bool made = false;
    for (const TIndex &index : indexes) {
        const int present = AnyDB->DoSelect_ScalarInt(
            QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME=:IndexName"), QStringLiteral("IndexName"),
            QLatin1String(index.Name));
        if (present == 0 && TDatabaseUpdateUtils::ExecOneSql(connection, QLatin1String(index.Statement)))
            made = true;
    }
    return made;
}
