/*
 * Keeps the friends in memory as owned entities, with a hash from key to list position beside
 * them. LoadRecords_All rebuilds both in one pass and lookups go through the hash into the list,
 * so the two must change together.
 */
#include "core/giftbook/T006RedPacketFriendList.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/giftbook/T006RedPacketFriend.h"

#include <memory>

namespace {
T006RedPacketFriendList &theList()
{
    static T006RedPacketFriendList list;
    return list;
}
} // namespace

T006RedPacketFriendList *RedPacketFriendList = &theList();

T006RedPacketFriendList::~T006RedPacketFriendList()
{
    Clear();
}

void T006RedPacketFriendList::Clear()
{
    // Pointers handed out earlier by Items or Find_ByFriendID dangle from here on, also after a
    // reload.
    qDeleteAll(FItems);
    FItems.clear();
    FIndex.clear();
}

bool T006RedPacketFriendList::LoadRecords_All()
{
    Clear();
    if (!AnyDB)
        return true;
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet(QStringLiteral("select * from t_006_RedPacket_Friend")));
    if (!ds || !ds->Active())
        return true;
    FItems.reserve(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto *item = new T006RedPacketFriend;
        item->ReadFromDataset(ds.get());
        // The size before the append is the new item's position. Keys 5, 7, 5 give 5 -> 0 and 7 ->
        // 1; the third item is reachable by position only.
        if (!FIndex.contains(item->FriendID))
            FIndex.insert(item->FriendID, int(FItems.size()));
        FItems.append(item);
    }
    return true;
}

T006RedPacketFriend *T006RedPacketFriendList::Find_ByFriendID(qint32 AFriendID) const
{
    const auto it = FIndex.constFind(AFriendID);
    return it == FIndex.constEnd() ? nullptr : FItems.at(it.value());
}

QString T006RedPacketFriendList::GetFriendName_ByFriendID(qint32 AFriendID) const
{
    const T006RedPacketFriend *item = Find_ByFriendID(AFriendID);
    return item ? item->FriendName : QString();
}
