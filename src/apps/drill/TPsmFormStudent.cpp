/*
 * Edits the pupil accounts on top of the base edit form, with the grid and the name field working
 * on the same dataset, FDQuery1. Saving from the panel goes through Sub_SaveRecord, while
 * AddStudent and RenameStudent write directly; all of them pass PrepareRow, which checks and trims
 * the name and numbers new rows. Deleting goes through btnDeleteClick, where CanDelete can refuse.
 * The three writing methods load the rows themselves when the dataset is still closed.
 */
#include "apps/drill/TPsmFormStudent.h"

#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSource.h"
#include "core/drill/TPsmApp.h"
#include "core/drill/TPsmStudentList.h"
#include "core/util/TProcedure.h"
#include "gui/views/TDBEdit.h"
#include "gui/views/TDataSetTranslator.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString StudentID = QStringLiteral("StudentID");
const QString StudentName = QStringLiteral("StudentName");
} // namespace

TPsmFormStudent::TPsmFormStudent(QWidget *AParent)
    : TBaseFormEdit(AParent)
{
    setObjectName(QStringLiteral("PsmFormStudent"));
    Grid = DBGridEh1;
    // Each entry gives the field, the caption, the width and the alignment of a column.
    DataSetTranslator1->LangStrings1 = QStringList {
        QStringLiteral("STUDENTID,学生ID,10,center"),
        QStringLiteral("STUDENTNAME,学生姓名,30,left"),
    };

    auto *sheet = new QVBoxLayout(SheetEdit);
    sheet->setContentsMargins(30, 30, 30, 10);
    auto *line = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("学生姓名："), SheetEdit);
    EditStudentName = new TDBEdit(SheetEdit);
    EditStudentName->setObjectName(QStringLiteral("EditStudentName"));
    EditStudentName->SetDataSource(DataSource1);
    EditStudentName->SetDataField(QStringLiteral("STUDENTNAME"));
    EditStudentName->setMaxLength(50);
    label->setBuddy(EditStudentName);
    line->addWidget(label);
    line->addWidget(EditStudentName, 1);
    sheet->addLayout(line);
    sheet->addStretch(1);

    // Called after the panel is built, since it is handed the name edit.
    Init_001(QStringLiteral("多学生账号"), EditStudentName);
    layoutList->resize(460, 360);
    layoutDetail->resize(380, 160);
}

bool TPsmFormStudent::Sub_LoadRecords()
{
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    return AnyDB->OpenDataSet(FDQuery1, QStringLiteral("select * from t_Psm_Student order by StudentID"));
}

void TPsmFormStudent::RefreshRecords()
{
    Sub_LoadRecords();
    DisplayTitle_RecordCount();
}

int TPsmFormStudent::CurrentStudentID() const
{
    // Real pupils are expected to have positive numbers, so 0 can stand for a closed or empty
    // list.
    if (!FDQuery1->Active() || FDQuery1->IsEmpty())
        return 0;
    return FDQuery1->FieldByName(StudentID)->AsInteger();
}

// Has to run before Post and while the row is being edited or inserted, because it writes the
// trimmed name and perhaps the StudentID into it.
bool TPsmFormStudent::PrepareRow()
{
    TDbField *name = FDQuery1->FieldByName(StudentName);
    if (name->AsString().trimmed().isEmpty()) {
        TProcedure::MsgBox(this, QStringLiteral("学生姓名不能为空！"), MB_WARNING);
        // AddStudent and RenameStudent also get here without the edit panel, and then there is no
        // visible field to focus.
        if (IsDetailShown())
            EditStudentName->setFocus();
        return false;
    }
    name->SetAsString(name->AsString().trimmed());
    // The number is the highest one in the table plus 1: with pupils 1, 2 and 5 the new one
    // becomes 6, and the gap is not refilled. A renamed row is not in the insert state and keeps
    // its number.
    if (FDQuery1->State() == TDataSetState::dsInsert)
        FDQuery1->FieldByName(StudentID)->SetAsInteger(
            AnyDB->DoSelect_ScalarInt(QStringLiteral("select max(StudentID) from t_Psm_Student")) + 1);
    return true;
}

