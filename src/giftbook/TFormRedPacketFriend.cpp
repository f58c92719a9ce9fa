/*
 * Builds a two-pane tab with a group tree on the left and, on the right, a friends grid above a
 * grid of gift records. Control runs one way: a group click loads the friends grid, whose
 * after-scroll action then loads the records of the current friend. The constructor creates the
 * widgets but reads no rows. The first activation fills the tree and queues the first load. The
 * two grids know nothing of each other here; they are tied together by the actions this form owns
 * and hands to them.
 */
#include "giftbook/TFormRedPacketFriend.h"

#include "giftbook/TModuleLeftRightLayout.h"

#include "core/config/TClassRegistry.h"
#include "giftbook/TFrameRedPacketFriendGrid.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "gui/app/TAfterWindowShown.h"
#include "gui/recycle/TRecycleUndo.h"
#include "gui/views/TFrameFactory.h"
#include "gui/views/TLayoutUtils.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TFormRedPacketFriend);

TFormRedPacketFriend::TFormRedPacketFriend(QWidget *parent)
    : TBaseChildForm(parent)
{
    FormCreate();
}

// The order of the steps matters: the layout panes come first, then the menu and its actions, then
// the group tree, which takes both the left pane and those actions as they stand. Moving
// CreateGroupTree() further up would give the tree null pointers.
void TFormRedPacketFriend::FormCreate()
{
    // Ctrl+Z brings back the last delete made in this module.
    TRecycleUndo::Install(this);
    const TModuleLeftRightLayout layout = TModuleLeftRightLayout::Build(this);
    Splitter1 = layout.Splitter1;
    layoutLeft = layout.layoutLeft;
    pnlBack = layout.pnlBack;
    layoutRight = layout.layoutRight;
    btnRefreshGroups = new QPushButton(QStringLiteral("刷新分组"), pnlBack);
    btnRefreshGroups->setObjectName(QStringLiteral("btnRefreshGroups"));
    btnRefreshGroups->setVisible(false);

    auto *right = new QVBoxLayout(layoutRight);
    right->setContentsMargins(0, 0, 0, 0);
    Splitter4 = new QSplitter(Qt::Vertical, layoutRight);
    Splitter4->setObjectName(QStringLiteral("Splitter4"));
    Splitter4->setHandleWidth(5);
    right->addWidget(Splitter4);
    auto *friendsHolder = new QWidget(Splitter4);
    PageControlDetails = new QTabWidget(Splitter4);
    PageControlDetails->setObjectName(QStringLiteral("PageControlDetails"));
    SheetInOut = new QWidget;
    SheetInOut->setObjectName(QStringLiteral("SheetInOut"));
    PageControlDetails->addTab(SheetInOut, QStringLiteral("红包记录"));
    // Both widgets already have the splitter as parent, and adding them again fixes their order:
    // friends at index 0, pages at index 1. The stretch factor and the sizes below go by that
    // index.
    Splitter4->addWidget(friendsHolder);
    Splitter4->addWidget(PageControlDetails);
    // Stretch 1 on the friends pane lets it take the extra height when the window grows. The sizes
    // are shares rather than fixed pixels: 400 of 663 gives the friends about 60 percent of the
    // height.
    Splitter4->setStretchFactor(0, 1);
    Splitter4->setSizes({ 400, 263 });

    PopupMenu_LeftTree = new QMenu(this);
    PopupMenu_LeftTree->setObjectName(QStringLiteral("PopupMenu_LeftTree"));
    menuGroupAll = new QAction(QStringLiteral("全部亲朋好友"), this);
    menuGroupAll->setObjectName(QStringLiteral("menuGroupAll"));
    PopupMenu_LeftTree->addAction(menuGroupAll);
    auto *level1 = new QMenu(this);
    menuGroupAll->setMenu(level1);
    menuGroupMod1 = new QAction(QStringLiteral("menuGroupMod1"), this);
    menuGroupMod1->setObjectName(QStringLiteral("menuGroupMod1"));
    menuGroupMod1->setVisible(false);
    level1->addAction(menuGroupMod1);
    auto *level2 = new QMenu(this);
    menuGroupMod1->setMenu(level2);
    menuGroupMod2 = new QAction(QStringLiteral("menuGroupMod2"), this);
    menuGroupMod2->setObjectName(QStringLiteral("menuGroupMod2"));
    menuGroupMod2->setVisible(false);
    level2->addAction(menuGroupMod2);
    connect(menuGroupAll, &QAction::triggered, this, &TFormRedPacketFriend::menuGroupAllClick);
    connect(menuGroupMod1, &QAction::triggered, this, &TFormRedPacketFriend::menuGroupMod1Click);

    ActionEvent_AfterMainScroll = new QAction(this);
    ActionEvent_AfterMainScroll->setObjectName(QStringLiteral("ActionEvent_AfterMainScroll"));
    ActionEvent_AfterDetailModify = new QAction(this);
    ActionEvent_AfterDetailModify->setObjectName(QStringLiteral("ActionEvent_AfterDetailModify"));
    connect(ActionEvent_AfterMainScroll, &QAction::triggered, this,
        &TFormRedPacketFriend::ActionEvent_AfterMainScrollExecute);

    TLayoutUtils::SetFormStyle_Left_Right(this);
    CreateGroupTree();

    auto *holderLayout = new QVBoxLayout(friendsHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    frmFriend = TFrameFactory::CreateAndShow<TFrameRedPacketFriendGrid>(friendsHolder, TAlign::alClient);
    // The slot behind this action uses frmInOut without a null check, and that grid is created a
    // few lines further down. No friends may therefore be loaded before this method has ended.
    frmFriend->FAction_AfterScroll = ActionEvent_AfterMainScroll;

    auto *sheetLayout = new QVBoxLayout(SheetInOut);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    frmInOut = TFrameFactory::CreateAndShow<TFrameRedPacketInOutGrid>(SheetInOut, TAlign::alClient);
    frmInOut->ToolBar_SetAsDetail();
    frmInOut->FAction_AfterModify = ActionEvent_AfterDetailModify;
}

// The base step runs at each activation, the rest once, so coming back to the tab keeps the chosen
// group and the loaded rows. The flag is cleared before the work starts, so a nested activation
// would not build the tree twice.
void TFormRedPacketFriend::FormActivate()
{
    TBaseChildForm::FormActivate();
    if (!IsFirstActive)
        return;
    IsFirstActive = false;
    BuildGroupTree();
    // The window with the group tree and the empty lists is on the screen before the rows are read.
    TAfterWindowShown::Run(this, this, [this] { frmFriend->LoadRecords_All(); });
}

void TFormRedPacketFriend::menuGroupAllClick()
{
    frmFriend->CloseDataSetAndDelay100ms();
    frmFriend->LoadRecords_All();
}

void TFormRedPacketFriend::menuGroupMod1Click()
{
    // A result of 0 or less means no real group is selected. The check stands before the close, so
    // in that case the friends already listed stay as they are.
    const int groupID = SelectedTreeGroupID();
    if (groupID <= 0)
        return;
    frmFriend->CloseDataSetAndDelay100ms();
    frmFriend->LoadRecords_ByGroupID(groupID);
}

void TFormRedPacketFriend::ActionEvent_AfterMainScrollExecute()
{
    if (!frmFriend->DataSet()->Active()) {
        // The friends could not be read (the list said so): there is no friend to follow,
        // and asking the database for the records would only fail once more.
        frmInOut->FLastWhere.Clear();
        frmInOut->CloseDataSetAndDelay100ms();
        return;
    }
    // An ID of 0 or less means there is no current friend, for example in a group without friends.
    // The records grid is then told to show nothing; without that branch it would keep the
    // previous friend's rows.
    const int friendID = frmFriend->GetCurrentFriendID();
    if (friendID > 0)
        frmInOut->LoadRecords_ByFriendID(friendID);
    else
        frmInOut->LoadRecords_NoRecord();
}
