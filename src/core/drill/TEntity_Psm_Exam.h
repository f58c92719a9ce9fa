/*
 * Plain data of one exercise record, with defaults for a record not yet filled.
 */
#pragma once

#include "core/db/TMyEntityInfo.h"

#include <QDateTime>

// A row of t_Psm_Exam: one finished exercise of a pupil.
class TEntity_Psm_Exam : public TMyEntityInfo
{
    KOR_ENTITY_CLASS(TEntity_Psm_Exam)

public:
    qint32 ExamID = 0;
    qint32 StudentID = 0;
    qint32 RuleID = 0;
    qint32 LimiteType = 0; // TExamLimitType
    qint32 LimiteMinutes = 0;
    qint32 LimiteQuestionCount = 0;
    QString QuestionsText;
    qint32 QuestionCount = 0;
    QDateTime BeginDateTime;
    QDateTime EndDateTime;
    qint32 RightCount = 0;
    // A fraction, not a percentage: 18 right of 20 is stored as 0.9 and multiplied by 100 for
    // display.
    double RightRate = 0;
    qint32 SkippedCount = 0;
    qint32 TotalMillSeconds = 0;
    qint32 MillSecondsPerQuestion = 0;
    QString WrongQuestionsText;
    qint32 WrongCount = 0;
};
