#pragma once

class QAction;
class QMenu;
class QWidget;

// The group tree of the friends module (category 1, first-level groups only) under the
// host's item "全部亲朋好友"; clicking a group node performs the host's template item.
class TFriendGroupTree
{
public:
    TFriendGroupTree(QWidget *AParent, QMenu *AMenu, QAction *AGroupAll, QAction *AGroupMod1);

    QWidget *Widget() const { return FWidget; }
    void BuildTree();
    void TrySelectFirstNode();
    // The key of the selected group node, 0 when the selection is not a group.
    int SelectedGroupID() const;
    // Selects the node of the group (0: the root) and performs its click.
    void ClickGroup(int AGroupID);

private:
    QWidget *FWidget = nullptr;
    QMenu *FMenu;
    QAction *FGroupAll;
    QAction *FGroupMod1;
};
