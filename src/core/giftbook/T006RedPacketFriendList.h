#pragma once

#include <QHash>
#include <QList>
#include <QString>

class T006RedPacketFriend;

// The friends of the book held in memory for the whole run: record grids take friend names
// from it and the record dialog its friend list. Made empty when the library loads, filled
// at start and after a friend is added, changed or deleted. Owns its entities.
class T006RedPacketFriendList
{
public:
    T006RedPacketFriendList() = default;
    ~T006RedPacketFriendList();
    T006RedPacketFriendList(const T006RedPacketFriendList &) = delete;
    T006RedPacketFriendList &operator=(const T006RedPacketFriendList &) = delete;

    // Clears the list and reads every friend, in the database's own order; true.
    bool LoadRecords_All();
    void Clear();

    int Count() const { return int(FItems.size()); }
    T006RedPacketFriend *Items(int AIndex) const { return FItems.at(AIndex); }

    // The first friend with the key, or none.
    T006RedPacketFriend *Find_ByFriendID(qint32 AFriendID) const;
    // Its name, or empty.
    QString GetFriendName_ByFriendID(qint32 AFriendID) const;

private:
    QList<T006RedPacketFriend *> FItems;
    // Key -> position of the first friend with it; the record grids ask once a row.
    QHash<qint32, int> FIndex;
};

// The one list of the run.
extern T006RedPacketFriendList *RedPacketFriendList;
