#pragma once

class TDbDataSet;
class TDbField;

// Calculated fields shared by the datasets of gift-money records.
class TRedPacketInOutDataSet
{
public:
    // "Calc_FriendName" := the cached name of the row's friend; left empty for FriendID 0
    // or a friend the list does not know.
    static void Calc_FriendName(TDbDataSet *ds);
    // The same with the two fields already found (datasets of many rows).
    static void Calc_FriendName(const TDbField *AFriendID, TDbField *AFriendName);
};
