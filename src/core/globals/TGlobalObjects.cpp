/*
 * Builds the program's global objects in dependency order and tears them down again. VarMan
 * receives each object together with the address of its global pointer, and makers registered by
 * other layers run last. Registration therefore has to happen before CreateGlobalObjects; a maker
 * added later is not called by it.
 */
#include "core/globals/TGlobalObjects.h"

#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppInterface.h"
#include "core/config/TVarMan.h"
#include "core/config/TVendorSettings.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDmDB.h"
#include "core/db/TSys.h"
#include "core/groups/TGroupCategoryConfigList.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupNoticeList.h"
#include "core/settings/TOptions.h"

#include <QList>

TVarMan *VarMan = nullptr;

namespace {
// A local static is built on first use, so makers can be registered even from static initialisers
// of other source files.
QList<TGlobalObjectsMaker> &makers()
{
    static QList<TGlobalObjectsMaker> list;
    return list;
}
} // namespace

void AddGlobalObjectsMaker(TGlobalObjectsMaker AMaker)
{
    // Null and repeated makers are ignored, so each runs once.
    if (AMaker && !makers().contains(AMaker))
        makers().append(AMaker);
}

void CreateGlobalObjects()
{
    VarMan = new TVarMan;
    VarMan->AddObject(new TApp, &App);
    VarMan->AddObject(new TVendorSettings, &VendorSettings);
    // Needs App for the folder, so it must stay below the line that creates App.
    VendorSettings->LoadOverrides(App->ExeDirWithSlant() + QStringLiteral("Vendor.ini"));
    VarMan->AddObject(new TOptions, &Options);
    VarMan->AddObject(new TSys, &Sys);
    VarMan->AddObject(new TGroupList, &GroupList);
    VarMan->AddObject(new TGroupCategoryConfigList, &GroupCategoryConfigList);
    VarMan->AddObject(new TGroupNoticeList, &GroupNoticeList);
    VarMan->AddObject(TMiniAppInterfaceFactory::CreateOneInstance(), &MiniAppInterface);
    VarMan->AddObject(new TDmDB, &DmDB);
    VarMan->AddObject(new TAnyDB_Firedac_Firebird, &AnyDB);
    // Possible only once both DmDB and AnyDB exist.
    AnyDB->BindConnection(DmDB);
    for (const TGlobalObjectsMaker make : makers())
        make(VarMan);
}

void FreeGlobalObjects()
{
    // CurrentAppConfig is owned by the list; objects freed below may still read it.
    TMiniAppConfigList *configs = MiniAppConfigList;
    MiniAppConfigList = nullptr;
    delete VarMan;
    VarMan = nullptr;
    // Cleared before the list that owns it is deleted, so it does not dangle.
    CurrentAppConfig = nullptr;
    delete configs;
}
