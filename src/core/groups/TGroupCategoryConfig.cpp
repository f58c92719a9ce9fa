/*
 * Splits one comma-separated configuration value into its three fields; missing parts become 0 or
 * empty text.
 */
#include "core/groups/TGroupCategoryConfig.h"

#include <QStringList>

bool TGroupCategoryConfig::ReadOneLine(const QString &ALine)
{
    const QStringList items = ALine.split(QLatin1Char(','));
    CategoryID = items.value(0).trimmed().toInt();
    TableName = items.value(1);
    CategoryName = items.value(2);
    return CategoryID > 0;
}
