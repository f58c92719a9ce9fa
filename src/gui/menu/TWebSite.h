#pragma once

#include <QString>

// Pages of the vendor's web site, opened in the user's default browser.
class TWebSite
{
public:
    // CompanyWebsiteWithSlash + "Home/MiniApps?AppIDName=" + AAppIDName.
    static bool OpenWebSite_MiniApps(const QString &AAppIDName);
    // CompanyWebsiteWithSlash joined with AShortUrl ("Home/Contact", "Home/ProductList").
    static bool OpenWebSite_ShortUrl(const QString &AShortUrl);
    static bool OpenWebSite_CurrentMiniAppIntroduce();

    static QString MiniAppsUrl(const QString &AAppIDName);
    static QString ShortUrl(const QString &AShortUrl);
    // S1 with exactly one "/" before S2.
    static QString CatUrl(const QString &S1, const QString &S2);
};
