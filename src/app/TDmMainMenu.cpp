#include "app/TDmMainMenu.h"

#include <QMenuBar>

TDmMainMenu *DmMainMenu = nullptr;

TDmMainMenu::TDmMainMenu() = default;
TDmMainMenu::~TDmMainMenu() = default;

QMenuBar *TDmMainMenu::CreateMainMenu(QWidget *AParent)
{
    return new QMenuBar(AParent);
}
