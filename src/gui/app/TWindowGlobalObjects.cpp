// The window layer's global objects, made with the others by CreateGlobalObjects.
#include "core/config/TVarMan.h"
#include "core/globals/TGlobalObjects.h"
#include "gui/app/TDmMainMenu.h"
#include "gui/views/TDmMain.h"
#include "gui/views/TMainFormInstance.h"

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
