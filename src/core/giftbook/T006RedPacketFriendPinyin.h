#pragma once

#include <QList>
#include <QString>

// Friends found by the pinyin of their names (TPinyinMatch: "ln" or "lina" finds 李娜), for the
// key searches of the grids, which add them to what their text tests find.
class T006RedPacketFriendPinyin
{
public:
    // Keys (above 0) of the friends of the global friend list whose names the key spells, in
    // list order; none for an empty key.
    static QList<int> FriendIDs_ByKey(const QString &AKey);
    // The SQL condition " or (FriendID in (...) or FriendID in (...))" listing the keys, at
    // most 1000 in one list as the engine takes them; empty without keys. Only the first
    // MaxListed keys are listed, so that the statement stays within the engine's length limit.
    static QString SqlOrFriendIDIn(const QList<int> &AFriendIDs);

    static constexpr int MaxListed = 8000;
};
