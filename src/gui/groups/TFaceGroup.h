#pragma once

#include "gui/groups/TFaceForTreeMenuItem.h"

class TFrameGroupMenuTree;

// The node of one group in a group tree: it carries the key; text and picture come from the
// global group list and the tree's template items.
class TFaceGroup : public TFaceForTreeMenuItem
{
public:
    static constexpr int NodeType = QTreeWidgetItem::UserType + 2;

    TFaceGroup(TFrameGroupMenuTree *AFrame, qint32 AGroupID);

    qint32 FGroupID;
    TFrameGroupMenuTree *frm;

    // The group's name ("unknow" for a key not in the list) and the picture of its level.
    void Display();

    static TFaceGroup *Of(QTreeWidgetItem *ANode)
    {
        return ANode && ANode->type() == NodeType ? static_cast<TFaceGroup *>(ANode) : nullptr;
    }
};
