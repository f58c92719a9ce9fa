/*
 * Sets up the dataset, columns and toolbar of the exercise grid and fills it for one pupil and one
 * rule. The constructor declares the stored and the calculated fields and hooks up two callbacks,
 * one computing the shown texts and one deciding which rows pass the filter. LoadRecords opens the
 * rows by a query, while SearchRecords only changes the key and the filter on the dataset. Both
 * callbacks take the speed unit from Options each time they run.
 */
#include "apps/drill/TPsmFrameExamGrid.h"

#include "core/config/TClassRegistry.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSource.h"
#include "core/drill/TPsmExamDataSet.h"
#include "core/settings/TOptions.h"
#include "gui/views/TDataSetTranslator.h"

#include <QComboBox>
#include <QToolButton>

MINIAPPS_REGISTER_CLASS(TPsmFrameExamGrid);

namespace {
// Read afresh at each call and not stored, so that a newly chosen unit counts from the next
// calculation on. Without Options the name is empty.
QString speedUnitName()
{
    return Options ? Options->PrimarySchoolMath->SpeedUnitName : QString();
}
} // namespace

TPsmFrameExamGrid::TPsmFrameExamGrid(QWidget *AParent)
    : TBaseFrameDataGrid(AParent)
{
    FDQuery1 = new TDbDataSet(this);
    FDQuery1->setObjectName(QStringLiteral("FDQuery1"));
    FDQuery1->SetSQLText(QStringLiteral("select * from t_Psm_Exam"));
    TPsmExamDataSet::DeclareCalcFields(FDQuery1);
    // Every column is declared, so that the translator hides the ones it does not list.
    FDQuery1->AddField(QStringLiteral("EXAMID"), TFieldType::ftInteger)->SetRequired(true);
    for (const char *name : { "STUDENTID", "RULEID", "LIMITETYPE", "LIMITEMINUTES", "LIMITEQUESTIONCOUNT" })
        FDQuery1->AddField(QLatin1String(name), TFieldType::ftInteger);
    FDQuery1->AddField(QStringLiteral("QUESTIONSTEXT"), TFieldType::ftString, 4096);
    FDQuery1->AddField(QStringLiteral("QUESTIONCOUNT"), TFieldType::ftInteger);
    FDQuery1->AddField(QStringLiteral("BEGINDATETIME"), TFieldType::ftDateTime);
    FDQuery1->AddField(QStringLiteral("ENDDATETIME"), TFieldType::ftDateTime);
    FDQuery1->AddField(QStringLiteral("RIGHTCOUNT"), TFieldType::ftInteger);
    FDQuery1->AddField(QStringLiteral("RIGHTRATE"), TFieldType::ftFloat);
    for (const char *name : { "SKIPPEDCOUNT", "TOTALMILLSECONDS", "MILLSECONDSPERQUESTION" })
        FDQuery1->AddField(QLatin1String(name), TFieldType::ftInteger);
    FDQuery1->AddField(QStringLiteral("WRONGQUESTIONSTEXT"), TFieldType::ftString, 4096);
    FDQuery1->AddField(QStringLiteral("WRONGCOUNT"), TFieldType::ftInteger);
    FDQuery1->OnCalcFields = [](TDbDataSet *ds) { TPsmExamDataSet::CalcFields(ds, speedUnitName()); };
    // The search looks at texts as they are shown, so the filter needs the speed unit as well as
    // the key. It captures the frame and therefore sees the current FSearchKey at each row.
    FDQuery1->OnFilterRecord
        = [this](TDbDataSet *ds) { return TPsmExamDataSet::RowHolds(ds, speedUnitName(), FSearchKey); };

    DataSource1 = new TDbDataSource(this, FDQuery1);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSetTranslator1 = new TDataSetTranslator(this);
    DataSetTranslator1->setObjectName(QStringLiteral("DataSetTranslator1"));
    // The first three entries carry a field name only; the others add caption, width and
    // alignment. The captioned columns are all calculated ones, so the stored values reach the
    // user through CalcFields.
    DataSetTranslator1->LangStrings1 = QStringList {
        QStringLiteral("EXAMID"),
        QStringLiteral("STUDENTID"),
        QStringLiteral("RULEID"),
        QStringLiteral("Calc_EndDateTime,练习时间,18,left"),
        QStringLiteral("Calc_RuleName,题目类型,20,left"),
        QStringLiteral("Calc_ExamState,练习情况,40,left"),
        QStringLiteral("Calc_RightRate,正确率,10,right"),
        QStringLiteral("Calc_Speed,速度,14,right"),
        QStringLiteral("Calc_StudentName,学生,10,center"),
    };

    btnNewExam = AddToolButton(QStringLiteral("btnNewExam"), QStringLiteral("开始新练习"), btnBaseSearch);
    btnRedoOld = AddToolButton(QStringLiteral("btnRedoOld"), QStringLiteral("重做旧题"), btnBaseSearch);
    btnDetails = AddToolButton(QStringLiteral("btnDetails"), QStringLiteral("查看答题详情"), btnBaseSearch);
    btnSpeedUnit = AddToolButton(QStringLiteral("btnSpeedUnit"), QStringLiteral("速度换算"), btnBaseSearch);

    AfterConstruction();
    // The records are searched like the other lists ("查找", Ctrl+F).
    btnBaseSearch->show();
    ToolBar_ShowCloseButton();
    btnClose = btnBaseClose;
    F_TableName = QStringLiteral("t_Psm_Exam");
    F_KeyFieldName = QStringLiteral("ExamID");
    F_DoubleClickButton = btnDetails;
    connect(btnSearchOK, &QToolButton::clicked, this, [this] { SearchRecords(cboKey->currentText()); });
}

void TPsmFrameExamGrid::SearchRecords(const QString &AKey)
{
    // The key is trimmed first, so a key of blanks counts as empty and brings all rows back.
    FSearchKey = AKey.trimmed();
    // Switching off before switching on makes the second call a real change even when an earlier
    // search left the filter on, so the rows are tested against the new key.
    FDQuery1->SetFiltered(false);
    if (!FSearchKey.isEmpty())
        FDQuery1->SetFiltered(true);
    // Goes to the last remaining row, which has the highest ExamID because of the order set in
    // LoadRecords.
    if (FDQuery1->Active())
        FDQuery1->Last();
}

// AnyDB must exist when this is called; RefreshRecords of the records window checks that
// beforehand.
bool TPsmFrameExamGrid::LoadRecords(int AStudentID, int ARuleID)
{
    ClearLastWhereAndTextColor();
    FLastWhere.SetAll();
    // The statement and its parameters are put together on the shared AnyDB and opened by
    // Sub_Base_OpenPending. No other query may be built on AnyDB in between, or it would mix with
    // this one.
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddSqlText(QStringLiteral("select * from t_Psm_Exam"));
    AnyDB->AddSqlText(QStringLiteral("where StudentID=:StudentID and RuleID=:RuleID"));
    AnyDB->AddSqlText(QStringLiteral("order by ExamID"));
    AnyDB->AddWhereParam(QStringLiteral("StudentID"), AStudentID);
    AnyDB->AddWhereParam(QStringLiteral("RuleID"), ARuleID);
    return Sub_Base_OpenPending();
}
