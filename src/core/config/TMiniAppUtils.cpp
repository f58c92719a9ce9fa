/*
 * Holds one process-wide app number, 6 until it is set, and turns app numbers into zero-padded
 * texts.
 */
#include "core/config/TMiniAppUtils.h"

namespace {
qint32 g_compiledAppID = 6;
}

qint32 TMiniAppUtils::GetAppID_ByComplier()
{
    return g_compiledAppID;
}

void TMiniAppUtils::SetCompiledAppID(qint32 AAppID)
{
    g_compiledAppID = AAppID;
}

QString TMiniAppUtils::MakeAppID00N(qint32 AAppID)
{
    // The width is a minimum: 6 gives "006", while 1234 stays "1234".
    return QStringLiteral("%1").arg(AAppID, 3, 10, QLatin1Char('0'));
}

QString TMiniAppUtils::MakeAppIDName(qint32 AAppID, const QString &AAppName)
{
    return MakeAppID00N(AAppID) + QLatin1Char('_') + AAppName;
}