bool TPsmFormStudent::Sub_SaveRecord()
{
    return PrepareRow();
}

bool TPsmFormStudent::AddStudent(const QString &AName)
{
    if (!FDQuery1->Active() && !Sub_LoadRecords())
        return false;
    try {
        FDQuery1->Append();
        FDQuery1->FieldByName(StudentName)->SetAsString(AName);
        // A refused name and a database error both end in Cancel, which drops the appended row, so
        // the grid is not left with an unfinished one.
        if (!PrepareRow()) {
            FDQuery1->Cancel();
            return false;
        }
        FDQuery1->Post();
    } catch (const EDbError &e) {
        FDQuery1->Cancel();
        TProcedure::MsgBox(this, e.Message(), MB_ERROR, QStringLiteral("错误"));
        return false;
    }
    DisplayTitle_RecordCount();
    return true;
}

bool TPsmFormStudent::RenameStudent(int AStudentID, const QString &AName)
{
    // Locate makes the wanted pupil the current row, which Edit then works on. An unknown number
    // returns false without a message.
    if ((!FDQuery1->Active() && !Sub_LoadRecords()) || !FDQuery1->Locate(StudentID, AStudentID))
        return false;
    try {
        FDQuery1->Edit();
        FDQuery1->FieldByName(StudentName)->SetAsString(AName);
        if (!PrepareRow()) {
            FDQuery1->Cancel();
            return false;
        }
        FDQuery1->Post();
    } catch (const EDbError &e) {
        FDQuery1->Cancel();
        TProcedure::MsgBox(this, e.Message(), MB_ERROR, QStringLiteral("错误"));
        return false;
    }
    return true;
}

bool TPsmFormStudent::CanDelete(int AStudentID)
{
    // Tested before the logged-in pupil, so pupil 1 gets its own reason even when it is also the
    // one logged in.
    if (AStudentID == 1) {
        TProcedure::MsgBox(this, QStringLiteral("编号为1的学生账号为默认账号，不能删除！"), MB_WARNING);
        return false;
    }
    if (PsmApp && AStudentID == PsmApp->StudentID) {
        TProcedure::MsgBox(this,
            QStringLiteral("不能删除当前的学生账号。#13#10#13#10请以1号学生账号登录，再删除其它学生账号！"),
            MB_WARNING);
        return false;
    }
    return true;
}

void TPsmFormStudent::btnDeleteClick()
{
    const int id = CurrentStudentID();
    // With no current pupil the number is 0; the checks are then skipped and the base handler
    // deals with the case.
    if (id > 0 && !CanDelete(id))
        return;
    TBaseFormEdit::btnDeleteClick();
}

bool TPsmFormStudent::DeleteStudent(int AStudentID)
{
    if (AStudentID <= 0 || (!FDQuery1->Active() && !Sub_LoadRecords()) || !FDQuery1->Locate(StudentID, AStudentID))
        return false;
    // The button handler returns nothing, so success is read from the row count: from 3 to 2 gives
    // true, while a refusal leaves 3 and gives false.
    const int before = FDQuery1->RecordCount();
    btnDeleteClick();
    return FDQuery1->RecordCount() < before;
}

void TPsmFormStudent_UI::Show(QWidget *AOwner)
{
    QPointer<TPsmFormStudent> form = new TPsmFormStudent(AOwner);
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // The loop ends when the form is destroyed; merely hiding the window would not end it.
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    // The QPointer turns null if the form is already gone after show. Its destroyed signal has
    // then passed, and entering the loop would wait for it forever.
    if (form)
        loop.exec();
    if (PsmStudentList)
        PsmStudentList->LoadFromDB();
}
