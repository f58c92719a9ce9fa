/*
 * Mirrors one or two popup menus as a tree and turns clicks on its nodes into triggers of the menu
 * items. BuildTree walks the menus and stores each QAction pointer in its node, and the lookups in
 * both directions read that stored pointer. Mouse events arrive through an event filter on the
 * tree's viewport: the press records a point, and the release compares against it and triggers.
 * FMenu1 and FMenu2 must be set before BuildTree. The tree is a snapshot, so later changes to a
 * menu show only after another build or, for a caption, after DisplayNodeTextByMenuItem.
 */
#include "gui/views/TFrameGeneralMenuTree.h"

#include "gui/views/TLayoutUtils.h"
#include "gui/views/TxDateTime.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kMenuItemRole = Qt::UserRole + 1;
}

TFrameGeneralMenuTree::TFrameGeneralMenuTree(QWidget *AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("FrameGeneralMenuTree"));
    setFont(TLayoutUtils::StandardFont());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tvMenu = new QTreeWidget(this);
    tvMenu->setObjectName(QStringLiteral("tvMenu"));
    tvMenu->setHeaderHidden(true);
    tvMenu->setRootIsDecorated(false);
    tvMenu->setIndentation(19);
    tvMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvMenu->setSelectionMode(QAbstractItemView::SingleSelection);
    tvMenu->setMouseTracking(true); // hot tracking
    tvMenu->setExpandsOnDoubleClick(false);
    // An item view receives its mouse events on the viewport, so a filter on tvMenu itself would
    // not see them.
    tvMenu->viewport()->installEventFilter(this);
    layout->addWidget(tvMenu);
}

QAction *TFrameGeneralMenuTree::MenuItemOfNode(const QTreeWidgetItem *ANode)
{
    if (!ANode)
        return nullptr;
    // A spacer node has nothing under this role, so the result is null. The cast holds because
    // NewNode stores only QAction pointers here.
    return static_cast<QAction *>(ANode->data(0, kMenuItemRole).value<QObject *>());
}

QTreeWidgetItem *TFrameGeneralMenuTree::NewNode(QAction *AMenuItem)
{
    auto *node = new QTreeWidgetItem;
    node->setText(0, AMenuItem->text().trimmed());
    node->setIcon(0, AMenuItem->icon());
    node->setData(0, kMenuItemRole, QVariant::fromValue<QObject *>(AMenuItem));
    return node;
}

void TFrameGeneralMenuTree::AttachSubMenuItems(QTreeWidgetItem *ANode, QMenu *AMenu)
{
    if (!AMenu)
        return;
    for (QAction *item : AMenu->actions()) {
        // A skipped item takes its whole submenu with it, because the recursion below is not
        // reached.
        if (!item->isVisible() || item->isSeparator() || item->text() == QLatin1String("-"))
            continue;
        QTreeWidgetItem *node = NewNode(item);
        if (ANode)
            ANode->addChild(node);
        else
            tvMenu->addTopLevelItem(node);
        // A leaf item has no menu, and the null check at the top then ends the recursion.
        AttachSubMenuItems(node, item->menu());
    }
}

void TFrameGeneralMenuTree::AttachSubMenuItems(QTreeWidgetItem *ANode, QAction *AMenuItem)
{
    if (AMenuItem)
        AttachSubMenuItems(ANode, AMenuItem->menu());
}

void TFrameGeneralMenuTree::AddMenuNodes(QMenu *AMenu)
{
    AttachSubMenuItems(nullptr, AMenu);
}

// Spacers go in from the last index down, so the indexes still to be visited stay valid. Groups A,
// B, C first become A, B, blank, C and then A, blank, B, blank, C.
void TFrameGeneralMenuTree::BuildTree()
{
    tvMenu->clear();
    AddMenuNodes(FMenu1);
    if (FMenu2)
        AddMenuNodes(FMenu2);
    // An empty spacer node before every group but the first.
    for (int i = tvMenu->topLevelItemCount() - 1; i > 0; --i)
        tvMenu->insertTopLevelItem(i, new QTreeWidgetItem);
    tvMenu->setItemsExpandable(true);
    tvMenu->expandAll();
    // With this off the user cannot fold a branch, so the tree stays fully open.
    tvMenu->setItemsExpandable(false);
}

void TFrameGeneralMenuTree::RebuildTree()
{
    tvMenu->clear();
    // Handlers run here while the tree is empty, so GetSelectedMenuItem gives null to them.
    // Changes they make to the menus are picked up by the build that follows.
    QApplication::processEvents();
    QThread::msleep(100);
    BuildTree();
}

