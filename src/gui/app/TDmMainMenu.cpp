/*
 * Creates the menu bar as a new TMainMenuBar under the caller's parent widget.
 */
#include "gui/app/TDmMainMenu.h"

#include "gui/menu/TMainMenuBar.h"

TDmMainMenu *DmMainMenu = nullptr;

TDmMainMenu::TDmMainMenu() = default;
TDmMainMenu::~TDmMainMenu() = default;

QMenuBar *TDmMainMenu::CreateMainMenu(QWidget *AParent)
{
    return new TMainMenuBar(AParent);
}
