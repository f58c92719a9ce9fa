/*
 * Turns a grid's column order into a comma-separated text of field names and applies such a text
 * again. Only order is carried: hidden columns are left out of the text, and applying it neither
 * shows nor hides a column. The lookups accept a null grid.
 */
#include "views/grid/TDBGridHelper.h"

#include "views/grid/TDBGrid.h"

#include <QSet>

QString TDBGridHelper::GetColumnOrdersText(const TDBGrid *AGrid)
{
    QStringList names;
    if (!AGrid)
        return QString();
    for (int logical : AGrid->ColumnsInDisplayOrder()) {
        const QString name = AGrid->ColumnFieldName(logical);
        if (!name.isEmpty() && AGrid->IsColumnVisible(logical))
            names.append(name);
    }
    return names.join(QLatin1Char(','));
}

void TDBGridHelper::SetColumnOrdersText(TDBGrid *AGrid, const QString &AText)
{
    if (!AGrid || AText.trimmed().isEmpty())
        return;
    // Remembers the columns already moved, so that a repeated name neither moves its column again
    // nor uses up a position.
    QSet<int> placed;
    int position = 0;
    for (const QString &name : AText.split(QLatin1Char(','))) {
        const int logical = AGrid->FindColumn_ByFieldName(name.trimmed());
        if (logical < 0 || placed.contains(logical))
            continue;
        // The position advances only for a column that was found. With columns A, B, C the text
        // "B,x,B,A" puts B at 0 and A at 1, giving B, A, C.
        AGrid->MoveColumnToPosition(logical, position++);
        placed.insert(logical);
    }
}

int TDBGridHelper::FindColumn_ByFieldName(const TDBGrid *AGrid, const QString &AFieldName)
{
    return AGrid ? AGrid->FindColumn_ByFieldName(AFieldName) : -1;
}

QStringList TDBGridHelper::SplitFieldNames(const QString &AFieldNames)
{
    QString text = AFieldNames;
    // For example "A|B?, ,C" becomes A, B, C.
    text.replace(QLatin1Char('|'), QLatin1Char(',')).remove(QLatin1Char('?'));
    QStringList result;
    for (const QString &item : text.split(QLatin1Char(','))) {
        const QString name = item.trimmed();
        if (!name.isEmpty())
            result.append(name);
    }
    return result;
}
