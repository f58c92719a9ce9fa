/*
 * Groups the digits of a number without converting it, so no digit is lost to rounding. Split
 * takes the text apart into sign, groups and fraction, the public methods add separators or units
 * to the groups, and Join puts the parts together again.
 */
#include "core/saymoney/TxNumberString.h"

#include <QStringList>

TxNumberString::TParts TxNumberString::Split(const QString &ANumString, int APartLen)
{
    TParts parts;
    QString s = ANumString.trimmed();
    s.remove(QLatin1Char(','));
    if (s.startsWith(QLatin1Char('-'))) {
        parts.Sign = QStringLiteral("-");
        s.remove(0, 1);
    }
    QString integer = s;
    if (const qsizetype dot = s.indexOf(QLatin1Char('.')); dot >= 0) {
        integer = s.left(dot);
        parts.Fraction = s.mid(dot + 1);
    }
    // At least 1, as the length is a divisor in the next step.
    const qsizetype len = qMax(1, APartLen);
    // The leftmost group takes the remainder: 1234567 by 3 gives 1, 234, 567, while 123456 has
    // remainder 0 and starts with a full group.
    qsizetype first = integer.size() % len;
    if (first == 0)
        first = len;
    for (qsizetype at = 0; at < integer.size(); at += (at == 0 ? first : len))
        parts.Groups.append(integer.mid(at, at == 0 ? first : len));
    return parts;
}

QString TxNumberString::Join(const TParts &AParts, const QString &AGroups)
{
    QString result = AGroups;
    // A point with nothing after it is dropped: "5." becomes "5".
    if (!AParts.Fraction.isEmpty())
        result += QLatin1Char('.') + AParts.Fraction;
    return AParts.Sign + result;
}

QString TxNumberString::SeparateByLen_FromRight(const QString &ANumString, int APartLen, const QString &ASeparator)
{
    const TParts parts = Split(ANumString, APartLen);
    return Join(parts, parts.Groups.join(ASeparator));
}

QString TxNumberString::ToThousandsString3_2(const QString &ANumberSting)
{
    // Grouping would cut into the exponent: "12E10" would become "12,E10".
    if (ANumberSting.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return ANumberSting;
    return SeparateByLen_FromRight(ANumberSting, 3, QStringLiteral(","));
}

QString TxNumberString::ToThousandsString_Yi_Wan(const QString &ANumerString, const QString &AYi, const QString &AWan)
{
    TParts parts = Split(ANumerString, 4);
    const qsizetype n = parts.Groups.size();
    // Counted from the right: 123456789 splits into 1, 2345, 6789, so 2345 gets AWan and 1 gets
    // AYi.
    if (n >= 2)
        parts.Groups[n - 2] += AWan;
    if (n >= 3)
        parts.Groups[n - 3] += AYi;
    return Join(parts, parts.Groups.join(QString()));
}
