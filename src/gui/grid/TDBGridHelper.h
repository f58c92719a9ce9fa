#pragma once

#include "gui/grid/TGridFooter.h"

#include <QColor>
#include <QString>
#include <QStringList>

class TDBGrid;
struct TFooterColumn;
class TDBGridModel;
class TDbDataSet;
class TDbField;

// Grid operations shared by the frames.
class TDBGridHelper
{
public:
    // Field names of the visible columns that have one, in display order, joined by ",".
    static QString GetColumnOrdersText(const TDBGrid *AGrid);
    // Moves the columns named (trimmed, case-insensitive) to the front in that order; unknown
    // names are skipped, columns not named follow the named ones. An empty text does nothing.
    static void SetColumnOrdersText(TDBGrid *AGrid, const QString &AText);
    static int FindColumn_ByFieldName(const TDBGrid *AGrid, const QString &AFieldName);
    // A list of field names: "|" counts as ",", "?" is dropped, items trimmed, empty ones dropped.
    static QStringList SplitFieldNames(const QString &AFieldNames);

    static TDBGridModel *Model(const TDBGrid *AGrid);
    static TDbDataSet *DataSet(const TDBGrid *AGrid);

    // Footer: one footer row in the info-tip colour, the column's value type, sums on.
    static void SetFooterValueType(TDBGrid *AGrid, const QString &AFieldName, TFooterValueType AValueType);
    // A sum under the column, formatted by ADisplayFormat ("#,##0.00"; empty: as the number is).
    static void SetFooterSum(TDBGrid *AGrid, const QString &AFieldName, const QString &ADisplayFormat = QString());
    // Every sum and count of the footer from one pass over the rows shown.
    static void RecalcFooters(TDBGrid *AGrid);
    // One row joined the rows shown: its values are added to the sums already there, so a new
    // record in a long list costs one row, not a pass over all of them.
    static void AddRowToFooters(TDBGrid *AGrid, int ARow);

    static QString GetDataSetFilterText(const TDBGrid *AGrid);
    static void SetDataSetFilterText(TDBGrid *AGrid, const QString &AText);

    // Columns again from the dataset's fields, widths from their display widths.
    static void RebuildColumnsFromFields(TDBGrid *AGrid);
    // From the last column to the first: a column is visible exactly when its field is.
    static void SyncColumnsVisibleWithFields(TDBGrid *AGrid);
    // Visibility and title alignment from the fields.
    static void ApplyFieldsToColumns(TDBGrid *AGrid);
    static void SetAllEndEllipsis(TDBGrid *AGrid);
    static void SetAllWordWrap(TDBGrid *AGrid, bool AWordWrap);
    static void ResetColumnFontColors(TDBGrid *AGrid);
    static void ResetTitleFontColors(TDBGrid *AGrid);
    static void SetColumnsFontColor(TDBGrid *AGrid, const QString &AFieldNames, const QColor &AColor);
    static void SetColumnTitleFontColor(TDBGrid *AGrid, const QString &AFieldName, const QColor &AColor);
    static void SetColumnsVisible(TDBGrid *AGrid, const QString &AFieldNames, bool AVisible);
    static void SetColumnVisible(TDBGrid *AGrid, const QString &AFieldName, bool AVisible);
    // The grid has a dataset that is open.
    static bool Check_DataSetReady(const TDBGrid *AGrid);
    // No dataset, closed, empty or no current row.
    static bool Grid_Check_IsNoRecords(const TDBGrid *AGrid);
    // The hint a list shows when Grid_Check_IsNoRecords stops a command.
    static inline const QString NoRecordsText = QStringLiteral("一条记录也没有！");
    // Pixels for a display width in characters at the grid's font.
    static int PixelsForDisplayWidth(const TDBGrid *AGrid, int ADisplayWidth);

private:
    static void SetFooterSumValue(TFooterColumn *AColumn, const TDbField *AField, double ASum);
};
