/*
 * Shows a menu as a tree and hangs the groups of one category, up to two levels deep, under the
 * node of the "all groups" menu item. BuildTree() creates the nodes from the menu and the global
 * group list; later adds, deletes and renames arrive as group notices and touch single nodes.
 * Group nodes hold keys, and the records are looked up again when needed. Moving a group takes up
 * to three steps in a fixed order: move the node, store the new parent in the record, then save
 * the order, which is read back from the tree itself.
 */
#include "gui/groups/TFrameGroupMenuTree.h"

#include "core/groups/TGroup.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupNoticeList.h"
#include "core/groups/TGroupOrderUtils.h"
#include "core/groups/TGroupUtils.h"
#include "core/recycle/TRecycleBin.h"
#include "core/util/TProcedure.h"
#include "gui/groups/TDlgGroup.h"
#include "gui/groups/TFaceGroup.h"
#include "gui/recycle/TRecycleUndo.h"
#include "gui/views/TLayoutUtils.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Doubles each ampersand, since a menu takes a single one as a shortcut mark: "R&D" becomes "R&&D"
// and is shown as "R&D".
QString menuCaption(const QString &AName)
{
    return QString(AName).replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

TFrameGroupMenuTree::TFrameGroupMenuTree(QWidget *AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("FrameGroupMenuTree"));
    setFont(TLayoutUtils::StandardFont());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tv = new QTreeWidget(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    tv->setRootIsDecorated(false);
    tv->setIndentation(19);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    tv->setExpandsOnDoubleClick(false);
    tv->setItemsExpandable(false);
    tv->setMouseTracking(true); // hot tracking
    tv->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"
                                     "QTreeView::item:hover { color: blue; }"));
    // The selection stays visible while another control has the focus.
    QPalette palette = tv->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(
        QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::HighlightedText));
    tv->setPalette(palette);
    // An item view receives its mouse events at the viewport, so the filter has to sit there and
    // not on the tree widget.
    tv->viewport()->installEventFilter(this);
    layout->addWidget(tv);

    CreateActions();

    TimerRefreshAllNodes = new QTimer(this);
    TimerRefreshAllNodes->setObjectName(QStringLiteral("TimerRefreshAllNodes"));
    TimerRefreshAllNodes->setInterval(100);

    if (GroupNoticeList)
        GroupNoticeList->Add(this);
}

TFrameGroupMenuTree::~TFrameGroupMenuTree()
{
    // Undoes the registration made in the constructor, so that the list does not notify a
    // destroyed frame.
    if (GroupNoticeList)
        GroupNoticeList->TryRemoveItem(this);
}

