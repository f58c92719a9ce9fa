#pragma once

#include "core/drill/TEntity_Psm_Exam.h"

enum TExamLimitType : int { ltCount = 0, ltMinutes = 1, ltReviewOld = 2, ltReviewWrong = 3 };

// A finished exercise, read and written through the global AnyDB.
class TPsmExam : public TEntity_Psm_Exam
{
    KOR_ENTITY_CLASS(TPsmExam)

public:
    static constexpr auto TableName = "t_Psm_Exam";

    int ActualAnsweredCount() const { return QuestionCount - SkippedCount; }
    int WrongOrSkippedCount() const { return QuestionCount - RightCount; }

    // Inserts every field with a new ExamID (kept); true when the key is positive.
    bool DB_Insert();
    bool Load_ByID(qint32 AExamID);
};
