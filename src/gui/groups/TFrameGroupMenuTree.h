#pragma once

#include "core/groups/IGroupNotice.h"

#include <QPoint>
#include <QWidget>

class QAction;
class QMenu;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TFaceGroup;
class TGroup;

// The group node under the mouse at the last press, and where the press was.
struct TMouseDownInfoForDrag
{
    QTreeWidgetItem *Node = nullptr;
    QPoint Pos;
};

// The groups of one category as a tree in a module's left panel. The visible items of the
// host's menu are the top nodes; the groups hang under the node of FMenuItem_GroupAll.
// Clicking a group node performs the click of the template FMenuItem_GroupMod1. The user
// adds, renames, deletes, reorders and moves groups through the popup menu and by dragging;
// the order is kept as the stored group order. Registered as a group listener for its life.
class TFrameGroupMenuTree : public QWidget, public IGroupNotice
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameGroupMenuTree(QWidget *AParent = nullptr);
    ~TFrameGroupMenuTree() override;

    // Set by the host after creation.
    qint32 FCategoryID = 0;
    QMenu *FMenu = nullptr;
    QAction *FMenuItem_GroupAll = nullptr;
    QAction *FMenuItem_GroupMod1 = nullptr;
    // Without it only first-level groups are shown and no second-level actions are offered.
    QAction *FMenuItem_GroupMod2 = nullptr;
    // A grid whose rows may be dropped onto groups; no host names one.
    QWidget *FAllowDragDBGrid = nullptr;

    bool AllowChildGroup() const { return FMenuItem_GroupMod2 != nullptr; }
    qint32 SelectedGroupID() const;
    QTreeWidgetItem *SelectedGroupNode() const;
    TFaceGroup *SelectedGroupFace() const;
    TGroup *SelectedGroup() const;
    QString GroupOrdersText() const { return GetGroupOrdersText(); }

    void BuildTree();
    void RebuildTree();
    void TrySelectFirstNode();
    void TryExpandGroupAll();
    void SetSelectedGroupID(qint32 AGroupID);
    QTreeWidgetItem *FindNode_ByGroupID(qint32 AGroupID) const;
    void DeleteNode_ByGroupID(qint32 AGroupID);
    void RefreshAllGroupNodes();
    void RefreshSelectedNode();
    void DoAction_BySelecedNode();
    // The node of a group of the list (under the root or its parent's node); none when the
    // group is unknown, of another category or has no place in this tree.
    QTreeWidgetItem *Sub_AddGroup(qint32 AGroupID);
    // Keys of all group nodes, top to bottom, joined by ",".
    QString GetGroupOrdersText() const;
    QTreeWidgetItem *RootNode() const;

    void DoNotice_AddGroup(int AGroupID) override;
    void DoNotice_DeleteGroup(int AGroupID) override;
    void DoNotice_RefreshAllGroups() override;

    QTreeWidget *tv = nullptr;
    QMenu *PopupMenu_Group = nullptr;
    QAction *ActionGroup_Add = nullptr;
    QAction *ActionGroup_Add2 = nullptr;
    QAction *ActionGroup_Modify = nullptr;
    QAction *ActionGroup_Delete = nullptr;
    QAction *ActionGroup_MoveUp = nullptr;
    QAction *ActionGroup_MoveDown = nullptr;
    QAction *ActionGroup_Refresh = nullptr;
    // The popup's items (the same objects as the actions where they run one).
    QAction *popGroup_AddGroup = nullptr;
    QAction *popGroup_AddGroup2 = nullptr;
    QAction *popGroup_DeleteGroup = nullptr;
    QAction *popGroup_ModifyGroup = nullptr;
    QMenu *popMoveTo = nullptr;
    QAction *popGroup_MoveUp = nullptr;
    QAction *popGroup_MoveDown = nullptr;
    QAction *popMoveAsFirstGroup = nullptr;
    QAction *popMoveToGroupMod = nullptr;
    QTimer *TimerRefreshAllNodes = nullptr;

    // Prepares the popup for the selected node (enabling, the move-to items).
    void PopupMenu_GroupPopup();
    // Whether the dragged node may be dropped on the target, and the drop itself.
    bool DragOverAccepted(QTreeWidgetItem *ASource, QTreeWidgetItem *ATarget) const;
    void DropNode(QTreeWidgetItem *ASource, QTreeWidgetItem *ATarget);
    bool IsDragging() const { return FIsDragging; }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateActions();
    QTreeWidgetItem *AddMenuNode(QTreeWidgetItem *AParent, QAction *AMenuItem);
    int NodeLevel(const QTreeWidgetItem *ANode) const;
    QTreeWidgetItem *TopAncestor(QTreeWidgetItem *ANode) const;
    // Moves the node under AParent at AIndex, keeping it expanded and selected when it was.
    void MoveNode(QTreeWidgetItem *ANode, QTreeWidgetItem *AParent, int AIndex);
    void MoveNextTo(QTreeWidgetItem *ASource, QTreeWidgetItem *ATarget);
    void SetParentGroup(QTreeWidgetItem *ANode, qint32 AParentGroupID);
    void SaveTreeOrder();
    void RefreshTree();

    void tvMouseDown(Qt::MouseButton AButton, const QPoint &APos);
    void tvMouseMove(const QPoint &APos);
    void tvMouseUp(Qt::MouseButton AButton, const QPoint &APos);

    void ActionGroup_AddExecute();
    void ActionGroup_Add2Execute();
    void ActionGroup_ModifyExecute();
    void ActionGroup_DeleteExecute();
    void ActionGroup_MoveUpExecute();
    void ActionGroup_MoveDownExecute();
    void popMoveAsFirstGroupClick();
    void popMoveToGroupModClick(QAction *AItem);

    TMouseDownInfoForDrag FMouseDownInfoForDrag;
    bool FIsDragging = false;
};
