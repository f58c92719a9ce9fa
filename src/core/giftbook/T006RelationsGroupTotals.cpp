/*
 * Adds each friend's sums to the friend's group and to its first-level group, so a parent's total
 * already includes its children. Totals accumulate until Clear.
 */
#include "core/giftbook/T006RelationsGroupTotals.h"

#include "core/groups/TGroup.h"
#include "core/groups/TGroupList.h"

T006RelationsGroupTotals::T006RelationsGroupTotals(const TGroupList *AGroups)
    : FGroups(AGroups)
{ }

void T006RelationsGroupTotals::AddFriend(int AGroupID, const T006RelationsSums &ASums)
{
    const TGroup *group = FGroups ? FGroups->Find_ByGroupID(AGroupID) : nullptr;
    if (!group)
        return;
    FTotals[AGroupID].AddTotals(ASums);
    const int first = group->FirstGroupID();
    // When FirstGroupID gives the group itself, a second addition would double its totals.
    if (first != AGroupID && FGroups->Find_ByGroupID(first))
        FTotals[first].AddTotals(ASums);
}

QString T006RelationsGroupTotals::NodeText(const QString &AGroupName, const T006RelationsSums &ASums)
{
    if (!ASums.HasRecords())
        return AGroupName;
    return QStringLiteral("%1（收%2 发%3）").arg(AGroupName).arg(ASums.InMoney).arg(ASums.OutMoney);
}
