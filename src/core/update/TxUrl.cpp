#include "core/update/TxUrl.h"

#include <QElapsedTimer>
#include <QUrl>

#include <cmath>

QString TxUrl::AddValue(const QString &AUrl, const QString &AName, const QString &AValue, bool ANeedEncode)
{
    if (AUrl.contains(AName + QLatin1Char('='), Qt::CaseInsensitive))
        return AUrl;
    const QString value = ANeedEncode ? QString::fromLatin1(QUrl::toPercentEncoding(AValue)) : AValue;
    const QLatin1Char joint = AUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return AUrl + joint + AName + QLatin1Char('=') + value;
}

QString TxUrl::AddRand(const QString &AUrl)
{
    return AddValue(AUrl, QStringLiteral("rand"), QString::number(MilliSecondsSinceSystemStart()), false);
}

qint64 TxUrl::MilliSecondsSinceSystemStart()
{
    // The monotonic clock counts from boot on Linux.
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

QString TxUrl::AddVersion(const QString &AUrl, double AVersion)
{
    // The product of the stored double and 100, without rounding: a fused multiply-add leaves
    // the exact difference to the nearest whole number.
    const double whole = std::round(AVersion * 100.0);
    const bool isWhole = std::fma(AVersion, 100.0, -whole) == 0.0;
    const QString value = isWhole ? QString::asprintf("%.2f", AVersion) : QString::asprintf("%g", AVersion);
    return AddValue(AUrl, QStringLiteral("version"), value, false);
}