void TFrameGroupMenuTree::CreateActions()
{
    const auto action = [this](const QString &AName, const QString &ACaption) {
        auto *a = new QAction(ACaption, this);
        a->setObjectName(AName);
        return a;
    };
    // The ActionGroup_ and popGroup_ names point to the same action object. Whatever the popup
    // code enables, disables or hides through one name therefore also applies to the other.
    ActionGroup_Add = popGroup_AddGroup = action(QStringLiteral("ActionGroup_Add"), QStringLiteral("增加分组"));
    ActionGroup_Add2 = popGroup_AddGroup2 = action(QStringLiteral("ActionGroup_Add2"), QStringLiteral("增加二级分组"));
    ActionGroup_Delete = popGroup_DeleteGroup
        = action(QStringLiteral("ActionGroup_Delete"), QStringLiteral("删除分组"));
    ActionGroup_Modify = popGroup_ModifyGroup = action(QStringLiteral("ActionGroup_Modify"), QStringLiteral("重命名"));
    ActionGroup_MoveUp = popGroup_MoveUp = action(QStringLiteral("ActionGroup_MoveUp"), QStringLiteral("上移"));
    ActionGroup_MoveDown = popGroup_MoveDown = action(QStringLiteral("ActionGroup_MoveDown"), QStringLiteral("下移"));
    ActionGroup_Refresh = action(QStringLiteral("ActionGroup_Refresh"), QStringLiteral("刷新"));
    popMoveAsFirstGroup = action(QStringLiteral("popMoveAsFirstGroup"), QStringLiteral("移动为一级分组"));
    popMoveToGroupMod = action(QStringLiteral("popMoveToGroupMod"), QStringLiteral("popMoveToGroupMod"));
    // This hidden entry is a marker: the move targets are appended after it and thrown away from
    // there at the next popup. It has to stay the last fixed entry of the submenu.
    popMoveToGroupMod->setVisible(false);

    PopupMenu_Group = new QMenu(this);
    PopupMenu_Group->setObjectName(QStringLiteral("PopupMenu_Group"));
    PopupMenu_Group->addAction(popGroup_AddGroup);
    PopupMenu_Group->addAction(popGroup_AddGroup2);
    PopupMenu_Group->addAction(popGroup_DeleteGroup);
    PopupMenu_Group->addAction(popGroup_ModifyGroup);
    PopupMenu_Group->addSeparator();
    popMoveTo = PopupMenu_Group->addMenu(QStringLiteral("移动分组"));
    popMoveTo->setObjectName(QStringLiteral("popMoveTo"));
    popMoveTo->addAction(popGroup_MoveUp);
    popMoveTo->addAction(popGroup_MoveDown);
    popMoveTo->addSeparator();
    popMoveTo->addAction(popMoveAsFirstGroup);
    popMoveTo->addSeparator();
    popMoveTo->addAction(popMoveToGroupMod);
    PopupMenu_Group->addSeparator();
    PopupMenu_Group->addAction(ActionGroup_Refresh);

    connect(PopupMenu_Group, &QMenu::aboutToShow, this, &TFrameGroupMenuTree::PopupMenu_GroupPopup);
    TRecycleUndo::AddToMenu(PopupMenu_Group, this);
    connect(ActionGroup_Add, &QAction::triggered, this, &TFrameGroupMenuTree::ActionGroup_AddExecute);
    connect(ActionGroup_Add2, &QAction::triggered, this, &TFrameGroupMenuTree::ActionGroup_Add2Execute);
    connect(ActionGroup_Modify, &QAction::triggered, this, &TFrameGroupMenuTree::ActionGroup_ModifyExecute);
    connect(ActionGroup_Delete, &QAction::triggered, this, &TFrameGroupMenuTree::ActionGroup_DeleteExecute);
    connect(ActionGroup_MoveUp, &QAction::triggered, this, &TFrameGroupMenuTree::ActionGroup_MoveUpExecute);
    connect(ActionGroup_MoveDown, &QAction::triggered, this, &TFrameGroupMenuTree::ActionGroup_MoveDownExecute);
    connect(ActionGroup_Refresh, &QAction::triggered, this, &TFrameGroupMenuTree::BuildTree);
    connect(popMoveAsFirstGroup, &QAction::triggered, this, &TFrameGroupMenuTree::popMoveAsFirstGroupClick);
}

// ---- nodes ----

qint32 TFrameGroupMenuTree::SelectedGroupID() const
{
    const TFaceGroup *face = SelectedGroupFace();
    return face ? face->FGroupID : 0;
}

QTreeWidgetItem *TFrameGroupMenuTree::SelectedGroupNode() const
{
    return SelectedGroupFace();
}

// Null when nothing is current or when the current node is a spacer or a plain menu node; the
// other selection getters build on this.
TFaceGroup *TFrameGroupMenuTree::SelectedGroupFace() const
{
    return TFaceGroup::Of(tv->currentItem());
}

TGroup *TFrameGroupMenuTree::SelectedGroup() const
{
    const qint32 id = SelectedGroupID();
    return (id != 0 && GroupList) ? GroupList->Find_ByGroupID(id) : nullptr;
}

