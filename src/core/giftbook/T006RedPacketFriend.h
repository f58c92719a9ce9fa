#pragma once

#include "core/db/TEntity_006_RedPacketFriend.h"

// One friend of the gift-money book.
class T006RedPacketFriend : public TEntity_006_RedPacketFriend
{
    KOR_ENTITY_CLASS(T006RedPacketFriend)

public:
    // The friend with the key, read from the database; false when there is none.
    bool Load_ByID(qint32 AFriendID);
};
