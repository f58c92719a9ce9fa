/*
 * Shows the groups of category 1 as nodes in a menu tree, where picking a node performs a menu
 * action. All group nodes share the action FGroupMod1, so the action does not tell which group is
 * meant; SelectedGroupID reads that from the current node. The shared group tree does the work if
 * its header is present at build time, otherwise a general menu tree gets the group nodes added
 * under the item of FGroupAll.
 */
#include "giftbook/TFriendGroupTree.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <QWidget>

#if __has_include("groups/TFrameGroupMenuTree.h")
#include "groups/TFrameGroupMenuTree.h"

TFriendGroupTree::TFriendGroupTree(QWidget *AParent, QMenu *AMenu, QAction *AGroupAll, QAction *AGroupMod1)
    : FMenu(AMenu), FGroupAll(AGroupAll), FGroupMod1(AGroupMod1)
{
    auto *tree = new TFrameGroupMenuTree(AParent);
    tree->FCategoryID = 1;
    tree->FMenu = AMenu;
    tree->FMenuItem_GroupAll = AGroupAll;
    tree->FMenuItem_GroupMod1 = AGroupMod1;
    tree->FMenuItem_GroupMod2 = nullptr;
    FWidget = tree;
}

void TFriendGroupTree::BuildTree() { static_cast<TFrameGroupMenuTree *>(FWidget)->BuildTree(); }
void TFriendGroupTree::TrySelectFirstNode() { static_cast<TFrameGroupMenuTree *>(FWidget)->TrySelectFirstNode(); }
int TFriendGroupTree::SelectedGroupID() const { return static_cast<TFrameGroupMenuTree *>(FWidget)->SelectedGroupID(); }

void TFriendGroupTree::ClickGroup(int AGroupID)
{
    auto *tree = static_cast<TFrameGroupMenuTree *>(FWidget);
    // A key of 0 or below stands for the first node.
    if (AGroupID > 0)
        tree->SetSelectedGroupID(AGroupID);
    else
        tree->TrySelectFirstNode();
    // Selecting comes first, since the action is taken from the selected node.
    tree->DoAction_BySelecedNode();
}

#else
// Until the shared group tree is part of the program: the first-level groups of category 1
// read from the group table, under the root item.
#include "db/TAnyDB_Firedac_Firebird.h"
#include "views/TFrameGeneralMenuTree.h"

#include <QStringList>

namespace {
// Holds the group key on a node, apart from Qt::UserRole + 1, which holds the node's action.
constexpr int GroupRole = Qt::UserRole + 7;
}

TFriendGroupTree::TFriendGroupTree(QWidget *AParent, QMenu *AMenu, QAction *AGroupAll, QAction *AGroupMod1)
    : FMenu(AMenu), FGroupAll(AGroupAll), FGroupMod1(AGroupMod1)
{
    auto *tree = new TFrameGeneralMenuTree(AParent);
    tree->FMenu1 = AMenu;
    FWidget = tree;
}

void TFriendGroupTree::BuildTree()
{
    auto *tree = static_cast<TFrameGeneralMenuTree *>(FWidget);
    // The menu's own nodes must exist before the one of FGroupAll can be looked up and given
    // children.
    tree->BuildTree();
    QTreeWidgetItem *rootNode = tree->NodeOfMenuItem(FGroupAll);
    if (!rootNode || !AnyDB)
        return;
    for (const QString &line : AnyDB->DoSelect_ValueList(QStringLiteral(
             "select GroupID, GroupName from t_006_Group where CategoryID=1 and ParentGroupID<=0 order by GroupID"))) {
        // A line reads key=name: "12=Family" has its sign at 2, giving key 12 and name "Family".
        // Lines with no key before the sign are skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        auto *node = new QTreeWidgetItem(rootNode, QStringList{line.mid(eq + 1)});
        // A group node performs the template item (the tree's menu-item role).
        node->setData(0, Qt::UserRole + 1, QVariant::fromValue(static_cast<QObject *>(FGroupMod1)));
        node->setData(0, GroupRole, line.left(eq).toInt());
    }
    rootNode->setExpanded(true);
}

void TFriendGroupTree::TrySelectFirstNode()
{
    auto *tree = static_cast<TFrameGeneralMenuTree *>(FWidget);
    // Only moves the selection; no action is triggered here, unlike in ClickGroup.
    if (tree->tvMenu->topLevelItemCount() > 0) {
        tree->tvMenu->setCurrentItem(tree->tvMenu->topLevelItem(0));
    }
}

int TFriendGroupTree::SelectedGroupID() const
{
    auto *tree = static_cast<TFrameGeneralMenuTree *>(FWidget);
    QTreeWidgetItem *node = tree->tvMenu->currentItem();
    // A node without a group key, such as the root, yields 0, the same as no selection.
    return node ? node->data(0, GroupRole).toInt() : 0;
}

void TFriendGroupTree::ClickGroup(int AGroupID)
{
    auto *tree = static_cast<TFrameGeneralMenuTree *>(FWidget);
    QTreeWidgetItem *rootNode = tree->NodeOfMenuItem(FGroupAll);
    if (!rootNode)
        return;
    // The root stays the target when no child carries the key, so a group that is gone falls back
    // to all groups.
    QTreeWidgetItem *target = rootNode;
    for (int i = 0; i < rootNode->childCount(); ++i)
        if (rootNode->child(i)->data(0, GroupRole).toInt() == AGroupID)
            target = rootNode->child(i);
    // Must precede the trigger, so that a handler calling SelectedGroupID already gets the new
    // group.
    tree->tvMenu->setCurrentItem(target);
    (target == rootNode ? FGroupAll : FGroupMod1)->trigger();
}
#endif
