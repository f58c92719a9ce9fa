/*
 * Parses through the number list, then copies its lines and errors, replacing earlier results.
 */
#include "core/sum/TMemoStat.h"

void TMemoStat::Stat_ByMemoText(const QString &AText)
{
    FNumberList.DoStat_ByMemoText(AText);
    FOriginalLines = FNumberList.FOriginalLines;
    FErrorList = FNumberList.FErrorLineList;
}
