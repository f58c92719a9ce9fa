/*
 * Connects the arithmetic drill to the mini-app host: it updates the tables, loads rules and
 * pupils, and settles which pupil is working. Sub_Login reads the pupil list that InitGlobalData
 * loaded, then sets the pupil's ID, from which the status bar text and the exercise summaries
 * follow.
 */
#include "apps/drill/TShell_004_PrimarySchoolMath.h"

#include "apps/drill/TPsmDlgSelectStudent.h"
#include "core/config/TClassRegistry.h"
#include "core/drill/T004DatabaseUpdate.h"
#include "core/drill/TPsmApp.h"
#include "core/drill/TPsmExamSummaryList.h"
#include "core/drill/TPsmRuleList.h"
#include "core/drill/TPsmStudentList.h"
#include "core/settings/TOptions.h"
#include "core/util/TProcedure.h"
#include "gui/app/TFrameStatusBar.h"
#include "gui/views/TMainFormInstance.h"

#include <QWidget>

// Found by the mini-app's name as every mini-app's hooks are.
static const bool TShell_004_registered = TClassRegistry::RegisterAs(
    QStringLiteral("TMiniAppInterface_004_PrimarySchoolMath"), &TShell_004_PrimarySchoolMath::staticMetaObject);
MINIAPPS_REGISTER_CLASS(TShell_004_PrimarySchoolMath);

TShell_004_PrimarySchoolMath::~TShell_004_PrimarySchoolMath()
{
    TPsmGlobals::Free();
}

bool TShell_004_PrimarySchoolMath::TryUpdateDatabaseStruct()
{
    return T004DatabaseUpdate::AlterStruct_All();
}

void TShell_004_PrimarySchoolMath::InitGlobalData()
{
    TPsmGlobals::Create();
    // The global lists exist only after Create, and Clear makes the rules load into an empty list.
    PsmRuleList->Clear();
    PsmRuleList->LoadFromRes_All();
    PsmStudentList->LoadFromDB();
}

bool TShell_004_PrimarySchoolMath::Sub_Login()
{
    TPsmGlobals::Create();
    QWidget *owner = MainFormInstance ? MainFormInstance->Form : nullptr;
    // An empty list is taken as first use, so the pupils must have been loaded before the login.
    if (PsmStudentList->Count() == 0) {
        TProcedure::MsgBox(owner,
            QStringLiteral("您是第一次使用本软件。#13#10#13#10系统自动为您创建了一个名为【小橙橙】的账号！"),
            MB_INFORMATION);
        // The list is read again after the insert, since the code below takes the ID from the
        // list; an empty one even then counts as failure.
        if (!TPsmStudentList::DB_Insert(1, QStringLiteral("小橙橙")) || !PsmStudentList->LoadFromDB()
            || PsmStudentList->Count() == 0) {
            TProcedure::MsgBox(owner, QStringLiteral("学生账号创建失败"), MB_ERROR);
            return false;
        }
    }
    int studentID = 0;
    // A single pupil is logged in without asking; otherwise the dialog gets the last pupil's ID,
    // or 0 without Options.
    if (PsmStudentList->Count() == 1)
        studentID = PsmStudentList->Items(0)->StudentID;
    else
        studentID = TPsmDlgSelectStudent_UI::Show(Options ? Options->PrimarySchoolMath->LastStudentID : 0);
    if (studentID <= 0)
        return false;
    // Set before ShowAccountText, which looks the name up by this ID.
    PsmApp->StudentID = studentID;
    ShowAccountText();
    if (Options) {
        Options->PrimarySchoolMath->LastStudentID = studentID;
        Options->SaveToIni();
    }
    PsmExamSummaryList->LoadFromDB(studentID);
    return true;
}

void TShell_004_PrimarySchoolMath::ShowAccountText()
{
    if (!MainFormInstance || !MainFormInstance->Form || !PsmApp || !PsmStudentList)
        return;
    if (auto *bar = MainFormInstance->Form->findChild<TFrameStatusBar *>())
        bar->SetMiddleStatusText(QStringLiteral("当前账号：") + PsmStudentList->GetName_ByID(PsmApp->StudentID));
}
