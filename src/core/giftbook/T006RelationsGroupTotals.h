#pragma once

#include "core/giftbook/T006RelationsSums.h"

#include <QHash>

class TGroupList;

// The totals of each group over the friends filed in it; a first-level group also holds the
// totals of its second-level groups. Friends of no known group count for no group.
class T006RelationsGroupTotals
{
public:
    explicit T006RelationsGroupTotals(const TGroupList *AGroups);

    void AddFriend(int AGroupID, const T006RelationsSums &ASums);
    void Clear() { FTotals.clear(); }
    // Empty sums for a group without friends.
    T006RelationsSums Of(int AGroupID) const { return FTotals.value(AGroupID); }

    // The text of a group's node in the tree: its name and its totals.
    static QString NodeText(const QString &AGroupName, const T006RelationsSums &ASums);

private:
    const TGroupList *FGroups;
    QHash<int, T006RelationsSums> FTotals;
};
