/*
 * Lists the saved sums of t_001_Sum and lets the user change a title, a remark or the data, or
 * delete a record. The constructor describes the fields and grid columns and ties buttons and menu
 * to the Sub_ methods. Those methods first reload the records and give up with false when there is
 * no record to work on. Title, remark and deletion go through QuerySum itself, while the data is
 * edited in TDlgSumReview, which gets just the SumID, so the list is reloaded afterwards.
 */
#include "apps/sum/TFrameSumHistoryGrid.h"

#include "apps/sum/TDlgSumReview.h"
#include "core/config/TClassRegistry.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSource.h"
#include "core/sum/T001_Sum_DataSet.h"
#include "core/util/TProcedure.h"
#include "gui/views/TDataSetTranslator.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QToolButton>

MINIAPPS_REGISTER_CLASS(TFrameSumHistoryGrid);

TFrameSumHistoryGrid::TFrameSumHistoryGrid(QWidget *AParent)
    : TBaseFrameDataGrid(AParent)
{
    QuerySum = new TDbDataSet(this);
    QuerySum->setObjectName(QStringLiteral("QuerySum"));
    QuerySum->SetSQLText(QStringLiteral("select * from t_001_Sum order by SumID"));
    QuerySum->AddField(QStringLiteral("SUMID"), TFieldType::ftInteger)->SetRequired(true);
    // last() is the field added just above, so this must directly follow the SUMID line; a field
    // added in between would become the key instead.
    QuerySum->Fields().last()->SetIsKey(true);
    QuerySum->AddField(QStringLiteral("KIND"), TFieldType::ftInteger);
    QuerySum->AddField(QStringLiteral("TITLE"), TFieldType::ftString, 50);
    QuerySum->AddField(QStringLiteral("INPUTVALUESTEXT"), TFieldType::ftMemo);
    QuerySum->AddField(QStringLiteral("INPUTVALUESDESC"), TFieldType::ftString, 500);
    QuerySum->AddField(QStringLiteral("NUMBERCOUNT"), TFieldType::ftInteger);
    QuerySum->AddField(QStringLiteral("SUMQTY"), TFieldType::ftFloat);
    QuerySum->AddField(QStringLiteral("SUMVALUE"), TFieldType::ftFloat);
    QuerySum->AddField(QStringLiteral("CREATIONDATETIME"), TFieldType::ftDateTime);
    QuerySum->AddField(QStringLiteral("REMARK"), TFieldType::ftString, 500);
    // The fields named Calc_ in the column list below aren't among the table columns added above;
    // they are declared here and filled in by OnCalcFields.
    T001_Sum_DataSet::DeclareCalcFields(QuerySum);
    QuerySum->OnCalcFields = [](TDbDataSet *ds) { T001_Sum_DataSet::CalcFields(ds); };

    DataSource1 = new TDbDataSource(this, QuerySum);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSetTranslator1 = new TDataSetTranslator(this);
    DataSetTranslator1->setObjectName(QStringLiteral("DataSetTranslator1"));
    // An entry is a field name, a caption, a number and an alignment, or the bare name of a field
    // that gets no caption. SUMVALUE and CREATIONDATETIME are bare, and their Calc_ counterparts
    // have the captions "合计结果" and "时间".
    DataSetTranslator1->LangStrings1 = QStringList {
        QStringLiteral("Calc_CreationDateTime,时间,17,center"),
        QStringLiteral("TITLE,名称标题,20,left"),
        QStringLiteral("INPUTVALUESDESC,数据内容,50,left"),
        QStringLiteral("Calc_SumValue,合计结果,16,right"),
        QStringLiteral("REMARK,备注,30,left"),
        QStringLiteral("SUMID"),
        QStringLiteral("KIND"),
        QStringLiteral("INPUTVALUESTEXT"),
        QStringLiteral("NUMBERCOUNT"),
        QStringLiteral("SUMQTY"),
        QStringLiteral("SUMVALUE"),
        QStringLiteral("CREATIONDATETIME"),
        QStringLiteral("Calc_InputValuesText"),
        QStringLiteral("Calc_NumberCount_SumQty"),
    };

    btnModifyTitle = AddToolButton(QStringLiteral("btnModifyTitle"), QStringLiteral("修改标题"), btnBaseSearch);
    btnModifyRemark = AddToolButton(QStringLiteral("btnModifyRemark"), QStringLiteral("修改备注"), btnBaseSearch);
    btnModifyData = AddToolButton(QStringLiteral("btnModifyData"), QStringLiteral("修改数据"), btnBaseSearch);
    btnDelete = AddToolButton(QStringLiteral("btnDelete"), QStringLiteral("删除"), btnBaseSearch);
    // The lambdas drop the bool that the methods return; a cancelled action needs no answer here.
    connect(btnModifyTitle, &QToolButton::clicked, this, [this] { Sub_ModifyTitle(); });
    connect(btnModifyRemark, &QToolButton::clicked, this, [this] { Sub_ModifyRemark(); });
    connect(btnModifyData, &QToolButton::clicked, this, [this] { Sub_ModifyData(); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { Sub_DeleteRecord(); });

    PopupMenuRight = new QMenu(this);
    PopupMenuRight->setObjectName(QStringLiteral("PopupMenuRight"));
    popModifyRecord = PopupMenuRight->addAction(QStringLiteral("修改当前记录"));
    popRemarkRecord = PopupMenuRight->addAction(QStringLiteral("备注当前记录"));
    popDeleteRecord = PopupMenuRight->addAction(QStringLiteral("删除当前记录"));
    PopupMenuRight->addSeparator();
    popRefresh = PopupMenuRight->addAction(QStringLiteral("刷新"));
    // The menu entries click the toolbar buttons, so both ways run the same code, and an entry
    // does nothing while its button is disabled.
    connect(popModifyRecord, &QAction::triggered, btnModifyData, &QToolButton::click);
    connect(popRemarkRecord, &QAction::triggered, btnModifyRemark, &QToolButton::click);
    connect(popDeleteRecord, &QAction::triggered, btnDelete, &QToolButton::click);
    connect(popRefresh, &QAction::triggered, btnBaseRefresh, &QToolButton::click);

    // Runs once the dataset, the columns and the buttons exist, but before the table name, key
    // field and double-click button are set below, so it can't rely on those values.
    AfterConstruction();
    F_TableName = QStringLiteral("t_001_Sum");
    F_KeyFieldName = QStringLiteral("SumID");
    F_DoubleClickButton = btnModifyData;
}

bool TFrameSumHistoryGrid::LoadRecords_All()
{
    FLastWhere.SetAll();
    CloseDataSetAndDelay100ms();
    // AddSqlText adds to the statement, so the former text is cleared first. The two parts give
    // the same query and order as the one set in the constructor.
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddSqlText(QStringLiteral("select * from t_001_Sum"));
    AnyDB->AddSqlText(QStringLiteral("order by SumID"));
    return Sub_Base_OpenPending();
}

// Shared by title and remark; returns true only after the new text is posted, and false without a
// record or when the dialog is cancelled.
bool TFrameSumHistoryGrid::Sub_ModifyText(const QString &AFieldName, const QString &ACaption, const QString &APrompt)
{
    RefreshAllRecords_HoldOld();
    if (!QuerySum->Active() || QuerySum->IsEmpty())
        return false;
    // Looked up after the reload. Callers pass "Title" and "Remark" while the fields are declared
    // as TITLE and REMARK, so the lookup has to ignore case.
    TDbField *field = QuerySum->FieldByName(AFieldName);
    QInputDialog dlg(this);
    dlg.setWindowTitle(ACaption);
    dlg.setLabelText(APrompt);
    dlg.setTextValue(field->AsString());
    dlg.setOkButtonText(QStringLiteral("确定"));
    dlg.setCancelButtonText(QStringLiteral("取消"));
    dlg.resize(360, dlg.sizeHint().height());
    // Cancelling leaves before Edit, so the dataset isn't left in an edit state.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    QuerySum->Edit();
    // An empty entry is accepted too and clears the field.
    field->SetAsString(dlg.textValue());
    QuerySum->Post();
    return true;
}

bool TFrameSumHistoryGrid::Sub_ModifyTitle()
{
    return Sub_ModifyText(QStringLiteral("Title"), QStringLiteral("标题"), QStringLiteral("请输入标题："));
}

bool TFrameSumHistoryGrid::Sub_ModifyRemark()
{
    return Sub_ModifyText(QStringLiteral("Remark"), QStringLiteral("备注"), QStringLiteral("请输入备注："));
}

bool TFrameSumHistoryGrid::Sub_ModifyData()
{
    RefreshAllRecords_HoldOld();
    if (!QuerySum->Active() || QuerySum->IsEmpty())
        return false;
    // Read after the reload, so it belongs to the row now current; a value of 0 or less means
    // there is no record to open.
    const int sumID = GetCurrentKeyID();
    if (sumID <= 0)
        return false;
    if (!TDlgSumReview::UI_Show(this, sumID))
        return false;
    // The dialog doesn't work on QuerySum, so the changed text and sum reach the grid through this
    // reload.
    RefreshAllRecords_HoldOld();
    return true;
}

bool TFrameSumHistoryGrid::Sub_DeleteRecord()
{
    // Reloaded before the question, so that the user confirms the deletion of the row that is
    // current now, which is the one Delete acts on.
    RefreshAllRecords_HoldOld();
    if (!QuerySum->Active() || QuerySum->IsEmpty())
        return false;
    if (TProcedure::MsgBox(this, QStringLiteral("真的要删除当前记录吗？"), MB_QUESTION_YESNO, QStringLiteral("删除"))
        != ID_YES)
        return false;
    QuerySum->Delete();
    return true;
}
