/*
 * Holds groups in memory, loaded from the group table, and answers searches, sub-lists and
 * orderings over them. Searches are linear and return pointers into the list. Sub-lists are
 * non-owning TGroupList objects, so they must not be used after the groups they point at are
 * freed. Sorting works in place through one exchange sort, whose comparers look at the category
 * first.
 */
#include "core/groups/TGroupList.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/groups/TGroup.h"
#include "core/groups/TGroupOrderUtils.h"
#include "core/groups/TGroupUtils.h"

#include <QCollator>
#include <QHash>

TGroupList::TGroupList(bool AOwnsObjects)
    : FOwnsObjects(AOwnsObjects)
{ }

TGroupList::~TGroupList()
{
    Clear();
}

int TGroupList::IndexOf(const TGroup *AGroup) const
{
    // The cast is needed only because the list stores non-const pointers; the group is not
    // changed. Gives -1 when absent.
    return int(FItems.indexOf(const_cast<TGroup *>(AGroup)));
}

void TGroupList::Add(TGroup *AGroup)
{
    if (AGroup)
        FItems.append(AGroup);
}

bool TGroupList::Remove(TGroup *AGroup)
{
    const qsizetype i = FItems.indexOf(AGroup);
    if (i < 0)
        return false;
    // Taken out before the delete, so the list never holds a dangling pointer.
    FItems.removeAt(i);
    if (FOwnsObjects)
        delete AGroup;
    return true;
}

void TGroupList::Clear()
{
    // The list is emptied before the groups are freed, so code that looks at it during a group's
    // destruction does not meet freed entries.
    const QList<TGroup *> items = FItems;
    FItems.clear();
    if (FOwnsObjects)
        qDeleteAll(items);
}

bool TGroupList::LoadRecords_All()
{
    return LoadRecords_All_DB(AnyDB);
}

bool TGroupList::LoadRecords_All_DB(TAnyDB *ADB)
{
    if (!ADB || !ADB->IsConnected())
        return false;
    ADB->ClearSqlTextAndParams();
    std::unique_ptr<TDbDataSet> ds(ADB->DoSelect_DataSet(
        QStringLiteral("select * from %1 order by GroupID").arg(TGroupUtils::GetTableName_Group())));
    if (!ds || !ds->Active())
        return false;
    // Only after the query has succeeded: the early returns above must leave the old groups in
    // place.
    Clear();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto *g = new TGroup;
        g->ReadFromDataset(ds.get());
        FItems.append(g);
    }
    return true;
}

TGroup *TGroupList::Find_ByGroupID(qint32 AGroupID) const
{
    // Key 0 never matches, even when a group with GroupID 0 is in the list.
    if (AGroupID == 0)
        return nullptr;
    for (TGroup *g : FItems)
        if (g->GroupID == AGroupID)
            return g;
    return nullptr;
}

TGroup *TGroupList::Find_ByGroupName(qint32 ACategoryID, const QString &AGroupName, qint32 AParentGroupID) const
{
    return Find_ByGroupName_ExcludeSelf(ACategoryID, AGroupName, 0, AParentGroupID);
}

TGroup *TGroupList::Find_ByGroupName(qint32 ACategoryID, const QString &AGroupName) const
{
    // Parent 0 limits the search to groups whose ParentGroupID is 0; it does not mean any parent.
    return Find_ByGroupName(ACategoryID, AGroupName, 0);
}

TGroup *TGroupList::Find_ByGroupName_ExcludeSelf(
    qint32 ACategoryID, const QString &AGroupName, qint32 ASelfGroupID, qint32 AParentGroupID) const
{
    if (AGroupName.isEmpty())
        return nullptr;
    for (TGroup *g : FItems) {
        // ASelfGroupID 0 excludes nothing, which is how Find_ByGroupName uses this method. With a
        // real key, a group does not collide with its own name.
        if (ASelfGroupID != 0 && g->GroupID == ASelfGroupID)
            continue;
        if (g->CategoryID == ACategoryID && g->ParentGroupID == AParentGroupID
            && g->GroupName.compare(AGroupName, Qt::CaseInsensitive) == 0)
            return g;
    }
    return nullptr;
}

bool TGroupList::IsExist_ByGroupName(qint32 ACategoryID, const QString &AGroupName, qint32 AParentGroupID) const
{
    return Find_ByGroupName(ACategoryID, AGroupName, AParentGroupID) != nullptr;
}

bool TGroupList::IsExist_ByGroupName_ExcludeSelf(
    qint32 ACategoryID, const QString &AGroupName, qint32 AParentGroupID, qint32 ASelfGroupID) const
{
    // The last two arguments change places: this method takes parent then self, the search takes
    // self then parent.
    return Find_ByGroupName_ExcludeSelf(ACategoryID, AGroupName, ASelfGroupID, AParentGroupID) != nullptr;
}

