/*
 * Holds the group tree's side of the form: it hands the tree its menu actions, fills it, and turns
 * a group ID into a selected node or a selected node into a group ID.
 */
#include "giftbook/TFormRedPacketFriend.h"

#include "gui/groups/TFrameGroupMenuTree.h"
#include "gui/views/TFrameFactory.h"

#include <QFrame>

void TFormRedPacketFriend::CreateGroupTree()
{
    frmLeftTree = TFrameFactory::CreateAndShow<TFrameGroupMenuTree>(layoutLeft, TAlign::alClient);
    frmLeftTree->FCategoryID = 1;
    frmLeftTree->FMenu = PopupMenu_LeftTree;
    frmLeftTree->FMenuItem_GroupAll = menuGroupAll;
    frmLeftTree->FMenuItem_GroupMod1 = menuGroupMod1;
    frmLeftTree->FMenuItem_GroupMod2 = nullptr; // first-level groups only
}

void TFormRedPacketFriend::BuildGroupTree()
{
    frmLeftTree->BuildTree();
    frmLeftTree->TrySelectFirstNode();
}

int TFormRedPacketFriend::SelectedTreeGroupID() const
{
    return frmLeftTree->SelectedGroupID();
}

// Selecting and acting are separate steps: the action call at the end works on the node selected
// just before it. An ID of 0 or below goes to the first node.
void TFormRedPacketFriend::SelectGroupNode(int AGroupID)
{
    if (AGroupID > 0)
        frmLeftTree->SetSelectedGroupID(AGroupID);
    else
        frmLeftTree->TrySelectFirstNode();
    frmLeftTree->DoAction_BySelecedNode();
}
