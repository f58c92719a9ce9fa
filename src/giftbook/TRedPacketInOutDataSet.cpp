/*
 * Fills one calculated field of a dataset's row from the global friend list; a dataset that lacks
 * either field is left as it is.
 */
#include "giftbook/TRedPacketInOutDataSet.h"

#include "db/TDbDataSet.h"
#include "giftbook/T006RedPacketFriendList.h"

void TRedPacketInOutDataSet::Calc_FriendName(TDbDataSet *ds)
{
    TDbField *friendID = ds->FindField(QStringLiteral("FriendID"));
    TDbField *name = ds->FindField(QStringLiteral("Calc_FriendName"));
    if (!friendID || !name)
        return;
    const qint32 id = friendID->AsInteger();
    if (id > 0)
        name->SetAsString(RedPacketFriendList->GetFriendName_ByFriendID(id));
}
