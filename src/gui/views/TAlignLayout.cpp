/*
 * Lays out widgets by docking them: setGeometry starts with the whole contents rectangle, each
 * pass cuts strips from one edge, and the client entries get the rest. FItems keeps the order of
 * insertion, which decides who lies nearer the edge. It owns the layout items, but not the widgets
 * in them.
 */
#include "gui/views/TAlignLayout.h"

#include <QWidget>

TAlignLayout::TAlignLayout(QWidget *AParent)
    : QLayout(AParent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TAlignLayout::~TAlignLayout()
{
    // takeAt gives up ownership and returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TAlignLayout::AddWidget(QWidget *AWidget, TAlign AAlign)
{
    // Makes the widget a child of the layout's parent widget; creating the item alone would not.
    addChildWidget(AWidget);
    FItems.append({ new QWidgetItem(AWidget), AAlign });
    invalidate();
}

TAlign TAlignLayout::AlignOf(const QWidget *AWidget) const
{
    for (const Entry &e : FItems) {
        if (e.item->widget() == AWidget)
            return e.align;
    }
    return TAlign::alNone;
}

void TAlignLayout::addItem(QLayoutItem *item)
{
    // Items that arrive through the general QLayout interface carry no alignment and are treated
    // as client.
    FItems.append({ item, TAlign::alClient });
}

int TAlignLayout::count() const
{
    return int(FItems.size());
}

QLayoutItem *TAlignLayout::itemAt(int index) const
{
    // Null past the end is required: Qt walks a layout's items until it gets null.
    return index >= 0 && index < FItems.size() ? FItems.at(index).item : nullptr;
}

QLayoutItem *TAlignLayout::takeAt(int index)
{
    if (index < 0 || index >= FItems.size())
        return nullptr;
    return FItems.takeAt(index).item;
}

void TAlignLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QRect free = contentsRect();
    auto fixedHeight = [](QLayoutItem *item) {
        const QWidget *w = item->widget();
        return w && w->minimumHeight() == w->maximumHeight() ? w->minimumHeight() : item->sizeHint().height();
    };
    auto fixedWidth = [](QLayoutItem *item) {
        const QWidget *w = item->widget();
        return w && w->minimumWidth() == w->maximumWidth() ? w->minimumWidth() : item->sizeHint().width();
    };
    // Top and bottom go first and span the full width; left and right share the height between
    // them. In 400 by 300, a top strip of 40 and a bottom strip of 50 leave 210.
    for (const TAlign pass : { TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight }) {
        for (const Entry &e : FItems) {
            if (e.align != pass || e.item->isEmpty())
                continue;
            switch (pass) {
            case TAlign::alTop: {
                // Capped at the room left, so a strip that no longer fits shrinks, to zero if need
                // be.
                const int h = qMin(fixedHeight(e.item), free.height());
                e.item->setGeometry(QRect(free.left(), free.top(), free.width(), h));
                free.setTop(free.top() + h);
                break;
            }
            case TAlign::alBottom: {
                const int h = qMin(fixedHeight(e.item), free.height());
                // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 299 and h
                // = 50 the strip starts at 250 and the free area ends at 249.
                e.item->setGeometry(QRect(free.left(), free.bottom() - h + 1, free.width(), h));
                free.setBottom(free.bottom() - h);
                break;
            }
            case TAlign::alLeft: {
                const int w = qMin(fixedWidth(e.item), free.width());
                e.item->setGeometry(QRect(free.left(), free.top(), w, free.height()));
                free.setLeft(free.left() + w);
                break;
            }
            case TAlign::alRight: {
                const int w = qMin(fixedWidth(e.item), free.width());
                e.item->setGeometry(QRect(free.right() - w + 1, free.top(), w, free.height()));
                free.setRight(free.right() - w);
                break;
            }
            default:
                break;
            }
        }
    }
    for (const Entry &e : FItems) {
        // Several visible client entries all get the same rectangle; alNone entries are not moved
        // at all.
        if (e.align == TAlign::alClient && !e.item->isEmpty())
            e.item->setGeometry(free);
    }
}

QSize TAlignLayout::sizeHint() const
{
    int w = 0, h = 0;
    for (const Entry &e : FItems) {
        if (e.item->isEmpty())
            continue;
        const QSize s = e.item->sizeHint();
        // Strips stack, so their heights add up; of the other entries just the widest counts.
        if (e.align == TAlign::alTop || e.align == TAlign::alBottom)
            h += s.height();
        else
            w = qMax(w, s.width());
    }
    return QSize(w, h);
}

QSize TAlignLayout::minimumSize() const
{
    int h = 0;
    for (const Entry &e : FItems) {
        if (!e.item->isEmpty() && (e.align == TAlign::alTop || e.align == TAlign::alBottom))
            h += e.item->minimumSize().height();
    }
    return QSize(0, h);
}
