/*
 * Presents a dataset's rows and fields to Qt views. The model caches the field list, the field
 * names and the row count, while cell values are read from the dataset on demand. Dataset signals
 * drive the updates: row signals adjust the cached count, and a reset or a field change ends in
 * either a row swap or a full model reset. Colours and title alignments are keyed by column
 * number, so they are dropped when the columns are rebuilt. Sorting is handed to the dataset.
 */
#include "gui/grid/TDBGridModel.h"

#include "core/db/TDbDataSet.h"
#include "core/db/TDbField.h"
#include "gui/grid/TGridRoles.h"

TDBGridModel::TDBGridModel(TDbDataSet *ADataSet, QObject *AParent)
    : QAbstractTableModel(AParent)
    , FDataSet(ADataSet)
{
    // The field list is cached because a later signal is judged by comparing it with the dataset's
    // current list.
    FFields = CurrentFields();
    for (TDbField *f : FFields)
        FFieldNames.append(f->FieldName());
    FRowCount = FDataSet && FDataSet->Active() ? FDataSet->RecordCount() : 0;
    if (!FDataSet)
        return;
    connect(FDataSet, &TDbDataSet::DataReset, this, &TDBGridModel::OnDataReset);
    connect(FDataSet, &TDbDataSet::FieldsChanged, this, &TDBGridModel::OnFieldsChanged);
    connect(FDataSet, &TDbDataSet::RowInserted, this, [this](int ARow) {
        // The cached count must change between the begin and end calls: views may ask for
        // rowCount() at either point and expect the old number first, then the new one.
        beginInsertRows(QModelIndex(), ARow, ARow);
        ++FRowCount;
        endInsertRows();
    });
    connect(FDataSet, &TDbDataSet::RowRemoved, this, [this](int ARow) {
        // A row outside the cached range means the count no longer matches the dataset, so all
        // rows are reloaded instead of announcing an invalid removal.
        if (ARow < 0 || ARow >= FRowCount)
            return OnDataReset();
        beginRemoveRows(QModelIndex(), ARow, ARow);
        --FRowCount;
        endRemoveRows();
    });
    connect(FDataSet, &TDbDataSet::RowChanged, this, [this](int ARow) {
        if (ARow >= 0 && ARow < FRowCount && !FFields.isEmpty())
            emit dataChanged(index(ARow, 0), index(ARow, int(FFields.size()) - 1));
    });
}

QList<TDbField *> TDBGridModel::CurrentFields() const
{
    return FDataSet ? FDataSet->Fields() : QList<TDbField *>();
}

TDbField *TDBGridModel::FieldOfColumn(int AColumn) const
{
    return AColumn >= 0 && AColumn < FFields.size() ? FFields.at(AColumn) : nullptr;
}

