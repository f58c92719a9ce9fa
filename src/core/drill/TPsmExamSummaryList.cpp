/*
 * Adds up one pupil's stored exercises per rule in a single grouped query and keeps the totals in
 * memory. LoadFromDB replaces the whole list, and MergeNewExam then adds one more exercise to it
 * without another query. The list owns its summaries, so pointers from Items or Find_ByRuleID are
 * dead after Clear or the next load. Rates and averages are not stored but worked out from the
 * sums on demand.
 */
#include "core/drill/TPsmExamSummaryList.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/drill/TPsmExam.h"

#include <memory>

KOR_ENTITY_DEFINE(TEntity_Psm_ExamSummary, TMyEntityInfo, KOR_MEMBER(RuleID), KOR_MEMBER(Times),
    KOR_MEMBER(Sum_QuestionCount), KOR_MEMBER(Sum_RightCount), KOR_MEMBER(Sum_SkippedCount),
    KOR_MEMBER(Sum_TotalMillSeconds), KOR_MEMBER(Max_BeginDateTime), KOR_MEMBER(Max_EndDateTime))
KOR_ENTITY_DEFINE(TPsmExamSummary, TEntity_Psm_ExamSummary)

TPsmExamSummaryList *PsmExamSummaryList = nullptr;

double TPsmExamSummary::Get_RightRate() const
{
    // The cast comes before the division, which would otherwise be between whole numbers: 18 right
    // of 20 gives 0.9, not 0.
    return Sum_QuestionCount == 0 ? 0 : double(Sum_RightCount) / Sum_QuestionCount;
}

int TPsmExamSummary::Get_AvgMillSeconds() const
{
    // Skipped questions are left out of the divisor: 90000 ms for 20 questions with 2 skipped is
    // 90000 / 18 = 5000 ms.
    const int answered = Sum_QuestionCount - Sum_SkippedCount;
    return answered == 0 ? 0 : int(qint64(Sum_TotalMillSeconds) / answered);
}

TPsmExamSummaryList::~TPsmExamSummaryList()
{
    Clear();
}

void TPsmExamSummaryList::Clear()
{
    qDeleteAll(FItems);
    FItems.clear();
}

bool TPsmExamSummaryList::LoadFromDB(int AStudentID)
{
    // Cleared before the first check, so a failed load leaves an empty list and not the totals of
    // the pupil loaded before.
    Clear();
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddSqlText(QStringLiteral("select RuleID"));
    AnyDB->AddSqlText(QStringLiteral(", count(*) as Times"));
    AnyDB->AddSqlText(QStringLiteral(", sum(QuestionCount) as Sum_QuestionCount"));
    AnyDB->AddSqlText(QStringLiteral(", sum(RightCount) as Sum_RightCount"));
    AnyDB->AddSqlText(QStringLiteral(", sum(SkippedCount) as Sum_SkippedCount"));
    AnyDB->AddSqlText(QStringLiteral(", sum(TotalMillSeconds) as Sum_TotalMillSeconds"));
    AnyDB->AddSqlText(QStringLiteral(", max(BeginDateTime) as Max_BeginDateTime"));
    AnyDB->AddSqlText(QStringLiteral(", max(EndDateTime) as Max_EndDateTime"));
    AnyDB->AddSqlText(QStringLiteral("from t_Psm_Exam"));
    AnyDB->AddSqlText(QStringLiteral("where StudentID=:StudentID"));
    AnyDB->AddSqlText(QStringLiteral("group by RuleID"));
    AnyDB->AddWhereParam(QStringLiteral("StudentID"), AStudentID);
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet());
    if (!ds || !ds->Active())
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto *summary = new TPsmExamSummary;
        summary->ReadFromDataset(ds.get());
        FItems.append(summary);
    }
    return true;
}

TPsmExamSummary *TPsmExamSummaryList::Find_ByRuleID(int ARuleID) const
{
    for (TPsmExamSummary *summary : FItems)
        if (summary->RuleID == ARuleID)
            return summary;
    return nullptr;
}

void TPsmExamSummaryList::MergeNewExam(const TPsmExam *AExam)
{
    if (!AExam)
        return;
    TPsmExamSummary *summary = Find_ByRuleID(AExam->RuleID);
    // The first exercise of a rule starts from a summary whose counts are all 0, so the additions
    // below serve both cases.
    if (!summary) {
        summary = new TPsmExamSummary;
        summary->RuleID = AExam->RuleID;
        FItems.append(summary);
    }
    summary->Times += 1;
    summary->Sum_QuestionCount += AExam->QuestionCount;
    summary->Sum_RightCount += AExam->RightCount;
    summary->Sum_SkippedCount += AExam->SkippedCount;
    summary->Sum_TotalMillSeconds += AExam->TotalMillSeconds;
    summary->Max_BeginDateTime = AExam->BeginDateTime;
    summary->Max_EndDateTime = AExam->EndDateTime;
}
