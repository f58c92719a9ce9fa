/*
 * Lays out grid rows as plain text with aligned columns. Build first fixes a width for each
 * column, then sends the header, the rows and the sum through one lambda, so they share the same
 * padding and spacing. The text ends with a line break.
 */
#include "apps/sum/TSumGridReport.h"

#include "core/sum/TTextWidth.h"

QString TSumGridReport::Build(const QList<TColumn> &AColumns, const QList<QStringList> &ARows, const QString &ASumText)
{
    QList<int> widths;
    for (int c = 0; c < AColumns.size(); ++c) {
        // The minimum width to start from: a left-aligned column with cells of width 8 and 12
        // stays at 15, and one with a cell of width 20 grows to 20.
        int widest = AColumns.at(c).RightAligned ? 10 : 15;
        for (const QStringList &row : ARows)
            if (c < row.size())
                widest = qMax(widest, TTextWidth::Width(row.at(c)));
        widths.append(widest);
    }
    auto line = [&](const QString &AFirst, const QStringList &ACells) {
        QStringList parts { TTextWidth::PadRight(AFirst, 5) };
        for (int c = 0; c < AColumns.size(); ++c) {
            // A row shorter than the column list is filled up with blank cells.
            const QString cell = c < ACells.size() ? ACells.at(c) : QString();
            parts.append(AColumns.at(c).RightAligned ? TTextWidth::PadLeft(cell, widths.at(c))
                                                     : TTextWidth::PadRight(cell, widths.at(c)));
        }
        return parts.join(QStringLiteral("   "));
    };
    QStringList lines;
    QStringList titles;
    for (const TColumn &column : AColumns)
        titles.append(column.Title);
    lines.append(line(QStringLiteral("序号"), titles));
    for (int r = 0; r < ARows.size(); ++r)
        lines.append(line(QStringLiteral("[%1]").arg(r + 1), ARows.at(r)));
    QStringList last;
    // Blank cells for all columns but the last put the sum under the last column.
    for (int c = 0; c + 1 < AColumns.size(); ++c)
        last.append(QString());
    last.append(ASumText);
    lines.append(line(QStringLiteral("合计"), last));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
