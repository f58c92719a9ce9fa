#pragma once

// The tab modules of the running mini-app, built from its Tabs lines.
class TTabModuleList
{
public:
    static TTabModuleList *Global();
    static void FreeGlobal();
};

extern TTabModuleList *TabModuleList;
