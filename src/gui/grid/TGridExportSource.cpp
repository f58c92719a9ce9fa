/*
 * Turns a grid into typed cells for an exporter. The constructor fixes which columns are exported
 * and in what order, and the other methods index into that list, so a column moved or hidden later
 * does not change the export. Widths, row values and footer texts are still read from the grid and
 * dataset at each call. The grid, dataset and field pointers are borrowed and have to outlive this
 * object.
 */
#include "gui/grid/TGridExportSource.h"

#include "core/db/TDbDataSet.h"
#include "core/db/TDbField.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/grid/TDBGridModel.h"
#include "gui/grid/TGridFooter.h"

namespace {
// Days since 1899-12-30 with the time of day as the fraction, as spreadsheets count.
double dayNumber(const QVariant &AValue, TFieldType AType)
{
    constexpr qint64 Base = 2415019; // julian day of 1899-12-30
    // A time carries no date, so it becomes the fraction alone: 06:00 gives 21600000 / 86400000 =
    // 0.25.
    if (AType == TFieldType::ftTime)
        return AValue.toTime().msecsSinceStartOfDay() / 86400000.0;
    const QDateTime dt = AValue.toDateTime();
    // Whole days come from the date and the fraction from the time: noon on 1900-01-01 gives
    // 2415021 - 2415019 + 0.5 = 2.5.
    return double(dt.date().toJulianDay() - Base) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}
} // namespace

TGridExportSource::TGridExportSource(const TDBGrid *AGrid)
    : FGrid(AGrid)
    , FDataSet(TDBGridHelper::DataSet(AGrid))
{
    const TDBGridModel *model = TDBGridHelper::Model(AGrid);
    // Without an open dataset the column list stays empty; RowCount then answers 0 without
    // touching FDataSet, which may be null.
    if (!model || !FDataSet || !FDataSet->Active())
        return;
    for (int logical : AGrid->ColumnsInDisplayOrder()) {
        const TDbField *f = model->FieldOfColumn(logical);
        if (f && AGrid->IsColumnVisible(logical))
            FColumns.append({ logical, f, IsNumericFieldType(f->DataType()), IsDateTimeFieldType(f->DataType()), {} });
    }
    FHasFooter = AGrid->FooterRowCount() > 0 && AGrid->Footer()->HasValues();
}

QString TGridExportSource::Caption(int ACol) const
{
    return FColumns.at(ACol).Field->DisplayLabel();
}

int TGridExportSource::ColumnWidth(int ACol) const
{
    return FGrid->columnWidth(FColumns.at(ACol).Logical);
}

bool TGridExportSource::IsRightAligned(int ACol) const
{
    return FColumns.at(ACol).Numeric;
}

int TGridExportSource::RowCount() const
{
    return FColumns.isEmpty() ? 0 : FDataSet->RecordCount();
}

TExportCell TGridExportSource::Cell(int ARow, int ACol) const
{
    const TColumn &c = FColumns.at(ACol);
    const QVariant v = FDataSet->RowValue(ARow, c.Field);
    // A null leaves the cell empty, so a missing number does not turn into 0.
    if (v.isNull())
        return {};
    if (c.DateTime) {
        const QDateTime dt = v.toDateTime();
        const qint64 key = dt.date().toJulianDay() * 86400000LL + dt.time().msecsSinceStartOfDay();
        auto it = c.Texts.constFind(key);
        if (it == c.Texts.constEnd())
            it = c.Texts.insert(key, c.Field->FormatValue(v));
        // A value that yields no valid date has no day to count and goes out as text. Time fields
        // pass, because dayNumber reads them without a date.
        if (!dt.isValid() && c.Field->DataType() != TFieldType::ftTime)
            return TExportCell::FromText(*it);
        return TExportCell::FromDate(dayNumber(v, c.Field->DataType()), *it);
    }
    const QString text = c.Field->FormatValue(v);
    if (c.Numeric)
        return TExportCell::FromNumber(v.toDouble(), text);
    if (c.Field->DataType() == TFieldType::ftBoolean)
        return TExportCell::FromText(v.toBool() ? QStringLiteral("√") : QString());
    return TExportCell::FromText(text);
}

QString TGridExportSource::DisplayFormat(int ACol) const
{
    const TDbField *f = FColumns.at(ACol).Field;
    // The plain forms of a day and of a time, as the fields show them.
    if (f->DisplayFormat().isEmpty() && f->DataType() == TFieldType::ftDate)
        return QStringLiteral("yyyy-mm-dd");
    if (f->DisplayFormat().isEmpty() && f->DataType() == TFieldType::ftTime)
        return QStringLiteral("hh:nn:ss");
    return f->DisplayFormat();
}

QString TGridExportSource::FooterDisplayFormat(int ACol) const
{
    const TFooterColumn *f = FGrid->Footer()->Find(FColumns.at(ACol).Field->FieldName());
    if (!f || !f->HasValue)
        return {};
    // A count is a whole number, whatever format its column carries.
    if (f->ValueType == TFooterValueType::fvtCount)
        return QStringLiteral("0");
    // A sum without a format of its own shows whole numbers for whole-number fields, else two
    // decimals (as the footer itself does).
    if (f->DisplayFormat.isEmpty())
        return IsIntegerFieldType(FColumns.at(ACol).Field->DataType()) ? QStringLiteral("0") : QStringLiteral("0.00");
    return f->DisplayFormat;
}

TExportCell TGridExportSource::FooterCell(int ACol) const
{
    const TFooterColumn *f = FGrid->Footer()->Find(FColumns.at(ACol).Field->FieldName());
    // A column without a text of its own may still show the total caption, which CellText gives
    // under the first visible column; the other columns get an empty cell.
    if (!f || f->Text.isEmpty()) {
        const QString caption = FGrid->Footer()->CellText(FColumns.at(ACol).Logical);
        return caption.isEmpty() ? TExportCell {} : TExportCell::FromText(caption);
    }
    // HasValue decides between a number and plain text, so a column whose text has no figure
    // behind it is not exported as 0.
    if (f->HasValue)
        return TExportCell::FromNumber(f->Value, f->Text);
    return TExportCell::FromText(f->Text);
}
