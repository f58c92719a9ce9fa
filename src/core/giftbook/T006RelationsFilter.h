#pragma once

#include <QSet>

class TGroupList;

// Which friends the "人情往来" list shows: all, those of a group (a first-level group with
// its second-level groups), or one of the ready filters "待回礼" and "对方欠".
class T006RelationsFilter
{
public:
    enum class TKind { All, Group, ToReturn, TheyOwe };

    static T006RelationsFilter All();
    // The group and, for a first-level group, every group whose parent it is.
    static T006RelationsFilter Group(const TGroupList *AGroups, int AGroupID);
    static T006RelationsFilter ToReturn();
    static T006RelationsFilter TheyOwe();

    TKind Kind() const { return FKind; }
    const QSet<int> &GroupIDs() const { return FGroupIDs; }
    bool Accepts(int AGroupID, qint64 AInMoney, qint64 AOutMoney) const;

private:
    TKind FKind = TKind::All;
    QSet<int> FGroupIDs;
};
