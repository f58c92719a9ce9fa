/*
 * Decides whether an expression selects a member name. A few fixed names are refused first; then
 * the expression is brought to one form, with a plain comma around each item, and searched as
 * text.
 */
#include "core/db/TMemberExpression.h"

#include <QStringList>

bool TMemberExpression::IsNeverSelected(const QString &AMemberName)
{
    static const QStringList names
        = { QStringLiteral("FTableName"), QStringLiteral("FKeyIDName"), QStringLiteral("FKeyIDValue"),
              QStringLiteral("TableName"), QStringLiteral("KeyIDName"), QStringLiteral("KeyIDValue") };
    return names.contains(AMemberName, Qt::CaseInsensitive);
}

bool TMemberExpression::IsSelected(const QString &AMemberName, const QString &AExpression)
{
    if (IsNeverSelected(AMemberName))
        return false;
    QString e = AExpression.trimmed();
    if (e.isEmpty())
        return true;
    const bool all = e.startsWith(QLatin1String("all"), Qt::CaseInsensitive);
    if (all)
        e = e.mid(3).trimmed();
    // The outer commas make the search match whole names: ",ID," is not found in ",KeyID,".
    // "all,-Name" becomes ",,-Name,", which contains ",-Name,", so Name is left out.
    e = QLatin1Char(',') + e + QLatin1Char(',');
    e.replace(QChar(0xFF0D), QLatin1Char('-')); // full-width minus
    e.replace(QChar(0xFF0C), QLatin1Char(',')); // full-width comma
    e.replace(QChar(0x3000), QLatin1Char(',')); // ideographic space
    e.replace(QLatin1Char(' '), QLatin1Char(','));
    if (all)
        return !e.contains(QStringLiteral(",-%1,").arg(AMemberName), Qt::CaseInsensitive);
    return e.contains(QStringLiteral(",%1,").arg(AMemberName), Qt::CaseInsensitive);
}
