#pragma once

#include <QString>

class QMetaObject;

// One module of the tab strip: a window class shown under a tab.
class TTabModule
{
public:
    static constexpr int HomeModuleID = 801;
    static constexpr int AboutModuleID = 809;

    qint32 ModuleID = 0;
    QString TabCaption;
    const QMetaObject *ChildFormClass = nullptr;
    bool Visible = true; // has a tab from the start
    bool LeftPanelVisible = false; // the main window's left panel shows while it is active
    bool AllowCloseDblClick = true;
};
