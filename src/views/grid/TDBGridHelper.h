#pragma once

#include <QString>
#include <QStringList>

class TDBGrid;

// Grid operations shared by the frames.
class TDBGridHelper
{
public:
    // Field names of the visible columns that have one, in display order, joined by ",".
    static QString GetColumnOrdersText(const TDBGrid *AGrid);
    // Moves the columns named (trimmed, case-insensitive) to the front in that order; unknown
    // names are skipped, columns not named follow the named ones. An empty text does nothing.
    static void SetColumnOrdersText(TDBGrid *AGrid, const QString &AText);
    static int FindColumn_ByFieldName(const TDBGrid *AGrid, const QString &AFieldName);
    // A list of field names: "|" counts as ",", "?" is dropped, items trimmed, empty ones dropped.
    static QStringList SplitFieldNames(const QString &AFieldNames);
};
