/*
 * Counts keys by searching a list from the front, so an add takes longer as distinct keys grow in
 * number, but the order of first arrival is kept.
 */
#include "gui/grid/TWithCountList.h"

void TIntegerWithCountList::AddOne(qint32 AKey)
{
    for (TIntegerWithCount &item : FItems)
        if (item.FKey == AKey) {
            ++item.FCount;
            return;
        }
    FItems.append({ AKey, 1 });
}

// The pointer leads into the list, so it holds only until the list next changes; null means the
// key was not counted.
const TIntegerWithCount *TIntegerWithCountList::Find_ByKey(qint32 AKey) const
{
    for (const TIntegerWithCount &item : FItems)
        if (item.FKey == AKey)
            return &item;
    return nullptr;
}

// The spelling that came first stays: "Ab" then "AB" leaves one item "Ab" with count 2.
void TStringWithCountList::AddOne(const QString &AKey)
{
    for (TStringWithCount &item : FItems)
        if (item.FKey.compare(AKey, Qt::CaseInsensitive) == 0) {
            ++item.FCount;
            return;
        }
    FItems.append({ AKey, 1 });
}

const TStringWithCount *TStringWithCountList::Find_ByKey(const QString &AKey) const
{
    for (const TStringWithCount &item : FItems)
        if (item.FKey.compare(AKey, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

void TStringWithCountList::Sort_ByKey()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const TStringWithCount &a, const TStringWithCount &b) {
        return a.FKey.compare(b.FKey, Qt::CaseInsensitive) < 0;
    });
}
