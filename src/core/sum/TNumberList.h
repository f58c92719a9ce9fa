#pragma once

#include "core/sum/TErrorList.h"
#include "core/sum/TNumber.h"

#include <QList>
#include <QStringList>

// The valid lines of a number text with their values; the list owns its items. One number a
// line, "//" starts a comment, blank and comment-only lines are skipped, other lines that are
// not numbers (TNumberText) go to the error list.
class TNumberList
{
public:
    // Parses the text into this list and the error list (both emptied first).
    void DoStat_ByMemoText(const QString &AText);
    void Clear();
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    const TNumber &Items(int AIndex) const { return FItems.at(AIndex); }
    const TNumber &operator[](int AIndex) const { return FItems.at(AIndex); }
    QList<TNumber>::const_iterator begin() const { return FItems.cbegin(); }
    QList<TNumber>::const_iterator end() const { return FItems.cend(); }
    void Add(const TNumber &ANumber) { FItems.append(ANumber); }

    // The plain sum of the values in list order; 0 for an empty list.
    double GetSumValue() const;
    // Reorder by value, smallest (Sort_ASC) or largest (Sort_DESC) first; the order of equal
    // values is not promised.
    void Sort_ASC();
    void Sort_DESC();
    // The cleaned texts, each followed by a line break ("3\n5\n9\n"); empty for no numbers.
    QString GetLineStringsText() const;

    const QStringList &OriginalLines() const { return FOriginalLines; }
    const TErrorList &ErrorLineList() const { return FErrorLineList; }

    QStringList FOriginalLines;
    TErrorList FErrorLineList;

private:
    QList<TNumber> FItems;
};
