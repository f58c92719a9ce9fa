/*
 * Sends inserts, updates and deletes to the database and records how many rows each touched. The
 * overloads that take a table name set the SQL text, then hand over to the plain overload, which
 * executes it. Insert and update texts are generated from the parameter list, so the parameters
 * must be added first. Updates and deletes go through CompleteWhereClause before they run, while
 * inserts do not.
 */
#include "core/db/TAnyDB.h"

#include "core/db/EDbError.h"
#include "core/db/TDbDataSet.h"

bool TAnyDB::DoExecNonQuery(const QString &ASQL)
{
    // An empty ASQL runs the pending text as it stands.
    if (!ASQL.isEmpty()) {
        ClearSqlTextAndParams();
        SetSqlText(ASQL);
    }
    return ExecuteSql(true) > 0;
}

bool TAnyDB::DoInsert()
{
    const int rows = ExecuteSql(true);
    LastInsertRowCount = rows;
    return rows > 0;
}

bool TAnyDB::DoInsert(const QString &ATableName)
{
    if (!ATableName.isEmpty())
        SetSqlText(FAnyFieldParamList->GetInsertSqlText(ATableName));
    return DoInsert();
}

bool TAnyDB::DoInsertHoldSQL(const QString &ATableName)
{
    SetSqlText(FAnyFieldParamList->GetInsertSqlText(ATableName));
    const int rows = ExecuteSql(false);
    LastInsertRowCount = rows;
    return rows > 0;
}

bool TAnyDB::DoUpdate()
{
    CompleteWhereClause();
    const int rows = ExecuteSql(true);
    LastUpdateRowCount = rows;
    // Zero rows still count as success here, unlike in DoInsert; LastUpdateRowCount tells whether
    // a row matched.
    return rows >= 0;
}

bool TAnyDB::DoUpdate(const QString &ATableName)
{
    // An update text that is already set wins over ATableName.
    if (!ExistUpdateSQL() && !ATableName.isEmpty())
        SetSqlText(FAnyFieldParamList->GetUpdateSqlText(ATableName));
    return DoUpdate();
}

bool TAnyDB::DoUpdate(const QString &ATableName, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    AddWhereParam(AKeyParamName, AKeyParamValue);
    return DoUpdate(ATableName);
}

bool TAnyDB::DoDelete()
{
    // Keeps an earlier delete's count from being read if an exception ends this one before the new
    // count is stored.
    LastDeleteRowCount = -1;
    if (!ExistDeleteSQL()) {
        // Pending text that is no delete statement is taken as the table name: "T1" becomes
        // "delete from T1 ".
        const QString table = FSqlLines.join(QLatin1Char(' ')).trimmed();
        SetSqlText(QStringLiteral("delete from %1 ").arg(table));
    }
    CompleteWhereClause();
    const int rows = ExecuteSql(true);
    LastDeleteRowCount = rows;
    return rows >= 0;
}

bool TAnyDB::DoDelete(const QString &ATableName)
{
    if (ATableName.trimmed().startsWith(QLatin1String("delete"), Qt::CaseInsensitive))
        SetSqlText(ATableName);
    else
        SetSqlText(QStringLiteral("delete from %1 ").arg(ATableName));
    return DoDelete();
}

bool TAnyDB::DoDelete(const QString &ATableName, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    AddWhereParam(AKeyParamName, AKeyParamValue);
    return DoDelete(ATableName);
}

bool TAnyDB::DoDeleteAllRecords(const QString &ATableName)
{
    SetSqlText(QStringLiteral("delete from %1 where 1=1").arg(ATableName));
    return DoDelete();
}

int TAnyDB::DoInsert_ReturnNewNextID(
    const QString &ATableName, const QString &AKeyFieldName, const QString &AOtherTableNames)
{
    const QStringList others
        = SplitTableNames(QString(AOtherTableNames).replace(QLatin1Char('|'), QLatin1Char(',')), QStringLiteral(","));
    int id = GetNextKeyID(ATableName, AKeyFieldName);
    // The largest proposal wins, so one id suits all the tables: 12 here and 15 and 9 from the
    // others give 15.
    for (const QString &t : others) {
        const int n = GetNextKeyID(t, AKeyFieldName);
        if (n >= id)
            id = n;
    }
    // Repeats until no key parameter is left; a remaining one would name the key column twice in
    // the insert.
    while (DeleteParam(AKeyFieldName)) { }
    AddInParam(AKeyFieldName, id);
    const bool ok = DoInsertHoldSQL(ATableName);
    ClearSqlTextAndParams();
    return ok ? id : 0;
}

int TAnyDB::DoPost_ReturnNextID(
    TDbDataSet *ADataSet, const QString &ATableName, const QString &AKeyFieldName, const QString &AOtherTableNames)
{
    const int id = GetNextKeyID_WithOtherTables(ATableName, AKeyFieldName, AOtherTableNames);
    if (id <= 0 || !ADataSet)
        return 0;
    try {
        // The key must be in the record before Post writes it. An EDbError from either step ends
        // up in LastExceptionMessage and gives 0, the same result as having no id or no dataset.
        ADataSet->FieldByName(AKeyFieldName)->SetAsInteger(id);
        ADataSet->Post();
    } catch (const EDbError &e) {
        LastExceptionMessage = e.Message();
        return 0;
    }
    return id;
}
