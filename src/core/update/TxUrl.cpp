#include "core/update/TxUrl.h"

#include <QElapsedTimer>
#include <QUrl>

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
