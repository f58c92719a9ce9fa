/*
 * Keeps a bound control and a dataset field in step in both directions. Dataset signals pass
 * through DataSetEvent and come out as DataChange, on which the control reloads. The other way,
 * the control calls Modified, and UpdateRecord later has OnUpdateData write the value. FModified
 * protects a pending value from being reloaded over, and FBusy mutes events the link causes
 * itself.
 */
#include "gui/views/TFieldDataLink.h"

#include "core/db/EDbError.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbDataSource.h"

TFieldDataLink::TFieldDataLink(QObject *AControl)
    : QObject(AControl)
{
    setObjectName(QStringLiteral("FieldDataLink"));
}

void TFieldDataLink::SetDataSource(TDbDataSource *ADataSource)
{
    // This drops the link to the old source; the connections to its dataset are dropped in
    // Connect.
    if (FDataSource)
        disconnect(FDataSource, nullptr, this, nullptr);
    FDataSource = ADataSource;
    if (FDataSource)
        connect(FDataSource, &TDbDataSource::DataSetChanged, this, [this] { Connect(); });
    Connect();
}

void TFieldDataLink::SetFieldName(const QString &AFieldName)
{
    FFieldName = AFieldName;
    FModified = false;
    emit DataChange();
}

TDbDataSet *TFieldDataLink::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

TDbField *TFieldDataLink::Field() const
{
    TDbDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || FFieldName.isEmpty())
        return nullptr;
    return dataSet->FindField(FFieldName);
}

bool TFieldDataLink::Active() const
{
    TDbDataSet *dataSet = DataSet();
    return dataSet && dataSet->Active();
}

bool TFieldDataLink::Editing() const
{
    TDbDataSet *dataSet = DataSet();
    return dataSet && dataSet->IsEditing();
}

bool TFieldDataLink::CanModify() const
{
    const TDbField *field = Field();
    return !FReadOnly && field && !field->ReadOnly() && !field->IsCalculated();
}

void TFieldDataLink::Connect()
{
    // The handles are kept because the source may already point to another dataset, so the old one
    // cannot be reached through DataSet().
    for (const QMetaObject::Connection &c : FConnections)
        disconnect(c);
    FConnections.clear();
    FModified = false;
    if (TDbDataSet *dataSet = DataSet()) {
        const auto event = [this] { DataSetEvent(); };
        FConnections << connect(dataSet, &TDbDataSet::DataReset, this, event)
                     << connect(dataSet, &TDbDataSet::CurrentRowChanged, this, event)
                     << connect(dataSet, &TDbDataSet::StateChanged, this, event)
                     << connect(dataSet, &TDbDataSet::FieldsChanged, this, event)
                     << connect(dataSet, &TDbDataSet::FieldValueChanged, this, [this](TDbField *AField) {
                            // Field() is looked up at each signal, so a new field name needs no
                            // reconnecting.
                            if (AField == Field())
                                DataSetEvent();
                        });
    }
    emit DataChange();
}

void TFieldDataLink::DataSetEvent()
{
    if (FBusy)
        return;
    // Leaving the edit state (post or cancel) ends what the control held.
    if (!Editing())
        FModified = false;
    // While the dataset is still being edited, a pending value wins over whatever the event would
    // show.
    if (FModified)
        return;
    emit DataChange();
}

bool TFieldDataLink::Edit(QString *AError)
{
    if (!CanModify())
        return false;
    TDbDataSet *dataSet = DataSet();
    if (dataSet->IsEditing())
        return true;
    // Edit() can raise state signals; reacting to them here could make the control reload in the
    // middle of the user's change.
    FBusy = true;
    try {
        dataSet->Edit();
    } catch (const EDbError &e) {
        if (AError)
            *AError = e.Message();
    }
    FBusy = false;
    return dataSet->IsEditing();
}

void TFieldDataLink::Reset()
{
    FModified = false;
    emit DataChange();
}

// An unmodified control counts as success without touching the dataset. On a refusal FModified
// stays set, so the pending value is kept and the next call tries again.
bool TFieldDataLink::UpdateRecord(QString *AError)
{
    if (!FModified)
        return true;
    if (!Field() || !Edit(AError))
        return false;
    FBusy = true;
    bool ok = true;
    try {
        if (OnUpdateData)
            OnUpdateData();
    } catch (const EDbError &e) {
        ok = false;
        if (AError)
            *AError = e.Message();
    }
    FBusy = false;
    if (ok)
        FModified = false;
    return ok;
}
