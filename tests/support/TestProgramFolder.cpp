/*
 * Points the program's data folder and current configuration to a temporary folder for one test
 * and manages the global objects there. The constructor sets the app ID and folder before it loads
 * the configuration list; the globals are made on request, and FGlobals keeps both calls harmless
 * when repeated.
 */
#include "TestProgramFolder.h"

#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppUtils.h"
#include "core/globals/TGlobalObjects.h"

TestProgramFolder::TestProgramFolder(int AAppID)
{
    TMiniAppUtils::SetCompiledAppID(AAppID);
    TApp::OverrideExeDir(FDir.path());
    if (!MiniAppConfigList)
        MiniAppConfigList = new TMiniAppConfigList;
    MiniAppConfigList->LoadFromRes();
    CurrentAppConfig = MiniAppConfigList->Find_ByAppID(AAppID);
}

TestProgramFolder::~TestProgramFolder()
{
    // The globals are freed while the override still holds, so their teardown does not see the
    // real program folder.
    FreeGlobals();
    TApp::OverrideExeDir(QString());
}

void TestProgramFolder::CreateGlobals()
{
    if (FGlobals)
        return;
    if (!MiniAppConfigList) {
        MiniAppConfigList = new TMiniAppConfigList;
        MiniAppConfigList->LoadFromRes();
        CurrentAppConfig = MiniAppConfigList->Find_ByAppID(TMiniAppUtils::GetAppID_ByComplier());
    }
    CreateGlobalObjects();
    FGlobals = true;
}

void TestProgramFolder::FreeGlobals()
{
    if (!FGlobals)
        return;
    FreeGlobalObjects();
    FGlobals = false;
}
