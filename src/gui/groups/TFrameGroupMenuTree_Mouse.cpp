/*
 * Turns mouse events on the tree's viewport into a click on a node, the popup menu or a drag of a
 * group. eventFilter hands press, move and release to tvMouseDown, tvMouseMove and tvMouseUp,
 * which share FMouseDownInfoForDrag and FIsDragging: a press on a group's label arms a drag, a
 * long enough move starts it, and the release either drops or counts as a click. DropNode relies
 * on DragOverAccepted to keep the groups on two levels, then moves the node, sets its parent group
 * and saves the order.
 */
#include "gui/groups/TFrameGroupMenuTree.h"

#include "gui/groups/TFaceGroup.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

// Clicks, the popup and dragging groups inside the tree.

namespace {
// In pixels, tested on each axis apart and strictly: a move by 10 is still a click, one by 11
// starts the drag.
constexpr int kDragDistance = 10;
}

// ---- dragging inside the tree ----

bool TFrameGroupMenuTree::DragOverAccepted(QTreeWidgetItem *ASource, QTreeWidgetItem *ATarget) const
{
    if (!TFaceGroup::Of(ASource) || !ATarget)
        return false;
    const bool targetIsGroup = TFaceGroup::Of(ATarget) != nullptr;
    // Of the nodes without a group face, just the root takes a drop; there it means "make this a
    // first-level group".
    if (!targetIsGroup && ATarget != RootNode())
        return false;
    // A first-level group with children would put them on a third level.
    if (targetIsGroup && NodeLevel(ASource) == 1 && ASource->childCount() > 0 && NodeLevel(ATarget) == 2)
        return false;
    return true;
}

void TFrameGroupMenuTree::DropNode(QTreeWidgetItem *ASource, QTreeWidgetItem *ATarget)
{
    // tvMouseUp has tested this already, but DropNode is public and can be called without that
    // test.
    if (!ASource || ASource == ATarget || !DragOverAccepted(ASource, ATarget))
        return;
    QTreeWidgetItem *root = RootNode();
    const int sourceLevel = NodeLevel(ASource);
    bool moved = false;
    if (ATarget == root) {
        // A first-level group dropped on the root is there already, so it keeps its place and
        // nothing is saved.
        if (sourceLevel == 2) {
            MoveNode(ASource, root, root->childCount());
            // Parent 0 stands for no parent group, that is, the first level.
            SetParentGroup(ASource, 0);
            moved = true;
        }
    } else {
        const int targetLevel = NodeLevel(ATarget);
        QTreeWidgetItem *targetParent = ATarget->parent();
        const TFaceGroup *targetParentFace = TFaceGroup::Of(targetParent);
        if (sourceLevel == 1 && targetLevel == 1) {
            MoveNextTo(ASource, ATarget);
            moved = true;
        } else if (sourceLevel == 1 && targetLevel == 2 && targetParentFace) {
            // The index is read before the move, while the source is still under another parent.
            // With the target at index 2 the source gets 2 and the target slides to 3.
            MoveNode(ASource, targetParent, targetParent->indexOfChild(ATarget));
            SetParentGroup(ASource, targetParentFace->FGroupID);
            moved = true;
        } else if (sourceLevel == 2 && targetLevel == 1) {
            MoveNode(ASource, ATarget, ATarget->childCount());
            SetParentGroup(ASource, TFaceGroup::Of(ATarget)->FGroupID);
            moved = true;
        } else if (sourceLevel == 2 && targetLevel == 2 && targetParentFace) {
            // Among siblings, taking the source out shifts those behind it, so an index read
            // beforehand could be off by one. The parent group stays the same here and needs no
            // update.
            if (ASource->parent() == targetParent) {
                MoveNextTo(ASource, ATarget);
            } else {
                MoveNode(ASource, targetParent, targetParent->indexOfChild(ATarget));
                SetParentGroup(ASource, targetParentFace->FGroupID);
            }
            moved = true;
        }
    }
    if (TFaceGroup *face = TFaceGroup::Of(ASource))
        face->Display();
    RefreshTree();
    if (moved)
        SaveTreeOrder();
}