QString TGroupList::GetGroupName_ByGroupID(qint32 AGroupID) const
{
    const TGroup *g = Find_ByGroupID(AGroupID);
    return g ? g->GroupName : QString();
}

QString TGroupList::GetFullGroupName_ByGroupID(qint32 AGroupID) const
{
    const TGroup *g = Find_ByGroupID(AGroupID);
    return g ? g->FullGroupName() : QString();
}

std::unique_ptr<TGroupList> TGroupList::PickList_ByCategoryID(qint32 ACategoryID) const
{
    auto list = std::make_unique<TGroupList>(false);
    for (TGroup *g : FItems)
        if (g->CategoryID == ACategoryID)
            list->Add(g);
    return list;
}

std::unique_ptr<TGroupList> TGroupList::PickList_Children(qint32 AParentGroupID) const
{
    auto list = std::make_unique<TGroupList>(false);
    for (TGroup *g : FItems)
        if (g->ParentGroupID == AParentGroupID)
            list->Add(g);
    return list;
}

QList<qint32> TGroupList::GetOrderedGroupIDList_ByCategoryID(qint32 ACategoryID) const
{
    std::unique_ptr<TGroupList> list = PickList_ByCategoryID(ACategoryID);
    // Sorts the picked list only; the order of this list stays as it was.
    list->Sort_ByLastOrdersText();
    QList<qint32> ids;
    for (const TGroup *g : *list)
        ids.append(g->GroupID);
    return ids;
}

// Compares each position with every later one and swaps at once when ACompare gives more than 0,
// about n*n/2 comparisons. Not stable: with ranks 2a, 2b, 1 the 1 changes places with 2a, leaving
// 1, 2b, 2a.
template <class Compare> void TGroupList::ExchangeSort(Compare ACompare)
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (ACompare(FItems.at(i), FItems.at(j)) > 0)
                FItems.swapItemsAt(i, j);
}

void TGroupList::Sort_ByOrdersText(const QString &AIDs)
{
    // Maps each key to its index in AIDs: "3,1" gives 3 place 0 and 1 place 1. SplitOrderText has
    // dropped repeats, so no place is overwritten.
    QHash<qint32, int> place;
    const QList<qint32> ids = TGroupOrderUtils::SplitOrderText(AIDs);
    for (int i = 0; i < ids.size(); ++i)
        place.insert(ids.at(i), i);
    ExchangeSort([&place](const TGroup *A, const TGroup *B) {
        if (A->CategoryID != B->CategoryID)
            return A->CategoryID < B->CategoryID ? -1 : 1;
        // Within a category key 0 goes last, even when AIDs names it.
        if (A->GroupID == 0 || B->GroupID == 0)
            return A->GroupID == B->GroupID ? 0 : (A->GroupID == 0 ? 1 : -1);
        // -1 marks a key that AIDs does not name; real places start at 0.
        const int pa = place.value(A->GroupID, -1);
        const int pb = place.value(B->GroupID, -1);
        if (pa < 0 && pb < 0)
            return 0;
        if (pa < 0)
            return 1;
        if (pb < 0)
            return -1;
        return pa < pb ? -1 : (pa > pb ? 1 : 0);
    });
}

void TGroupList::Sort_ByLastOrdersText()
{
    Sort_ByOrdersText(TGroupOrderUtils::ReadGroupOrderText());
}

void TGroupList::Sort_ByGroupName()
{
    QCollator collator;
    // The collator uses the default locale, so the order of names can differ between systems.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto isOther = [](const QString &AName) {
        return AName.startsWith(QStringLiteral("其它")) || AName.startsWith(QStringLiteral("其他"));
    };
    ExchangeSort([&](const TGroup *A, const TGroup *B) {
        if (A->CategoryID != B->CategoryID)
            return A->CategoryID < B->CategoryID ? -1 : 1;
        const bool oa = isOther(A->GroupName);
        const bool ob = isOther(B->GroupName);
        // Decided before the names, so the collator only compares two names of the same kind.
        if (oa != ob)
            return oa ? 1 : -1;
        return collator.compare(A->GroupName, B->GroupName);
    });
}

QString TGroupList::ToStringsText() const
{
    QStringList lines;
    // The name is filled in last, so a "%1" inside it is not taken for a placeholder.
    for (const TGroup *g : FItems)
        lines.append(QStringLiteral("%1,%2").arg(g->GroupID).arg(g->GroupName));
    return lines.join(QLatin1Char('\n'));
}
