/*
 * Takes a snapshot of column widths by field name, against which later widths are compared.
 */
#include "gui/grid/TOriginalColumnWidths.h"

#include "gui/grid/TDBGrid.h"

// The pointer leads into the list and is good until the next Clear or ReadFromGrid.
const TOriginalColumnWidth *TOriginalColumnWidths::Find_ByFieldName(const QString &AFieldName) const
{
    for (const TOriginalColumnWidth &item : FItems)
        if (item.FieldName.compare(AFieldName, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

void TOriginalColumnWidths::ReadFromGrid(const TDBGrid *AGrid)
{
    // Emptied before the check, so a missing grid leaves no old widths behind.
    FItems.clear();
    if (!AGrid)
        return;
    for (int logical : AGrid->ColumnsInDisplayOrder()) {
        const QString name = AGrid->ColumnFieldName(logical);
        if (!name.isEmpty())
            FItems.append({ name, AGrid->columnWidth(logical) });
    }
}