// Searches the whole tree at each call, so no pointer goes stale when the tree is rebuilt. The
// type test comes before the cast because spacers are plain items without a menu item.
QTreeWidgetItem *TFrameGroupMenuTree::RootNode() const
{
    if (!FMenuItem_GroupAll)
        return nullptr;
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        if ((*it)->type() == TFaceForTreeMenuItem::NodeType
            && static_cast<TFaceForTreeMenuItem *>(*it)->FMenuItem == FMenuItem_GroupAll)
            return *it;
    return nullptr;
}

// Works recursively: a submenu becomes child nodes, with hidden entries and separators left out.
// The text and icon are copied at this moment, so later changes to the action do not reach the
// node.
QTreeWidgetItem *TFrameGroupMenuTree::AddMenuNode(QTreeWidgetItem *AParent, QAction *AMenuItem)
{
    auto *node = new TFaceForTreeMenuItem(AMenuItem);
    node->setText(0, AMenuItem->text().trimmed());
    node->setIcon(0, AMenuItem->icon());
    if (AParent)
        AParent->addChild(node);
    else
        tv->addTopLevelItem(node);
    if (QMenu *sub = AMenuItem->menu())
        for (QAction *item : sub->actions())
            if (item->isVisible() && !item->isSeparator())
                AddMenuNode(node, item);
    return node;
}

void TFrameGroupMenuTree::BuildTree()
{
    tv->clear();
    // Clearing the tree destroyed its nodes, so a node remembered for dragging must be forgotten
    // along with them.
    FMouseDownInfoForDrag = TMouseDownInfoForDrag();
    FIsDragging = false;
    if (FMenu) {
        bool first = true;
        for (QAction *item : FMenu->actions()) {
            if (!item->isVisible() || item->isSeparator())
                continue;
            // A blank node goes before each visible item but the first, so three items give five
            // top-level nodes.
            if (!first)
                tv->addTopLevelItem(new QTreeWidgetItem); // spacer
            first = false;
            AddMenuNode(nullptr, item);
        }
    }
    tv->setItemsExpandable(true);
    tv->expandAll();

    if (GroupList) {
        GroupList->LoadRecords_All();
        std::unique_ptr<TGroupList> groups = GroupList->PickList_ByCategoryID(FCategoryID);
        groups->Sort_ByLastOrdersText();
        // Without the root node the groups have no place in the tree and only the menu nodes are
        // shown.
        if (QTreeWidgetItem *root = RootNode()) {
            // First-level groups get their nodes in a pass of their own, because a second-level
            // group may be sorted ahead of its parent and needs the parent's node to exist.
            for (const TGroup *g : *groups)
                if (g->Level() == 1)
                    root->addChild(new TFaceGroup(this, g->GroupID));
            if (AllowChildGroup()) {
                for (const TGroup *g : *groups) {
                    if (!g->IsSecondGroup())
                        continue;
                    QTreeWidgetItem *parent = FindNode_ByGroupID(g->ParentGroupID);
                    // A second-level group is skipped when its parent has no node directly under
                    // the root, which keeps the tree at two levels.
                    if (parent && NodeLevel(parent) == 1)
                        parent->addChild(new TFaceGroup(this, g->GroupID));
                }
            }
            tv->expandAll();
        }
    }
    // From here on the user can no longer fold or unfold branches, so the tree stays open as
    // built.
    tv->setItemsExpandable(false);
}

void TFrameGroupMenuTree::RebuildTree()
{
    tv->clear();
    // Pending events, painting among them, run while the tree is empty, and the pause then blocks
    // the GUI thread for 100 ms. Code that runs from these events finds no nodes.
    QApplication::processEvents();
    QThread::msleep(100);
    BuildTree();
}

void TFrameGroupMenuTree::TrySelectFirstNode()
{
    if (QTreeWidgetItem *node = tv->topLevelItem(0)) {
        tv->setCurrentItem(node);
        tv->scrollToItem(node);
    }
}

