#pragma once

class QMenuBar;
class QWidget;

// The main menu of the program, attached to the main window.
class TDmMainMenu
{
public:
    TDmMainMenu();
    ~TDmMainMenu();

    // The menu bar handed to the main window (which takes ownership).
    QMenuBar *CreateMainMenu(QWidget *AParent);
};

extern TDmMainMenu *DmMainMenu;
