/*
 * Builds addresses on the vendor's site and hands them to the default browser. The builders only
 * join strings, so they can be used without opening anything; the bool of the openers is the
 * result of the browser call.
 */
#include "gui/menu/TWebSite.h"

#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"
#include "core/util/TxWin.h"

namespace {
QString websiteWithSlash()
{
    return VendorSettings ? VendorSettings->CompanyWebsiteWithSlash() : TVendorSettings().CompanyWebsiteWithSlash();
}
} // namespace

// All leading slashes of S2 go, so "//Home/Contact" is joined as "Home/Contact"; an empty S2
// leaves S1 with its slash.
QString TWebSite::CatUrl(const QString &S1, const QString &S2)
{
    QString tail = S2;
    while (tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    return TVendorSettings::WithSlash(S1) + tail;
}

QString TWebSite::MiniAppsUrl(const QString &AAppIDName)
{
    return websiteWithSlash() + QStringLiteral("Home/MiniApps?AppIDName=%1").arg(AAppIDName);
}

QString TWebSite::ShortUrl(const QString &AShortUrl)
{
    return CatUrl(websiteWithSlash(), AShortUrl);
}

bool TWebSite::OpenWebSite_MiniApps(const QString &AAppIDName)
{
    return TxWin::Shell_OpenUrl_WithDefaultBrowser(MiniAppsUrl(AAppIDName));
}

bool TWebSite::OpenWebSite_ShortUrl(const QString &AShortUrl)
{
    return TxWin::Shell_OpenUrl_WithDefaultBrowser(ShortUrl(AShortUrl));
}

// Without a current app config no browser is opened and the result is false.
bool TWebSite::OpenWebSite_CurrentMiniAppIntroduce()
{
    if (!CurrentAppConfig)
        return false;
    return OpenWebSite_MiniApps(CurrentAppConfig->AppID_AppName());
}
