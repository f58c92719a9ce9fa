/*
 * Builds and tears down the program's global objects. Each one goes to VarMan together with the
 * address of its global pointer, and makers registered by other code run last, so they can use
 * what was created before them.
 */
#include "app/TGlobalObjects.h"

#include "app/TApp.h"
#include "app/TMiniAppConfig.h"
#include "app/TMiniAppConfigList.h"
#include "app/TMiniAppInterface.h"
#include "app/TVarMan.h"
#include "app/TVendorSettings.h"
#include "db/TAnyDB_Firedac_Firebird.h"
#include "db/TDmDB.h"
#include "db/TSys.h"
#include "groups/TGroupCategoryConfigList.h"
#include "groups/TGroupList.h"
#include "groups/TGroupNoticeList.h"
#include "settings/TOptions.h"

#include <QList>

TVarMan *VarMan = nullptr;

namespace {
QList<TGlobalObjectsMaker> &makers()
{
    // A function-local static exists as soon as it is first used, so a maker can register from a
    // static initializer of another source file.
    static QList<TGlobalObjectsMaker> list;
    return list;
}
} // namespace

void AddGlobalObjectsMaker(TGlobalObjectsMaker AMaker)
{
    if (AMaker && !makers().contains(AMaker))
        makers().append(AMaker);
}

void CreateGlobalObjects()
{
    VarMan = new TVarMan;
    VarMan->AddObject(new TApp, &App);
    VarMan->AddObject(new TVendorSettings, &VendorSettings);
    // Needs App for the folder, and runs before the objects below are constructed.
    VendorSettings->LoadOverrides(App->ExeDirWithSlant() + QStringLiteral("Vendor.ini"));
    VarMan->AddObject(new TOptions, &Options);
    VarMan->AddObject(new TSys, &Sys);
    VarMan->AddObject(new TGroupList, &GroupList);
    VarMan->AddObject(new TGroupCategoryConfigList, &GroupCategoryConfigList);
    VarMan->AddObject(new TGroupNoticeList, &GroupNoticeList);
    VarMan->AddObject(TMiniAppInterfaceFactory::CreateOneInstance(), &MiniAppInterface);
    VarMan->AddObject(new TDmDB, &DmDB);
    VarMan->AddObject(new TAnyDB_Firedac_Firebird, &AnyDB);
    // Joins two of the objects, so both must exist by now.
    AnyDB->BindConnection(DmDB);
    for (const TGlobalObjectsMaker make : makers())
        make(VarMan);
}

void FreeGlobalObjects()
{
    // CurrentAppConfig is owned by the list; objects freed below may still read it.
    TMiniAppConfigList *configs = MiniAppConfigList;
    // Cleared before VarMan goes, while the list itself lives on until the last line.
    MiniAppConfigList = nullptr;
    delete VarMan;
    VarMan = nullptr;
    CurrentAppConfig = nullptr;
    delete configs;
}
