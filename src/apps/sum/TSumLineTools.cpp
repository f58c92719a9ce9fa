/*
 * Reformats multi-line number text by splitting it into lines, changing them and joining them
 * again with line feeds. AlignToggle builds on the two align methods and keeps no state: it
 * decides from the text alone.
 */
#include "apps/sum/TSumLineTools.h"

#include "core/sum/TNumberText.h"
#include "core/sum/TTextWidth.h"

#include <QStringList>

namespace {
QString rightTrimmed(const QString &AText)
{
    qsizetype end = AText.size();
    while (end > 0 && AText.at(end - 1).isSpace())
        --end;
    return AText.left(end);
}

QStringList linesOf(const QString &AText)
{
    return TNumberText::SplitLines(AText);
}
} // namespace

QString TSumLineTools::AlignLeft(const QString &AText)
{
    QStringList lines = linesOf(AText);
    for (QString &line : lines) {
        line = line.trimmed();
        if (!line.isEmpty())
            line.prepend(QStringLiteral("  "));
    }
    return lines.join(QLatin1Char('\n'));
}

QString TSumLineTools::AlignRight(const QString &AText)
{
    QStringList lines = linesOf(AText);
    int widest = 0;
    // The first pass cleans all lines and finds the widest; padding needs that final width. With
    // "12" and "1234" the widest is 4, so both are padded to 6.
    for (QString &line : lines) {
        line.remove(QLatin1Char('?'));
        line = line.trimmed();
        widest = qMax(widest, TTextWidth::Width(line));
    }
    for (QString &line : lines)
        if (!line.isEmpty())
            line = TTextWidth::PadLeft(line, widest + 2);
    return lines.join(QLatin1Char('\n'));
}

QString TSumLineTools::AlignToggle(const QString &AText)
{
    const QString right = AlignRight(AText);
    // Trailing white space of the whole text is left out of the comparison, so a final line break
    // does not make aligned text look unaligned.
    if (rightTrimmed(right) != rightTrimmed(AText))
        return right;
    return AlignLeft(AText);
}

QString TSumLineTools::Group(const QString &AText, int AGroupSize)
{
    QStringList kept;
    for (const QString &line : linesOf(AText))
        if (!line.trimmed().isEmpty())
            kept.append(line);
    if (AGroupSize <= 0)
        return kept.join(QLatin1Char('\n'));
    QStringList out;
    for (int i = 0; i < kept.size(); ++i) {
        out.append(kept.at(i));
        if ((i + 1) % AGroupSize == 0 && i + 1 < kept.size()) {
            out.append(QString());
            out.append(QString());
        }
    }
    return out.join(QLatin1Char('\n'));
}
