#pragma once

class TDbDataSet;

// Calculated fields shared by the datasets of gift-money records.
class TRedPacketInOutDataSet
{
public:
    // "Calc_FriendName" := the cached name of the row's friend; left empty for FriendID 0
    // or a friend the list does not know.
    static void Calc_FriendName(TDbDataSet *ds);
};
