/*
 * Stores and loads exercise records through the global AnyDB, with the entity's fields as the
 * parameters of the insert.
 */
#include "core/drill/TPsmExam.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"

KOR_ENTITY_DEFINE(TEntity_Psm_Exam, TMyEntityInfo, KOR_MEMBER(ExamID), KOR_MEMBER(StudentID), KOR_MEMBER(RuleID),
    KOR_MEMBER(LimiteType), KOR_MEMBER(LimiteMinutes), KOR_MEMBER(LimiteQuestionCount), KOR_MEMBER(QuestionsText),
    KOR_MEMBER(QuestionCount), KOR_MEMBER(BeginDateTime), KOR_MEMBER(EndDateTime), KOR_MEMBER(RightCount),
    KOR_MEMBER(RightRate), KOR_MEMBER(SkippedCount), KOR_MEMBER(TotalMillSeconds), KOR_MEMBER(MillSecondsPerQuestion),
    KOR_MEMBER(WrongQuestionsText), KOR_MEMBER(WrongCount))

KOR_ENTITY_DEFINE(TPsmExam, TEntity_Psm_Exam)

bool TPsmExam::DB_Insert()
{
    // Cleared first, so that an object used before does not keep its old key when there is no
    // database.
    ExamID = 0;
    if (!AnyDB)
        return false;
    // Parameters left from an earlier statement must not mix with those of this record.
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddInParams_FromObject(this, QStringLiteral("all"));
    ExamID = AnyDB->DoInsert_ReturnNewNextID(QLatin1String(TableName), QStringLiteral("ExamID"));
    return ExamID > 0;
}

bool TPsmExam::Load_ByID(qint32 AExamID)
{
    // Returns false without a database, leaving the fields unchanged.
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    return LoadSingleRecord_ByID(QStringLiteral("select * from t_Psm_Exam"), QStringLiteral("ExamID"), AExamID);
}
