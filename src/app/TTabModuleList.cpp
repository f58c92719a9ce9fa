#include "app/TTabModuleList.h"

// Made when the program loads, before start-up runs.
TTabModuleList *TabModuleList = new TTabModuleList;

TTabModuleList *TTabModuleList::Global()
{
    return TabModuleList;
}

void TTabModuleList::FreeGlobal()
{
    delete TabModuleList;
    TabModuleList = nullptr;
}
