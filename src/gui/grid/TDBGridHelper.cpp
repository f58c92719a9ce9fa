/*
 * Works on a grid from outside: column order, visibility, widths and colours, the footer values
 * and the dataset's filter text. Model and DataSet lead from the grid to its TDBGridModel and on
 * to the dataset, and most functions do nothing when that chain is broken. Results are stored in
 * the grid, its model or its footer. Footer values come either from a full pass in RecalcFooters
 * or from AddRowToFooters, which builds on the values of an earlier pass.
 */
#include "gui/grid/TDBGridHelper.h"

#include "core/db/TDbDataSet.h"
#include "core/db/TDbDisplayFormat.h"
#include "core/db/TDbField.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridModel.h"
#include "gui/grid/TDataSetFilterText.h"
#include "gui/grid/TGridRoles.h"

#include <QHeaderView>
#include <QSet>

QString TDBGridHelper::GetColumnOrdersText(const TDBGrid *AGrid)
{
    QStringList names;
    if (!AGrid)
        return QString();
    for (int logical : AGrid->ColumnsInDisplayOrder()) {
        const QString name = AGrid->ColumnFieldName(logical);
        // Hidden columns are left out, so the text alone does not tell where they stood.
        if (!name.isEmpty() && AGrid->IsColumnVisible(logical))
            names.append(name);
    }
    return names.join(QLatin1Char(','));
}

void TDBGridHelper::SetColumnOrdersText(TDBGrid *AGrid, const QString &AText)
{
    if (!AGrid || AText.trimmed().isEmpty())
        return;
    QSet<int> placed;
    int position = 0;
    for (const QString &name : AText.split(QLatin1Char(','))) {
        const int logical = AGrid->FindColumn_ByFieldName(name.trimmed());
        // Unknown and repeated names use up no position. With columns A,B,C,D the text "C,X,A,C"
        // puts C at 0 and A at 1, giving C,A,B,D; columns not named end up behind the named ones.
        if (logical < 0 || placed.contains(logical))
            continue;
        AGrid->MoveColumnToPosition(logical, position++);
        placed.insert(logical);
    }
}

int TDBGridHelper::FindColumn_ByFieldName(const TDBGrid *AGrid, const QString &AFieldName)
{
    return AGrid ? AGrid->FindColumn_ByFieldName(AFieldName) : -1;
}

QStringList TDBGridHelper::SplitFieldNames(const QString &AFieldNames)
{
    QString text = AFieldNames;
    // Both ',' and '|' separate names, and '?' is dropped: "ID|Name?, ,Price" gives ID, Name and
    // Price.
    text.replace(QLatin1Char('|'), QLatin1Char(',')).remove(QLatin1Char('?'));
    QStringList result;
    for (const QString &item : text.split(QLatin1Char(','))) {
        const QString name = item.trimmed();
        if (!name.isEmpty())
            result.append(name);
    }
    return result;
}

TDBGridModel *TDBGridHelper::Model(const TDBGrid *AGrid)
{
    // Null also when the grid has a model of another class, such as a proxy; callers then leave
    // the grid as it is.
    return AGrid ? qobject_cast<TDBGridModel *>(AGrid->model()) : nullptr;
}

TDbDataSet *TDBGridHelper::DataSet(const TDBGrid *AGrid)
{
    TDBGridModel *model = Model(AGrid);
    return model ? model->DataSet() : nullptr;
}

void TDBGridHelper::SetFooterValueType(TDBGrid *AGrid, const QString &AFieldName, TFooterValueType AValueType)
{
    if (!AGrid)
        return;
    // The footer row is shown and the column declared before the recalculation, which fills only
    // columns the footer already has.
    AGrid->SetFooterRowCount(1);
    AGrid->Footer()->SetColumn(AFieldName, AValueType);
    RecalcFooters(AGrid);
}

void TDBGridHelper::SetFooterSum(TDBGrid *AGrid, const QString &AFieldName, const QString &ADisplayFormat)
{
    if (!AGrid)
        return;
    AGrid->SetFooterRowCount(1);
    AGrid->Footer()->SetColumn(AFieldName, TFooterValueType::fvtSum, ADisplayFormat);
    RecalcFooters(AGrid);
}

