#pragma once

#include "core/sum/TErrorList.h"
#include "core/sum/TNumberList.h"

#include <QStringList>

// The statistics of the number lines of the memo: its valid values and its invalid lines.
class TMemoStat
{
public:
    void Stat_ByMemoText(const QString &AText);
    int NumberCount() const { return FNumberList.Count(); }
    // 0 when there is no valid line.
    double SumValue() const { return FNumberList.GetSumValue(); }
    bool IsExistError() const { return !FErrorList.IsEmpty(); }
    // The 1-based numbers of the invalid lines joined by "、".
    QString ErrorLineIndexs() const { return FErrorList.GetLineIndexs(); }

    const QStringList &OriginalLines() const { return FOriginalLines; }
    const TNumberList &NumberList() const { return FNumberList; }
    TNumberList &NumberList() { return FNumberList; }
    const TErrorList &ErrorList() const { return FErrorList; }

    QStringList FOriginalLines;
    TNumberList FNumberList;
    TErrorList FErrorList;
};
