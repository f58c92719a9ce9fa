#pragma once

#include "gui/app/TBaseChildForm.h"

class QAction;
class QFrame;
class QMenu;
class QSplitter;
class QTreeWidgetItem;
class TFaceGroup;
class TFrameGroupMenuTree;
class TFrameRedPacketRelationsGrid;

// The tab module "人情往来": what each friend gave the household and received from it. The
// group tree on the left (with the totals of each group and the ready filters "待回礼" and
// "对方欠") chooses the friends listed on the right.
class TFormRedPacketRelations : public TBaseChildForm
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFormRedPacketRelations(QWidget *parent = nullptr);

    TFrameGroupMenuTree *frmLeftTree = nullptr;
    TFrameRedPacketRelationsGrid *frmRelations = nullptr;

    QSplitter *Splitter1 = nullptr;
    QFrame *layoutLeft = nullptr;
    QFrame *pnlBack = nullptr;
    QFrame *layoutRight = nullptr;

    QMenu *PopupMenu_LeftTree = nullptr;
    QAction *menuGroupAll = nullptr;
    QAction *menuGroupMod1 = nullptr;
    QAction *menuGroupMod2 = nullptr;
    QAction *menuToReturn = nullptr;
    QAction *menuTheyOwe = nullptr;

    void FormActivate() override;

private:
    void FormCreate();
    QAction *AddMenuItem(QMenu *AMenu, const char *AName, const QString &ACaption, bool AVisible = true);
    void menuGroupModClick();
    // Each group node shows its name with the group's totals.
    void ShowGroupTotals();
    void ShowGroupTotal(TFaceGroup *AFace);
    // A node the tree showed again (a group renamed, added or moved) gets its totals back.
    void GroupNodeChanged(QTreeWidgetItem *ANode);

    bool FShowingTotals = false;
};
