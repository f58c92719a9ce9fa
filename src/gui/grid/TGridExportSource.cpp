#include "gui/grid/TGridExportSource.h"

#include "core/db/TDbDataSet.h"
#include "core/db/TDbField.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/grid/TDBGridModel.h"
#include "gui/grid/TGridFooter.h"

TGridExportSource::TGridExportSource(const TDBGrid *AGrid)
    : FGrid(AGrid)
    , FDataSet(TDBGridHelper::DataSet(AGrid))
{
    const TDBGridModel *model = TDBGridHelper::Model(AGrid);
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
    if (v.isNull())
        return {};
    if (c.DateTime) {
        const QDateTime dt = v.toDateTime();
        const qint64 key = dt.date().toJulianDay() * 86400000LL + dt.time().msecsSinceStartOfDay();
        auto it = c.Texts.constFind(key);
        if (it == c.Texts.constEnd())
            it = c.Texts.insert(key, c.Field->FormatValue(v));
        return TExportCell::FromText(*it);
    }
    const QString text = c.Field->FormatValue(v);
    if (c.Numeric)
        return TExportCell::FromNumber(v.toDouble(), text);
    if (c.Field->DataType() == TFieldType::ftBoolean)
        return TExportCell::FromText(v.toBool() ? QStringLiteral("√") : QString());
    return TExportCell::FromText(text);
}

TExportCell TGridExportSource::FooterCell(int ACol) const
{
    const TFooterColumn *f = FGrid->Footer()->Find(FColumns.at(ACol).Field->FieldName());
    if (!f || f->Text.isEmpty()) {
        const QString caption = FGrid->Footer()->CellText(FColumns.at(ACol).Logical);
        return caption.isEmpty() ? TExportCell {} : TExportCell::FromText(caption);
    }
    if (f->HasValue)
        return TExportCell::FromNumber(f->Value, f->Text);
    return TExportCell::FromText(f->Text);
}
