/*
 * Converts grids to and from a line-based text and makes short descriptions of the input. The key
 * lists tie the two directions together: a key's position in the list is its column, so GridToText
 * and TextToGrid must get the same list. TextToGrid accepts entries in any order and pads the rows
 * it returns to the full number of keys. The descriptions are one-way and cannot be read back.
 */
#include "core/sum/TSumInputText.h"

#include "core/sum/TNumberText.h"

#include <algorithm>

QString TSumGridCells::Cell(int ARow, int AColumn) const
{
    // Rows may be missing or shorter than the key list, so both indexes are checked and callers
    // can loop without their own tests.
    if (ARow < 1 || ARow > Rows.size())
        return QString();
    const QStringList &row = Rows.at(ARow - 1);
    return AColumn >= 0 && AColumn < row.size() ? row.at(AColumn) : QString();
}

const QStringList &TSumInputText::NameValueKeys()
{
    static const QStringList keys { QStringLiteral("Name"), QStringLiteral("Value") };
    return keys;
}

const QStringList &TSumInputText::GoodsKeys()
{
    // The order must match TSumGridStat::TGoodsColumn, since columns are addressed by position.
    static const QStringList keys { QStringLiteral("GoodsName"), QStringLiteral("Qty"), QStringLiteral("Price"),
        QStringLiteral("Money") };
    return keys;
}

QString TSumInputText::GridToText(const TSumGridCells &ACells, const QStringList &AKeys)
{
    QStringList lines;
    // Blank rows write no entries of their own; the row count is what brings trailing ones back on
    // reading.
    lines.append(QStringLiteral("RowCount=%1").arg(ACells.RowCount));
    for (int r = 1; r <= ACells.Rows.size(); ++r) {
        for (int c = 0; c < AKeys.size(); ++c) {
            const QString cell = ACells.Cell(r, c);
            // Key and text are filled in by one arg call, so a "%2" or "%3" typed in a cell is not
            // taken for a placeholder.
            if (!cell.isEmpty())
                lines.append(QStringLiteral("%1@%2=%3").arg(r).arg(AKeys.at(c), cell));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

TSumGridCells TSumInputText::TextToGrid(const QString &AText, const QStringList &AKeys)
{
    TSumGridCells cells;
    for (const QString &line : TNumberText::SplitLines(AText)) {
        // Splits at the first "=", so "1@Name=a=b" keeps "a=b" as the cell text. The value is not
        // trimmed, which preserves typed blanks.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QStringView name = QStringView(line).first(eq).trimmed();
        const QString value = line.mid(eq + 1);
        if (name.compare(QLatin1String("RowCount"), Qt::CaseInsensitive) == 0) {
            // An unreadable or negative count becomes 0.
            cells.RowCount = std::max(0, value.trimmed().toInt());
            continue;
        }
        const qsizetype at = name.indexOf(QLatin1Char('@'));
        if (at <= 0)
            continue;
        bool ok = false;
        const int row = name.first(at).toInt(&ok);
        // The upper limit bounds how many rows a single entry can create below.
        if (!ok || row < 1 || row > 1000000)
            continue;
        const QStringView key = name.sliced(at + 1);
        int column = -1;
        for (int c = 0; c < AKeys.size() && column < 0; ++c) {
            if (key.compare(AKeys.at(c), Qt::CaseInsensitive) == 0)
                column = c;
        }
        if (column < 0)
            continue;
        // "5@Value=3" as the first entry creates rows 1 to 5, with the first four still empty.
        // When a cell is named twice, the later entry wins.
        while (cells.Rows.size() < row)
            cells.Rows.append(QStringList());
        QStringList &cellsOfRow = cells.Rows[row - 1];
        while (cellsOfRow.size() < AKeys.size())
            cellsOfRow.append(QString());
        cellsOfRow[column] = value;
    }
    // The count includes the header, so RowCount=12 means at least 11 data rows. If an entry names
    // a higher row, Rows is longer and RowCount stays as read.
    while (cells.Rows.size() < cells.RowCount - 1)
        cells.Rows.append(QStringList());
    for (QStringList &row : cells.Rows) {
        while (row.size() < AKeys.size())
            row.append(QString());
    }
    return cells;
}

QString TSumInputText::Desc_NumberLines(const QString &AText)
{
    QStringList parts;
    for (QString line : TNumberText::SplitLines(AText)) {
        // Removed before trimming, so "? 5" becomes "5" and a line of only "?" is dropped.
        line.remove(QLatin1Char('?'));
        line = line.trimmed();
        if (!line.isEmpty())
            parts.append(line);
    }
    return parts.join(QStringLiteral("，"));
}

namespace {
QString joinCut(const QStringList &AParts)
{
    // The cut comes after joining, so separators count towards the limit and the last entry may be
    // broken off in the middle.
    return AParts.join(QStringLiteral("，")).left(TSumInputText::MaxGridDescLength);
}
} // namespace

QString TSumInputText::Desc_NameValues(const TSumGridCells &ACells)
{
    QStringList parts;
    for (int r = 1; r <= ACells.Rows.size(); ++r) {
        const QString name = ACells.Cell(r, 0).trimmed();
        const QString value = ACells.Cell(r, 1).trimmed();
        // Name and value are joined without a separator: "房租" and "1500" give "房租1500".
        if (!name.isEmpty() || !value.isEmpty())
            parts.append(name + value);
    }
    return joinCut(parts);
}

QString TSumInputText::Desc_Goods(const TSumGridCells &ACells)
{
    QStringList parts;
    for (int r = 1; r <= ACells.Rows.size(); ++r) {
        const QString name = ACells.Cell(r, 0).trimmed();
        const QString qty = ACells.Cell(r, 1).trimmed();
        // Price and amount are not looked at, so a row holding only those is left out.
        if (name.isEmpty() && qty.isEmpty())
            continue;
        if (name.isEmpty())
            parts.append(qty);
        else if (qty.isEmpty())
            parts.append(name);
        else
            parts.append(name + QLatin1Char('*') + qty);
    }
    return joinCut(parts);
}
