/*
 * Creates the two tables of the arithmetic drill on a connection when they are missing, and
 * reports whether it made one. Each table is looked up first, created by a fixed statement and
 * committed before a later statement relies on it. A table that exists is left as it is, so
 * repeated calls change nothing once both are there.
 */
#include "core/drill/T004DatabaseUpdate.h"

#include "core/db/EDbError.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbConnection.h"

namespace {
// The quoted column types are domains of the database and must exist before this statement runs.
const QString CreateStudentTable
    = QStringLiteral("create table T_PSM_STUDENT (STUDENTID \"_INTEGER\" not null, STUDENTNAME \"_VARCHAR_50\", "
                     "constraint PK_T_PSM_STUDENT primary key (STUDENTID))");
const QString CreateExamTable = QStringLiteral(
    "create table T_PSM_EXAM (EXAMID \"_INTEGER\" not null, STUDENTID \"_INTEGER\", RULEID \"_INTEGER\", "
    "LIMITETYPE \"_INTEGER\", LIMITEMINUTES \"_INTEGER\", LIMITEQUESTIONCOUNT \"_INTEGER\", "
    "QUESTIONSTEXT \"_TEXT_4096\", QUESTIONCOUNT \"_INTEGER\", BEGINDATETIME \"_TIMESTAMP\", "
    "ENDDATETIME \"_TIMESTAMP\", RIGHTCOUNT \"_INTEGER\", RIGHTRATE \"_DOUBLE\", SKIPPEDCOUNT \"_INTEGER\", "
    "TOTALMILLSECONDS \"_INTEGER\", MILLSECONDSPERQUESTION \"_INTEGER\", WRONGQUESTIONSTEXT \"_TEXT_4096\", "
    "WRONGCOUNT \"_INTEGER\", constraint PK_T_PSM_EXAM primary key (EXAMID))");
// The records grid and the summaries read a pupil's exercises.
const QString CreateExamIndex
    = QStringLiteral("create index IDX_PSM_EXAM_STUDENT_RULE on T_PSM_EXAM (STUDENTID, RULEID)");

// A table made in a transaction is used by the later statements only after the commit.
void commit(TDbConnection *AConnection)
{
    // Without an open transaction there is nothing to commit.
    if (!AConnection->InTransaction())
        return;
    try {
        AConnection->Commit();
    } catch (const EDbError &) { }
}
} // namespace

QString T004DatabaseUpdate::DrillTableNames()
{
    return QStringLiteral("t_Psm_Student,t_Psm_Exam");
}

bool T004DatabaseUpdate::AlterStruct_All()
{
    // Works on the program's main connection; without one the overload returns false.
    return AlterStruct_All(TDatabaseUpdateUtils::MainConnection());
}

bool T004DatabaseUpdate::AlterStruct_All(TDbConnection *AConnection)
{
    if (!AConnection)
        return false;
    bool made = false;
    if (!TDatabaseUpdateUtils::IsExistTable(AConnection, QStringLiteral("t_Psm_Student"))) {
        made = TDatabaseUpdateUtils::ExecOneSql(AConnection, CreateStudentTable) || made;
        commit(AConnection);
    }
    if (!TDatabaseUpdateUtils::IsExistTable(AConnection, QStringLiteral("t_Psm_Exam"))) {
        if (TDatabaseUpdateUtils::ExecOneSql(AConnection, CreateExamTable)) {
            // The index below refers to the new table, so the table is committed first.
            commit(AConnection);
            TDatabaseUpdateUtils::ExecOneSql(AConnection, CreateExamIndex);
            // The table alone decides the result; the index is made only together with a new
            // table.
            made = true;
        }
        commit(AConnection);
    }
    return made;
}
