/*
 * Keeps, per module window, the keys of the deletes made there and undoes them from the newest
 * back. Install hangs one list on the window as a named child, and Push, the shortcut and the menu
 * item find it by climbing from a widget to its parents. The bin itself stays the authority:
 * before each undo, and each time a menu opens, keys no longer in the bin are dropped. A
 * successful restore is followed by TRecycleRefresh, so that caches and grids take in the rows.
 */
#include "gui/recycle/TRecycleUndo.h"

#include "core/recycle/TRecycleBin.h"
#include "core/util/TProcedure.h"
#include "gui/recycle/TRecycleRefresh.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace {
// These names are the keys by which findChild meets the list and the menu item again; without them
// a second list or item would be made.
const char *const ObjectName = "RecycleUndo";
const char *const MenuActionName = "popRecycleUndo";
} // namespace

TRecycleUndo::TRecycleUndo(QWidget *AModule)
    : QObject(AModule)
    , FModule(AModule)
{
    setObjectName(QLatin1String(ObjectName));
    auto *key = new QShortcut(QKeySequence::Undo, AModule);
    // Ctrl+Z works only while the focus is in the module or one of its children, so several
    // modules can each have their own.
    key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(key, &QShortcut::activated, this, [this] {
        QWidget *focus = FModule->focusWidget();
        UndoLast(focus ? focus : FModule);
    });
}

// Calling it again for the same window returns the existing list with its entries. The window owns
// the list and deletes it.
TRecycleUndo *TRecycleUndo::Install(QWidget *AModule)
{
    if (!AModule)
        return nullptr;
    if (auto *undo = AModule->findChild<TRecycleUndo *>(QLatin1String(ObjectName), Qt::FindDirectChildrenOnly))
        return undo;
    return new TRecycleUndo(AModule);
}

TRecycleUndo *TRecycleUndo::For(const QWidget *AInside)
{
    // Only direct children are searched at each step, so the nearest enclosing window with a list
    // wins and a list deeper in a neighbouring branch is not taken by mistake.
    for (const QWidget *w = AInside; w; w = w->parentWidget()) {
        if (auto *undo = w->findChild<TRecycleUndo *>(QLatin1String(ObjectName), Qt::FindDirectChildrenOnly))
            return undo;
    }
    return nullptr;
}

void TRecycleUndo::Push(const QWidget *AInside, int AItemID)
{
    TRecycleUndo *undo = For(AInside);
    if (undo && AItemID > 0)
        undo->FItems.append(AItemID);
}

void TRecycleUndo::AddToMenu(QMenu *AMenu, QWidget *AInside)
{
    if (!AMenu)
        return;
    // The menu may outlive the widget; the guarded pointer then turns null and the menu shows no
    // undo item.
    QPointer<QWidget> inside(AInside);
    connect(AMenu, &QMenu::aboutToShow, AMenu, [AMenu, inside] {
        // Both actions are children of the menu, so taking them out of it does not delete them and
        // they are found again here at the next opening.
        auto *item = AMenu->findChild<QAction *>(QLatin1String(MenuActionName), Qt::FindDirectChildrenOnly);
        auto *separator = AMenu->findChild<QAction *>(
            QLatin1String(MenuActionName) + QLatin1String("Line"), Qt::FindDirectChildrenOnly);
        TRecycleUndo *undo = inside ? For(inside) : nullptr;
        // Must come before Count, or the menu would offer an undo for entries already restored or
        // purged elsewhere.
        if (undo)
            undo->DropGone();
        if (!undo || undo->Count() == 0) {
            // Nothing to undo: the menu stays as it was built.
            if (item)
                AMenu->removeAction(item);
            if (separator)
                AMenu->removeAction(separator);
            return;
        }
        if (!item) {
            separator = new QAction(AMenu);
            separator->setObjectName(QLatin1String(MenuActionName) + QLatin1String("Line"));
            separator->setSeparator(true);
            item = new QAction(AMenu);
            item->setObjectName(QLatin1String(MenuActionName));
            item->setShortcut(QKeySequence::Undo);
            // Not with the menu as receiver: a menu drops every connection of an action to
            // itself when the action is taken out of it.
            connect(item, &QAction::triggered, item, [inside] {
                // The list is looked up again at the click, not kept from the time the menu
                // opened.
                if (TRecycleUndo *u = inside ? For(inside) : nullptr)
                    u->UndoLast(inside);
            });
        }
        item->setText(QStringLiteral("撤销删除"));
        // Taking both out and adding them again moves them to the end, behind actions added since
        // the last opening.
        AMenu->removeAction(separator);
        AMenu->removeAction(item);
        AMenu->addAction(separator);
        AMenu->addAction(item);
    });
}

void TRecycleUndo::DropGone()
{
    if (FItems.isEmpty())
        return;
    // Walks the own list and not the bin, so the order of the deletes stays: with 3, 7, 9 noted
    // and 9, 3 in the bin, 3, 9 remain and 9 is undone first.
    QList<int> kept;
    const QList<TRecycleItem> items = TRecycleBin().Items();
    for (int id : FItems) {
        for (const TRecycleItem &i : items) {
            if (i.ItemID == id) {
                kept.append(id);
                break;
            }
        }
    }
    FItems = kept;
}

bool TRecycleUndo::UndoLast(QWidget *AHintOver)
{
    DropGone();
    if (FItems.isEmpty()) {
        TProcedure::ShowHintText(AHintOver, QStringLiteral("没有可以撤销的删除。"), 1500, 48);
        return false;
    }
    const int id = FItems.takeLast();
    const TRecycleResult result = TRecycleBin().Restore(id);
    if (!result.Ok) {
        // Kept for another try once the user made room (a taken key, a missing friend).
        FItems.append(id);
        TProcedure::MsgBox(
            AHintOver ? AHintOver->window() : nullptr, result.Message, MB_WARNING, QStringLiteral("撤销删除"));
        return false;
    }
    TRecycleRefresh::AfterChange(result);
    TProcedure::ShowHintText(AHintOver, QStringLiteral("已还原：%1").arg(result.Label), 2500, 64);
    return true;
}
