#pragma once

#include "gui/grid/TWithCountList.h"

#include <QString>

class TBaseFrameDataGrid;
class TDbField;

// The values of one field over all rows of a list, each with the number of rows holding it
// (see TWithCountList). Integer values of 0 and below and empty texts are not counted; a
// closed dataset or a missing field gives an empty list.
class TDataGridCountLists
{
public:
    explicit TDataGridCountLists(TBaseFrameDataGrid &AFrame)
        : FFrame(AFrame)
    { }

    // False only without a list.
    bool PickIntegerWithCountList(const QString &AFieldName, TIntegerWithCountList *AList);
    bool PickStringWithCountList(const QString &AFieldName, TStringWithCountList *AList);
    // A new list, the caller's to free.
    TIntegerWithCountList *PickIntegerWithCountList_ReturnList(const QString &AFieldName);
    TStringWithCountList *PickStringWithCountList_ReturnList(const QString &AFieldName);

private:
    TDbField *Field(const QString &AFieldName) const;

    TBaseFrameDataGrid &FFrame;
};
