/*
 * A read-only, single-row-selection table view with movable columns and a footer laid over the
 * bottom of its viewport. Because the footer takes no room from the viewport, updateGeometries
 * widens the scroll range and scrollTo scrolls further, so that no row stays hidden behind it.
 * PlaceFooter follows each geometry update, and header or horizontal scroll changes repaint the
 * footer to keep its cells under their columns. Columns are addressed by logical index, by field
 * name through the model's FieldNameRole, or by display position.
 */
#include "views/grid/TDBGrid.h"

#include "views/grid/TGridFooter.h"
#include "views/grid/TGridRoles.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

TDBGrid::TDBGrid(QWidget *AParent) : QTableView(AParent), FFooter(new TGridFooter(this))
{
    setObjectName(QStringLiteral("Grid1"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setAlternatingRowColors(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Selection stays visible when the grid has no focus.
    QPalette pal = palette();
    // The inactive palette group takes the active colours, as the platform style may otherwise
    // grey the selected row.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    QHeaderView *h = horizontalHeader();
    h->setSectionsMovable(true);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(true);
    // Section -1 means that no column carries the sort arrow yet.
    h->setSortIndicator(-1, Qt::AscendingOrder);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    h->setMinimumSectionSize(8);
    h->setFixedHeight(DefaultRowHeight);
    h->setDefaultAlignment(Qt::AlignCenter);
    connect(h, &QHeaderView::sectionClicked, this, &TDBGrid::TitleClicked);

    QHeaderView *v = verticalHeader();
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setMinimumSectionSize(DefaultRowHeight);
    v->setDefaultSectionSize(DefaultRowHeight);
    v->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setSectionsClickable(false);
    v->setHighlightSections(false);

    // qOverload<> picks the update() without parameters; the signals' arguments are dropped.
    connect(h, &QHeaderView::sectionResized, FFooter, qOverload<>(&QWidget::update));
    connect(h, &QHeaderView::sectionMoved, FFooter, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, FFooter, qOverload<>(&QWidget::update));
    // Starts without a footer: it is hidden and has zero height until a caller asks for rows.
    SetFooterRowCount(0);
}

void TDBGrid::setModel(QAbstractItemModel *AModel)
{
    QTableView::setModel(AModel);
    FFooter->update();
}

int TDBGrid::ColumnCount() const
{
    return model() ? model()->columnCount() : 0;
}

QString TDBGrid::ColumnFieldName(int ALogical) const
{
    if (!model() || ALogical < 0 || ALogical >= ColumnCount())
        return QString();
    return model()->headerData(ALogical, Qt::Horizontal, FieldNameRole).toString();
}

int TDBGrid::FindColumn_ByFieldName(const QString &AFieldName) const
{
    // Both sides are trimmed and compared without case, so " money" finds "Money"; the first match
    // wins, and -1 means none.
    const QString name = AFieldName.trimmed();
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnFieldName(c).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QList<int> TDBGrid::ColumnsInDisplayOrder() const
{
    QList<int> result;
    const QHeaderView *h = horizontalHeader();
    // Walks the visual positions and translates each to its logical index. Hidden columns are
    // included, so callers that want only visible ones must filter.
    for (int visual = 0; visual < h->count(); ++visual)
        result.append(h->logicalIndex(visual));
    return result;
}

void TDBGrid::MoveColumnToPosition(int ALogical, int APosition)
{
    QHeaderView *h = horizontalHeader();
    if (ALogical < 0 || ALogical >= h->count())
        return;
    // moveSection works with visual positions, so the logical index is translated first.
    const int from = h->visualIndex(ALogical);
    // The check above ensures at least one column, so the upper bound can't fall below 0. With 5
    // columns, position 9 becomes 4.
    const int to = std::clamp(APosition, 0, h->count() - 1);
    if (from != to)
        h->moveSection(from, to);
}

int TDBGrid::FooterRowCount() const
{
    return FFooter->RowCount();
}

void TDBGrid::SetFooterRowCount(int ACount)
{
    FFooter->SetRowCount(ACount);
    FFooter->setVisible(ACount > 0);
    // The footer's height changed, so the scroll range and the footer's place are computed again.
    updateGeometries();
}

bool TDBGrid::IndicatorVisible() const
{
    return !verticalHeader()->isHidden();
}

void TDBGrid::SetIndicatorVisible(bool AVisible)
{
    verticalHeader()->setVisible(AVisible);
}

void TDBGrid::SetRecNoVisible(bool AVisible)
{
    FRecNoVisible = AVisible;
    verticalHeader()->viewport()->update();
    // Announces the row headers as changed so that views of this model read their texts again; max
    // keeps the last row from being -1 in an empty model.
    if (model())
        emit model()->headerDataChanged(Qt::Vertical, 0, std::max(0, model()->rowCount() - 1));
}

int TDBGrid::CurrentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void TDBGrid::keyPressEvent(QKeyEvent *AEvent)
{
    // Rows are never deleted from the keyboard.
    if (AEvent->key() == Qt::Key_Delete && (AEvent->modifiers() & Qt::ControlModifier)) {
        // Accepting the event also keeps it from travelling on to the parent widget. Delete
        // without Ctrl goes to the base class.
        AEvent->accept();
        return;
    }
    QTableView::keyPressEvent(AEvent);
}

void TDBGrid::mouseReleaseEvent(QMouseEvent *AEvent)
{
    // The base class runs first, so the selection is up to date when CellClicked is emitted. The
    // cell is the one under the pointer at release; empty space emits nothing.
    QTableView::mouseReleaseEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(AEvent->position().toPoint());
        if (index.isValid())
            emit CellClicked(index);
    }
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    QTableView::mouseDoubleClickEvent(AEvent);
    // Unlike CellClicked this carries no index and doesn't check for a cell, so receivers should
    // look at CurrentRow, which is -1 when there is none.
    if (AEvent->button() == Qt::LeftButton)
        emit GridDblClick();
}

void TDBGrid::updateGeometries()
{
    // The base class sets a range for the full viewport, so it must run before the range is
    // replaced below.
    QTableView::updateGeometries();
    // The footer lies over the bottom of the viewport: the rows it covers must still be
    // reachable by scrolling.
    const int footer = FooterHeight();
    if (footer > 0 && model()) {
        // Vertical scrolling goes by item, so the range counts rows. With a viewport of 200
        // pixels, a footer of 20 and rows of 20, 9 rows fit, and 30 rows give a range of 0 to 21.
        // At least one row counts as fitting, which keeps the last row reachable in a very low
        // grid.
        const int fit = std::max(1, (viewport()->height() - footer) / verticalHeader()->defaultSectionSize());
        verticalScrollBar()->setRange(0, std::max(0, model()->rowCount() - fit));
    }
    PlaceFooter();
}

void TDBGrid::scrollTo(const QModelIndex &AIndex, ScrollHint AHint)
{
    // The base class brings the row into the viewport but knows nothing of the footer; the rest
    // only corrects a row whose lower edge lies behind it.
    QTableView::scrollTo(AIndex, AHint);
    const int footer = FooterHeight();
    if (footer <= 0 || !AIndex.isValid())
        return;
    const int bottom = rowViewportPosition(AIndex.row()) + rowHeight(AIndex.row());
    const int limit = viewport()->height() - footer;
    if (bottom > limit) {
        const int step = verticalHeader()->defaultSectionSize();
        // Rounds the covered pixels up to whole rows: a bottom of 195 against a limit of 180 with
        // rows of 20 gives (15 + 19) / 20 = 1 row more.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + (bottom - limit + step - 1) / step);
    }
}

void TDBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Only sideways scrolling shifts the footer's cells; scrolling rows leaves it as it is.
    if (dx)
        FFooter->update();
}

int TDBGrid::FooterHeight() const
{
    return FFooter->RowCount() * FFooter->RowHeight();
}

void TDBGrid::PlaceFooter()
{
    const QRect vp = viewport()->geometry();
    const int height = FooterHeight();
    // With the row header shown, the footer starts at the header's left edge and spans it too.
    const int left = verticalHeader()->isHidden() ? vp.left() : verticalHeader()->geometry().left();
    // QRect's right() and bottom() name the last pixel inside, hence the + 1. A viewport from y 20
    // with height 200 has bottom() 219, so a footer of 20 starts at 200 and ends flush with it.
    FFooter->setGeometry(left, vp.bottom() + 1 - height, vp.right() + 1 - left, height);
    FFooter->raise();
}
