/*
 * Shows gift sums per friend in a grid, filtered by a tree of groups and two balance views, and
 * writes each group's totals into its tree node. Clicks travel from tree to grid: a menu action
 * becomes a filter the grid applies. Totals travel back: when the grid reports that the sums are
 * loaded, the form walks the tree and rewrites the group nodes. A node that changes later gets its
 * totals again, and the FShowingTotals flag keeps those rewrites from setting each other off.
 */
#include "giftbook/TFormRedPacketRelations.h"

#include "core/config/TClassRegistry.h"
#include "core/giftbook/T006RelationsFilter.h"
#include "core/groups/TGroupList.h"
#include "giftbook/TFrameRedPacketRelationsGrid.h"
#include "giftbook/TModuleLeftRightLayout.h"
#include "gui/app/TAfterWindowShown.h"
#include "gui/groups/TFaceGroup.h"
#include "gui/groups/TFrameGroupMenuTree.h"
#include "gui/views/TFrameFactory.h"
#include "gui/views/TLayoutUtils.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TFormRedPacketRelations);

TFormRedPacketRelations::TFormRedPacketRelations(QWidget *parent)
    : TBaseChildForm(parent)
{
    FormCreate();
}

// The form owns the action, and the menu merely lists it. A caller that leaves out AVisible relies
// on the default in the declaration.
QAction *TFormRedPacketRelations::AddMenuItem(QMenu *AMenu, const char *AName, const QString &ACaption, bool AVisible)
{
    auto *item = new QAction(ACaption, this);
    item->setObjectName(QLatin1String(AName));
    item->setVisible(AVisible);
    AMenu->addAction(item);
    return item;
}

void TFormRedPacketRelations::FormCreate()
{
    const TModuleLeftRightLayout layout = TModuleLeftRightLayout::Build(this);
    Splitter1 = layout.Splitter1;
    layoutLeft = layout.layoutLeft;
    pnlBack = layout.pnlBack;
    layoutRight = layout.layoutRight;
    // Room for a group's name with its totals.
    Splitter1->setSizes({ 230, 1000 });

    PopupMenu_LeftTree = new QMenu(this);
    PopupMenu_LeftTree->setObjectName(QStringLiteral("PopupMenu_LeftTree"));
    menuGroupAll = AddMenuItem(PopupMenu_LeftTree, "menuGroupAll", QStringLiteral("全部亲朋好友"));
    auto *level1 = new QMenu(this);
    menuGroupAll->setMenu(level1);
    menuGroupMod1 = AddMenuItem(level1, "menuGroupMod1", QStringLiteral("menuGroupMod1"), false);
    auto *level2 = new QMenu(this);
    menuGroupMod1->setMenu(level2);
    menuGroupMod2 = AddMenuItem(level2, "menuGroupMod2", QStringLiteral("menuGroupMod2"), false);
    menuToReturn = AddMenuItem(PopupMenu_LeftTree, "menuToReturn", QStringLiteral("待回礼"));
    menuToReturn->setToolTip(QStringLiteral("收到的比送出的多的亲友"));
    menuTheyOwe = AddMenuItem(PopupMenu_LeftTree, "menuTheyOwe", QStringLiteral("对方欠"));
    menuTheyOwe->setToolTip(QStringLiteral("送出的比收到的多的亲友"));

    TLayoutUtils::SetFormStyle_Left_Right(this);
    frmLeftTree = TFrameFactory::CreateAndShow<TFrameGroupMenuTree>(layoutLeft, TAlign::alClient);
    frmLeftTree->FCategoryID = 1;
    frmLeftTree->FMenu = PopupMenu_LeftTree;
    frmLeftTree->FMenuItem_GroupAll = menuGroupAll;
    frmLeftTree->FMenuItem_GroupMod1 = menuGroupMod1;
    // Second-level groups are shown: a first-level group lists its children's friends too.
    frmLeftTree->FMenuItem_GroupMod2 = menuGroupMod2;

    auto *right = new QVBoxLayout(layoutRight);
    right->setContentsMargins(0, 0, 0, 0);
    frmRelations = TFrameFactory::CreateAndShow<TFrameRedPacketRelationsGrid>(layoutRight, TAlign::alClient);

    connect(menuGroupAll, &QAction::triggered, this,
        [this] { frmRelations->SetRelationsFilter(T006RelationsFilter::All()); });
    connect(menuGroupMod1, &QAction::triggered, this, &TFormRedPacketRelations::menuGroupModClick);
    connect(menuToReturn, &QAction::triggered, this,
        [this] { frmRelations->SetRelationsFilter(T006RelationsFilter::ToReturn()); });
    connect(menuTheyOwe, &QAction::triggered, this,
        [this] { frmRelations->SetRelationsFilter(T006RelationsFilter::TheyOwe()); });
    // Connected before any load is started, so the first report of loaded sums is not missed.
    connect(
        frmRelations, &TFrameRedPacketRelationsGrid::RelationsLoaded, this, &TFormRedPacketRelations::ShowGroupTotals);
    // The handler reads the totals from frmRelations, so this connection has to follow the grid's
    // creation. It is in place before BuildTree() runs, which means changes to nodes during the
    // build reach it too.
    connect(frmLeftTree->tv, &QTreeWidget::itemChanged, this, &TFormRedPacketRelations::GroupNodeChanged);
}

