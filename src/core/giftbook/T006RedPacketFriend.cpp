/*
 * Fills the entity with one friend's row through the inherited single-record loader, selecting by
 * FriendID.
 */
#include "core/giftbook/T006RedPacketFriend.h"

KOR_ENTITY_DEFINE(T006RedPacketFriend, TEntity_006_RedPacketFriend)

bool T006RedPacketFriend::Load_ByID(qint32 AFriendID)
{
    return LoadSingleRecord_ByID(
        QStringLiteral("select * from t_006_RedPacket_Friend"), QStringLiteral("FriendID"), AFriendID);
}
