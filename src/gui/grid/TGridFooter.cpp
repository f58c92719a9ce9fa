/*
 * Paints one row of texts under a grid, taking positions and sizes from the grid's horizontal
 * header at each paint. Column definitions sit in a list looked up by field name; SetColumn fills
 * it, and whoever computes the totals writes the results into its entries. CellText decides what a
 * cell shows, for painting here and for callers elsewhere, so both agree on where the caption
 * goes.
 */
#include "gui/grid/TGridFooter.h"

#include "gui/grid/TDBGrid.h"
#include "gui/grid/TGridRoles.h"

#include <QHeaderView>
#include <QPainter>

TGridFooter::TGridFooter(TDBGrid *AGrid)
    : QWidget(AGrid)
    , FGrid(AGrid)
{
    setObjectName(QStringLiteral("GridFooter"));
    QFont f(QStringLiteral("SimSun"));
    f.setFamilies({ QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Noto Serif CJK SC") });
    f.setPixelSize(12);
    setFont(f);
    setAutoFillBackground(true);
    // Its own roles: it would otherwise take the background role of the window it sits in.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    setPalette(pal);
}

void TGridFooter::SetRowCount(int ACount)
{
    // A negative count is taken as 0, which also turns the total caption off.
    FRowCount = std::max(0, ACount);
    update();
}

// The reference returned points into FColumns, and a later call that appends a column may
// invalidate it, so finish using it before adding the next one.
TFooterColumn &TGridFooter::SetColumn(const QString &AFieldName, TFooterValueType AType, const QString &ADisplayFormat)
{
    TFooterColumn *column = Find(AFieldName);
    if (!column) {
        FColumns.append(TFooterColumn { AFieldName.trimmed(), AType, ADisplayFormat, QString() });
        column = &FColumns.last();
    }
    column->ValueType = AType;
    column->DisplayFormat = ADisplayFormat;
    // A static text is known at once. For sums and counts Text, Value and HasValue keep what they
    // held until the owner writes new results.
    if (AType == TFooterValueType::fvtStaticText)
        column->Text = ADisplayFormat;
    update();
    return *column;
}

TFooterColumn *TGridFooter::Find(const QString &AFieldName)
{
    for (TFooterColumn &c : FColumns)
        if (c.FieldName.compare(AFieldName.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const TFooterColumn *TGridFooter::Find(const QString &AFieldName) const
{
    // The cast is harmless because the other overload changes nothing; it merely returns a pointer
    // that can be written through.
    return const_cast<TGridFooter *>(this)->Find(AFieldName);
}

QString TGridFooter::TextOf(const QString &AFieldName) const
{
    const TFooterColumn *c = Find(AFieldName);
    return c ? c->Text : QString();
}

QString TGridFooter::CellText(int ALogicalColumn) const
{
    const QString text = TextOf(FGrid->ColumnFieldName(ALogicalColumn));
    // A text of the column's own wins over the caption, and with no footer rows there is no
    // caption at all.
    if (!text.isEmpty() || FRowCount <= 0)
        return text;
    const QHeaderView *h = FGrid->horizontalHeader();
    // Walks the columns as the user sees them and stops at the first one not hidden: if the
    // leftmost is hidden, the caption belongs to the second.
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (!h->isSectionHidden(logical))
            return logical == ALogicalColumn ? TotalCaption() : QString();
    }
    return QString();
}

bool TGridFooter::HasValues() const
{
    // Looks at the definitions, not at the texts, so a sum that has not been computed yet counts
    // too.
    for (const TFooterColumn &c : FColumns)
        if (c.ValueType != TFooterValueType::fvtNon)
            return true;
    return false;
}

void TGridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor line = palette().color(QPalette::Mid);
    p.setPen(line);
    p.drawLine(0, 0, width(), 0);
    const QHeaderView *h = FGrid->horizontalHeader();
    // Column positions are relative to the viewport; the footer starts at the indicator.
    const int offset = FGrid->viewport()->geometry().left() - geometry().left();
    // Keeps a column scrolled partly out on the left from painting over the indicator area.
    p.setClipRect(QRect(offset, 0, width() - offset, height()));
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (h->isSectionHidden(logical))
            continue;
        const QRect cell(offset + h->sectionViewportPosition(logical), 0, h->sectionSize(logical), RowHeight());
        // With offset 12, a 100 pixel column scrolled to -40 spans -28 to 71; it still reaches
        // past 12, so it is drawn and clipped.
        if (cell.right() < offset || cell.left() > width())
            continue;
        // Set again for each cell, because the text of the previous one left the pen in the text
        // colour.
        p.setPen(line);
        p.drawLine(cell.right(), 0, cell.right(), height());
        const QString text = CellText(logical);
        if (text.isEmpty())
            continue;
        // CellText gave something although the column has no text itself, so this is the caption,
        // which is centred.
        const bool caption = TextOf(FGrid->ColumnFieldName(logical)).isEmpty();
        const bool numeric
            = FGrid->model() && FGrid->model()->headerData(logical, Qt::Horizontal, FieldNumericRole).toBool();
        p.setPen(palette().color(QPalette::WindowText));
        const QRect textRect = cell.adjusted(3, 1, -4, -1);
        const Qt::Alignment align = caption ? Qt::AlignHCenter : numeric ? Qt::AlignRight : Qt::AlignLeft;
        p.drawText(
            textRect, align | Qt::AlignVCenter, fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
}
