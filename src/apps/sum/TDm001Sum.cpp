/*
 * Builds a two-level menu, each folder action opening a submenu with one command, and connects the
 * commands to the history dialog and the help page. Dm001Sum hands out one shared instance,
 * created on first use as a child of the application object.
 */
#include "apps/sum/TDm001Sum.h"

#include "apps/sum/TFormSumHistory.h"
#include "core/config/TMiniAppConfig.h"
#include "gui/menu/TWebSite.h"
#include "gui/views/TMainFormInstance.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

TDm001Sum::TDm001Sum(QObject *AParent)
    : QObject(AParent)
{
    setObjectName(QStringLiteral("Dm001Sum"));
    // Made without a parent, since a QMenu accepts only a widget as parent and this object is
    // none; the destructor therefore deletes it, and the submenus go with it.
    PopupMenu_LeftTree = new QMenu;
    PopupMenu_LeftTree->setObjectName(QStringLiteral("PopupMenu_LeftTree"));
    // AItem refers to the member pointer, so a call fills menuHistory or menuHelp and returns the
    // folder action; both are needed by the connects below.
    auto folder = [this](const char *AName, const QString &ACaption, QAction *&AItem, const char *AItemName,
                      const QString &AItemCaption) {
        auto *action = new QAction(ACaption, this);
        action->setObjectName(QLatin1String(AName));
        auto *sub = new QMenu(PopupMenu_LeftTree);
        AItem = sub->addAction(AItemCaption);
        AItem->setObjectName(QLatin1String(AItemName));
        action->setMenu(sub);
        PopupMenu_LeftTree->addAction(action);
        return action;
    };
    menuHistoryFolder = folder(
        "menuHistoryFolder", QStringLiteral("历史记录"), menuHistory, "menuHistory", QStringLiteral("历史记录"));
    menuHelpFolder
        = folder("menuHelpFolder", QStringLiteral("帮助说明"), menuHelp, "menuHelp", QStringLiteral("使用说明 "));
    connect(menuHistory, &QAction::triggered, this, &TDm001Sum::menuHistoryClick);
    connect(menuHelp, &QAction::triggered, this, &TDm001Sum::menuHelpClick);
}

TDm001Sum::~TDm001Sum()
{
    delete PopupMenu_LeftTree;
}

void TDm001Sum::menuHistoryClick()
{
    TFormSumHistory::UI_Show_AsDialog(MainFormInstance ? MainFormInstance->Form : nullptr);
}

void TDm001Sum::menuHelpClick()
{
    if (CurrentAppConfig)
        TWebSite::OpenWebSite_MiniApps(CurrentAppConfig->AppID_AppName());
}

TDm001Sum *Dm001Sum()
{
    // QPointer turns null when the instance is destroyed, so the test below never sees a stale
    // pointer.
    static QPointer<TDm001Sum> instance;
    if (!instance)
        instance = new TDm001Sum(qApp);
    return instance;
}
