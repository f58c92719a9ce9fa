/*
 * Builds and runs the insert, update and delete statements that carry a dataset's edit buffer or a
 * stored row's key back to the database. The writes share one way of finding the target table, the
 * fields that belong to it and the key that singles out the row. New values come from FBuffer,
 * while the where clause takes the key from the stored row, so an edit that changes the key still
 * finds its record. On a remote connection an update first locks and compares the row, then writes
 * it in the same transaction. Keys found in the database are remembered on the dataset through
 * FIsKey and FKeysDetected.
 */
#include "core/db/TDbDataSetWriter.h"

#include "core/db/EDbError.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbStatement.h"

#include <QRegularExpression>

namespace {
// Makes a name usable as a quoted SQL identifier, which keeps its letter case. Quotes inside are
// doubled, so a"b becomes "a""b".
QString Quoted(const QString &AName)
{
    QString s = AName;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// An unquoted name is stored upper-case; a quoted one as written.
QString StoredName(const QString &AName)
{
    const QString s = AName.trimmed();
    // The length test keeps a single quote character out of this branch, as it would count as both
    // the opening and the closing quote.
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        return s.mid(1, s.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return s.toUpper();
}

// Whether a value read now is the one read when the row was loaded (text without the
// trailing blanks of fixed-length columns, numbers by value).
bool SameValue(const QVariant &ALoaded, const QVariant &AStored)
{
    // Null equals only null here; without this test a null text would compare equal to an empty
    // one further down.
    if (ALoaded.isNull() || AStored.isNull())
        return ALoaded.isNull() == AStored.isNull();
    const auto isNumber = [](const QVariant &v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
        }
    };
    if (isNumber(ALoaded) && isNumber(AStored))
        return qAbs(ALoaded.toDouble() - AStored.toDouble()) <= 1e-9 * std::max(1.0, qAbs(AStored.toDouble()));
    // One date-time side is enough: the other is converted, so a plain date compares as midnight
    // of that day.
    if (ALoaded.typeId() == QMetaType::QDateTime || AStored.typeId() == QMetaType::QDateTime)
        return ALoaded.toDateTime() == AStored.toDateTime();
    if (ALoaded.typeId() == QMetaType::QByteArray && AStored.typeId() == QMetaType::QByteArray)
        return ALoaded.toByteArray() == AStored.toByteArray();
    QString a = ALoaded.toString(), b = AStored.toString();
    while (a.endsWith(QLatin1Char(' ')))
        a.chop(1);
    while (b.endsWith(QLatin1Char(' ')))
        b.chop(1);
    return a == b;
}
}

// Reads the row again by its key and compares it with the values held in storage since loading,
// not with the edit buffer. It must run inside the transaction that also does the write, or the
// lock would end before the write.
void TDbDataSetWriter::CheckUnchangedElsewhere(qint64 AStorageRow)
{
    const QString table = TableStoredName();
    QList<TDbField *> columns;
    QStringList names;
    for (TDbField *f : TableFields()) {
        // Only columns known to come from the target table can be compared. TableFields also lets
        // through fields without an origin table, and those are left out here.
        if (f->FOriginTable == table && !f->FOriginName.isEmpty() && !f->IsCalculated()) {
            columns.append(f);
            names.append(Quoted(f->FOriginName));
        }
    }
    if (columns.isEmpty())
        return;
    // Holds just the OLD_ key values, as this select has no new values to bind.
    TDbParams params;
    const QString where = WhereByKey(AStorageRow, params, nullptr);
    // The lock keeps the row as read until this transaction ends.
    TDbStatement st(FDataSet->FConnection);
    st.Prepare(QStringLiteral("select %1 from %2").arg(names.join(QStringLiteral(", ")), TableSqlName()) + where
        + QStringLiteral(" with lock"));
    st.Bind(params);
    st.Open();
    if (!st.Next())
        throw EDbError(QStringLiteral("这条记录已被其他电脑删除，请刷新后再试"));
    // The select list was built in step with columns, so result column i belongs to field i. A
    // difference in any of them refuses the save, even in a column this edit does not touch.
    for (int i = 0; i < columns.size(); ++i) {
        if (!SameValue(FDataSet->StoredValue(AStorageRow, columns.at(i)), st.Value(i)))
            throw EDbError(QStringLiteral("这条记录已被其他电脑修改，请刷新后再试"));
    }
}

// Gives the table name in the form that FOriginTable is compared with, so orders becomes ORDERS.
// An explicit update table wins; otherwise the data fields must agree on one table.
QString TDbDataSetWriter::TableStoredName()
{
    if (!FDataSet->FUpdateTableName.trimmed().isEmpty())
        return StoredName(FDataSet->FUpdateTableName);
    QString table;
    for (TDbField *f : FDataSet->FDataFields) {
        // A column without an origin table, such as an expression, has no say in the choice.
        if (f->FOriginTable.isEmpty())
            continue;
        if (table.isEmpty())
            table = f->FOriginTable;
        else if (table != f->FOriginTable)
            throw EDbError(QStringLiteral("数据来自多个表，不能确定要保存到哪个表"));
    }
    if (table.isEmpty())
        throw EDbError(QStringLiteral("不能确定要保存到哪个表"));
    return table;
}

// An explicit name goes into the SQL as the caller wrote it, with any quotes it has. A name
// derived from the fields is already the exact stored one and has to be quoted to keep its case.
QString TDbDataSetWriter::TableSqlName()
{
    if (!FDataSet->FUpdateTableName.trimmed().isEmpty())
        return FDataSet->FUpdateTableName.trimmed();
    return Quoted(TableStoredName());
}

// Fields that come from another table are dropped, so with an update table set, a join writes only
// the columns of that table.
QList<TDbField *> TDbDataSetWriter::TableFields()
{
    const QString table = TableStoredName();
    QList<TDbField *> list;
    for (TDbField *f : FDataSet->FDataFields) {
        if (f->FOriginTable.isEmpty() || f->FOriginTable == table)
            list.append(f);
    }
    return list;
}

// Takes the key from the first source that gives one: the KeyFields setting, then fields already
// flagged FIsKey, then the primary key in the database. The last one may run a query, so the first
// call can raise a database error.
QList<TDbField *> TDbDataSetWriter::KeyFields()
{
    QList<TDbField *> keys;
    if (!FDataSet->FKeyFields.trimmed().isEmpty()) {
        for (QString name :
            FDataSet->FKeyFields.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
            name = name.trimmed();
            // An unknown name raises in FieldByName instead of being skipped, since a shorter key
            // could match more rows.
            if (!name.isEmpty())
                keys.append(FDataSet->FieldByName(name));
        }
        return keys;
    }
    for (TDbField *f : FDataSet->FDataFields) {
        if (f->FIsKey)
            keys.append(f);
    }
    // With FKeysDetected set and no flagged field, the search has already been made and found
    // nothing, so the empty list is the answer.
    if (!keys.isEmpty() || FDataSet->FKeysDetected)
        return keys;
    // The table's primary key, read once per opening (again when reading it failed).
    TDbStatement st(FDataSet->FConnection);
    // These are Firebird's system tables, which hold names in stored form; that is why T is bound
    // to TableStoredName and not to the name as typed.
    st.Prepare(QStringLiteral("select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
                              "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                              "where c.RDB$RELATION_NAME = :T and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                              "order by s.RDB$FIELD_POSITION"));
    TDbParams p;
    p.SetValue(QStringLiteral("T"), TableStoredName());
    st.Bind(p);
    st.Open();
    while (st.Next()) {
        // System table names are padded with blanks, which would keep them from equalling
        // FOriginName.
        const QString name = st.Value(0).toString().trimmed();
        for (TDbField *f : FDataSet->FDataFields) {
            if (f->FOriginName == name && !keys.contains(f)) {
                f->FIsKey = true;
                keys.append(f);
            }
        }
    }
    FDataSet->FKeysDetected = true;
    return keys;
}

// Returns the clause with a leading blank, ready to append, and adds its values to AParams. For ID
// 7 and a null LINE it gives where "ID"=:OLD_0 and "LINE" is null. The OLD_ prefix keeps these
// parameters apart from the NEW_ ones in the same set.
QString TDbDataSetWriter::WhereByKey(qint64 AStorageRow, TDbParams &AParams, QString *ADescription)
{
    const QList<TDbField *> keys = KeyFields();
    // Raising here keeps a statement without a where clause, which would hit the whole table, from
    // being built.
    if (keys.isEmpty())
        throw EDbError(QStringLiteral("表 %1 没有主键，不能保存").arg(TableStoredName()));
    QStringList parts, description;
    for (int k = 0; k < keys.size(); ++k) {
        const QVariant old = FDataSet->StoredValue(AStorageRow, keys.at(k));
        description.append(keys.at(k)->FieldName() + QLatin1Char('=') + old.toString());
        // In SQL a comparison with null by "=" is never true, so a null key part needs its own
        // form and binds no parameter.
        if (old.isNull()) {
            parts.append(Quoted(keys.at(k)->FOriginName) + QStringLiteral(" is null"));
        } else {
            const QString name = QStringLiteral("OLD_%1").arg(k);
            parts.append(Quoted(keys.at(k)->FOriginName) + QStringLiteral("=:") + name);
            AParams.SetValue(name, old);
        }
    }
    if (ADescription)
        *ADescription = description.join(QStringLiteral(", "));
    return QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
}

// Sends every table field, changed or not. A null in the buffer is written as an explicit null, so
// a column default does not replace it.
void TDbDataSetWriter::Insert()
{
    const QList<TDbField *> fields = TableFields();
    if (FDataSet->FConnection->IsRemote()) {
        // New keys on a server come from its generators, which never give 0: a key of 0 means
        // the server could not be asked (it was away), and the row must not go in with it.
        const QList<TDbField *> keys = KeyFields();
        if (keys.size() == 1) {
            const QVariant key = FDataSet->FBuffer.value(keys.first()->FColumn);
            bool isNumber = false;
            const qint64 n = key.toLongLong(&isNumber);
            // A null key goes on to the database, and so does the text "0", which toLongLong would
            // also read as the number 0.
            if (!key.isNull() && isNumber && n == 0 && key.typeId() != QMetaType::QString)
                throw EDbError(QStringLiteral("没有从服务器取得新记录的编号，这条记录没有保存，请再试一次"));
        }
    }
    QStringList columns, values;
    TDbParams params;
    for (int i = 0; i < fields.size(); ++i) {
        const QString name = QStringLiteral("NEW_%1").arg(i);
        columns.append(Quoted(fields.at(i)->FOriginName));
        values.append(QLatin1Char(':') + name);
        params.SetValue(name, FDataSet->FBuffer.value(fields.at(i)->FColumn));
    }
    if (columns.isEmpty())
        throw EDbError(QStringLiteral("没有可以保存的字段"));
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(TableSqlName(), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    TDbStatement::ExecSql(FDataSet->FConnection, sql, params);
}

// Writes only the columns flagged in FBufferChanged. Parameters are numbered by field position, so
// changes in fields 0 and 3 use NEW_0 and NEW_3.
void TDbDataSetWriter::Update(qint64 AStorageRow)
{
    const QList<TDbField *> fields = TableFields();
    QStringList sets;
    TDbParams params;
    for (int i = 0; i < fields.size(); ++i) {
        if (!FDataSet->FBufferChanged.value(fields.at(i)->FColumn))
            continue;
        const QString name = QStringLiteral("NEW_%1").arg(i);
        sets.append(Quoted(fields.at(i)->FOriginName) + QStringLiteral("=:") + name);
        params.SetValue(name, FDataSet->FBuffer.value(fields.at(i)->FColumn));
    }
    // With no changed column the database is not touched at all, and no key is needed.
    if (sets.isEmpty())
        return;
    QString description;
    // Built before the transaction starts, so a missing key raises with nothing to roll back.
    const QString where = WhereByKey(AStorageRow, params, &description);
    const QString sql = QStringLiteral("update %1 set %2").arg(TableSqlName(), sets.join(QStringLiteral(", "))) + where;
    TDbConnection *connection = FDataSet->FConnection;
    // On a server another computer may have changed or deleted the row since it was loaded:
    // the check and the write go in one transaction, so that nothing comes in between.
    const bool checked = connection->IsRemote();
    // A transaction the caller has open is joined, and its commit or rollback stays with the
    // caller.
    const bool ownTransaction = checked && !connection->InTransaction();
    if (ownTransaction)
        connection->StartTransaction();
    try {
        if (checked)
            CheckUnchangedElsewhere(AStorageRow);
        // Without the remote check, this count is what reveals that the row is gone.
        if (TDbStatement::ExecSql(connection, sql, params) < 1)
            throw EDbError(QStringLiteral("保存失败：数据库中已经没有这条记录（%1）").arg(description));
        if (ownTransaction)
            connection->Commit();
    } catch (const EDbError &) {
        if (ownTransaction && connection->InTransaction()) {
            // An error from the rollback is dropped so that the first one, which says why the save
            // failed, reaches the caller.
            try {
                connection->Rollback();
            } catch (const EDbError &) { }
        }
        throw;
    }
}

// The count of deleted rows is not looked at, unlike in Update, so a row that is already gone
// raises no error.
void TDbDataSetWriter::Delete(qint64 AStorageRow)
{
    TDbParams params;
    const QString where = WhereByKey(AStorageRow, params, nullptr);
    TDbStatement::ExecSql(FDataSet->FConnection, QStringLiteral("delete from %1").arg(TableSqlName()) + where, params);
}
