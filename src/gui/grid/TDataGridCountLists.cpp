/*
 * Tallies how often each value of a field occurs over the rows of a list. Both pickers empty the
 * caller's list, look up the field and let TDataGridRowWalk visit the rows, passing each accepted
 * value to AddOne. The variants that return a list allocate it and run the same pickers.
 */
#include "gui/grid/TDataGridCountLists.h"

#include "core/db/TDbField.h"
#include "gui/grid/TBaseFrameDataGrid.h"
#include "gui/grid/TDataGridRowWalk.h"

TDbField *TDataGridCountLists::Field(const QString &AFieldName) const
{
    TDbDataSet *ds = FFrame.DataSet();
    return ds && ds->Active() ? ds->FindField(AFieldName) : nullptr;
}

bool TDataGridCountLists::PickIntegerWithCountList(const QString &AFieldName, TIntegerWithCountList *AList)
{
    if (!AList)
        return false;
    // Cleared before the field lookup, so a missing field leaves an empty list and not the counts
    // of an earlier call.
    AList->Clear();
    TDbField *f = Field(AFieldName);
    if (!f)
        return true;
    TDataGridRowWalk::ForEachRow(FFrame, [&] {
        // A null is read as 0 and therefore falls out with the values that are not positive.
        const qint32 v = f->IsNull() ? 0 : f->AsInteger();
        if (v > 0)
            AList->AddOne(v);
    });
    return true;
}

bool TDataGridCountLists::PickStringWithCountList(const QString &AFieldName, TStringWithCountList *AList)
{
    if (!AList)
        return false;
    AList->Clear();
    TDbField *f = Field(AFieldName);
    if (!f)
        return true;
    TDataGridRowWalk::ForEachRow(FFrame, [&] {
        const QString v = f->AsString();
        if (!v.isEmpty())
            AList->AddOne(v);
    });
    return true;
}

TIntegerWithCountList *TDataGridCountLists::PickIntegerWithCountList_ReturnList(const QString &AFieldName)
{
    auto *list = new TIntegerWithCountList;
    PickIntegerWithCountList(AFieldName, list);
    return list;
}

TStringWithCountList *TDataGridCountLists::PickStringWithCountList_ReturnList(const QString &AFieldName)
{
    auto *list = new TStringWithCountList;
    PickStringWithCountList(AFieldName, list);
    return list;
}
