#pragma once

#include "core/db/TMyEntityInfo.h"

#include <QDateTime>
#include <QList>

class TPsmExam;

// The totals of one pupil's exercises of one rule.
class TEntity_Psm_ExamSummary : public TMyEntityInfo
{
    KOR_ENTITY_CLASS(TEntity_Psm_ExamSummary)

public:
    qint32 RuleID = 0;
    qint32 Times = 0;
    qint32 Sum_QuestionCount = 0;
    qint32 Sum_RightCount = 0;
    qint32 Sum_SkippedCount = 0;
    qint32 Sum_TotalMillSeconds = 0;
    QDateTime Max_BeginDateTime;
    QDateTime Max_EndDateTime;
};

class TPsmExamSummary : public TEntity_Psm_ExamSummary
{
    KOR_ENTITY_CLASS(TPsmExamSummary)

public:
    // Each 0 when its divisor is 0.
    double Get_RightRate() const;
    int Get_AvgMillSeconds() const;
};

// The summaries of the logged-in pupil, one per rule practised.
class TPsmExamSummaryList
{
public:
    TPsmExamSummaryList() = default;
    ~TPsmExamSummaryList();
    TPsmExamSummaryList(const TPsmExamSummaryList &) = delete;
    TPsmExamSummaryList &operator=(const TPsmExamSummaryList &) = delete;

    int Count() const { return int(FItems.size()); }
    TPsmExamSummary *Items(int AIndex) const { return FItems.at(AIndex); }
    void Clear();
    bool LoadFromDB(int AStudentID);
    TPsmExamSummary *Find_ByRuleID(int ARuleID) const;
    // Adds a finished exercise to its rule's summary, made when missing.
    void MergeNewExam(const TPsmExam *AExam);

private:
    QList<TPsmExamSummary *> FItems;
};

extern TPsmExamSummaryList *PsmExamSummaryList;
