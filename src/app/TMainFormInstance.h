#pragma once

class QWidget;
class QSplitter;

// The pieces of the main window other parts of the program place things into.
class TMainFormInstance
{
public:
    QWidget *Form = nullptr;
    QWidget *LayoutLeft = nullptr;
    QWidget *pnlBack = nullptr;
    QWidget *SplitterLeft = nullptr;

    bool LeftPanelVisible() const;
    void SetLeftPanelVisible(bool AValue);
};

extern TMainFormInstance *MainFormInstance;
