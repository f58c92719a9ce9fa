/*
 * Moves single rows between the book's tables and JSON objects, whatever columns a table has.
 * Reading goes through ReadMany and ToJson, putting back through Insert and FromJson, which takes
 * the target type from the table as it is now. KeyColumn finds the primary key in the Firebird
 * system tables and supplies it to the methods that select by key. Table and column names are
 * brought to one form by Stored, and errors surface as EDbError.
 */
#include "core/recycle/TRecycleRows.h"

#include "core/db/EDbError.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbParams.h"
#include "core/db/TDbStatement.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>

namespace {
// Used for writing and for parsing; rows already in the bin depend on it, since a text in another
// format parses to an invalid date.
const QString IsoMs = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// Names come from the program's own code, never from the user; quoting keeps them exact.
QString Quoted(const QString &AName)
{
    // Firebird treats quoted names as case-sensitive and keeps unquoted ones in upper case, hence
    // the conversion by Stored.
    return QLatin1Char('"') + TRecycleRows::Stored(AName) + QLatin1Char('"');
}

QJsonValue ToJson(const QVariant &AValue)
{
    // NULL is kept as an explicit JSON null, which differs from a column that is absent from the
    // object.
    if (AValue.isNull() || !AValue.isValid())
        return QJsonValue::Null;
    switch (AValue.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QJsonValue(AValue.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QJsonValue(AValue.toDouble());
    case QMetaType::QDateTime:
        return QJsonValue(AValue.toDateTime().toString(IsoMs));
    case QMetaType::QDate:
        return QJsonValue(AValue.toDate().toString(Qt::ISODate));
    case QMetaType::QByteArray:
        // The bytes are taken as UTF-8 text, because JSON has no binary type.
        return QJsonValue(QString::fromUtf8(AValue.toByteArray()));
    default:
        return QJsonValue(AValue.toString());
    }
}

// The value to bind for a column of the given type.
QVariant FromJson(const QJsonValue &AValue, int AMetaType)
{
    // The null carries the column's type, so the bound parameter is still typed.
    if (AValue.isNull() || AValue.isUndefined())
        return QVariant(QMetaType(AMetaType));
    // JSON knows just numbers and texts, so the column's type decides how a value is read back:
    // the same kind of string becomes a date for one column and stays text for another.
    switch (AMetaType) {
    case QMetaType::QDateTime:
        return QDateTime::fromString(AValue.toString(), IsoMs);
    case QMetaType::QDate:
        return QDate::fromString(AValue.toString(), Qt::ISODate);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        return QVariant(qint64(AValue.toDouble()));
    case QMetaType::Double:
    case QMetaType::Float:
        return AValue.toDouble();
    default:
        return AValue.toVariant();
    }
}

QSqlRecord Columns(TDbConnection *AConnection, const QString &ATable)
{
    // The condition is never true, so no rows come back, yet the result still describes the
    // columns and their types.
    TDbStatement st(AConnection);
    st.Prepare(QStringLiteral("select * from %1 where 1=2").arg(Quoted(ATable)));
    st.Open();
    return st.Record();
}
} // namespace

QString TRecycleRows::Stored(const QString &AName)
{
    return AName.trimmed().toUpper();
}

QString TRecycleRows::KeyColumn(TDbConnection *AConnection, const QString &ATable)
{
    // Remembers the answer by table name for the rest of the run; a lookup that fails is not
    // remembered.
    static QHash<QString, QString> known;
    const QString table = Stored(ATable);
    if (known.contains(table))
        return known.value(table);
    TDbStatement st(AConnection);
    st.Prepare(QStringLiteral("select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
                              "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                              "where c.RDB$RELATION_NAME = :T and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    TDbParams p;
    p.SetValue(QStringLiteral("T"), table);
    st.Bind(p);
    st.Open();
    QStringList names;
    // System names can come padded with blanks, which would not match once quoted.
    while (st.Next())
        names.append(st.Value(0).toString().trimmed());
    // Rows are identified by one integer, so a table with a composite key, or with none, cannot be
    // handled.
    if (names.size() != 1)
        throw EDbError(QStringLiteral("表 %1 没有单一的主键").arg(table));
    known.insert(table, names.first());
    return names.first();
}

QHash<qint32, QJsonObject> TRecycleRows::ReadMany(
    TDbConnection *AConnection, const QString &ATable, const QList<qint32> &AKeys)
{
    // Keys without a row are simply missing from the result.
    QHash<qint32, QJsonObject> rows;
    if (AKeys.isEmpty())
        return rows;
    const QSet<qint32> wanted(AKeys.begin(), AKeys.end());
    // Fetches the whole range in one query and filters afterwards: for keys 5, 9 and 7 it reads 5
    // to 9 and drops 6 and 8. The empty list had to return earlier, as there would be no minimum
    // to dereference.
    const auto [low, high] = std::minmax_element(AKeys.begin(), AKeys.end());
    const QString keyColumn = KeyColumn(AConnection, ATable);
    TDbStatement st(AConnection);
    st.Prepare(
        QStringLiteral("select * from %1 where %2 between :LOW and :HIGH").arg(Quoted(ATable), Quoted(keyColumn)));
    TDbParams p;
    p.SetValue(QStringLiteral("LOW"), *low);
    p.SetValue(QStringLiteral("HIGH"), *high);
    st.Bind(p);
    st.Open();
    const QSqlRecord rec = st.Record();
    const int keyIndex = rec.indexOf(keyColumn);
    if (keyIndex < 0)
        throw EDbError(QStringLiteral("表 %1 的主键不在查询结果中").arg(ATable));
    while (st.Next()) {
        const qint32 k = st.Value(keyIndex).toInt();
        if (!wanted.contains(k))
            continue;
        QJsonObject row;
        // Stores each column under its upper-case name, the form in which Insert looks it up.
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).trimmed().toUpper(), ToJson(st.Value(i)));
        rows.insert(k, row);
    }
    return rows;
}

QJsonObject TRecycleRows::Read(TDbConnection *AConnection, const QString &ATable, qint32 AKey)
{
    // A key that is not found gives an empty object, which callers take as "the row is gone".
    return ReadMany(AConnection, ATable, { AKey }).value(AKey);
}

bool TRecycleRows::Exists(TDbConnection *AConnection, const QString &ATable, qint32 AKey)
{
    TDbStatement st(AConnection);
    st.Prepare(QStringLiteral("select count(*) from %1 where %2=:K")
                   .arg(Quoted(ATable), Quoted(KeyColumn(AConnection, ATable))));
    TDbParams p;
    p.SetValue(QStringLiteral("K"), AKey);
    st.Bind(p);
    st.Open();
    return st.Next() && st.Value(0).toInt() > 0;
}

void TRecycleRows::Insert(TDbConnection *AConnection, const QString &ATable, const QJsonObject &ARow)
{
    // Goes by the table's present columns, so a stored value whose column no longer exists is left
    // out.
    const QSqlRecord columns = Columns(AConnection, ATable);
    QStringList names, values;
    TDbParams p;
    for (int i = 0; i < columns.count(); ++i) {
        const QString name = columns.fieldName(i).trimmed().toUpper();
        // A column added to the table since the row was deleted stays NULL.
        if (!ARow.contains(name))
            continue;
        // Parameters are named by column position, V0, V1 and so on, so they do not depend on the
        // characters in a column name.
        const QString param = QStringLiteral("V%1").arg(i);
        names.append(Quoted(name));
        values.append(QLatin1Char(':') + param);
        p.SetValue(param, FromJson(ARow.value(name), columns.field(i).metaType().id()));
    }
    // Without a single matching column the statement would have empty lists and be invalid SQL.
    if (names.isEmpty())
        throw EDbError(QStringLiteral("没有可以还原的字段"));
    TDbStatement::ExecSql(AConnection,
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(Quoted(ATable), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
        p);
}

void TRecycleRows::Delete(TDbConnection *AConnection, const QString &ATable, qint32 AKey)
{
    TDbParams p;
    p.SetValue(QStringLiteral("K"), AKey);
    TDbStatement::ExecSql(AConnection,
        QStringLiteral("delete from %1 where %2=:K").arg(Quoted(ATable), Quoted(KeyColumn(AConnection, ATable))), p);
}

// Returns keys rather than a count, so the caller can tell its own rows from others. Rows with
// NULL in the column do not match.
QList<qint32> TRecycleRows::KeysWhere(
    TDbConnection *AConnection, const QString &ATable, const QString &AColumn, qint32 AValue)
{
    TDbStatement st(AConnection);
    st.Prepare(QStringLiteral("select %1 from %2 where %3=:V")
                   .arg(Quoted(KeyColumn(AConnection, ATable)), Quoted(ATable), Quoted(AColumn)));
    TDbParams p;
    p.SetValue(QStringLiteral("V"), AValue);
    st.Bind(p);
    st.Open();
    QList<qint32> keys;
    while (st.Next())
        keys.append(st.Value(0).toInt());
    return keys;
}

QString TRecycleRows::ToText(const QJsonObject &ARow)
{
    return QString::fromUtf8(QJsonDocument(ARow).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON object gives an empty object instead of an error.
QJsonObject TRecycleRows::FromText(const QString &AText)
{
    return QJsonDocument::fromJson(AText.toUtf8()).object();
}
