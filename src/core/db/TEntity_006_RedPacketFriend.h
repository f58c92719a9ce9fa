/*
 * Record class whose fields are reached by column name through the description that the macro
 * declares.
 */
#pragma once

#include "core/db/TMyEntityInfo.h"

// A row of t_006_RedPacket_Friend.
class TEntity_006_RedPacketFriend : public TMyEntityInfo
{
    KOR_ENTITY_CLASS(TEntity_006_RedPacketFriend)

public:
    qint32 FriendID = 0;
    qint32 GroupID = 0;
    QString FriendName;
    QString FriendAddress;
    QString FriendPhoneNumbers;
    QString Remark;
};
