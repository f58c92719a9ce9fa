#pragma once

#include <QList>
#include <QObject>

class QMenu;
class QWidget;

// The deletes made in one module window during this run, for "撤销删除" (Ctrl+Z anywhere in
// the window, and an item in the right-click menus of its lists while there is something to
// undo). Each delete is an entry of the book's recycle bin; undoing restores the newest entry
// still in the bin and says in a hint what came back.
class TRecycleUndo : public QObject
{
    Q_OBJECT
public:
    // Gives the window its undo list and its Ctrl+Z (once).
    static TRecycleUndo *Install(QWidget *AModule);
    // The list of the window that holds AInside, or none.
    static TRecycleUndo *For(const QWidget *AInside);
    // Notes a delete made inside the window (nothing outside a window with a list).
    static void Push(const QWidget *AInside, int AItemID);
    // Shows "撤销删除" at the end of the menu while the window has something to undo.
    static void AddToMenu(QMenu *AMenu, QWidget *AInside);

    int Count() const { return int(FItems.size()); }
    // Restores the newest entry still in the bin; the hint over AHintOver. False when there
    // was nothing to undo or the restore was refused (its box says why).
    bool UndoLast(QWidget *AHintOver);

private:
    explicit TRecycleUndo(QWidget *AModule);
    // Drops entries restored or purged elsewhere.
    void DropGone();

    QWidget *FModule;
    QList<int> FItems;
};
