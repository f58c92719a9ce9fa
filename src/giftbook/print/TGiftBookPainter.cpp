/*
 * Draws a gift book page by page, either as a vertical register with a title page or as a ruled
 * table. Paint opens one QPainter on the device and wraps it in a canvas that turns millimetres
 * into device pixels, so the page functions work purely in millimetres. TGiftBookPrintLayout
 * decides which gifts go on which page; each slot holds an index into the job's entries plus a
 * position and a span, counted in columns from the right for the register and in lines from the
 * top for the table. Table row heights are measured on the same device before paginating, so the
 * painter must already be active by then.
 */
#include "giftbook/print/TGiftBookPainter.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace {
const QColor BookRed(0xB3, 0x19, 0x1E);
const QColor BookGold(0xF2, 0xCF, 0x7A);
const QColor BookInk(0x1A, 0x1A, 0x1A);
const QColor HeaderFill(0xF8, 0xEC, 0xEC);

constexpr qreal PointsPerMm = 72.0 / 25.4;

// Takes the size in millimetres and converts it to points: 3.5 mm gives about 9.9 pt. The further
// families are fallbacks for systems without SimSun, so that Chinese text still finds a serif or
// sans face.
QFont bookFont(qreal ASizeMm, bool ABold = false)
{
    QFont f(QStringLiteral("SimSun"));
    f.setFamilies(
        { QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC") });
    f.setPointSizeF(ASizeMm * PointsPerMm);
    f.setBold(ABold);
    return f;
}

// Splits text into the pieces that Vertical stacks. A character outside the basic plane takes two
// QChars and has to stay in one piece, or each half would be drawn as a broken glyph; the extra
// step of n - 1 skips its second half.
QStringList characters(const QString &AText)
{
    QStringList chars;
    for (int i = 0; i < AText.size(); ++i) {
        const int n = (AText.at(i).isHighSurrogate() && i + 1 < AText.size()) ? 2 : 1;
        chars.append(AText.mid(i, n));
        i += n - 1;
    }
    return chars;
}

// Millimetres of the page to the device's pixels; the painter draws in pixels.
class TPageCanvas
{
public:
    // Each axis has its own scale, as a device may report different dpi across and down; at 300
    // dpi both are about 11.8 pixels per mm. The canvas only refers to the painter, which must
    // outlive it.
    TPageCanvas(QPainter &APainter, QPagedPaintDevice *ADevice)
        : P(APainter)
        , FUnit(ADevice->logicalDpiX() / 25.4)
        , FUnitY(ADevice->logicalDpiY() / 25.4)
    { }

    QPainter &P;

    QRectF Rect(qreal AX, qreal AY, qreal AW, qreal AH) const
    {
        return QRectF(AX * FUnit, AY * FUnitY, AW * FUnit, AH * FUnitY);
    }
    // Pen widths use the horizontal scale for lines in both directions.
    void Pen(const QColor &AColor, qreal AWidthMm) { P.setPen(QPen(AColor, AWidthMm * FUnit)); }
    void Line(qreal AX1, qreal AY1, qreal AX2, qreal AY2)
    {
        P.drawLine(QPointF(AX1 * FUnit, AY1 * FUnitY), QPointF(AX2 * FUnit, AY2 * FUnitY));
    }
    // The text in ARect (mm), its font made smaller until it fits.
    void Text(const QRectF &ARectMm, const QString &AText, QFont AFont, int AFlags, const QColor &AColor)
    {
        const QRectF r = Rect(ARectMm.x(), ARectMm.y(), ARectMm.width(), ARectMm.height());
        // Each round shrinks the font by 8 percent until the measured text fits, with half a pixel
        // of tolerance for rounding. It stops at about 3 pt and draws the text at that size
        // whether it fits or not; from 6.5 mm (18.4 pt) that takes at most 22 rounds. AFont is a
        // copy, so the caller's font keeps its size.
        for (int i = 0; i < 60 && AFont.pointSizeF() > 3; ++i) {
            // Measured against the painter's device, since metrics for the screen would not match
            // the pixels of a printer or PDF.
            const QRectF b = QFontMetricsF(AFont, P.device()).boundingRect(r, AFlags, AText);
            if (b.width() <= r.width() + 0.5 && b.height() <= r.height() + 0.5)
                break;
            AFont.setPointSizeF(AFont.pointSizeF() * 0.92);
        }
        P.setFont(AFont);
        P.setPen(AColor);
        P.drawText(r, AFlags, AText);
    }
    // Characters top to bottom from the top of ARect (mm), each in a step of at most AMaxStepMm.
    void Vertical(const QRectF &ARectMm, const QString &AText, qreal AMaxStepMm, bool ABold = false)
    {
        const QStringList chars = characters(AText);
        // Also keeps the division by the number of characters below from dividing by zero.
        if (chars.isEmpty())
            return;
        // Short texts keep the full step and leave room at the bottom, long ones are squeezed. In
        // a name area about 66.4 mm high with a 9 mm limit, three characters step by 9 mm and
        // eight by about 8.3 mm. The glyph size is limited by the column's width as well, so
        // narrow columns get smaller characters.
        const qreal step = std::min(AMaxStepMm, ARectMm.height() / chars.size());
        const qreal size = std::min(step * 0.86, ARectMm.width() * 0.8);
        const QFont font = bookFont(size, ABold);
        P.setFont(font);
        P.setPen(BookInk);
        qreal y = ARectMm.top();
        for (const QString &c : chars) {
            P.drawText(Rect(ARectMm.left(), y, ARectMm.width(), step), Qt::AlignCenter, c);
            y += step;
        }
    }
    // Lines a text takes when wrapped in AWidthMm, in lines of ALineMm.
    int Lines(const QString &AText, const QFont &AFont, qreal AWidthMm, qreal ALineMm) const
    {
        if (AText.isEmpty())
            return 1;
        // The huge height leaves wrapping limited by the width alone. The wrap flags must match
        // those of tableCellFlags, or the measured height would differ from what is drawn.
        const QRectF b
            = QFontMetricsF(AFont, P.device())
                  .boundingRect(QRectF(0, 0, AWidthMm * FUnit, 1e7), Qt::TextWordWrap | Qt::TextWrapAnywhere, AText);
        // Adds 1.5 mm of air before rounding up to whole lines. With 7.5 mm lines, text 6 mm high
        // takes one line and text 10 mm high takes two, as 11.5 / 7.5 is about 1.53.
        return std::max(1, int(std::ceil((b.height() / FUnitY + 1.5) / ALineMm)));
    }

private:
    qreal FUnit;
    qreal FUnitY;
};

QString totalLine(const QString &AWhat, int ACount, const QString &AUnit, qint64 AMoney)
{
    return QStringLiteral("%1 %2 %3　合计：%4（%5）")
        .arg(AWhat)
        .arg(ACount)
        .arg(AUnit, TGiftBookPrintLayout::MoneyInCapitals(AMoney), TGiftBookPrintLayout::MoneyInDigits(AMoney));
}

// ---- the register (A4 landscape, 297 x 210 mm) ----
constexpr qreal RW = 297, RH = 210, RM = 12;

void paintTitlePage(TPageCanvas &C, const TGiftBookPrintJob &AJob)
{
    C.P.fillRect(C.Rect(0, 0, RW, RH), BookRed);
    // Without a brush drawRect leaves the red background inside the frames untouched.
    C.P.setBrush(Qt::NoBrush);
    C.Pen(BookGold, 1.2);
    C.P.drawRect(C.Rect(10, 10, RW - 20, RH - 20));
    C.Pen(BookGold, 0.4);
    C.P.drawRect(C.Rect(13, 13, RW - 26, RH - 26));
    C.Text(QRectF(30, 55, RW - 60, 60), AJob.Title, bookFont(22, true), Qt::AlignCenter | Qt::TextWordWrap, BookGold);
    // Set again because Text leaves the painter with a pen of its own.
    C.Pen(BookGold, 0.4);
    C.Line(RW / 2 - 50, 122, RW / 2 + 50, 122);
    if (!AJob.DateText.isEmpty())
        C.Text(QRectF(30, 128, RW - 60, 16), AJob.DateText, bookFont(7), Qt::AlignCenter, BookGold);
}

void paintRegisterPage(TPageCanvas &C, const TGiftBookPrintJob &AJob, const TGiftBookPrintPage &APage, int AGuestPageNo,
    int AGuestPages, bool ALast)
{
    constexpr int columns = TGiftBookPrintLayout::RegisterColumnsPerPage;
    // The ruled area runs from 12 to 285 mm across and from 28 to 182 mm down. The 16 mm strips
    // above and below hold the heading and the two total lines.
    const qreal left = RM, right = RW - RM, top = RM + 16, bottom = RH - RM - 16;
    const qreal colW = (right - left) / columns;
    const qreal nameBottom = top + (bottom - top) * 0.47;
    const qreal digitsTop = bottom - 12;

    C.Text(
        QRectF(left, RM, right - left, 14), AJob.Title, bookFont(6, true), Qt::AlignRight | Qt::AlignVCenter, BookRed);
    C.Text(QRectF(left, RM, 80, 14), QStringLiteral("第 %1 页 / 共 %2 页").arg(AGuestPageNo).arg(AGuestPages),
        bookFont(3.5), Qt::AlignLeft | Qt::AlignVCenter, BookRed);

    // The ruling: the frame, the column lines (none inside one guest's columns) and the lines
    // between name, amount in capitals and amount in digits.
    C.P.setBrush(Qt::NoBrush);
    C.Pen(BookRed, 0.7);
    C.P.drawRect(C.Rect(left - 1.2, top - 1.2, right - left + 2.4, bottom - top + 2.4));
    C.Pen(BookRed, 0.25);
    C.P.drawRect(C.Rect(left, top, right - left, bottom - top));
    // Marks the column borders that fall inside one guest's room, counted from the right. A slot
    // at position 2 with span 2 marks border 3, so its two columns read as one cell while borders
    // 2 and 4 are drawn.
    QList<bool> inner(columns + 1, false);
    for (const TGiftBookPrintSlot &s : APage.Slots)
        for (int k = s.Position + 1; k < s.Position + s.Span; ++k)
            inner[k] = true;
    for (int k = 1; k < columns; ++k)
        if (!inner.at(k))
            C.Line(right - k * colW, top, right - k * colW, bottom);
    C.Line(left, nameBottom, right, nameBottom);
    C.Line(left, digitsTop, right, digitsTop);

    for (const TGiftBookPrintSlot &s : APage.Slots) {
        const TGiftBookPrintEntry &e = AJob.Entries.at(s.Entry);
        // Position 0 is the rightmost column, so the slot's left edge lies position plus span
        // columns from the right. Position 2 with span 2 covers the strip from 4 to 2 column
        // widths left of the right edge.
        const qreal x = right - (s.Position + s.Span) * colW;
        const qreal w = s.Span * colW;
        // The name's columns right to left within the guest's room.
        const QStringList nameColumns = TGiftBookPrintLayout::NameColumns(e.FriendName);
        // A name split into several columns shares the slot's width equally; column 0 goes at the
        // right, following the reading order.
        const qreal subW = w / nameColumns.size();
        for (int k = 0; k < nameColumns.size(); ++k)
            C.Vertical(QRectF(x + w - (k + 1) * subW, top + 3, subW, nameBottom - top - 6), nameColumns.at(k), 9);
        C.Vertical(QRectF(x, nameBottom + 3, w, digitsTop - nameBottom - 6),
            TGiftBookPrintLayout::MoneyInCapitals(e.Money), 6.5);
        C.Text(QRectF(x + 1, digitsTop, w - 2, bottom - digitsTop), TGiftBookPrintLayout::MoneyInDigits(e.Money),
            bookFont(3.6), Qt::AlignCenter, BookInk);
    }

    C.Text(QRectF(left, bottom + 2, right - left, 6),
        totalLine(QStringLiteral("本页"), APage.PageCount, QStringLiteral("位"), APage.PageTotal), bookFont(3.6),
        Qt::AlignLeft | Qt::AlignVCenter, BookInk);
    // The grand total covers all entries of the job, not just this page, and so appears only on
    // the last one.
    if (ALast)
        C.Text(QRectF(left, bottom + 8, right - left, 6),
            totalLine(QStringLiteral("总计"), int(AJob.Entries.size()), QStringLiteral("位"),
                TGiftBookPrintLayout::GrandTotal(AJob.Entries)),
            bookFont(3.6, true), Qt::AlignLeft | Qt::AlignVCenter, BookRed);
}

// ---- the table (A4 portrait, 210 x 297 mm) ----
constexpr qreal TW = 210, TM = 15;
// The header row starts at 37 mm and the first line of gifts at 45 mm. LineH is both the drawing
// unit and the unit in which row spans are measured.
constexpr qreal TableTop = TM + 22, HeaderH = 8, LineH = 7.5;
// The widths add up to 180 mm, exactly the page width of 210 mm less the two 15 mm margins.
// Changing one means adjusting another, or the columns no longer meet the frame.
constexpr qreal ColumnWidths[] = { 30, 24, 46, 22, 24, 34 };
constexpr int TableColumns = 6;
constexpr qreal CellPad = 1.5;

// Shared by measuring and drawing; a different font in either place would make the row heights
// wrong.
QFont tableFont()
{
    return bookFont(3.5);
}

// The order must match ColumnWidths, the headers and the column numbers in tableCellFlags. A gift
// without a valid date gets an empty cell.
QStringList tableCells(const TGiftBookPrintEntry &AEntry)
{
    return { AEntry.FriendName, AEntry.Reason, TGiftBookPrintLayout::MoneyInCapitals(AEntry.Money),
        TGiftBookPrintLayout::MoneyInDigits(AEntry.Money),
        AEntry.Date.isValid() ? AEntry.Date.toString(QStringLiteral("yyyy-MM-dd")) : QString(), AEntry.Remark };
}

// Occasion and date are centred, the amount in digits is set to the right so that its figures line
// up, and the rest starts at the left.
int tableCellFlags(int AColumn)
{
    const int wrap = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignVCenter;
    switch (AColumn) {
    case 1:
    case 4:
        return wrap | Qt::AlignHCenter;
    case 3:
        return wrap | Qt::AlignRight;
    default:
        return wrap | Qt::AlignLeft;
    }
}

void paintTablePage(
    TPageCanvas &C, const TGiftBookPrintJob &AJob, const TGiftBookPrintPage &APage, int APageNo, int APages, bool ALast)
{
    const qreal left = TM, right = TW - TM;
    const qreal linesTop = TableTop + HeaderH;
    C.Text(QRectF(left, TM, right - left, 12), AJob.Title, bookFont(6.5, true), Qt::AlignCenter, BookRed);
    C.Text(QRectF(left, TM + 13, 120, 7), AJob.DateText, bookFont(3.5), Qt::AlignLeft | Qt::AlignVCenter, BookInk);
    C.Text(QRectF(right - 60, TM + 13, 60, 7), QStringLiteral("第 %1 页 / 共 %2 页").arg(APageNo).arg(APages),
        bookFont(3.5), Qt::AlignRight | Qt::AlignVCenter, BookInk);

    static const QStringList headers = { QStringLiteral("姓名"), QStringLiteral("事项"), QStringLiteral("金额大写"),
        QStringLiteral("金额"), QStringLiteral("日期"), QStringLiteral("备注") };
    C.P.fillRect(C.Rect(left, TableTop, right - left, HeaderH), HeaderFill);
    qreal x = left;
    for (int c = 0; c < TableColumns; ++c) {
        C.Text(QRectF(x, TableTop, ColumnWidths[c], HeaderH), headers.at(c), bookFont(3.5, true), Qt::AlignCenter,
            BookInk);
        x += ColumnWidths[c];
    }

    // Follows the bottom of the last row drawn, so the frame and the totals end with the rows
    // instead of at a fixed height. On a page without gifts only the header row is framed.
    qreal usedBottom = linesTop;
    for (const TGiftBookPrintSlot &s : APage.Slots) {
        // A slot at position 3 with span 2 starts at 45 + 3 * 7.5 = 67.5 mm and is 15 mm high.
        const qreal y = linesTop + s.Position * LineH;
        const qreal h = s.Span * LineH;
        const QStringList cells = tableCells(AJob.Entries.at(s.Entry));
        x = left;
        for (int c = 0; c < TableColumns; ++c) {
            C.Text(QRectF(x + CellPad, y, ColumnWidths[c] - 2 * CellPad, h), cells.at(c), tableFont(),
                tableCellFlags(c), BookInk);
            x += ColumnWidths[c];
        }
        C.Pen(QColor(0xBB, 0xBB, 0xBB), 0.15);
        C.Line(left, y + h, right, y + h);
        usedBottom = y + h;
    }

    // The frame comes after the rows so that its dark line covers the grey one under the last row.
    C.P.setBrush(Qt::NoBrush);
    C.Pen(BookInk, 0.3);
    C.P.drawRect(C.Rect(left, TableTop, right - left, usedBottom - TableTop));
    C.Line(left, linesTop, right, linesTop);
    x = left;
    // Draws only the borders between columns; the outer edges belong to the frame.
    for (int c = 0; c + 1 < TableColumns; ++c) {
        x += ColumnWidths[c];
        C.Line(x, TableTop, x, usedBottom);
    }

    const qreal footTop = usedBottom + 2;
    C.Text(QRectF(left, footTop, right - left, 6),
        totalLine(QStringLiteral("本页"), APage.PageCount, QStringLiteral("笔"), APage.PageTotal), bookFont(3.5),
        Qt::AlignLeft | Qt::AlignVCenter, BookInk);
    if (ALast)
        C.Text(QRectF(left, footTop + 6, right - left, 6),
            totalLine(QStringLiteral("总计"), int(AJob.Entries.size()), QStringLiteral("笔"),
                TGiftBookPrintLayout::GrandTotal(AJob.Entries)),
            bookFont(3.5, true), Qt::AlignLeft | Qt::AlignVCenter, BookRed);
}

QList<TGiftBookPrintPage> tablePages(TPageCanvas &C, const TGiftBookPrintJob &AJob)
{
    QList<int> spans;
    spans.reserve(AJob.Entries.size());
    const QFont font = tableFont();
    for (const TGiftBookPrintEntry &e : AJob.Entries) {
        const QStringList cells = tableCells(e);
        // The tallest cell decides the row's height: a remark that wraps to three lines gives the
        // whole row a span of 3. The usable width is less the padding on both sides, as in
        // paintTablePage.
        int span = 1;
        for (int c = 0; c < TableColumns; ++c)
            span = std::max(span, C.Lines(cells.at(c), font, ColumnWidths[c] - 2 * CellPad, LineH));
        spans.append(span);
    }
    QList<TGiftBookPrintPage> pages = TGiftBookPrintLayout::Paginate(
        AJob.Entries, spans, TGiftBookPrintLayout::TableLinesPerPage, TGiftBookPrintLayout::TableFirstPageNo);
    // A table has no title page, so an empty job still gets one page, with heading and header row,
    // for Paint to draw.
    if (pages.isEmpty()) {
        TGiftBookPrintPage empty;
        empty.PageNo = TGiftBookPrintLayout::TableFirstPageNo;
        pages.append(empty);
    }
    return pages;
}
} // namespace

QPageLayout TGiftBookPainter::PageLayout(TGiftBookPrintKind AKind)
{
    // Zero margins put the painter's origin at the corner of the sheet, which the millimetre
    // coordinates of the page functions rely on.
    return QPageLayout(QPageSize(QPageSize::A4),
        AKind == TGiftBookPrintKind::Register ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
        QPageLayout::Millimeter);
}

bool TGiftBookPainter::Paint(QPagedPaintDevice *ADevice, const TGiftBookPrintJob &AJob)
{
    QPainter painter;
    if (!ADevice || !painter.begin(ADevice))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    TPageCanvas canvas(painter, ADevice);
    if (AJob.Kind == TGiftBookPrintKind::Register) {
        // Starting the painter already provides the first page, which the title page uses, so each
        // guest page needs newPage() before it. The printed numbers leave the title page out: the
        // first guest page is number 1.
        paintTitlePage(canvas, AJob);
        const QList<TGiftBookPrintPage> pages = TGiftBookPrintLayout::RegisterPages(AJob.Entries);
        for (int i = 0; i < pages.size(); ++i) {
            ADevice->newPage();
            paintRegisterPage(canvas, AJob, pages.at(i), i + 1, int(pages.size()), i + 1 == pages.size());
        }
    } else {
        const QList<TGiftBookPrintPage> pages = tablePages(canvas, AJob);
        for (int i = 0; i < pages.size(); ++i) {
            // The first table page uses the page the painter began with; a newPage() here would
            // put a blank sheet in front.
            if (i > 0)
                ADevice->newPage();
            paintTablePage(canvas, AJob, pages.at(i), i + 1, int(pages.size()), i + 1 == pages.size());
        }
    }
    // Ending the painter finishes the document on the device, which ExportPdf needs before it
    // commits the file.
    return painter.end();
}
