/*
 * Matches a typed key against the names in the in-memory friend list and turns the keys found into
 * an SQL fragment. The fragment begins with "or", so it has to follow an existing condition.
 */
#include "core/giftbook/T006RedPacketFriendPinyin.h"

#include "core/giftbook/T006RedPacketFriend.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/pinyin/TPinyinMatch.h"

#include <QStringList>

QList<int> T006RedPacketFriendPinyin::FriendIDs_ByKey(const QString &AKey)
{
    QList<int> ids;
    const std::u32string query = TPinyinMatch::Query(AKey);
    if (query.empty())
        return ids;
    for (int i = 0; i < RedPacketFriendList->Count(); ++i) {
        const T006RedPacketFriend *f = RedPacketFriendList->Items(i);
        if (f->FriendID > 0 && TPinyinName(f->FriendName).Matches(query))
            ids << f->FriendID;
    }
    return ids;
}

QString T006RedPacketFriendPinyin::SqlOrFriendIDIn(const QList<int> &AFriendIDs)
{
    if (AFriendIDs.isEmpty())
        return QString();
    constexpr int PerList = 1000;
    QStringList lists;
    QStringList keys;
    const int count = std::min<int>(AFriendIDs.size(), MaxListed);
    for (int i = 0; i < count; ++i) {
        keys << QString::number(AFriendIDs.at(i));
        // A list closes when it is full or at the last key: 2500 keys give lists of 1000, 1000 and
        // 500. The second test keeps the remainder from being lost.
        if (keys.size() == PerList || i == count - 1) {
            lists << QStringLiteral("FriendID in (%1)").arg(keys.join(QLatin1Char(',')));
            keys.clear();
        }
    }
    return QStringLiteral(" or (%1)").arg(lists.join(QStringLiteral(" or ")));
}
