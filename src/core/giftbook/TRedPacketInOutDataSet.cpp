/*
 * Fills the friend name of a gift-money row by looking its friend ID up in RedPacketFriendList;
 * one overload finds the two fields, the other does the work.
 */
#include "core/giftbook/TRedPacketInOutDataSet.h"

#include "core/db/TDbDataSet.h"
#include "core/giftbook/T006RedPacketFriendList.h"

void TRedPacketInOutDataSet::Calc_FriendName(TDbDataSet *ds)
{
    Calc_FriendName(ds->FindField(QStringLiteral("FriendID")), ds->FindField(QStringLiteral("Calc_FriendName")));
}

void TRedPacketInOutDataSet::Calc_FriendName(const TDbField *AFriendID, TDbField *AFriendName)
{
    if (!AFriendID || !AFriendName)
        return;
    const qint32 id = AFriendID->AsInteger();
    // An ID of 0 or less leaves the name field untouched.
    if (id > 0)
        AFriendName->SetAsString(RedPacketFriendList->GetFriendName_ByFriendID(id));
}
