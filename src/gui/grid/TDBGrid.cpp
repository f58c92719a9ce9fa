/*
 * Sets up the grid's look and behaviour and keeps its last rows reachable although the footer
 * covers the bottom of the viewport. The footer is a child widget laid over the rows, not part of
 * the table's layout, so its height has to be taken into account by hand. Layout changes go
 * through updateGeometries, which widens the scroll range, puts the scroll position back and then
 * places the footer. Scrolling goes through scrollContentsBy and scrollTo, which correct where the
 * last rows land. Clicks and double clicks leave as signals, and nothing here sorts or edits data.
 */
#include "gui/grid/TDBGrid.h"

#include "gui/grid/TGridFooter.h"
#include "gui/grid/TGridRoles.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

TDBGrid::TDBGrid(QWidget *AParent)
    : QTableView(AParent)
    , FFooter(new TGridFooter(this))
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
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    QHeaderView *h = horizontalHeader();
    h->setSectionsMovable(true);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(true);
    // Section -1 means that no title carries a sort mark until one is clicked.
    h->setSortIndicator(-1, Qt::AscendingOrder);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    h->setMinimumSectionSize(8);
    h->setFixedHeight(DefaultRowHeight);
    h->setDefaultAlignment(Qt::AlignCenter);
    connect(h, &QHeaderView::sectionClicked, this, &TDBGrid::TitleClicked);

    QHeaderView *v = verticalHeader();
    // Fixed mode keeps the user from changing row heights. The footer arithmetic divides by the
    // default section size, so it relies on rows of equal height.
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setMinimumSectionSize(DefaultRowHeight);
    v->setDefaultSectionSize(DefaultRowHeight);
    v->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setSectionsClickable(false);
    v->setHighlightSections(false);

    // The footer is a separate widget and does not follow the header by itself, so it is repainted
    // when columns are resized, moved or scrolled sideways.
    connect(h, &QHeaderView::sectionResized, FFooter, qOverload<>(&QWidget::update));
    connect(h, &QHeaderView::sectionMoved, FFooter, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, FFooter, qOverload<>(&QWidget::update));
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
    // An empty name is not rejected: it matches the first column that has no field name.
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
    for (int visual = 0; visual < h->count(); ++visual)
        result.append(h->logicalIndex(visual));
    return result;
}

void TDBGrid::MoveColumnToPosition(int ALogical, int APosition)
{
    QHeaderView *h = horizontalHeader();
    if (ALogical < 0 || ALogical >= h->count())
        return;
    const int from = h->visualIndex(ALogical);
    // A position past the end becomes the last place: with 5 columns, 9 becomes 4. The check above
    // guarantees at least one column, so the upper bound is never below 0.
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
    // Comes last because the scroll range and the footer's place are both worked out from the new
    // row count.
    updateGeometries();
}

bool TDBGrid::IndicatorVisible() const
{
    // Asks for isHidden, not isVisible, so that the answer is also right before the grid itself is
    // on screen.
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
    // Makes the header ask for its texts again. An empty model reports row 0 instead of an invalid
    // last row of -1.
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
        // Accepting the event keeps Ctrl+Delete from travelling on to the parent widget. Delete
        // without Ctrl still reaches the table.
        AEvent->accept();
        return;
    }
    QTableView::keyPressEvent(AEvent);
}

void TDBGrid::mouseReleaseEvent(QMouseEvent *AEvent)
{
    QTableView::mouseReleaseEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton) {
        // The cell is the one under the release point, which can differ from the one pressed. A
        // double click has two releases, so it emits CellClicked twice.
        const QModelIndex index = indexAt(AEvent->position().toPoint());
        if (index.isValid())
            emit CellClicked(index);
    }
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    QTableView::mouseDoubleClickEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton)
        emit GridDblClick();
}

void TDBGrid::updateGeometries()
{
    // The table's own range ends short of the rows under the footer and would pull a grid
    // scrolled to its end back; the position is kept within the range that reaches them.
    const int value = verticalScrollBar()->value();
    QTableView::updateGeometries();
    if (FitScrollRangeToFooter()) {
        // Works only after the range was widened, since setValue clamps to the current range.
        verticalScrollBar()->setValue(value);
        KeepLastRowsAboveFooter();
    }
    PlaceFooter();
}

// The footer lies over the bottom of the viewport: the rows it covers must still be reachable
// by scrolling.
bool TDBGrid::FitScrollRangeToFooter()
{
    const int footer = FooterHeight();
    if (footer <= 0 || !model())
        return false;
    // Only whole rows count, and at least one even when the footer is taller than the viewport.
    // With a viewport of 180, a footer of 18 and 100 rows of 18, fit is 162 / 18 = 9 and the range
    // ends at 91; without the footer it would end at 90.
    const int fit = std::max(1, (viewport()->height() - footer) / verticalHeader()->defaultSectionSize());
    verticalScrollBar()->setRange(0, std::max(0, model()->rowCount() - fit));
    return true;
}

void TDBGrid::scrollTo(const QModelIndex &AIndex, ScrollHint AHint)
{
    // Rows inserted a moment ago are laid out later; the range must already reach them.
    FitScrollRangeToFooter();
    QTableView::scrollTo(AIndex, AHint);
    const int footer = FooterHeight();
    if (footer <= 0 || !AIndex.isValid())
        return;
    const int bottom = rowViewportPosition(AIndex.row()) + rowHeight(AIndex.row());
    const int limit = viewport()->height() - footer;
    if (bottom > limit) {
        const int step = verticalHeader()->defaultSectionSize();
        // The scroll bar counts rows, so the covered pixels are rounded up to whole rows: a bottom
        // of 163 against a limit of 162 gives (1 + 17) / 18 = 1 row.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + (bottom - limit + step - 1) / step);
    }
}

void TDBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dy)
        KeepLastRowsAboveFooter();
    if (dx)
        FFooter->update();
}

// At the end of its range the table lines its last row up with the bottom of the viewport,
// which the footer covers; the rows start at the scroll position instead, as everywhere else.
void TDBGrid::KeepLastRowsAboveFooter()
{
    const QScrollBar *bar = verticalScrollBar();
    if (FooterHeight() <= 0 || verticalScrollMode() != ScrollPerItem || bar->maximum() <= 0
        || bar->value() != bar->maximum())
        return;
    QHeaderView *rows = verticalHeader();
    // Gives -1 while the header has not yet laid out rows the model already counts; the offset is
    // then left alone.
    const int top = rows->logicalIndex(bar->value());
    if (top < 0)
        return;
    const int wanted = rows->sectionPosition(top);
    if (rows->offset() != wanted) {
        // With 100 rows of 18 in a viewport of 180 and the bar at 91, the offset goes from 1620 to
        // 91 * 18 = 1638. This moves only the header, so the viewport needs its own repaint.
        rows->setOffset(wanted);
        viewport()->update();
    }
}

int TDBGrid::FooterHeight() const
{
    // Zero without footer rows, which the scrolling code takes as having no footer.
    return FFooter->RowCount() * FFooter->RowHeight();
}

void TDBGrid::PlaceFooter()
{
    const QRect vp = viewport()->geometry();
    const int height = FooterHeight();
    // The footer also runs under the indicator column when that is shown. QRect's right and bottom
    // are inclusive, hence the + 1 in the next line.
    const int left = verticalHeader()->isHidden() ? vp.left() : verticalHeader()->geometry().left();
    FFooter->setGeometry(left, vp.bottom() + 1 - height, vp.right() + 1 - left, height);
    FFooter->raise();
}
