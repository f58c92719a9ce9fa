#include "giftbook/TMiniAppInterface_006_RedPacket.h"

#include "app/TClassRegistry.h"
#include "db/T006DatabaseUpdate.h"
#include "giftbook/T006RedPacketFriendList.h"

MINIAPPS_REGISTER_CLASS(TMiniAppInterface_006_RedPacket);

void TMiniAppInterface_006_RedPacket::InitGlobalData()
{
    TMiniAppInterface::InitGlobalData();
    RedPacketFriendList->LoadRecords_All();
}

bool TMiniAppInterface_006_RedPacket::TryUpdateDatabaseStruct()
{
    return T006DatabaseUpdate::AlterStruct_All();
}
