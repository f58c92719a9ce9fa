#include "core/drill/TPsmExamDataSet.h"

#include "core/db/TDbDataSet.h"
#include "core/drill/TPsmExam.h"
#include "core/drill/TPsmExamUtils.h"
#include "core/drill/TPsmRule.h"
#include "core/drill/TPsmRuleList.h"
#include "core/drill/TPsmStudentList.h"

namespace {
void setText(TDbDataSet *ds, const QString &AFieldName, const QString &AText)
{
    if (TDbField *f = ds->FindField(AFieldName))
        f->SetAsString(AText);
}
} // namespace

void TPsmExamDataSet::DeclareCalcFields(TDbDataSet *ds)
{
    ds->AddCalcField(QStringLiteral("Calc_EndDateTime"), TFieldType::ftString, 20);
    ds->AddCalcField(QStringLiteral("Calc_RuleName"), TFieldType::ftString, 100);
    ds->AddCalcField(QStringLiteral("Calc_ExamState"), TFieldType::ftString, 200);
    ds->AddCalcField(QStringLiteral("Calc_RightRate"), TFieldType::ftString, 20);
    ds->AddCalcField(QStringLiteral("Calc_Speed"), TFieldType::ftString, 50);
    ds->AddCalcField(QStringLiteral("Calc_StudentName"), TFieldType::ftString, 50);
}

void TPsmExamDataSet::CalcFields(TDbDataSet *ds, const QString &ASpeedUnitName)
{
    TPsmExam exam;
    exam.ReadFromDataset(ds);
    const TPsmRule *rule = PsmRuleList ? PsmRuleList->Find_ByRuleID(exam.RuleID) : nullptr;
    setText(ds, QStringLiteral("Calc_EndDateTime"), exam.EndDateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    setText(ds, QStringLiteral("Calc_RuleName"), rule ? rule->RuleName : QString());
    setText(ds, QStringLiteral("Calc_ExamState"), TPsmExamUtils::ExamStateText(&exam));
    setText(ds, QStringLiteral("Calc_RightRate"), QString::asprintf("%.2f%%", exam.RightRate * 100));
    setText(ds, QStringLiteral("Calc_Speed"),
        TPsmExamUtils::GetSpeed2String(ASpeedUnitName, exam.TotalMillSeconds, exam.ActualAnsweredCount()));
    setText(ds, QStringLiteral("Calc_StudentName"),
        PsmStudentList ? PsmStudentList->GetName_ByID(exam.StudentID) : QString());
}
