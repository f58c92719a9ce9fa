#pragma once

#include <QList>
#include <QString>

class TDBGrid;

struct TOriginalColumnWidth
{
    QString FieldName;
    qint32 Width = 0;
};

// The design-time widths of a grid's columns, one entry per column with a field name, in
// column order.
class TOriginalColumnWidths
{
public:
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    const TOriginalColumnWidth &Item(int AIndex) const { return FItems.at(AIndex); }
    // Case-insensitive; nothing when absent.
    const TOriginalColumnWidth *Find_ByFieldName(const QString &AFieldName) const;
    void ReadFromGrid(const TDBGrid *AGrid);

private:
    QList<TOriginalColumnWidth> FItems;
};