QTreeWidgetItem *TFrameGeneralMenuTree::NodeOfMenuItem(QAction *AMenuItem) const
{
    // Without this check a null argument would match the first spacer node, whose stored item is
    // null too.
    if (!AMenuItem)
        return nullptr;
    for (QTreeWidgetItemIterator it(tvMenu); *it; ++it)
        if (MenuItemOfNode(*it) == AMenuItem)
            return *it;
    return nullptr;
}

void TFrameGeneralMenuTree::SetSelectedMenuItem(QAction *AValue)
{
    // Makes the node current without triggering its item; an item that has no node leaves the
    // selection as it was.
    if (QTreeWidgetItem *node = NodeOfMenuItem(AValue))
        tvMenu->setCurrentItem(node);
}

QAction *TFrameGeneralMenuTree::GetSelectedMenuItem() const
{
    const QList<QTreeWidgetItem *> selected = tvMenu->selectedItems();
    return selected.isEmpty() ? nullptr : MenuItemOfNode(selected.first());
}

void TFrameGeneralMenuTree::DisplayNodeTextByMenuItem(QAction *AMenuItem)
{
    if (QTreeWidgetItem *node = NodeOfMenuItem(AMenuItem))
        node->setText(0, AMenuItem->text());
}

void TFrameGeneralMenuTree::DoAction_BySelecedNode()
{
    if (QAction *item = GetSelectedMenuItem())
        item->trigger();
}

bool TFrameGeneralMenuTree::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == tvMenu->viewport()) {
        if (AEvent->type() == QEvent::MouseButtonPress)
            tvMenuMouseDown(static_cast<QMouseEvent *>(AEvent)->position().toPoint());
        else if (AEvent->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(AEvent);
            tvMenuMouseUp(mouse->button(), mouse->position().toPoint());
        }
    }
    // The tree still gets the event, after the handlers above have run.
    return QWidget::eventFilter(AWatched, AEvent);
}

void TFrameGeneralMenuTree::tvMenuMouseDown(const QPoint &APoint)
{
    FPointWhenMouseDown = APoint;
}

void TFrameGeneralMenuTree::tvMenuMouseUp(Qt::MouseButton AButton, const QPoint &APoint)
{
    const QPoint down = FPointWhenMouseDown;
    // Each press serves one release. A double click sends press, release, double click, release,
    // so its second release meets this far-off point and does not trigger the item again.
    FPointWhenMouseDown = QPoint(-9999, -9999);
    if (AButton != Qt::LeftButton)
        return;
    // A drag is not a click.
    if (qAbs(APoint.x() - down.x()) >= 5 || qAbs(APoint.y() - down.y()) >= 5)
        return;
    QTreeWidgetItem *node = tvMenu->itemAt(APoint);
    if (!node)
        return;
    // Selected before the trigger, so a slot that calls GetSelectedMenuItem gets the clicked item.
    tvMenu->setCurrentItem(node);
    if (QAction *item = MenuItemOfNode(node))
        item->trigger();
    // From here on the node is not used, as a slot run by the trigger may have rebuilt the tree.
    if (FAutoClearSelectionAfterMenuClick)
        tvMenu->clearSelection();
}

bool TFrameGeneralMenuTree::Get_SS_EE(QObject *AMenuItem, QDateTime &SS, QDateTime &EE)
{
    auto *item = qobject_cast<QAction *>(AMenuItem);
    if (!item)
        return false;
    const QString name = item->objectName();
    const auto endsWith
        = [&name](const char *AEnding) { return name.endsWith(QLatin1String(AEnding), Qt::CaseInsensitive); };
    TDateRangeType type;
    // The underscore keeps the endings apart: a name ending in "_BeforeYesterday" does not end in
    // "_Yesterday".
    if (endsWith("_Today"))
        type = dtToday;
    else if (endsWith("_Yesterday"))
        type = dtYesterday;
    else if (endsWith("_Yesterday2") || endsWith("_BeforeYesterday"))
        type = dtBeforeYesterday;
    else if (endsWith("_10Days"))
        type = dtRecent10Days;
    else if (endsWith("_30Days"))
        type = dtRecent30Days;
    else if (endsWith("_ThisMonth"))
        type = dtThisMonth;
    else if (endsWith("_PreMonth"))
        type = dtPreMonth;
    else if (endsWith("_OtherDays")) {
        // Local values start the dialog at the current year and keep SS and EE untouched when it
        // is cancelled.
        QDateTime s, e;
        TxDateTime::MakeDateTimeRange(dtThisYear, s, e);
        if (!TxDateTime::SelectDateRange(s, e, window()))
            return false;
        SS = s;
        EE = e;
        return true;
    } else if (endsWith("_AllDays"))
        type = dtAllDays;
    else
        return false;
    TxDateTime::MakeDateTimeRange(type, SS, EE);
    return true;
}
