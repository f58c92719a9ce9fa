#pragma once

#include "core/giftbook/T006RelationsSums.h"

#include <QString>

// The one line of a friend's history the record dialog shows under the friend, e.g.
// "往来：收3次 共2600，发2次 共1200；上次收 2023-05-01 结婚 800".
class T006FriendHistoryText
{
public:
    static QString Text(const T006RelationsSums &ASums);
    // The line of a friend read from the book; empty without a friend.
    static QString Text_ByFriendID(int AFriendID);
};
