#include "core/update/TxVersionString.h"

#include "core/update/TxMath.h"

double TxVersionString::VersionStrToFloat(const QString &S)
{
    QString intPart;
    QString fracPart;
    bool afterDot = false;
    for (const QChar c : S) {
        if (c == QLatin1Char('.')) {
            afterDot = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (afterDot ? fracPart : intPart).append(c);
        }
    }
    if (intPart.isEmpty() && fracPart.isEmpty())
        return 0;
    // Read back like any other decimal text, so that 1.0.5 equals a rule key of 1.05.
    const QString text = (intPart.isEmpty() ? QStringLiteral("0") : intPart)
        + (fracPart.isEmpty() ? QString() : QLatin1Char('.') + fracPart);
    return TxMath::StrToFloatDef(text, 0);
}
