/*
 * Turns the current row of the exercise records into display texts for the grid. RowTexts reads
 * the row into a TPsmExam and formats it; CalcFields writes these texts into the calculated
 * fields, and RowHolds searches the same texts, so a search matches what the grid shows.
 */
#include "core/drill/TPsmExamDataSet.h"

#include "core/db/TDbDataSet.h"
#include "core/drill/TPsmExam.h"
#include "core/drill/TPsmExamUtils.h"
#include "core/drill/TPsmRule.h"
#include "core/drill/TPsmRuleList.h"
#include "core/drill/TPsmStudentList.h"

#include <algorithm>

namespace {
void setText(TDbDataSet *ds, const QString &AFieldName, const QString &AText)
{
    // A dataset without the field is passed over.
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

namespace {
// The order must match the list returned by RowTexts, because CalcFields pairs the two by index. A
// new column needs an entry in both and a declaration in DeclareCalcFields.
const QStringList CalcNames { QStringLiteral("Calc_EndDateTime"), QStringLiteral("Calc_RuleName"),
    QStringLiteral("Calc_ExamState"), QStringLiteral("Calc_RightRate"), QStringLiteral("Calc_Speed"),
    QStringLiteral("Calc_StudentName") };
} // namespace

QStringList TPsmExamDataSet::RowTexts(TDbDataSet *ds, const QString &ASpeedUnitName)
{
    TPsmExam exam;
    exam.ReadFromDataset(ds);
    // The rule and pupil lists may be absent; their names are then empty, and so is the name of a
    // rule that is not found.
    const TPsmRule *rule = PsmRuleList ? PsmRuleList->Find_ByRuleID(exam.RuleID) : nullptr;
    // The rate is stored as a fraction: 0.8567 is shown as 85.67%.
    return { exam.EndDateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm")), rule ? rule->RuleName : QString(),
        TPsmExamUtils::ExamStateText(&exam), QString::asprintf("%.2f%%", exam.RightRate * 100),
        TPsmExamUtils::GetSpeed2String(ASpeedUnitName, exam.TotalMillSeconds, exam.ActualAnsweredCount()),
        PsmStudentList ? PsmStudentList->GetName_ByID(exam.StudentID) : QString() };
}

void TPsmExamDataSet::CalcFields(TDbDataSet *ds, const QString &ASpeedUnitName)
{
    const QStringList texts = RowTexts(ds, ASpeedUnitName);
    for (int i = 0; i < CalcNames.size(); ++i)
        setText(ds, CalcNames.at(i), texts.at(i));
}

bool TPsmExamDataSet::RowHolds(TDbDataSet *ds, const QString &ASpeedUnitName, const QString &AKey)
{
    const QStringList texts = RowTexts(ds, ASpeedUnitName);
    // The comparison is case-sensitive, and an empty AKey matches every row.
    return std::any_of(texts.begin(), texts.end(), [&AKey](const QString &AText) { return AText.contains(AKey); });
}
