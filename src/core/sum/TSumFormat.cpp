/*
 * Writes doubles as text in a general, a two-decimal and a money form. FormatG rounds to
 * scientific form first and uses that exponent to choose the final notation; FormatMoney builds on
 * Format2.
 */
#include "core/sum/TSumFormat.h"

#include <cmath>

namespace {
constexpr int Precision = 15;

void dropTrailingZeros(QString &AText)
{
    // Without this check a whole number such as "100" would shrink to "1".
    if (!AText.contains(QLatin1Char('.')))
        return;
    while (AText.endsWith(QLatin1Char('0')))
        AText.chop(1);
    if (AText.endsWith(QLatin1Char('.')))
        AText.chop(1);
}
} // namespace

QString TSumFormat::FormatG(double AValue)
{
    if (AValue == 0)
        return QStringLiteral("0");
    if (std::isnan(AValue))
        return QStringLiteral("NAN");
    if (std::isinf(AValue))
        return AValue > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // The exponent after rounding to the precision decides the notation.
    const QString scientific = QString::number(AValue, 'e', Precision - 1);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    if (exponent >= Precision || exponent < -5) {
        QString mantissa = scientific.left(e);
        dropTrailingZeros(mantissa);
        return mantissa + QLatin1Char('E') + QString::number(exponent);
    }
    // Keeps 15 significant digits: 0.1 + 0.2 has exponent -1, so 15 decimals give
    // "0.300000000000000", then "0.3".
    QString fixed = QString::number(AValue, 'f', Precision - 1 - exponent);
    dropTrailingZeros(fixed);
    return fixed;
}

QString TSumFormat::Format2(double AValue)
{
    QString text = QString::number(AValue, 'f', 2);
    // A small negative such as -0.001 rounds to "-0.00"; the sign is dropped.
    if (text == QLatin1String("-0.00"))
        text.remove(0, 1);
    return text;
}

QString TSumFormat::FormatMoney(double AValue)
{
    return QStringLiteral("￥") + Format2(AValue);
}