void TFrameGroupMenuTree::TryExpandGroupAll()
{
    if (QTreeWidgetItem *root = RootNode()) {
        tv->setItemsExpandable(true);
        root->setExpanded(true);
        tv->setItemsExpandable(false);
    }
}

// An unknown key leaves the current selection as it is.
void TFrameGroupMenuTree::SetSelectedGroupID(qint32 AGroupID)
{
    if (QTreeWidgetItem *node = FindNode_ByGroupID(AGroupID)) {
        tv->setCurrentItem(node);
        tv->scrollToItem(node);
    }
}

QTreeWidgetItem *TFrameGroupMenuTree::FindNode_ByGroupID(qint32 AGroupID) const
{
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        if (const TFaceGroup *face = TFaceGroup::Of(*it); face && face->FGroupID == AGroupID)
            return *it;
    return nullptr;
}

void TFrameGroupMenuTree::DeleteNode_ByGroupID(qint32 AGroupID)
{
    QTreeWidgetItem *node = FindNode_ByGroupID(AGroupID);
    if (!node)
        return;
    // The remembered node may be this one or below it.
    FMouseDownInfoForDrag = TMouseDownInfoForDrag();
    if (FIsDragging) {
        FIsDragging = false;
        tv->viewport()->unsetCursor();
    }
    // Deleting the item also takes it out of the tree, together with the nodes of its second-level
    // groups.
    delete node;
    // The view moved the current node to a neighbour; show it as selected.
    if (QTreeWidgetItem *current = tv->currentItem())
        tv->setCurrentItem(current);
}

void TFrameGroupMenuTree::RefreshAllGroupNodes()
{
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        if (TFaceGroup *face = TFaceGroup::Of(*it))
            face->Display();
}

void TFrameGroupMenuTree::RefreshSelectedNode()
{
    if (TFaceGroup *face = SelectedGroupFace())
        face->Display();
}

void TFrameGroupMenuTree::DoAction_BySelecedNode()
{
    QTreeWidgetItem *node = tv->currentItem();
    if (!node)
        return;
    // Group nodes of both levels fire the one shared template item, so its handler has to read the
    // selected key to know which group is meant. A spacer node does nothing.
    if (TFaceGroup::Of(node)) {
        if (FMenuItem_GroupMod1)
            FMenuItem_GroupMod1->trigger();
    } else if (node->type() == TFaceForTreeMenuItem::NodeType) {
        if (QAction *item = static_cast<TFaceForTreeMenuItem *>(node)->FMenuItem)
            item->trigger();
    }
}

// Adds the node as the last child of its parent, without sorting. Returns null and changes nothing
// when the group is unknown, belongs to another category or has no usable parent node.
QTreeWidgetItem *TFrameGroupMenuTree::Sub_AddGroup(qint32 AGroupID)
{
    const TGroup *g = GroupList ? GroupList->Find_ByGroupID(AGroupID) : nullptr;
    QTreeWidgetItem *root = RootNode();
    if (!g || !root || g->CategoryID != FCategoryID)
        return nullptr;
    QTreeWidgetItem *parent = root;
    if (g->IsSecondGroup()) {
        parent = AllowChildGroup() ? FindNode_ByGroupID(g->ParentGroupID) : nullptr;
        if (!parent || NodeLevel(parent) != 1)
            return nullptr;
    }
    auto *node = new TFaceGroup(this, AGroupID);
    parent->addChild(node);
    tv->setItemsExpandable(true);
    parent->setExpanded(true);
    tv->setItemsExpandable(false);
    return node;
}

// The iterator visits a parent before its children, so group 3 with child 7, followed by group 5,
// gives "3,7,5".
QString TFrameGroupMenuTree::GetGroupOrdersText() const
{
    QStringList keys;
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        if (const TFaceGroup *face = TFaceGroup::Of(*it))
            keys.append(QString::number(face->FGroupID));
    return keys.join(QLatin1Char(','));
}

