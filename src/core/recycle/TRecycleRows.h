#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class TDbConnection;

// Rows of the book's tables as the bin keeps them: the columns of one row as a JSON object
// (stored column name -> value; NULL as null, timestamps as ISO text), read and written back
// by the table's key. Raises EDbError when a statement fails.
namespace TRecycleRows {

// The stored (upper-case) form of a table or column name.
QString Stored(const QString &AName);
// The single key column of the table's primary key; raises EDbError when there is none.
QString KeyColumn(TDbConnection *AConnection, const QString &ATable);
// The row, or an empty object when there is none.
QJsonObject Read(TDbConnection *AConnection, const QString &ATable, qint32 AKey);
// The rows of many keys at once (one statement over the keys' range); keys without a row are missing.
QHash<qint32, QJsonObject> ReadMany(TDbConnection *AConnection, const QString &ATable, const QList<qint32> &AKeys);
bool Exists(TDbConnection *AConnection, const QString &ATable, qint32 AKey);
void Insert(TDbConnection *AConnection, const QString &ATable, const QJsonObject &ARow);
void Delete(TDbConnection *AConnection, const QString &ATable, qint32 AKey);
// Keys of the rows whose column holds the value.
QList<qint32> KeysWhere(TDbConnection *AConnection, const QString &ATable, const QString &AColumn, qint32 AValue);

QString ToText(const QJsonObject &ARow);
QJsonObject FromText(const QString &AText);

} // namespace TRecycleRows
