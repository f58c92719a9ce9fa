/*
 * Brings the database up to the tables the sum calculator needs, in steps that each check first
 * and act only on what is missing. The overload without arguments passes the main connection to
 * the other, which makes the tables, then adds the title column, then the system row. That order
 * matters: the column check and the insert both need their table to exist and be committed. The
 * helpers above them query the Firebird system tables and commit after each change.
 */
#include "core/sum/T001DatabaseUpdate.h"

#include "core/db/EDbError.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbParams.h"
#include "core/db/TDbStatement.h"

namespace {
// The title column comes with the script "SQL_001_001", so the table is made without it.
const QString CreateSumTable = QStringLiteral(
    "create table T_001_SUM (SUMID \"_INTEGER\" not null, KIND \"_INTEGER\", "
    "INPUTVALUESTEXT \"_TEXT_4096\", INPUTVALUESDESC \"_TEXT_1024\", NUMBERCOUNT \"_INTEGER\", "
    "SUMQTY \"_DOUBLE\", SUMVALUE \"_DOUBLE\", CREATIONDATETIME \"_TIMESTAMP\", REMARK \"_VARCHAR_500\", "
    "constraint PK_T_001_SUM primary key (SUMID))");
const QString CreateSysTable
    = QStringLiteral("create table T_SYS (ID \"_INTEGER\" not null, SUM1_INPUTVALUESTEXT \"_TEXT_4096\", "
                     "SUM2_INPUTVALUESTEXT \"_TEXT_4096\", SUM3_INPUTVALUESTEXT \"_TEXT_4096\", "
                     "constraint PK_T_SYS primary key (ID))");

// A count of a query with one parameter; -1 when it cannot be read.
int count(TDbConnection *AConnection, const QString &ASql, const QString &AName)
{
    // The statement lives inside the try block, so it is destroyed on the error path too, before
    // -1 is returned.
    try {
        TDbStatement st(AConnection);
        st.Prepare(ASql);
        TDbParams params;
        // The parameter name is fixed, so every query passed in must use :Name, whatever column it
        // compares.
        params.SetValue(QStringLiteral("Name"), AName);
        st.Bind(params);
        st.Open();
        return st.Next() ? st.Value(0).toInt() : 0;
    } catch (const EDbError &) {
        return -1;
    }
}

bool hasColumn(TDbConnection *AConnection, const QString &ATable, const QString &AColumn)
{
    // Firebird stores unquoted identifiers in upper case, so both names must be passed that way,
    // as T_001_SUM and TITLE.
    return count(AConnection,
               QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='%1' "
                              "and RDB$FIELD_NAME=:Name")
                   .arg(ATable),
               AColumn)
        > 0;
}

// A table made in a transaction is used by the later statements only after the commit.
void commit(TDbConnection *AConnection)
{
    if (!AConnection->InTransaction())
        return;
    try {
        AConnection->Commit();
    } catch (const EDbError &) { }
}

bool makeTable(TDbConnection *AConnection, const QString &ATableName, const QString &ACreateSql)
{
    if (TDatabaseUpdateUtils::IsExistTable(AConnection, ATableName))
        return false;
    const bool made = TDatabaseUpdateUtils::ExecOneSql(AConnection, ACreateSql);
    commit(AConnection);
    return made;
}
} // namespace

QString T001DatabaseUpdate::SumTableNames()
{
    return QStringLiteral("t_Sys,t_001_Sum");
}

bool T001DatabaseUpdate::AlterStruct_All()
{
    return AlterStruct_All(TDatabaseUpdateUtils::MainConnection());
}

bool T001DatabaseUpdate::AlterStruct_All(TDbConnection *AConnection)
{
    if (!AConnection)
        return false;
    bool made = makeTable(AConnection, QStringLiteral("t_Sys"), CreateSysTable);
    // makeTable stands left of ||, so it runs even when t_Sys was just made; the other way round,
    // short-circuiting would skip this table.
    made = makeTable(AConnection, QStringLiteral("t_001_Sum"), CreateSumTable) || made;
    if (TDatabaseUpdateUtils::IsExistTable(AConnection, QStringLiteral("t_001_Sum"))
        && !hasColumn(AConnection, QStringLiteral("T_001_SUM"), QStringLiteral("TITLE"))) {
        TDatabaseUpdateUtils::ExecResSql(AConnection, QStringLiteral("SQL_001_001"));
        made = true;
    }
    // The system record is the one row with ID 1.
    if (TDatabaseUpdateUtils::IsExistTable(AConnection, QStringLiteral("t_Sys"))
        && count(AConnection, QStringLiteral("select count(*) from T_SYS where ID=:Name"), QStringLiteral("1")) == 0) {
        // Reached only on a count of exactly 0; a failed count gives -1 and inserts nothing.
        TDatabaseUpdateUtils::ExecOneSql(AConnection, QStringLiteral("insert into T_SYS (ID) values (1)"));
        commit(AConnection);
    }
    // Adding the system row alone leaves this false, since the structure stays the same.
    return made;
}
