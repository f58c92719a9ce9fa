/*
 * Turns a memo text into numbers and keeps the result for totals, sorting and output. Parsing
 * fills three stores: the raw lines, the items that read as numbers and the error list. The total,
 * the sorts and the output text work on the items alone, so sorting leaves the raw lines and
 * errors in text order.
 */
#include "core/sum/TNumberList.h"

#include "core/sum/TNumberText.h"

#include <algorithm>

void TNumberList::Clear()
{
    FItems.clear();
    FOriginalLines.clear();
    FErrorLineList.Clear();
}

void TNumberList::DoStat_ByMemoText(const QString &AText)
{
    Clear();
    FOriginalLines = TNumberText::SplitLines(AText);
    const qsizetype count = FOriginalLines.size();
    // The index counts blank and comment lines too, so an error's zero-based position matches
    // FOriginalLines: in "5\n\nabc" the error gets index 2.
    for (qsizetype index = 0; index < count; ++index) {
        const QString &line = FOriginalLines.at(index);
        const QStringView clean = TNumberText::CleanLine(line);
        if (clean.isEmpty())
            continue;
        // The cleaned text shares the line's characters when nothing was cut.
        const QString cleanText = clean.size() == line.size() ? line : clean.toString();
        double value = 0;
        if (TNumberText::TryToFloat(clean, value))
            FItems.append(TNumber { line, cleanText, value });
        else
            FErrorLineList.AddOne(qint32(index), line, cleanText);
    }
}

double TNumberList::GetSumValue() const
{
    double sum = 0;
    for (const TNumber &n : FItems)
        sum += n.NumberAsFloat;
    return sum;
}

void TNumberList::Sort_ASC()
{
    // Sorts whole items, so each value stays with its line and cleaned text.
    std::stable_sort(FItems.begin(), FItems.end(),
        [](const TNumber &A, const TNumber &B) { return A.NumberAsFloat < B.NumberAsFloat; });
}

void TNumberList::Sort_DESC()
{
    std::stable_sort(FItems.begin(), FItems.end(),
        [](const TNumber &A, const TNumber &B) { return A.NumberAsFloat > B.NumberAsFloat; });
}

QString TNumberList::GetLineStringsText() const
{
    qsizetype size = 0;
    for (const TNumber &n : FItems)
        size += n.NumberString.size() + 1;
    QString text;
    text.reserve(size);
    for (const TNumber &n : FItems) {
        text += n.NumberString;
        text += QLatin1Char('\n');
    }
    return text;
}
