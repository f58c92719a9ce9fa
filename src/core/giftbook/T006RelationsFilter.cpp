/*
 * Decides from a friend's group and two money totals whether the friend is shown. The factory
 * functions fix the kind and, for a group, the accepted ids; Accepts only compares with them, so a
 * change in the groups needs a new filter.
 */
#include "core/giftbook/T006RelationsFilter.h"

#include "core/groups/TGroup.h"
#include "core/groups/TGroupList.h"

T006RelationsFilter T006RelationsFilter::All()
{
    return {};
}

T006RelationsFilter T006RelationsFilter::Group(const TGroupList *AGroups, int AGroupID)
{
    T006RelationsFilter f;
    f.FKind = TKind::Group;
    // The group's own id goes in first, so friends filed directly in it pass even without a group
    // list.
    f.FGroupIDs.insert(AGroupID);
    if (AGroups) {
        for (int i = 0; i < AGroups->Count(); ++i) {
            const TGroup *g = AGroups->Items(i);
            if (g->ParentGroupID == AGroupID && g->GroupID != AGroupID)
                f.FGroupIDs.insert(g->GroupID);
        }
    }
    return f;
}

T006RelationsFilter T006RelationsFilter::ToReturn()
{
    T006RelationsFilter f;
    f.FKind = TKind::ToReturn;
    return f;
}

T006RelationsFilter T006RelationsFilter::TheyOwe()
{
    T006RelationsFilter f;
    f.FKind = TKind::TheyOwe;
    return f;
}

bool T006RelationsFilter::Accepts(int AGroupID, qint64 AInMoney, qint64 AOutMoney) const
{
    switch (FKind) {
    case TKind::All:
        return true;
    case TKind::Group:
        return FGroupIDs.contains(AGroupID);
    case TKind::ToReturn:
        // Equal sums, such as 500 against 500, match neither this filter nor TheyOwe.
        return AInMoney > AOutMoney;
    case TKind::TheyOwe:
        return AOutMoney > AInMoney;
    }
    return true;
}
