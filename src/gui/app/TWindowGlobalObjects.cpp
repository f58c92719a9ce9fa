// The window layer's global objects, made with the others by CreateGlobalObjects.
#include "gui/views/TDmMain.h"
#include "gui/app/TDmMainMenu.h"
#include "core/globals/TGlobalObjects.h"
#include "gui/views/TMainFormInstance.h"
#include "core/config/TVarMan.h"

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
