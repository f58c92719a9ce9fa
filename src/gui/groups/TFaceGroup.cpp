/*
 * Shows a group as a tree node: the name is looked up by key at each display, and the picture is
 * borrowed from the template menu items of the owning tree.
 */
#include "gui/groups/TFaceGroup.h"

#include "core/groups/TGroup.h"
#include "core/groups/TGroupList.h"
#include "gui/groups/TFrameGroupMenuTree.h"

#include <QAction>

TFaceGroup::TFaceGroup(TFrameGroupMenuTree *AFrame, qint32 AGroupID)
    : TFaceForTreeMenuItem(AFrame ? AFrame->FMenuItem_GroupMod1 : nullptr, NodeType)
    , FGroupID(AGroupID)
    , frm(AFrame)
{
    Display();
}

void TFaceGroup::Display()
{
    const TGroup *g = GroupList ? GroupList->Find_ByGroupID(FGroupID) : nullptr;
    setText(0, g ? g->GroupName : QStringLiteral("unknow"));
    if (!frm)
        return;
    // A group missing from the list keeps the first-level picture.
    QAction *picture = frm->FMenuItem_GroupMod1;
    if (g && g->IsSecondGroup() && frm->FMenuItem_GroupMod2)
        picture = frm->FMenuItem_GroupMod2;
    setIcon(0, picture ? picture->icon() : QIcon());
}
