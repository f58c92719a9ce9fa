#pragma once

#include "gui/grid/export/TExportSource.h"

#include <QHash>
#include <QList>

class TDBGrid;
class TDbDataSet;
class TDbField;

// What a grid shows, for the export writers: its visible columns in display order with their
// captions and widths, every row of its dataset in the order shown, and the footer row when
// the grid shows one. Numeric fields give numbers, date fields dates.
class TGridExportSource : public TExportSource
{
public:
    explicit TGridExportSource(const TDBGrid *AGrid);

    int ColumnCount() const override { return int(FColumns.size()); }
    QString Caption(int ACol) const override;
    int ColumnWidth(int ACol) const override;
    bool IsRightAligned(int ACol) const override;
    QString DisplayFormat(int ACol) const override;
    int RowCount() const override;
    TExportCell Cell(int ARow, int ACol) const override;
    bool HasFooter() const override { return FHasFooter; }
    TExportCell FooterCell(int ACol) const override;
    QString FooterDisplayFormat(int ACol) const override;

private:
    struct TColumn
    {
        int Logical;
        const TDbField *Field;
        bool Numeric;
        bool DateTime;
        // Formatting a date is slow and a book holds few distinct days: texts by value.
        mutable QHash<qint64, QString> Texts;
    };
    const TDBGrid *FGrid;
    TDbDataSet *FDataSet;
    QList<TColumn> FColumns;
    bool FHasFooter = false;
};
