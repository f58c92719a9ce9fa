/*
 * Builds the address of the popular mini-app list from the configured root and fetches its text.
 */
#include "core/update/TMyHttpUtils.h"

#include "core/config/TVendorSettings.h"
#include "core/update/TxIdHttp.h"
#include "core/update/TxUrl.h"

QString TMyHttpUtils::PopularMiniAppsUrl()
{
    // While no settings object exists, a default-constructed one supplies the root, so the pointer
    // is never followed when null.
    const QString root = VendorSettings ? VendorSettings->ClientRootUrl : TVendorSettings().ClientRootUrl;
    return TxUrl::AddRand(TVendorSettings::NoSlash(root) + QStringLiteral("/MiniApps/GetPopularMiniAppsString"));
}

QString TMyHttpUtils::DoHttp_GetPopularMiniAppsString()
{
    QString text;
    if (!TxIdHttp::HttpGet_GetResponseText(PopularMiniAppsUrl(), text, 5000))
        return QString();
    return text;
}