// Counts the steps up to the root node: 1 for a first-level group, 2 for a group below it. Both
// the root itself and a node outside its branch give 0, so a result of 0 does not identify the
// root.
int TFrameGroupMenuTree::NodeLevel(const QTreeWidgetItem *ANode) const
{
    const QTreeWidgetItem *root = RootNode();
    int level = 0;
    for (const QTreeWidgetItem *n = ANode; n && root; n = n->parent(), ++level)
        if (n == root)
            return level;
    return 0;
}

QTreeWidgetItem *TFrameGroupMenuTree::TopAncestor(QTreeWidgetItem *ANode) const
{
    QTreeWidgetItem *n = ANode;
    while (n && n->parent())
        n = n->parent();
    return n;
}

// AIndex is the position wanted after the node has been taken out. With A, B, C and B moved to
// index 2, the list is A, C in between and ends as A, C, B. Nodes without a parent are not moved.
void TFrameGroupMenuTree::MoveNode(QTreeWidgetItem *ANode, QTreeWidgetItem *AParent, int AIndex)
{
    QTreeWidgetItem *oldParent = ANode->parent();
    if (!oldParent || !AParent)
        return;
    // Taking a node out makes the view choose another current node and drop the expanded state, so
    // both are put back after the insertion.
    const bool wasCurrent = tv->currentItem() == ANode;
    oldParent->takeChild(oldParent->indexOfChild(ANode));
    AParent->insertChild(qBound(0, AIndex, AParent->childCount()), ANode);
    tv->setItemsExpandable(true);
    AParent->setExpanded(true);
    ANode->setExpanded(true);
    tv->setItemsExpandable(false);
    if (wasCurrent)
        tv->setCurrentItem(ANode);
}

// Puts the source in the target's place among siblings, past it when moving down and before it
// when moving up. In A, B, C, D, moving A to C gives B, C, A, D, while moving D to B gives A, D,
// B, C.
void TFrameGroupMenuTree::MoveNextTo(QTreeWidgetItem *ASource, QTreeWidgetItem *ATarget)
{
    QTreeWidgetItem *parent = ATarget->parent();
    if (!parent || ASource->parent() != parent)
        return;
    // The direction must be determined before the source is taken out, since its index is lost
    // then.
    const bool after = parent->indexOfChild(ATarget) > parent->indexOfChild(ASource);
    const bool wasCurrent = tv->currentItem() == ASource;
    parent->takeChild(parent->indexOfChild(ASource));
    // The target's index is read again because it drops by one when the source stood above it.
    const int t = parent->indexOfChild(ATarget);
    parent->insertChild(after ? t + 1 : t, ASource);
    tv->setItemsExpandable(true);
    ASource->setExpanded(true);
    tv->setItemsExpandable(false);
    if (wasCurrent)
        tv->setCurrentItem(ASource);
}

// Changes the record and stores it, but does not move the node; callers do that with MoveNode(). A
// parent key of 0 makes the group first-level.
void TFrameGroupMenuTree::SetParentGroup(QTreeWidgetItem *ANode, qint32 AParentGroupID)
{
    TFaceGroup *face = TFaceGroup::Of(ANode);
    if (!face)
        return;
    if (TGroup *g = GroupList ? GroupList->Find_ByGroupID(face->FGroupID) : nullptr) {
        g->ParentGroupID = AParentGroupID;
        g->DB_Update();
    }
    // The picture depends on the level, which may just have changed.
    face->Display();
}

// Reads the order from the nodes, so it must run after they are in their final places. Only the
// groups shown in this tree are in the text.
void TFrameGroupMenuTree::SaveTreeOrder()
{
    TGroupOrderUtils::SaveGroupOrderText_MergePart(GetGroupOrdersText());
}

void TFrameGroupMenuTree::RefreshTree()
{
    tv->viewport()->update();
}

// ---- notices ----

