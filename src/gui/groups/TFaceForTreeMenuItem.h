#pragma once

#include <QTreeWidgetItem>

class QAction;

// A tree node that stands for a menu item: clicking the node performs the item's click.
class TFaceForTreeMenuItem : public QTreeWidgetItem
{
public:
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;

    explicit TFaceForTreeMenuItem(QAction *AMenuItem, int AType = NodeType)
        : QTreeWidgetItem(AType)
        , FMenuItem(AMenuItem)
    { }

    QTreeWidgetItem *FNode() { return this; }
    QAction *FMenuItem;
};
