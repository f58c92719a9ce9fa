/*
 * Fetches the popular mini-apps text over HTTP, giving a null string when the request fails.
 */
#include "update/TMyHttpUtils.h"

#include "app/TVendorSettings.h"
#include "update/TxIdHttp.h"
#include "update/TxUrl.h"

QString TMyHttpUtils::PopularMiniAppsUrl()
{
    // Without a global settings object, the root URL of a default-constructed one is used.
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
