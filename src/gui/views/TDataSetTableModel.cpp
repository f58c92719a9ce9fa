/*
 * Presents a dataset's rows to Qt's views. Reload collects the visible fields into FColumns, which
 * ties each column number to its field for cells, headers and FieldOfColumn; row numbers are
 * passed to the dataset as they are. The dataset's signals drive everything: most cause a full
 * Reload, while a change within one row only repaints that row.
 */
#include "gui/views/TDataSetTableModel.h"

#include "core/db/TDbDataSet.h"

TDataSetTableModel::TDataSetTableModel(QObject *AParent)
    : QAbstractTableModel(AParent)
{ }

void TDataSetTableModel::SetDataSet(TDbDataSet *ADataSet)
{
    // Otherwise the previous dataset would go on resetting this model.
    if (FDataSet)
        disconnect(FDataSet, nullptr, this, nullptr);
    FDataSet = ADataSet;
    if (FDataSet) {
        for (auto signal : { &TDbDataSet::DataReset, &TDbDataSet::FieldsChanged, &TDbDataSet::StateChanged })
            connect(FDataSet, signal, this, &TDataSetTableModel::Reload);
        connect(FDataSet, &TDbDataSet::RowInserted, this, &TDataSetTableModel::Reload);
        connect(FDataSet, &TDbDataSet::RowRemoved, this, &TDataSetTableModel::Reload);
        // Announcing just the row's cells spares the views a reset, which would drop their
        // selection and current cell.
        connect(FDataSet, &TDbDataSet::RowChanged, this,
            [this](int ARow) { emit dataChanged(index(ARow, 0), index(ARow, columnCount() - 1)); });
    }
    // Runs for a null dataset too, which empties the table.
    Reload();
}

void TDataSetTableModel::Reload()
{
    beginResetModel();
    FColumns.clear();
    // Hidden fields take no column number: with A, hidden B and C, column 1 is C. A closed dataset
    // has no columns.
    if (FDataSet && FDataSet->Active())
        for (TDbField *field : FDataSet->Fields())
            if (field->Visible())
                FColumns << field;
    endResetModel();
}

TDbField *TDataSetTableModel::FieldOfColumn(int AColumn) const
{
    return AColumn >= 0 && AColumn < FColumns.size() ? FColumns.at(AColumn) : nullptr;
}

int TDataSetTableModel::rowCount(const QModelIndex &AParent) const
{
    // FDataSet turns null by itself when the dataset is destroyed, and the table then has no rows.
    if (AParent.isValid() || !FDataSet || !FDataSet->Active())
        return 0;
    return FDataSet->RecordCount();
}

int TDataSetTableModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : int(FColumns.size());
}

QVariant TDataSetTableModel::data(const QModelIndex &AIndex, int ARole) const
{
    TDbField *field = FieldOfColumn(AIndex.column());
    if (!field || !FDataSet || AIndex.row() >= rowCount())
        return QVariant();
    if (ARole == Qt::DisplayRole)
        return FDataSet->RowDisplayText(AIndex.row(), field);
    if (ARole == Qt::TextAlignmentRole)
        return int(field->Alignment() | Qt::AlignVCenter);
    return QVariant();
}

QVariant TDataSetTableModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation == Qt::Horizontal && ARole == Qt::DisplayRole)
        if (TDbField *field = FieldOfColumn(ASection))
            return field->DisplayLabel();
    // Row headers come from the base class, which numbers them from 1.
    return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
}
