#include "core/express/TMyUtil.h"

QString TMyUtil::GetLine_ReceiverAddress(const QString &AReceiverAddress)
{
    QString s = AReceiverAddress.trimmed();
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QStringLiteral("，"));
    // QString::replace scans left to right and does not look at what it put in.
    s.replace(QStringLiteral("，，"), QStringLiteral("，"));
    return s;
}
