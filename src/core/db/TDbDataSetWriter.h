#pragma once

#include <QList>
#include <QString>

class TDbDataSet;
class TDbField;

// Writes the edit buffer of a dataset back to its table: one insert, update or delete
// statement by key, values bound as parameters. Raises EDbError on failure.
class TDbDataSetWriter
{
public:
    explicit TDbDataSetWriter(TDbDataSet *ADataSet)
        : FDataSet(ADataSet)
    { }

    void Insert();
    void Update(qint64 AStorageRow);
    void Delete(qint64 AStorageRow);
    QList<TDbField *> KeyFields();

private:
    QString TableSqlName();
    QString TableStoredName();
    QList<TDbField *> TableFields();
    // Raises EDbError when the stored row is gone or no longer the one loaded.
    void CheckUnchangedElsewhere(qint64 AStorageRow);
    QString WhereByKey(qint64 AStorageRow, class TDbParams &AParams, QString *ADescription);
    TDbDataSet *FDataSet;
};