// Returning true keeps the press, drag and release from the tree widget, so its own selecting and
// expanding by mouse does not run beside the handlers here.
bool TFrameGroupMenuTree::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched != tv->viewport())
        return QWidget::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        tvMouseDown(mouse->button(), mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        if (!(mouse->buttons() & Qt::LeftButton))
            return false; // hot tracking
        tvMouseMove(mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        tvMouseUp(mouse->button(), mouse->position().toPoint());
        return true;
    }
    // Swallowed so that the tree does not expand or edit the node. The release that follows still
    // reaches tvMouseUp and counts as a click.
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

void TFrameGroupMenuTree::tvMouseDown(Qt::MouseButton AButton, const QPoint &APos)
{
    // Cleared first, so that each early return below leaves no drag armed from an earlier press.
    FMouseDownInfoForDrag = TMouseDownInfoForDrag();
    tv->setFocus(Qt::MouseFocusReason);
    if (AButton != Qt::LeftButton)
        return;
    QTreeWidgetItem *node = tv->itemAt(APos);
    if (!TFaceGroup::Of(node))
        return;
    // Only a press on the picture or the text starts a drag, not one in the empty rest of the row.
    const QRect row = tv->visualItemRect(node);
    // With the row starting at 20, a 16 pixel picture and a 60 pixel text, the label ends at 20 +
    // 16 + 8 + 60 = 104; a press at 105 arms no drag.
    const int labelRight = row.left() + tv->iconSize().width() + 8 + tv->fontMetrics().horizontalAdvance(node->text(0));
    if (APos.x() > labelRight)
        return;
    FMouseDownInfoForDrag.Node = node;
    FMouseDownInfoForDrag.Pos = APos;
}

void TFrameGroupMenuTree::tvMouseMove(const QPoint &APos)
{
    QTreeWidgetItem *node = FMouseDownInfoForDrag.Node;
    if (!node)
        return;
    if (FIsDragging) {
        QTreeWidgetItem *target = tv->itemAt(APos);
        const bool accepted = target && target != node && DragOverAccepted(node, target);
        // Over the dragged node itself the cursor stays a move cursor, although a release there
        // changes nothing.
        tv->viewport()->setCursor(accepted || target == node ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        return;
    }
    const QPoint d = APos - FMouseDownInfoForDrag.Pos;
    if ((qAbs(d.x()) > kDragDistance || qAbs(d.y()) > kDragDistance) && TFaceGroup::Of(node)) {
        FIsDragging = true;
        tv->viewport()->setCursor(Qt::DragMoveCursor);
    }
}

void TFrameGroupMenuTree::tvMouseUp(Qt::MouseButton AButton, const QPoint &APos)
{
    if (FIsDragging) {
        QTreeWidgetItem *source = FMouseDownInfoForDrag.Node;
        // The drag state is reset before DropNode runs, so the tree no longer counts as dragging
        // while nodes move and no node pointer is left behind.
        FIsDragging = false;
        FMouseDownInfoForDrag = TMouseDownInfoForDrag();
        tv->viewport()->unsetCursor();
        QTreeWidgetItem *target = tv->itemAt(APos);
        // Releasing another button, or releasing over empty space, ends the drag without a drop.
        if (AButton == Qt::LeftButton && target && target != source && DragOverAccepted(source, target))
            DropNode(source, target);
        return;
    }
    FMouseDownInfoForDrag = TMouseDownInfoForDrag();
    QTreeWidgetItem *node = tv->itemAt(APos);
    if (!node)
        return;
    // The node under the release is what counts, not the pressed one.
    tv->setCurrentItem(node);
    if (AButton == Qt::LeftButton) {
        DoAction_BySelecedNode();
    } else if (AButton == Qt::RightButton) {
        QTreeWidgetItem *root = RootNode();
        // The popup belongs to the root and the nodes below it; on other menu nodes a right click
        // just selects.
        if (root && TopAncestor(node) == root) {
            // Handles pending events, such as the repaint for the new selection, before the menu
            // opens.
            QApplication::processEvents();
            PopupMenu_Group->popup(QCursor::pos());
        }
    }
}
