#pragma once

#include <QObject>

class TDbDataSet;

// Links views and bound controls to a dataset (not owned); frames find it by its object
// name, "DataSource1".
class TDbDataSource : public QObject
{
    Q_OBJECT

public:
    explicit TDbDataSource(QObject *AParent = nullptr, TDbDataSet *ADataSet = nullptr)
        : QObject(AParent)
        , FDataSet(ADataSet)
    { }

    TDbDataSet *DataSet() const { return FDataSet; }
    void SetDataSet(TDbDataSet *ADataSet)
    {
        if (FDataSet == ADataSet)
            return;
        FDataSet = ADataSet;
        emit DataSetChanged();
    }

signals:
    void DataSetChanged();

private:
    TDbDataSet *FDataSet;
};
