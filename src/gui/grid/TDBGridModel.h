#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>

class TDbDataSet;
class TDbField;

// The rows of a dataset as a table: one column per field (hidden fields included; the grid
// hides their columns), rows in the dataset's order (filtered and sorted by it). Sorting asks
// the dataset to order its rows. Reloading the rows keeps the columns, so the user's column
// order and widths survive every refresh; only a change of the field list rebuilds them
// (ColumnsRebuilt).
class TDBGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TDBGridModel(TDbDataSet *ADataSet, QObject *AParent = nullptr);

    TDbDataSet *DataSet() const { return FDataSet; }
    TDbField *FieldOfColumn(int AColumn) const;
    int ColumnOfField(const QString &AFieldName) const;

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;
    void sort(int AColumn, Qt::SortOrder AOrder = Qt::AscendingOrder) override;

    // Presentation kept per column: cell and title font colours, title alignment.
    void SetCellColor(int AColumn, const QColor &AColor);
    void SetTitleColor(int AColumn, const QColor &AColor);
    QColor CellColor(int AColumn) const { return FCellColors.value(AColumn); }
    QColor TitleColor(int AColumn) const { return FTitleColors.value(AColumn); }
    void ResetCellColors();
    void ResetTitleColors();
    void SetTitleAlignment(int AColumn, Qt::Alignment AAlignment);
    void SetRecNoVisible(bool AVisible);

    // Calls of data() for the display, counted for the benchmark of painting.
    qint64 DisplayCalls() const { return FDisplayCalls; }
    void ResetDisplayCalls() { FDisplayCalls = 0; }

signals:
    void ColumnsRebuilt();

private:
    void OnDataReset();
    void OnFieldsChanged();
    QList<TDbField *> CurrentFields() const;

    QPointer<TDbDataSet> FDataSet;
    QList<TDbField *> FFields;
    QStringList FFieldNames;
    int FRowCount = 0;
    QHash<int, QColor> FCellColors;
    QHash<int, QColor> FTitleColors;
    QHash<int, int> FTitleAlignments;
    bool FRecNoVisible = true;
    mutable qint64 FDisplayCalls = 0;
};
