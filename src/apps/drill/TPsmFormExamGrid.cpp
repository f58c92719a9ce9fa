/*
 * Shows one pupil's stored exercises of one rule in a dialog, the grid above and the details of
 * the current row beneath. The grid frame creates the toolbar buttons; the dialog keeps copies of
 * their pointers and connects four of them to its own handlers. Moving in the grid is meant to
 * trigger an action that redraws the details through CurrentExamID. A new exercise, a redo or a
 * change of speed unit ends in RefreshRecords, which loads the grid and then the details again.
 */
#include "apps/drill/TPsmFormExamGrid.h"

#include "apps/drill/TPsmFrameExamGrid.h"
#include "apps/drill/TPsmFrameExamInfo.h"
#include "apps/drill/TPsmUI.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/drill/TPsmApp.h"
#include "core/drill/TPsmExam.h"
#include "core/drill/TPsmQuestionList.h"
#include "core/drill/TPsmRule.h"
#include "core/drill/TPsmSpeedUnitList.h"
#include "core/settings/TOptions.h"
#include "core/util/TProcedure.h"
#include "gui/views/TDialogPlacement.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TPsmFormExamGrid::TPsmFormExamGrid(TPsmRule *ARule, QWidget *AParent)
    : QDialog(AParent)
    , FRule(ARule)
{
    setObjectName(QStringLiteral("PsmFormExamGrid"));
    // A null rule gives a title with an empty name, and RefreshRecords then returns without
    // loading.
    setWindowTitle(QStringLiteral("查看练习记录 - %1").arg(ARule ? ARule->RuleName : QString()));
    resize(980, 640);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Vertical, this);
    Grid = new TPsmFrameExamGrid(split);
    Grid->setObjectName(QStringLiteral("frmGrid"));
    FrameInfo = new TPsmFrameExamInfo(split);
    split->addWidget(Grid);
    split->addWidget(FrameInfo);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    root->addWidget(split, 1);
    btnNewExam = Grid->btnNewExam;
    btnRedoOld = Grid->btnRedoOld;
    btnDetails = Grid->btnDetails;
    btnSpeedUnit = Grid->btnSpeedUnit;
    btnClose = Grid->btnClose;

    // The lambda asks for the exercise number when the action fires, so the details follow the row
    // that is current at that moment.
    auto *afterScroll = new QAction(this);
    connect(afterScroll, &QAction::triggered, this, [this] { FrameInfo->Display_ByExamID(CurrentExamID()); });
    Grid->FAction_AfterScroll = afterScroll;
    connect(btnNewExam, &QToolButton::clicked, this, &TPsmFormExamGrid::btnNewExamClick);
    connect(btnRedoOld, &QToolButton::clicked, this, &TPsmFormExamGrid::btnRedoOldClick);
    connect(btnDetails, &QToolButton::clicked, this, &TPsmFormExamGrid::btnDetailsClick);
    connect(btnSpeedUnit, &QToolButton::clicked, this, &TPsmFormExamGrid::btnSpeedUnitClick);
    RefreshRecords();
}

void TPsmFormExamGrid::RefreshRecords()
{
    if (!AnyDB || !FRule || !PsmApp)
        return;
    Grid->LoadRecords(PsmApp->StudentID, FRule->RuleID);
    // The details are drawn here explicitly, so they match the grid without relying on the load to
    // trigger the scroll action.
    FrameInfo->Display_ByExamID(CurrentExamID());
}

int TPsmFormExamGrid::CurrentExamID() const
{
    return Grid->GetCurrentExamID();
}

void TPsmFormExamGrid::btnNewExamClick()
{
    if (TPsmUI::StartNewExam(this, FRule))
        RefreshRecords();
}

void TPsmFormExamGrid::btnRedoOldClick()
{
    TPsmExam exam;
    // A number of 0 or less means that there is no current exercise; this case and a failed load
    // end quietly, before the question is asked.
    if (CurrentExamID() <= 0 || !exam.Load_ByID(CurrentExamID()))
        return;
    if (TProcedure::MsgBox(this, QStringLiteral("真的要重做旧题吗？"), MB_QUESTION_YESNO, QStringLiteral("重做旧题"))
        != ID_YES)
        return;
    TPsmQuestionList list;
    // The questions come from the freshly loaded exercise, not from the grid row. The list is
    // local, so it lives only until StartReview returns.
    list.AssignQuestionsText(exam.RuleID, exam.QuestionsText);
    if (TPsmUI::StartReview(this, FRule, &list, false))
        RefreshRecords();
}

void TPsmFormExamGrid::btnDetailsClick()
{
    if (CurrentExamID() <= 0)
        return;
    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("答题详情"));
    dlg.resize(520, 600);
    auto *layout = new QVBoxLayout(&dlg);
    auto *info = new TPsmFrameExamInfo(&dlg);
    layout->addWidget(info);
    info->Display_ByExamID(CurrentExamID());
    TDialogPlacement::PlaceInUpperMiddle(&dlg);
    dlg.exec();
}

void TPsmFormExamGrid::btnSpeedUnitClick()
{
    if (!PsmSpeedUnitList || !Options)
        return;
    QMenu menu(this);
    // The tick goes by the unit that Find_OrDefault returns and not by the stored name, so a
    // stored name missing from the list can still leave an entry ticked.
    const TPsmSpeedUnit &current = PsmSpeedUnitList->Find_OrDefault(Options->PrimarySchoolMath->SpeedUnitName);
    bool minutes = true;
    for (int i = 0; i < PsmSpeedUnitList->Count(); ++i) {
        const TPsmSpeedUnit &unit = PsmSpeedUnitList->Items(i);
        // The flag drops at the first unit that is not a minutes unit, so at most one separator is
        // added: with two minutes units followed by two others it stands before the third entry.
        if (minutes && !unit.IsMinutesUnit()) {
            menu.addSeparator();
            minutes = false;
        }
        QAction *action = menu.addAction(unit.MenuCaption());
        action->setCheckable(true);
        action->setChecked(unit.SpeedUnitName == current.SpeedUnitName);
        action->setData(unit.SpeedUnitName);
    }
    QAction *chosen = menu.exec(btnSpeedUnit->mapToGlobal(QPoint(0, btnSpeedUnit->height())));
    // Closing the menu without a choice gives null and leaves the options as they were.
    if (!chosen)
        return;
    // The new unit must be in Options before the refresh, because the grid and the details both
    // read its name from there.
    Options->PrimarySchoolMath->SpeedUnitName = chosen->data().toString();
    Options->SaveToIni();
    RefreshRecords();
}

void TPsmFormExamGrid_UI::Show(QWidget *AOwner, TPsmRule *ARule)
{
    TPsmFormExamGrid form(ARule, AOwner);
    TDialogPlacement::PlaceInUpperMiddle(&form);
    form.exec();
}
