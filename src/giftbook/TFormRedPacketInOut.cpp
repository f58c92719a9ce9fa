/*
 * Builds a tab with a tree of date ranges on the left and a grid of gift records on the right. The
 * tree is made from a menu: each range is an action, and triggering one passes that action to the
 * grid, which picks its rows by it. The constructor sets up the menu, the tree and the grid
 * without reading rows. The first activation builds the tree, marks this year and then triggers
 * that same action, so the first load takes the path of a user's click.
 */
#include "giftbook/TFormRedPacketInOut.h"

#include "giftbook/TModuleLeftRightLayout.h"

#include "core/config/TClassRegistry.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "gui/app/TAfterWindowShown.h"
#include "gui/recycle/TRecycleUndo.h"
#include "gui/views/TFrameFactory.h"
#include "gui/views/TFrameGeneralMenuTree.h"
#include "gui/views/TLayoutUtils.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TFormRedPacketInOut);

TFormRedPacketInOut::TFormRedPacketInOut(QWidget *parent)
    : TBaseChildForm(parent)
{
    FormCreate();
}

void TFormRedPacketInOut::FormCreate()
{
    // Ctrl+Z brings back the last delete made in this module.
    TRecycleUndo::Install(this);
    const TModuleLeftRightLayout layout = TModuleLeftRightLayout::Build(this);
    Splitter1 = layout.Splitter1;
    layoutLeft = layout.layoutLeft;
    pnlBack = layout.pnlBack;
    layoutRight = layout.layoutRight;

    PopupMenu_LeftTree1 = new QMenu(this);
    PopupMenu_LeftTree1->setObjectName(QStringLiteral("PopupMenu_LeftTree1"));
    // Each action is owned by the form, not by the menu it is added to. The caption is what the
    // user reads; the object name is the stable handle, so a caption may change without touching
    // it.
    auto item = [this](QMenu *AMenu, const char *AName, const QString &ACaption, bool AVisible) {
        auto *a = new QAction(ACaption, this);
        a->setObjectName(QLatin1String(AName));
        a->setVisible(AVisible);
        AMenu->addAction(a);
        return a;
    };
    menuAllDays = item(PopupMenu_LeftTree1, "menuAllDays", QStringLiteral("红包记录"), true);
    auto *days = new QMenu(this);
    menuAllDays->setMenu(days);
    menuInDateTime_Today = item(days, "menuInDateTime_Today", QStringLiteral("今天"), false);
    menuInDateTime_Yesterday = item(days, "menuInDateTime_Yesterday", QStringLiteral("昨天"), false);
    menuInDateTime_10Days = item(days, "menuInDateTime_10Days", QStringLiteral("最近10天"), false);
    menuInDateTime_30Days = item(days, "menuInDateTime_30Days", QStringLiteral("最近30天"), false);
    menuInDateTime_ThisYear = item(days, "menuInDateTime_ThisYear", QStringLiteral("今年"), true);
    menuInDateTime_PreYear = item(days, "menuInDateTime_PreYear", QStringLiteral("去年"), true);
    menuInDateTime_OtherDays = item(days, "menuInDateTime_OtherDays", QStringLiteral("其它时段"), true);
    menuInDateTime_AllDays = item(days, "menuInDateTime_AllDays", QStringLiteral("全部"), true);
    popOtherSelects = item(PopupMenu_LeftTree1, "popOtherSelects", QStringLiteral("其它"), false);
    auto *others = new QMenu(this);
    popOtherSelects->setMenu(others);
    menuSelectTransactionMode = item(others, "menuSelectTransactionMode", QStringLiteral("事项"), false);

    connect(menuAllDays, &QAction::triggered, this, &TFormRedPacketInOut::menuAllDaysClick);
    // The eight range actions share one handler, told apart by the action passed in. The pointer
    // is captured by value because the loop variable is gone by the time a click arrives. A new
    // range must be added to this list too, or its click does nothing.
    for (QAction *a : { menuInDateTime_Today, menuInDateTime_Yesterday, menuInDateTime_10Days, menuInDateTime_30Days,
             menuInDateTime_ThisYear, menuInDateTime_PreYear, menuInDateTime_OtherDays, menuInDateTime_AllDays })
        connect(a, &QAction::triggered, this, [this, a] { menuInDateTime_TodayClick(a); });

    TLayoutUtils::SetFormStyle_Left_Right(this);
    frmLeftTree = new TFrameGeneralMenuTree(layoutLeft);
    frmLeftTree->setObjectName(TFrameFactory::MakeFrameName(&TFrameGeneralMenuTree::staticMetaObject));
    layout.LeftLayout->addWidget(frmLeftTree, 1);
    // The tree must have its menu before BuildTree() runs at the first activation.
    frmLeftTree->FMenu1 = PopupMenu_LeftTree1;
    frmInOut = TFrameFactory::CreateAndShow<TFrameRedPacketInOutGrid>(layoutRight, TAlign::alClient);
    // Looking for one guest's gifts: the key search (name, pinyin, reason, remark) over all records.
    frmInOut->btnBaseSearch->setVisible(true);
}

// Everything after the flag runs once, so a later return to the tab keeps the range and rows the
// user left there.
void TFormRedPacketInOut::FormActivate()
{
    TBaseChildForm::FormActivate();
    if (!IsFirstActive)
        return;
    IsFirstActive = false;
    frmLeftTree->BuildTree();
    // This marks the node; the rows come from the trigger queued below. Both name the same action,
    // so a different starting range means changing the two together, or the tree would mark one
    // range while the list shows another.
    frmLeftTree->SetSelectedMenuItem(menuInDateTime_ThisYear);
    // The window with this tree and the empty list is on the screen before the rows are read.
    TAfterWindowShown::Run(this, this, [this] { menuInDateTime_ThisYear->trigger(); });
}

// The top node goes straight to the full load, while menuInDateTime_AllDays below it takes the
// date-range path like its neighbours.
void TFormRedPacketInOut::menuAllDaysClick()
{
    frmInOut->LoadRecords_All();
}

void TFormRedPacketInOut::menuInDateTime_TodayClick(QAction *ASender)
{
    frmInOut->LoadRecords_ByDateRangeMenuItem(ASender);
}