void TFrameGroupMenuTree::DoNotice_AddGroup(int AGroupID)
{
    // The group may already have a node, for example after a rebuild, and must not appear twice.
    if (FindNode_ByGroupID(AGroupID))
        return;
    if (Sub_AddGroup(AGroupID)) {
        TryExpandGroupAll();
        RefreshTree();
    }
}

void TFrameGroupMenuTree::DoNotice_DeleteGroup(int AGroupID)
{
    DeleteNode_ByGroupID(AGroupID);
}

void TFrameGroupMenuTree::DoNotice_RefreshAllGroups()
{
    RefreshAllGroupNodes();
}

// ---- popup ----

void TFrameGroupMenuTree::PopupMenu_GroupPopup()
{
    QTreeWidgetItem *node = SelectedGroupNode();
    const TGroup *g = SelectedGroup();
    const bool onGroup = node != nullptr;
    QTreeWidgetItem *parent = node ? node->parent() : nullptr;
    // An index of -1 stands for no group node or no parent, and it keeps the move-up entry
    // disabled.
    const int index = parent ? parent->indexOfChild(node) : -1;

    popGroup_AddGroup2->setVisible(AllowChildGroup());
    popGroup_AddGroup2->setEnabled(onGroup);
    popGroup_ModifyGroup->setEnabled(onGroup);
    popGroup_DeleteGroup->setEnabled(onGroup);
    popMoveTo->menuAction()->setEnabled(onGroup);
    popGroup_MoveUp->setEnabled(onGroup && index > 0);
    // With three siblings, index 2 is the last and fails 2 < 2, so moving down is disabled there.
    popGroup_MoveDown->setEnabled(onGroup && parent && index < parent->childCount() - 1);
    popMoveAsFirstGroup->setVisible(g && g->IsSecondGroup());

    if (!AllowChildGroup())
        return;
    const QList<QAction *> items = popMoveTo->actions();
    // The loop runs over a copy of the action list, so removing entries does not shift the
    // indexes. The marker stands at index 5 and deletion starts at 6; if it were not found, the
    // start would be 0 and nothing would be deleted.
    for (qsizetype i = items.indexOf(popMoveToGroupMod) + 1; i > 0 && i < items.size(); ++i) {
        popMoveTo->removeAction(items.at(i));
        delete items.at(i);
    }
    QTreeWidgetItem *root = RootNode();
    if (!onGroup || !g || !root)
        return;
    for (int i = 0; i < root->childCount(); ++i) {
        const TFaceGroup *face = TFaceGroup::Of(root->child(i));
        // Leaves out the group itself when it is first-level, or its present parent when it is
        // second-level, as moving there would change nothing.
        if (!face || face->FGroupID == g->FirstGroupID())
            continue;
        auto *item = new QAction(menuCaption(face->text(0)), popMoveTo);
        // The entry carries the target's key rather than its node, and the node is looked up again
        // on the click.
        item->setData(face->FGroupID);
        connect(item, &QAction::triggered, this, [this, item] { popMoveToGroupModClick(item); });
        popMoveTo->addAction(item);
    }
}

// ---- actions ----

void TFrameGroupMenuTree::ActionGroup_AddExecute()
{
    const int id = TDlgGroup_UI::Show_ForAdd(this, FCategoryID);
    // Selecting works because the dialog helper has already notified the listeners, this tree
    // among them, and so the new node exists by now.
    if (id > 0)
        SetSelectedGroupID(id);
}

void TFrameGroupMenuTree::ActionGroup_Add2Execute()
{
    const TGroup *g = SelectedGroup();
    if (!AllowChildGroup() || !g)
        return;
    // With a second-level group selected, the new group goes under the same parent, so a third
    // level does not arise.
    const int id = TDlgGroup_UI::Show_ForAdd(this, FCategoryID, g->FirstGroupID());
    if (id > 0)
        SetSelectedGroupID(id);
}

void TFrameGroupMenuTree::ActionGroup_ModifyExecute()
{
    if (const qint32 id = SelectedGroupID())
        TDlgGroup_UI::Show_ForModify(this, id);
}