void TDBGridHelper::RecalcFooters(TDBGrid *AGrid)
{
    if (!AGrid)
        return;
    TGridFooter *footer = AGrid->Footer();
    TDbDataSet *ds = DataSet(AGrid);
    const bool ready = ds && ds->Active();
    // Points into the footer's own column list, so that list must not change until the sums are
    // written back.
    struct TSum
    {
        TFooterColumn *Column;
        const TDbField *Field;
        double Sum;
    };
    // Sum columns are collected first so that the rows are walked once, however many sums there
    // are.
    QList<TSum> sums;
    for (TFooterColumn &c : footer->Columns()) {
        switch (c.ValueType) {
        case TFooterValueType::fvtSum: {
            const TDbField *f = ready ? ds->FindField(c.FieldName) : nullptr;
            if (f)
                sums.append({ &c, f, 0.0 });
            // Cleared before summing, so a column whose field is missing or whose dataset is
            // closed stays blank. The false HasValue also makes AddRowToFooters fall back to a
            // full pass.
            c.HasValue = false;
            c.Text.clear();
            break;
        }
        case TFooterValueType::fvtCount:
            c.Value = ready ? ds->RecordCount() : 0;
            c.HasValue = ready;
            c.Text = ready ? QString::number(ds->RecordCount()) : QString();
            break;
        case TFooterValueType::fvtStaticText:
            // For static text, DisplayFormat holds the text itself.
            c.Text = c.DisplayFormat;
            break;
        case TFooterValueType::fvtNon:
            c.Text.clear();
            break;
        }
    }
    if (!sums.isEmpty()) {
        // The dataset is open here, because sums are collected only when it is ready. With no rows
        // the loop is skipped and the sum shows as 0, not as blank.
        const int rows = ds->RecordCount();
        for (int r = 0; r < rows; ++r)
            for (TSum &s : sums) {
                const QVariant v = ds->RowValue(r, s.Field);
                // Null values add nothing to the sum.
                if (!v.isNull())
                    s.Sum += v.toDouble();
            }
        for (TSum &s : sums)
            SetFooterSumValue(s.Column, s.Field, s.Sum);
    }
    footer->update();
}

void TDBGridHelper::SetFooterSumValue(TFooterColumn *AColumn, const TDbField *AField, double ASum)
{
    // The unrounded sum is kept beside the text, so later additions do not build on rounded
    // figures. Without a display format, an integer field shows 12 and other fields show 12.50.
    AColumn->Value = ASum;
    AColumn->HasValue = true;
    AColumn->Text = AColumn->DisplayFormat.isEmpty()
        ? QString::number(ASum, 'f', IsIntegerFieldType(AField->DataType()) ? 0 : 2)
        : TDbDisplayFormat::FormatNumber(ASum, AColumn->DisplayFormat);
}

// Adds one row to the stored sums instead of reading all rows again: 100.5 plus 20 becomes 120.5.
// The row must already be in the dataset and not yet in the sums; calling this twice for one row
// counts it twice. Whenever the stored values cannot be built upon, it does a full pass instead.
void TDBGridHelper::AddRowToFooters(TDBGrid *AGrid, int ARow)
{
    if (!AGrid)
        return;
    TDbDataSet *ds = DataSet(AGrid);
    if (!ds || !ds->Active() || ARow < 0 || ARow >= ds->RecordCount())
        return RecalcFooters(AGrid);
    TGridFooter *footer = AGrid->Footer();
    // Checks every sum column before any is changed, so the second loop can use the field and the
    // old value without further tests.
    for (TFooterColumn &c : footer->Columns()) {
        if (c.ValueType == TFooterValueType::fvtSum) {
            const TDbField *f = ds->FindField(c.FieldName);
            if (!f || !c.HasValue)
                return RecalcFooters(AGrid);
        }
    }
    for (TFooterColumn &c : footer->Columns()) {
        switch (c.ValueType) {
        case TFooterValueType::fvtSum: {
            const TDbField *f = ds->FindField(c.FieldName);
            const QVariant v = ds->RowValue(ARow, f);
            SetFooterSumValue(&c, f, c.Value + (v.isNull() ? 0.0 : v.toDouble()));
            break;
        }
        case TFooterValueType::fvtCount:
            c.Value = ds->RecordCount();
            c.HasValue = true;
            c.Text = QString::number(ds->RecordCount());
            break;
        default:
            break;
        }
    }
    footer->update();
}

QString TDBGridHelper::GetDataSetFilterText(const TDBGrid *AGrid)
{
    TDbDataSet *ds = DataSet(AGrid);
    return ds ? TDataSetFilterText::Get(ds) : QString();
}

void TDBGridHelper::SetDataSetFilterText(TDBGrid *AGrid, const QString &AText)
{
    if (TDbDataSet *ds = DataSet(AGrid))
        TDataSetFilterText::Set(ds, AText);
    // The footer values were taken from the rows under the previous filter, so they are worked out
    // again.
    RecalcFooters(AGrid);
}

int TDBGridHelper::PixelsForDisplayWidth(const TDBGrid *AGrid, int ADisplayWidth)
{
    // The width of that many zeros plus 6 pixels: 10 characters at 7 pixels a digit give 76. AGrid
    // must not be null.
    return ADisplayWidth * AGrid->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 6;
}

