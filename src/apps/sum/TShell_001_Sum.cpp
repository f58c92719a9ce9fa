/*
 * Hooks the sum calculator into the program's start-up. TryUpdateDatabaseStruct creates or alters
 * the tables and keeps a failure text for DatabaseStructFailure, InitGlobalData makes sure that a
 * system record is loaded, and Sub_CreateLeftFrame puts the menu tree into the left panel. The
 * record is read from the database, so the tables must be there first.
 */
#include "apps/sum/TShell_001_Sum.h"

#include "apps/sum/TDm001Sum.h"
#include "core/config/TApp.h"
#include "core/config/TClassRegistry.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TSys.h"
#include "core/sum/T001DatabaseUpdate.h"
#include "gui/views/TAlignLayout.h"
#include "gui/views/TFrameFactory.h"
#include "gui/views/TFrameGeneralMenuTree.h"
#include "gui/views/TMainFormInstance.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

MINIAPPS_REGISTER_CLASS(TShell_001_Sum);
MINIAPPS_REGISTER_CLASS(TMiniAppInterface_001_Sum);

bool TShell_001_Sum::TryUpdateDatabaseStruct()
{
    // Cleared first, so that an earlier failure does not outlive a later successful run.
    FStructFailure.clear();
    const bool made = T001DatabaseUpdate::AlterStruct_All();
    // Failure is judged by whether the tables exist afterwards, not by the result of
    // AlterStruct_All, which is only passed on to the caller.
    if (!TDatabaseUpdateUtils::IsExistTables(
            TDatabaseUpdateUtils::MainConnection(), T001DatabaseUpdate::SumTableNames())) {
        FStructFailure = QStringLiteral("数据库结构更新失败，这个数据库文件不能作为求和计算器的数据库打开。");
        if (App)
            FStructFailure += QStringLiteral("#13#10#13#10数据库文件：%1").arg(App->fdbFilePath);
        FStructFailure += QStringLiteral("#13#10原因：缺少数据表 %1").arg(T001DatabaseUpdate::SumTableNames());
    }
    return made;
}

void TShell_001_Sum::InitGlobalData()
{
    TMiniAppInterface::InitGlobalData();
    if (!Sys)
        return;
    // A failed load leads to inserting the default record and reading once more; the second result
    // is not checked.
    if (!Sys->LoadFromDB()) {
        Sys->DB_InsertDefaultRecord_ID_1();
        Sys->LoadFromDB();
    }
}

void TShell_001_Sum::Sub_CreateLeftFrame()
{
    // An existing tree ends the call here, so repeated calls do not stack trees in the panel.
    if (!MainFormInstance || !MainFormInstance->LayoutLeft || FLeftTree)
        return;
    QWidget *left = MainFormInstance->LayoutLeft;
    FLeftTree = new TFrameGeneralMenuTree(left);
    FLeftTree->setObjectName(TFrameFactory::MakeFrameName(&TFrameGeneralMenuTree::staticMetaObject));
    FLeftTree->setFont(left->font());
    if (!left->layout())
        new TAlignLayout(left);
    if (auto *align = qobject_cast<TAlignLayout *>(left->layout()))
        align->AddWidget(FLeftTree, TAlign::alClient);
    FLeftTree->show();
    FLeftTree->FMenu1 = Dm001Sum()->PopupMenu_LeftTree;
    FLeftTree->FAutoClearSelectionAfterMenuClick = true;
    FLeftTree->BuildTree();
}
