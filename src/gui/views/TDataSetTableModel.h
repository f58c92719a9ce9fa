#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class TDbDataSet;
class TDbField;

// The rows of a dataset as a read-only table: one column per visible field, in field order,
// headed by the display label; cells as the fields display them.
class TDataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDataSetTableModel(QObject *AParent = nullptr);

    TDbDataSet *DataSet() const { return FDataSet; }
    void SetDataSet(TDbDataSet *ADataSet);
    TDbField *FieldOfColumn(int AColumn) const;

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;

private:
    void Reload();

    QPointer<TDbDataSet> FDataSet;
    QList<TDbField *> FColumns;
};
