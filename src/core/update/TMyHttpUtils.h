#pragma once

#include <QString>

class TMyHttpUtils
{
public:
    // The client site's list of popular mini-apps, or empty on any failure.
    static QString DoHttp_GetPopularMiniAppsString();
    static QString PopularMiniAppsUrl();
};
