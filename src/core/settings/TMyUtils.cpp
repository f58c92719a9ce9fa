/*
 * Fills "%s" with CurrentAppConfig's number or, while there is no configuration, with one made
 * from GetAppID_ByComplier(); a format without "%s" comes back unchanged.
 */
#include "core/settings/TMyUtils.h"

#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppUtils.h"

QString TMyUtils::MakeSectionName(const QString &AFormat)
{
    const QString id = CurrentAppConfig ? CurrentAppConfig->AppID_00N()
                                        : TMiniAppUtils::MakeAppID00N(TMiniAppUtils::GetAppID_ByComplier());
    QString name = AFormat;
    return name.replace(QLatin1String("%s"), id);
}
