/*
 * Sends synthetic mouse and keyboard events to the group dialog and the group tree, and hosts a
 * tree in a window of its own. A test builds a TreeHost, picks a node by group key, acts on it
 * through ClickNode or DragNode, then compares Shape() and the click counters. The dialog helper
 * has to run while the modal dialog is open, so tests call it from the callback they prepared
 * beforehand.
 */
#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "UserTyping.h"
#include "gui/groups/TFaceGroup.h"
#include "gui/groups/TFrameGroupMenuTree.h"

namespace GroupUiTestKit {

// Types the name into the group dialog (replacing what it holds) and presses OK.
inline void TypeNameAndOK(QDialog *ADlg, const QString &AName)
{
    auto *edit = ADlg->findChild<QLineEdit *>(QStringLiteral("EditGroupName"));
    // A failing QVERIFY returns from this helper only. The test is marked as failed, but the
    // caller goes on running.
    QVERIFY(edit);
    UserTyping::Replace(edit, AName);
    // The click is delivered synchronously, so the caller can check right afterwards whether the
    // dialog is still visible.
    QTest::mouseClick(ADlg->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
}

// A point in viewport coordinates, 8 pixels inside the left edge of the item and at half its
// height.
inline QPoint LabelPoint(QTreeWidget *ATree, QTreeWidgetItem *AItem)
{
    const QRect r = ATree->visualItemRect(AItem);
    return QPoint(r.left() + 8, r.center().y());
}

inline void ClickNode(QTreeWidget *ATree, QTreeWidgetItem *AItem, Qt::MouseButton AButton = Qt::LeftButton)
{
    QTest::mouseClick(ATree->viewport(), AButton, {}, LabelPoint(ATree, AItem));
}

// Presses on one node, moves in steps and releases over the other.
inline void DragNode(QTreeWidget *ATree, QTreeWidgetItem *AFrom, QTreeWidgetItem *ATo)
{
    // Both points are taken before the press, while the layout is still at rest.
    const QPoint from = LabelPoint(ATree, AFrom);
    const QPoint to = LabelPoint(ATree, ATo);
    QTest::mousePress(ATree->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(ATree->viewport(), from + QPoint(0, 6));
    QTest::mouseMove(ATree->viewport(), from + QPoint(14, 14));
    QTest::mouseMove(ATree->viewport(), to);
    QTest::mouseRelease(ATree->viewport(), Qt::LeftButton, {}, to);
}

// A module window the way the friends module hosts a tree: a popup menu with the
// all-records item (its hidden child is the group template) and one more top item.
struct TreeHost
{
    QWidget Window;
    QMenu Menu;
    QAction *GroupAll = nullptr;
    QAction *GroupMod1 = nullptr;
    QAction *GroupMod2 = nullptr;
    QAction *Other = nullptr;
    TFrameGroupMenuTree *Tree = nullptr;
    int AllClicks = 0;
    int GroupClicks = 0;
    // Starts at -1 because 0 is what SelectedGroupID() gives for the root node.
    qint32 LastClickedGroupID = -1;

    // Without ASecondLevel, GroupMod2 stays null and the tree shows first-level groups only.
    explicit TreeHost(bool ASecondLevel = false)
    {
        Window.resize(300, 700);
        GroupAll = Menu.addAction(QStringLiteral("全部亲朋好友"));
        auto *sub = new QMenu(&Menu);
        GroupAll->setMenu(sub);
        GroupMod1 = sub->addAction(QStringLiteral("一级分组"));
        GroupMod1->setVisible(false);
        // The two levels get different icons so that tests can tell from a node's icon which
        // template it follows.
        GroupMod1->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon));
        if (ASecondLevel) {
            GroupMod2 = sub->addAction(QStringLiteral("二级分组"));
            GroupMod2->setVisible(false);
            GroupMod2->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon));
        }
        Other = Menu.addAction(QStringLiteral("最近记录"));
        QObject::connect(GroupAll, &QAction::triggered, [this] { ++AllClicks; });
        // Tree is read when the action fires, not here, so connecting before Tree is assigned is
        // fine as long as nothing triggers the action earlier.
        QObject::connect(GroupMod1, &QAction::triggered, [this] {
            ++GroupClicks;
            LastClickedGroupID = Tree->SelectedGroupID();
        });
        Tree = new TFrameGroupMenuTree(&Window);
        Tree->setGeometry(0, 0, 300, 700);
        Tree->FCategoryID = 1;
        Tree->FMenu = &Menu;
        Tree->FMenuItem_GroupAll = GroupAll;
        Tree->FMenuItem_GroupMod1 = GroupMod1;
        Tree->FMenuItem_GroupMod2 = GroupMod2;
        Window.show();
        Tree->BuildTree();
        // This selection counts as no click: both counters are still 0 when a test starts.
        Tree->TrySelectFirstNode();
    }

    QTreeWidgetItem *Root() const { return Tree->RootNode(); }
    QTreeWidgetItem *Node(qint32 AGroupID) const { return Tree->FindNode_ByGroupID(AGroupID); }

    // "key[child,child] key ..." of the group nodes under the root, as shown.
    QString Shape() const
    {
        // Gives for example "1[11,12] 2[21] 3". A first-level node without a group shows as 0, a
        // child without one is skipped, and a missing root gives an empty text.
        QStringList out;
        QTreeWidgetItem *root = Root();
        for (int i = 0; root && i < root->childCount(); ++i) {
            const TFaceGroup *face = TFaceGroup::Of(root->child(i));
            QString s = QString::number(face ? face->FGroupID : 0);
            QStringList kids;
            for (int j = 0; j < root->child(i)->childCount(); ++j)
                if (const TFaceGroup *kid = TFaceGroup::Of(root->child(i)->child(j)))
                    kids.append(QString::number(kid->FGroupID));
            if (!kids.isEmpty())
                s += QLatin1Char('[') + kids.join(QLatin1Char(',')) + QLatin1Char(']');
            out.append(s);
        }
        return out.join(QLatin1Char(' '));
    }
};

} // namespace GroupUiTestKit
