#pragma once

#include "gui/app/TBaseChildForm.h"

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class TFrameRedPacketFriendGrid;
class TFrameRedPacketInOutGrid;
class TFrameGroupMenuTree;

// The tab module "亲朋好友": the group tree on the left, the friends above and, in the page
// "红包记录" below, the records of the current friend.
class TFormRedPacketFriend : public TBaseChildForm
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFormRedPacketFriend(QWidget *parent = nullptr);

    TFrameGroupMenuTree *frmLeftTree = nullptr;
    TFrameRedPacketFriendGrid *frmFriend = nullptr;
    TFrameRedPacketInOutGrid *frmInOut = nullptr;

    QFrame *layoutLeft = nullptr;
    QFrame *pnlBack = nullptr;
    QPushButton *btnRefreshGroups = nullptr;
    QSplitter *Splitter1 = nullptr;
    QFrame *layoutRight = nullptr;
    QSplitter *Splitter4 = nullptr;
    QTabWidget *PageControlDetails = nullptr;
    QWidget *SheetInOut = nullptr;

    QMenu *PopupMenu_LeftTree = nullptr;
    QAction *menuGroupAll = nullptr;
    QAction *menuGroupMod1 = nullptr;
    QAction *menuGroupMod2 = nullptr;
    QAction *ActionEvent_AfterMainScroll = nullptr;
    QAction *ActionEvent_AfterDetailModify = nullptr;

    void FormActivate() override;
    // Selects the node of the group (0: "全部亲朋好友") and performs its click.
    void SelectGroupNode(int AGroupID);

private:
    void FormCreate();
    // The group tree's own steps (kept apart from the grids' code).
    void CreateGroupTree();
    void BuildGroupTree();
    int SelectedTreeGroupID() const;
    void menuGroupAllClick();
    void menuGroupMod1Click();
    void ActionEvent_AfterMainScrollExecute();
};
