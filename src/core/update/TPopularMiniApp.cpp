/*
 * Joins number and name into one identifier; 1234 keeps all four digits.
 */
#include "core/update/TPopularMiniApp.h"

QString TPopularMiniApp::AppIDName() const
{
    return QStringLiteral("%1_%2").arg(AppID, 3, 10, QLatin1Char('0')).arg(AppName);
}
