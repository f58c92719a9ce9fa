#include "TestProgramFolder.h"

#include "app/TApp.h"
#include "app/TGlobalObjects.h"
#include "app/TMiniAppConfig.h"
#include "app/TMiniAppConfigList.h"
#include "app/TMiniAppUtils.h"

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