int TDBGridModel::ColumnOfField(const QString &AFieldName) const
{
    // The first match wins. Only the name passed in is trimmed, not the stored field names.
    for (int c = 0; c < FFieldNames.size(); ++c)
        if (FFieldNames.at(c).compare(AFieldName.trimmed(), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int TDBGridModel::rowCount(const QModelIndex &AParent) const
{
    // A table has no child rows, so a valid parent has to give 0; otherwise views would treat the
    // cells as tree nodes.
    return AParent.isValid() ? 0 : FRowCount;
}

int TDBGridModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : int(FFields.size());
}

QVariant TDBGridModel::data(const QModelIndex &AIndex, int ARole) const
{
    // FDataSet is a QPointer and turns null when the dataset is destroyed, so this check comes
    // before any field is touched.
    if (!FDataSet || !AIndex.isValid() || AIndex.row() >= FRowCount || !FDataSet->Active())
        return QVariant();
    const TDbField *f = FieldOfColumn(AIndex.column());
    if (!f)
        return QVariant();
    switch (ARole) {
    case Qt::DisplayRole:
        ++FDisplayCalls;
        // A boolean is drawn as a check box through CheckStateRole; giving text here as well would
        // print it beside the box.
        if (f->DataType() == TFieldType::ftBoolean)
            return QVariant();
        return FDataSet->RowDisplayText(AIndex.row(), f);
    case Qt::CheckStateRole:
        if (f->DataType() == TFieldType::ftBoolean)
            return FDataSet->RowValue(AIndex.row(), f).toBool() ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        // Numbers go to the right unless the field asks for centre or left. Other types keep the
        // field's horizontal part and are always centred vertically.
        if (IsNumericFieldType(f->DataType()) && !(f->Alignment() & (Qt::AlignHCenter | Qt::AlignLeft)))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int((f->Alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        const QColor c = FCellColors.value(AIndex.column());
        // A column without a colour yields an invalid QColor, which becomes an empty QVariant so
        // that the view uses its own palette.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::EditRole:
        return FDataSet->RowValue(AIndex.row(), f);
    default:
        return QVariant();
    }
}

QVariant TDBGridModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation == Qt::Vertical) {
        // Sections count from 0, so the first row shows 1. With the numbers off the title is an
        // empty string.
        if (ARole == Qt::DisplayRole)
            return FRecNoVisible ? QVariant(ASection + 1) : QVariant(QString());
        return QVariant();
    }
    const TDbField *f = FieldOfColumn(ASection);
    if (!f)
        return QVariant();
    switch (ARole) {
    case Qt::DisplayRole:
        return f->DisplayLabel();
    case Qt::ForegroundRole: {
        const QColor c = FTitleColors.value(ASection);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return FTitleAlignments.contains(ASection) ? QVariant(FTitleAlignments.value(ASection))
                                                   : QVariant(int(Qt::AlignCenter));
    // The roles from here on pass field settings to whoever holds only the model, without access
    // to TDbField.
    case FieldNameRole:
        return f->FieldName();
    case FieldVisibleRole:
        return f->Visible();
    case FieldNumericRole:
        return IsNumericFieldType(f->DataType());
    case FieldDisplayWidthRole:
        return f->DisplayWidth();
    case FieldAlignmentRole:
        return int(f->Alignment());
    default:
        return QVariant();
    }
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex &AIndex) const
{
    // Neither editable nor user-checkable: a view's delegate does not change a value itself, not
    // even by a click on a check box.
    return AIndex.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void TDBGridModel::sort(int AColumn, Qt::SortOrder AOrder)
{
    const TDbField *f = FieldOfColumn(AColumn);
    if (!FDataSet || !f || !FDataSet->Active())
        return;
    try {
        // The suffix ":D" asks for descending order: a field Amount gives "Amount" ascending and
        // "Amount:D" descending.
        FDataSet->SetIndexFieldNames(
            f->FieldName() + (AOrder == Qt::DescendingOrder ? QStringLiteral(":D") : QString()));
    } catch (const std::exception &) {
        // a row being edited that cannot be posted keeps the old order
    }
}

void TDBGridModel::SetCellColor(int AColumn, const QColor &AColor)
{
    FCellColors.insert(AColumn, AColor);
    // With no rows there is no valid index to announce; the colour is stored anyway and applies to
    // rows that arrive later.
    if (FRowCount > 0)
        emit dataChanged(index(0, AColumn), index(FRowCount - 1, AColumn), { Qt::ForegroundRole });
}

void TDBGridModel::SetTitleColor(int AColumn, const QColor &AColor)
{
    FTitleColors.insert(AColumn, AColor);
    emit headerDataChanged(Qt::Horizontal, AColumn, AColumn);
}

void TDBGridModel::ResetCellColors()
{
    FCellColors.clear();
    if (FRowCount > 0 && !FFields.isEmpty())
        emit dataChanged(index(0, 0), index(FRowCount - 1, int(FFields.size()) - 1), { Qt::ForegroundRole });
}

void TDBGridModel::ResetTitleColors()
{
    FTitleColors.clear();
    if (!FFields.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(FFields.size()) - 1);
}

void TDBGridModel::SetTitleAlignment(int AColumn, Qt::Alignment AAlignment)
{
    FTitleAlignments.insert(AColumn, int(AAlignment));
    emit headerDataChanged(Qt::Horizontal, AColumn, AColumn);
}

void TDBGridModel::SetRecNoVisible(bool AVisible)
{
    FRecNoVisible = AVisible;
    if (FRowCount > 0)
        emit headerDataChanged(Qt::Vertical, 0, FRowCount - 1);
}

void TDBGridModel::OnDataReset()
{
    // This compares field pointers. OnFieldsChanged calls back here only when the lists are equal,
    // so the two methods cannot call each other endlessly.
    if (CurrentFields() != FFields) {
        OnFieldsChanged();
        return;
    }
    // The rows are replaced as a whole; removing and inserting them (rather than a model
    // reset) leaves the header's column order and widths as the user made them.
    const int rows = FDataSet && FDataSet->Active() ? FDataSet->RecordCount() : 0;
    // Going from 5 rows to 3 removes 0 to 4 and then inserts 0 to 2. Either step is skipped when
    // it has no rows, since an empty range such as 0 to -1 is not valid for the begin calls.
    if (FRowCount > 0) {
        beginRemoveRows(QModelIndex(), 0, FRowCount - 1);
        FRowCount = 0;
        endRemoveRows();
    }
    if (rows > 0) {
        beginInsertRows(QModelIndex(), 0, rows - 1);
        FRowCount = rows;
        endInsertRows();
    }
}

void TDBGridModel::OnFieldsChanged()
{
    const QList<TDbField *> fields = CurrentFields();
    QStringList names;
    for (TDbField *f : fields)
        names.append(f->FieldName());
    const int rows = FDataSet && FDataSet->Active() ? FDataSet->RecordCount() : 0;
    // Names are compared as well as pointers, because a field object can stay the same while its
    // name changes.
    if (fields == FFields && names == FFieldNames) {
        // Same columns: field settings (captions, visibility) may have changed.
        if (!FFields.isEmpty())
            emit headerDataChanged(Qt::Horizontal, 0, int(FFields.size()) - 1);
        if (rows != FRowCount)
            OnDataReset();
        return;
    }
    // All cached state changes inside the reset, so no view sees new fields with an old row count
    // or old column colours. ColumnsRebuilt follows only after the reset is complete, when
    // listeners can query the new columns.
    beginResetModel();
    FFields = fields;
    FFieldNames = names;
    FRowCount = rows;
    FCellColors.clear();
    FTitleColors.clear();
    FTitleAlignments.clear();
    endResetModel();
    emit ColumnsRebuilt();
}