void TDBGridHelper::RebuildColumnsFromFields(TDBGrid *AGrid)
{
    TDBGridModel *model = Model(AGrid);
    if (!model)
        return;
    QHeaderView *h = AGrid->horizontalHeader();
    // Display order back to field order.
    for (int logical = 0; logical < h->count(); ++logical)
        AGrid->MoveColumnToPosition(logical, logical);
    for (int c = 0; c < model->columnCount(); ++c) {
        const TDbField *f = model->FieldOfColumn(c);
        // A display width of zero or less counts as 10 characters. The cap of 600 pixels keeps a
        // long text field from filling the grid: 100 characters at 7 pixels would need 706.
        const int chars = f->DisplayWidth() > 0 ? f->DisplayWidth() : 10;
        AGrid->setColumnWidth(c, std::min(PixelsForDisplayWidth(AGrid, chars), 600));
    }
}

void TDBGridHelper::SyncColumnsVisibleWithFields(TDBGrid *AGrid)
{
    TDBGridModel *model = Model(AGrid);
    if (!model)
        return;
    for (int c = model->columnCount() - 1; c >= 0; --c) {
        const TDbField *f = model->FieldOfColumn(c);
        // A column without a field is hidden here, while ApplyFieldsToColumns leaves such a column
        // as it is.
        AGrid->SetColumnVisible(c, f && f->Visible());
    }
}

void TDBGridHelper::ApplyFieldsToColumns(TDBGrid *AGrid)
{
    TDBGridModel *model = Model(AGrid);
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        const TDbField *f = model->FieldOfColumn(c);
        if (!f)
            continue;
        AGrid->SetColumnVisible(c, f->Visible());
        if (!f->Visible())
            continue;
        Qt::Alignment align = f->Alignment() & Qt::AlignHorizontal_Mask;
        // Titles of numeric fields and of fields up to 14 characters wide are centred; a text
        // field of width 20 keeps its own alignment. Only the title is set here, not the cells.
        if (IsNumericFieldType(f->DataType()) || f->DisplayWidth() <= 14)
            align = Qt::AlignHCenter;
        model->SetTitleAlignment(c, align | Qt::AlignVCenter);
    }
}

void TDBGridHelper::SetAllEndEllipsis(TDBGrid *AGrid)
{
    if (AGrid)
        AGrid->setTextElideMode(Qt::ElideRight);
}

void TDBGridHelper::SetAllWordWrap(TDBGrid *AGrid, bool AWordWrap)
{
    // Applies to the whole grid, as the table view has no such setting per column.
    if (AGrid)
        AGrid->setWordWrap(AWordWrap);
}

void TDBGridHelper::ResetColumnFontColors(TDBGrid *AGrid)
{
    if (TDBGridModel *model = Model(AGrid))
        model->ResetCellColors();
}

void TDBGridHelper::ResetTitleFontColors(TDBGrid *AGrid)
{
    if (TDBGridModel *model = Model(AGrid))
        model->ResetTitleColors();
}

void TDBGridHelper::SetColumnsFontColor(TDBGrid *AGrid, const QString &AFieldNames, const QColor &AColor)
{
    TDBGridModel *model = Model(AGrid);
    if (!model)
        return;
    for (const QString &name : SplitFieldNames(AFieldNames)) {
        const int c = AGrid->FindColumn_ByFieldName(name);
        // Names without a column are passed over and the rest are still coloured.
        if (c >= 0)
            model->SetCellColor(c, AColor);
    }
}

void TDBGridHelper::SetColumnTitleFontColor(TDBGrid *AGrid, const QString &AFieldName, const QColor &AColor)
{
    TDBGridModel *model = Model(AGrid);
    // Takes a single name; a list is not split here as it is in SetColumnsFontColor.
    const int c = AGrid ? AGrid->FindColumn_ByFieldName(AFieldName) : -1;
    if (model && c >= 0)
        model->SetTitleColor(c, AColor);
}

void TDBGridHelper::SetColumnsVisible(TDBGrid *AGrid, const QString &AFieldNames, bool AVisible)
{
    // A null grid is caught in SetColumnVisible, for each name.
    for (const QString &name : SplitFieldNames(AFieldNames))
        SetColumnVisible(AGrid, name, AVisible);
}

void TDBGridHelper::SetColumnVisible(TDBGrid *AGrid, const QString &AFieldName, bool AVisible)
{
    const int c = AGrid ? AGrid->FindColumn_ByFieldName(AFieldName) : -1;
    if (c >= 0)
        AGrid->SetColumnVisible(c, AVisible);
}

bool TDBGridHelper::Check_DataSetReady(const TDBGrid *AGrid)
{
    TDbDataSet *ds = DataSet(AGrid);
    return ds && ds->Active();
}

bool TDBGridHelper::Grid_Check_IsNoRecords(const TDBGrid *AGrid)
{
    TDbDataSet *ds = DataSet(AGrid);
    // True whenever there is no row to act on, which includes a closed dataset and one that has
    // rows but no current row.
    return !ds || !ds->Active() || ds->IsEmpty() || ds->CurrentRow() < 0;
}
