#pragma once

#include "core/recycle/TRecycleBin.h"

#include <QJsonObject>
#include <QVariant>

// The bin's own table: one row per kept row of the book, grouped into entries by ITEMID.
namespace TRecycleStore {

extern const QString Table;

struct TRow
{
    int RecycleID = 0;
    QString TableName; // stored name
    qint32 Key = 0;
    QJsonObject Row;
};

// Writes one entry (kind, label and time on each of its rows) on the caller's transaction;
// its new key. Raises EDbError.
int Write(TDbConnection *AConnection, TRecycleKind AKind, const QString &ALabel, const QDateTime &AWhen,
    const QList<TRow> &ARows);
// The rows of an entry in the order written; AKind and ALabel of the entry when given.
QList<TRow> Read(TDbConnection *AConnection, int AItemID, TRecycleKind *AKind = nullptr, QString *ALabel = nullptr);
// The entry of kind Deleted that holds the row, 0 when none. Raises EDbError.
int FindDeleted(TDbConnection *AConnection, const QString &AStoredTable, qint32 AKey);
// Deletes the bin rows matching the condition (":V" bound to AValue), committed; the count,
// -1 on failure.
int DeleteWhere(TDbConnection *AConnection, const QString &ACondition, const QVariant &AValue);
// The same on the caller's transaction; raises EDbError.
void DeleteItem(TDbConnection *AConnection, int AItemID);

} // namespace TRecycleStore
