// The window layer's global objects, made with the others by CreateGlobalObjects.
#include "app/TDmMain.h"
#include "app/TDmMainMenu.h"
#include "app/TGlobalObjects.h"
#include "app/TMainFormInstance.h"
#include "app/TVarMan.h"

TDmMain *DmMain = nullptr;

namespace {
void makeWindowObjects(TVarMan *AVarMan)
{
    AVarMan->AddObject(new TMainFormInstance, &MainFormInstance);
    AVarMan->AddObject(new TDmMain, &DmMain);
    AVarMan->AddObject(new TDmMainMenu, &DmMainMenu);
}

const bool g_registered = (AddGlobalObjectsMaker(&makeWindowObjects), true);
} // namespace
