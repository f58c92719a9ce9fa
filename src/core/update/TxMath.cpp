/*
 * Decides whether a number lies in an interval written as text. IsInRangeString takes the text
 * apart, has StrToFloatDef convert both bounds and leaves the comparison to IsInMinMax.
 */
#include "core/update/TxMath.h"

#include <cmath>

bool TxMath::IsInMinMax(bool AllowEqualMin, bool AllowEqualMax, double d, double dMin, double dMax)
{
    return (AllowEqualMin && d == dMin) || (AllowEqualMax && d == dMax) || (dMin < d && d < dMax);
}

bool TxMath::IsInRangeString(const QString &ARangeString, double d)
{
    // Read before the brackets are removed below; "[1.00,1.05)" gives true and false, so 1.00 is
    // inside and 1.05 is not.
    const bool withMin = ARangeString.startsWith(QLatin1Char('['));
    const bool withMax = ARangeString.endsWith(QLatin1Char(']'));
    QString s = ARangeString;
    for (const QLatin1Char bracket : { QLatin1Char('('), QLatin1Char(')'), QLatin1Char('['), QLatin1Char(']') })
        s.remove(bracket);
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    // An empty or unreadable bound counts as 0, not as unlimited.
    const double dMin = StrToFloatDef(s.left(comma), 0);
    const double dMax = StrToFloatDef(s.mid(comma + 1), 0);
    return IsInMinMax(withMin, withMax, d, dMin, dMax);
}

double TxMath::StrToFloatDef(const QString &S, double ADefault)
{
    bool ok = false;
    const double value = S.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : ADefault;
}
