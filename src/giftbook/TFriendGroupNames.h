#pragma once

#include <QString>

// Names of the friends' groups, from the global group list.
class TFriendGroupNames
{
public:
    // Makes the names current (the friends grid calls it before it loads its rows).
    static void Reload();
    // The group's name, empty when there is no such group.
    static QString GroupName(int AGroupID);
};
