#pragma once

#include "gui/app/TTabModule.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The tab modules of the running mini-app, built from its Tabs lines (owning, in line order).
//   "Home" / "About": the built-in home page (801) and about page (809);
//   "<ModuleID>,<caption>,<class name>[,Visible=0|1][,LeftPanelVisible=0|1][,]".
class TTabModuleList
{
public:
    static TTabModuleList *Global();
    static void FreeGlobal();

    // Rebuilds the list from the Tabs lines of CurrentAppConfig.
    void Init_TabModules();
    void Init_TabModules(const QStringList &ALines);
    void Clear();

    TTabModule *AddOne_801_Home();
    TTabModule *AddOne_809_About();
    // Nothing when the line is malformed or names no registered window class.
    TTabModule *AddOne_ConfigLine(const QString &ALine);

    TTabModule *Find_ByModuleID(qint32 AModuleID) const;
    qint32 GetFirstBusinessModuleID() const;
    qint32 GetHomeOrFirstModuleID() const;

    int Count() const { return int(FItems.size()); }
    TTabModule *Items(int AIndex) const { return FItems.at(AIndex).get(); }

    // The window class named in a Tabs line: the name itself, else "T" + the name.
    static const QMetaObject *FindFormClass(const QString &AClassName);

private:
    TTabModule *Append(std::unique_ptr<TTabModule> AModule);
    std::vector<std::unique_ptr<TTabModule>> FItems;
};

extern TTabModuleList *TabModuleList;
