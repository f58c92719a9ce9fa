#pragma once

#include "core/db/TDbDataSource.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class TDbDataSet;
class TDbField;

// The tie between one bound control and one field of a data source's dataset.
// DataChange: the control shows the field again. OnUpdateData: the control writes its value
// into the field (only when the control marked itself modified).
class TFieldDataLink : public QObject
{
    Q_OBJECT
public:
    explicit TFieldDataLink(QObject *AControl);

    TDbDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TDbDataSource *ADataSource);
    const QString &FieldName() const { return FFieldName; }
    void SetFieldName(const QString &AFieldName);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }

    TDbDataSet *DataSet() const;
    TDbField *Field() const;
    bool Active() const;
    bool Editing() const;
    bool CanModify() const;

    // Puts the dataset into edit state (an empty dataset gets a new row). False when it
    // cannot be edited; the error of the dataset, if any, is in AError.
    bool Edit(QString *AError = nullptr);
    // The control holds a value the field does not have yet.
    void Modified()
    {
        FModified = true;
        FErrorShown = false;
    }
    bool IsModified() const { return FModified; }
    // Shows the field's value again, dropping what the control held.
    void Reset();
    // Writes a modified control's value into the field. False when the field refused it;
    // its message is in AError.
    bool UpdateRecord(QString *AError = nullptr);
    // The user has been told that the pending value was refused (once per value).
    bool ErrorShown() const { return FErrorShown; }
    void SetErrorShown(bool AValue) { FErrorShown = AValue; }

    // Writes the control's value into Field(); may raise EDbError (a value the field refuses).
    std::function<void()> OnUpdateData;

signals:
    void DataChange();

private:
    void Connect();
    void DataSetEvent();

    QPointer<TDbDataSource> FDataSource;
    QString FFieldName;
    bool FReadOnly = false;
    bool FModified = false;
    bool FErrorShown = false;
    bool FBusy = false; // the control itself is changing the dataset
    QList<QMetaObject::Connection> FConnections;
};
