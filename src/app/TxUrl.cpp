/*
 * Builds addresses as plain text, joining a root with a path and appending query values. The
 * number overloads of AddValue turn the number into text and leave the separator and the test for
 * an existing name to the string one.
 */
#include "app/TxUrl.h"

#include "app/TAppClock.h"

#include <QLocale>
#include <QUrl>

QString TxUrl::CatUrl(const QString &S1, const QString &S2)
{
    // "a/" with "/b" and "a" with "b" both give "a/b".
    QString left = S1;
    if (!left.endsWith(QLatin1Char('/')))
        left += QLatin1Char('/');
    return left + (S2.startsWith(QLatin1Char('/')) ? S2.mid(1) : S2);
}

QString TxUrl::AddValue(const QString &AUrl, const QString &AName, bool ANeedEncode, const QString &S)
{
    if (AUrl.contains(AName + QLatin1Char('='), Qt::CaseInsensitive))
        return AUrl;
    const QString value = ANeedEncode ? QString::fromLatin1(QUrl::toPercentEncoding(S)) : S;
    const QChar joiner = AUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return AUrl + joiner + AName + QLatin1Char('=') + value;
}

QString TxUrl::AddValue(const QString &AUrl, const QString &AName, bool ANeedEncode, qint64 AValue)
{
    return AddValue(AUrl, AName, ANeedEncode, QString::number(AValue));
}

QString TxUrl::AddValue(const QString &AUrl, const QString &AName, bool ANeedEncode, double AValue)
{
    return AddValue(AUrl, AName, ANeedEncode, QString::number(AValue, 'g', QLocale::FloatingPointShortest));
}

QString TxUrl::AddRand(const QString &AUrl)
{
    // An address that already has a rand value keeps the old one, as AddValue does not replace
    // values.
    return AddValue(AUrl, QStringLiteral("rand"), false, TAppClock::TickCount());
}
