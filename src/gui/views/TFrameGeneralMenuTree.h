#pragma once

#include <QDateTime>
#include <QPoint>
#include <QWidget>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// A popup menu (or two) shown as a tree in a module's left panel; a left click on a node
// triggers its menu item. Node data is the QAction.
class TFrameGeneralMenuTree : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameGeneralMenuTree(QWidget *AParent = nullptr);

    QTreeWidget *tvMenu = nullptr;
    QMenu *FMenu1 = nullptr;
    QMenu *FMenu2 = nullptr; // optional
    bool FAutoClearSelectionAfterMenuClick = false;

    void BuildTree();
    // Clears, lets pending events run, waits 100 ms, then builds.
    void RebuildTree();

    void SetSelectedMenuItem(QAction *AValue);
    QAction *GetSelectedMenuItem() const;
    void DisplayNodeTextByMenuItem(QAction *AMenuItem);
    void DoAction_BySelecedNode();
    // The visible items of a menu (or of a menu item's submenu) as children of ANode.
    void AttachSubMenuItems(QTreeWidgetItem *ANode, QMenu *AMenu);
    void AttachSubMenuItems(QTreeWidgetItem *ANode, QAction *AMenuItem);

    static QAction *MenuItemOfNode(const QTreeWidgetItem *ANode);
    QTreeWidgetItem *NodeOfMenuItem(QAction *AMenuItem) const;

    // Ranges by the endings of the menu item names; any other sender gives false.
    bool Get_SS_EE(QObject *AMenuItem, QDateTime &SS, QDateTime &EE);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void AddMenuNodes(QMenu *AMenu);
    QTreeWidgetItem *NewNode(QAction *AMenuItem);
    void tvMenuMouseDown(const QPoint &APoint);
    void tvMenuMouseUp(Qt::MouseButton AButton, const QPoint &APoint);

    QPoint FPointWhenMouseDown = QPoint(-9999, -9999);
};