void TFormRedPacketRelations::FormActivate()
{
    TBaseChildForm::FormActivate();
    if (!IsFirstActive)
        return;
    IsFirstActive = false;
    frmLeftTree->BuildTree();
    frmLeftTree->TrySelectFirstNode();
    // The window with the group tree and the empty list is on the screen before the sums are read.
    TAfterWindowShown::Run(this, this, [this] { frmRelations->LoadRecords_All(); });
}

// The group is taken from the tree's selection, not from the action, so one handler can serve
// whichever group node was clicked. With an ID of 0 or less the filter in force stays.
void TFormRedPacketRelations::menuGroupModClick()
{
    const int groupID = frmLeftTree->SelectedGroupID();
    if (groupID > 0)
        frmRelations->SetRelationsFilter(T006RelationsFilter::Group(GroupList, groupID));
}

void TFormRedPacketRelations::ShowGroupTotals()
{
    // The iterator visits the nodes at all depths and yields null at the end. Nodes for which Of()
    // gives no group face are passed over and keep their plain text.
    for (QTreeWidgetItemIterator it(frmLeftTree->tv); *it; ++it)
        if (TFaceGroup *face = TFaceGroup::Of(*it))
            ShowGroupTotal(face);
}

void TFormRedPacketRelations::ShowGroupTotal(TFaceGroup *AFace)
{
    // Changing an item's text or tooltip makes the tree emit itemChanged at once, which calls
    // GroupNodeChanged() and would lead back here without end. The flag must cover all the changes
    // below, and an early return added in between would have to clear it.
    FShowingTotals = true;
    // Must come before the text is read back. Without it, a second pass would hand NodeText() a
    // text that already carries the totals of the pass before.
    AFace->Display();
    const T006RelationsSums sums = frmRelations->GroupTotals().Of(AFace->FGroupID);
    AFace->setText(0, T006RelationsGroupTotals::NodeText(AFace->text(0), sums));
    // The arguments fill %1 to %5 in order, so they must follow the wording: with InCount 3 and
    // InMoney 1800 the tip begins "收红包 3 次 共 1800".
    AFace->setToolTip(0,
        QStringLiteral("收红包 %1 次 共 %2，发红包 %3 次 共 %4，差额 %5")
            .arg(sums.InCount)
            .arg(sums.InMoney)
            .arg(sums.OutCount)
            .arg(sums.OutMoney)
            .arg(sums.Balance()));
    FShowingTotals = false;
}

// Puts the totals back after something else has changed a node, such as a new group name. Changes
// made by ShowGroupTotal() itself are ignored through the flag.
void TFormRedPacketRelations::GroupNodeChanged(QTreeWidgetItem *ANode)
{
    if (FShowingTotals)
        return;
    if (TFaceGroup *face = TFaceGroup::Of(ANode))
        ShowGroupTotal(face);
}
