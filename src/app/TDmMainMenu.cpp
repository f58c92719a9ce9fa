/*
 * Makes the menu bar that the main window installs, a new one on each call.
 */
#include "app/TDmMainMenu.h"

#include "app/menu/TMainMenuBar.h"

TDmMainMenu *DmMainMenu = nullptr;

TDmMainMenu::TDmMainMenu() = default;
TDmMainMenu::~TDmMainMenu() = default;

QMenuBar *TDmMainMenu::CreateMainMenu(QWidget *AParent)
{
    return new TMainMenuBar(AParent);
}
