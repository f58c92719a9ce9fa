#pragma once

class QStackedWidget;
class QWidget;

// The pieces of the main window other parts of the program place things into.
class TMainFormInstance
{
public:
    QWidget *Form = nullptr;
    QWidget *LayoutLeft = nullptr;
    QWidget *pnlBack = nullptr;
    // The handle of the splitter between the left panel and the module windows.
    QWidget *SplitterLeft = nullptr;
    // The module windows ("child windows"), one visible at a time.
    QStackedWidget *MdiArea = nullptr;

    bool LeftPanelVisible() const;
    void SetLeftPanelVisible(bool AValue);

    // Redrawing of the main window off, or on again with a full repaint of it and its children.
    void SetFormRedraw(bool AOn) const;
    // The module window in front, or nothing.
    QWidget *ActiveMdiChild() const;
};

extern TMainFormInstance *MainFormInstance;
