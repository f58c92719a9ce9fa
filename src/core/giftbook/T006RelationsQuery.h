#pragma once

#include "core/giftbook/T006RelationsSums.h"

#include <QString>

class TDbDataSet;

// The one grouped query behind "人情往来": per friend of t_006_RedPacket_Friend the count and
// total of the money received and given and the last occasion of each direction, read from
// t_006_RedPacket_InOut. The records are summed per FriendID and joined to the friends, so
// the records of a deleted friend count for nobody.
//
// Columns: FriendID, GroupID, FriendName, InCount, InMoney, OutCount, OutMoney, Balance,
// LastInDay, LastInReason, LastInMoney, LastOutDay, LastOutReason, LastOutMoney.
class T006RelationsQuery
{
public:
    // Every friend, with or without records.
    static QString SqlText();
    // The one friend of the parameter ":FriendID".
    static QString SqlText_ByFriendID();

    // The current row of a dataset opened on one of the texts above.
    static T006RelationsSums ReadRow(const TDbDataSet *ADataSet);
    // Through the database object; empty sums when the friend is unknown or the query fails.
    static T006RelationsSums Load_ByFriendID(int AFriendID);
};
