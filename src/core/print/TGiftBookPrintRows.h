#pragma once

#include "core/print/TGiftBookPrintLayout.h"

class TDbDataSet;

// The gifts of one direction among the rows of a records list, in the order the list shows them.
class TGiftBookPrintRows
{
public:
    // ADataSet: rows of t_006_RedPacket_InOut (FriendID, IsIn, Reason, Money, BusinessDateTime,
    // Remark); the friend's name comes from the global friend list. An inactive dataset gives
    // no entries.
    static QList<TGiftBookPrintEntry> FromDataSet(const TDbDataSet *ADataSet, bool AIsIn);
};
