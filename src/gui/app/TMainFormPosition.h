#pragma once

#include <Qt>

class QWidget;
class TOptions_MainFormPosition;

// The main window's stored rectangle and state, taken from the window and given back to it
// inside the primary screen's work area.
class TMainFormPosition
{
public:
    // In memory only: the state, and the rectangle unless maximized.
    static void SaveMainFormSize(TOptions_MainFormPosition *APosition, QWidget *AForm, Qt::WindowStates AWindowState);
    // Applies the stored rectangle when it lies inside the work area and is at least 400 x 400;
    // maximizes the window when it was maximized.
    static void RestoreMainFormPosition(TOptions_MainFormPosition *APosition, QWidget *AForm);
};