void TFrameGroupMenuTree::ActionGroup_DeleteExecute()
{
    const qint32 id = SelectedGroupID();
    if (id == 0 || !TGroupUtils::TryDeleteGroup(window(), id))
        return;
    // The recycle bin entry is recorded for undo right after the deletion, before listeners get to
    // run.
    TRecycleUndo::Push(this, TRecycleBin::LastItemID());
    // This tree is a listener too and removes its own node through the notice; the direct call
    // covers the case without a notice list.
    if (GroupNoticeList)
        GroupNoticeList->Notify_DeleteGroup(id);
    else
        DoNotice_DeleteGroup(id);
    // The current node is now a neighbour of the deleted one, and its action is run so that the
    // view follows the new selection.
    DoAction_BySelecedNode();
}

void TFrameGroupMenuTree::ActionGroup_MoveUpExecute()
{
    QTreeWidgetItem *node = SelectedGroupNode();
    QTreeWidgetItem *parent = node ? node->parent() : nullptr;
    if (!parent || parent->indexOfChild(node) <= 0)
        return;
    // The index is the place among the siblings without the node, so one less puts it before its
    // former predecessor.
    MoveNode(node, parent, parent->indexOfChild(node) - 1);
    SaveTreeOrder();
}

void TFrameGroupMenuTree::ActionGroup_MoveDownExecute()
{
    QTreeWidgetItem *node = SelectedGroupNode();
    QTreeWidgetItem *parent = node ? node->parent() : nullptr;
    if (!parent || parent->indexOfChild(node) >= parent->childCount() - 1)
        return;
    MoveNode(node, parent, parent->indexOfChild(node) + 1);
    SaveTreeOrder();
}

void TFrameGroupMenuTree::popMoveAsFirstGroupClick()
{
    QTreeWidgetItem *node = SelectedGroupNode();
    const TGroup *g = SelectedGroup();
    QTreeWidgetItem *root = RootNode();
    if (!node || !g || !g->IsSecondGroup() || !root)
        return;
    // The node goes to the end of the first level, and the order is saved only after both the node
    // and the record have changed.
    MoveNode(node, root, root->childCount());
    SetParentGroup(node, 0);
    RefreshTree();
    SaveTreeOrder();
}

void TFrameGroupMenuTree::popMoveToGroupModClick(QAction *AItem)
{
    const qint32 targetID = AItem ? AItem->data().toInt() : 0;
    QTreeWidgetItem *target = FindNode_ByGroupID(targetID);
    QTreeWidgetItem *node = SelectedGroupNode();
    const TGroup *g = SelectedGroup();
    if (!target || !node || !g || node == target)
        return;
    // A first-level group with children cannot keep them below itself at the second level, so they
    // move to the target as well. Answering anything but yes leaves the tree and the records
    // untouched.
    if (g->Level() == 1 && node->childCount() > 0) {
        const QString question = QStringLiteral("<%1>分组下还有 %2 个二级分组，真的要全部移动吗？")
                                     .arg(g->GroupName)
                                     .arg(node->childCount());
        if (TProcedure::MsgBox(window(), question, MB_QUESTION_YESNO) != ID_YES)
            return;
        MoveNode(node, target, target->childCount());
        SetParentGroup(node, targetID);
        // Each move takes the first child away, so the loop ends when none are left and their
        // order is kept. Moving group 5 with children 8 and 9 to an empty group 3 gives 3 the
        // children 5, 8, 9.
        while (node->childCount() > 0) {
            QTreeWidgetItem *child = node->child(0);
            MoveNode(child, target, target->childCount());
            SetParentGroup(child, targetID);
        }
    } else {
        MoveNode(node, target, target->childCount());
        SetParentGroup(node, targetID);
    }
    RefreshTree();
    // Saved once, after the last node has moved, so that the stored order matches the finished
    // tree.
    SaveTreeOrder();
}
