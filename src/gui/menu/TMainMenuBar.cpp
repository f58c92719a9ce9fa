/*
 * Builds the whole menu bar in the constructor and routes clicks to the dialogs, web pages,
 * folders and programs behind the entries. Captions made from the brand and vendor settings are
 * fixed at that moment, so those settings must be loaded beforehand to show up, while handlers
 * that need the global objects look them up again on each click. Two menus change later through
 * aboutToShow: the database menu refreshes its import entry and backup folders, and the
 * other-software menu adds popular mini-apps in front of a hidden marker entry. Dialogs opened
 * from here take their owner from OwnerWindow.
 */
#include "gui/menu/TMainMenuBar.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/backup/TxBackupShell.h"
#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppInterface.h"
#include "core/config/TVendorSettings.h"
#include "core/update/TPopularMiniAppList.h"
#include "core/util/TProcedure.h"
#include "core/util/TxWin.h"
#include "gui/backup/TBackupMenuItems.h"
#include "gui/backup/TDlgDatabaseBackupSetting.h"
#include "gui/dbserver/TServerBookMenu.h"
#include "gui/menu/TDesktopLauncher.h"
#include "gui/menu/TDlgAbout.h"
#include "gui/menu/TManualUpdate.h"
#include "gui/menu/TToolPrograms.h"
#include "gui/menu/TWebSite.h"
#include "gui/recycle/TDlgRecycleBin.h"
#include "gui/views/TMainFormInstance.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>

namespace {
// Appends to the end of the menu, so the order of calls is the order on screen. A hidden entry is
// still created and owned by the menu, which keeps its pointer valid for later code that shows it
// or uses it as a position.
QAction *newItem(QMenu *AMenu, const char *AName, const QString &ACaption, bool AVisible = true)
{
    QAction *action = AMenu->addAction(ACaption);
    action->setObjectName(QLatin1String(AName));
    action->setVisible(AVisible);
    return action;
}

QAction *newSeparator(QMenu *AMenu, const char *AName)
{
    QAction *action = AMenu->addSeparator();
    action->setObjectName(QLatin1String(AName));
    return action;
}

QMenu *newMenu(QMenuBar *ABar, const char *AName, const QString &ACaption)
{
    QMenu *menu = ABar->addMenu(ACaption);
    menu->setObjectName(QLatin1String(AName));
    // The bar lists a menu through its menuAction, so both objects carry the name and a search
    // among either menus or actions finds it.
    menu->menuAction()->setObjectName(QLatin1String(AName));
    return menu;
}

QString brand()
{
    return TVendorSettings::CurrentBrandWord();
}

// Gives callers a reference that is never null. The fallback is a function-local static, so the
// reference stays valid after the return, and VendorSettings is tested on each call, so settings
// assigned later are picked up.
const TVendorSettings &vendor()
{
    static const TVendorSettings defaults;
    return VendorSettings ? *VendorSettings : defaults;
}
} // namespace

TMainMenuBar::TMainMenuBar(QWidget *AParent)
    : QMenuBar(AParent)
{
    setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the bar inside the window on platforms where Qt would otherwise move it to the
    // desktop's global menu bar.
    setNativeMenuBar(false);
    Sub_CreateMenus();
    IsFirstClickOtherSoftwareMenu = true;
}

// Prefers the registered main form and falls back to the top-level window that holds this bar.
// With no parent at all, window() yields the bar itself.
QWidget *TMainMenuBar::OwnerWindow() const
{
    if (MainFormInstance && MainFormInstance->Form)
        return MainFormInstance->Form;
    return window();
}

// Runs once, from the constructor. Statement order matters: entries appear in the order they are
// created, and an action has to exist before it is connected or handed to a helper.
void TMainMenuBar::Sub_CreateMenus()
{
    QStyle *s = style();
    const QIcon iconUpdate = s->standardIcon(QStyle::SP_BrowserReload);
    const QString openWorkFolder = QStringLiteral("打开%1文件夹").arg(brand());

    N1 = newMenu(this, "N1", QStringLiteral("系统"));
    N5 = newItem(N1, "N5", QStringLiteral("置顶，让本软件显示在最前方"), false);
    menuUpdateSoftware1 = newItem(N1, "menuUpdateSoftware1", QStringLiteral("软件升级"));
    menuUpdateSoftware1->setIcon(iconUpdate);
    N10 = newSeparator(N1, "N10");
    menuCreateDesktopShortcut = newItem(N1, "menuCreateDesktopShortcut", QStringLiteral("创建桌面快递方式"));
    menuLocateWorkFolder1 = newItem(N1, "menuLocateWorkFolder1", openWorkFolder);
    menuLocateWorkFolder2 = newItem(N1, "menuLocateWorkFolder2", openWorkFolder, false);
    connect(menuUpdateSoftware1, &QAction::triggered, this, &TMainMenuBar::Action_UpdateManual);
    connect(menuCreateDesktopShortcut, &QAction::triggered, this, &TMainMenuBar::menuCreateDesktopShortcutClick);
    connect(menuLocateWorkFolder1, &QAction::triggered, this, &TMainMenuBar::Action_OpenWorkFolder);

    N4 = newMenu(this, "N4", QStringLiteral("工具箱"));
    menuWindowsCalc = newItem(N4, "menuWindowsCalc", QStringLiteral("Windows 计算器"));
    menuWindowsCalc->setIcon(s->standardIcon(QStyle::SP_ComputerIcon));
    menuWindowsNotepad = newItem(N4, "menuWindowsNotepad", QStringLiteral("Windows 记事本"));
    menuWindowsNotepad->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    menuWindowsCmd = newItem(N4, "menuWindowsCmd", QStringLiteral("Windows 命令行"));
    menuWindowsCmd->setIcon(s->standardIcon(QStyle::SP_DesktopIcon));
    Windows1 = newItem(N4, "Windows1", QStringLiteral("Windows 画图"), false);
    N6 = newSeparator(N4, "N6");
    // There is no control panel to open on this platform: the item stays hidden and inert.
    menuOpenWindowsControlPanel
        = newItem(N4, "menuOpenWindowsControlPanel", QStringLiteral("打开 Windows 控制面板"), false);
    connect(menuWindowsCalc, &QAction::triggered, this, [] { TToolPrograms::Run(TToolPrograms::toolCalculator); });
    connect(menuWindowsNotepad, &QAction::triggered, this, [] { TToolPrograms::Run(TToolPrograms::toolEditor); });
    connect(menuWindowsCmd, &QAction::triggered, this, [] { TToolPrograms::Run(TToolPrograms::toolTerminal); });

    menuDatabaseFolder = newMenu(this, "menuDatabaseFolder", QStringLiteral("数据库"));
    menuImportData = menuDatabaseFolder->addMenu(QStringLiteral("导入数据"));
    menuImportData->setObjectName(QStringLiteral("menuImportData"));
    menuImportData->menuAction()->setObjectName(QStringLiteral("menuImportData"));
    // The visibility set here is only a first value, because the mini-app interface may be absent
    // now or change later. The aboutToShow handler below asks again each time the menu opens.
    menuImportSheet = newItem(menuDatabaseFolder, "menuImportSheet", QStringLiteral("从表格导入"),
        MiniAppInterface && MiniAppInterface->CanImportSheet());
    connect(menuImportSheet, &QAction::triggered, this, &TMainMenuBar::menuImportSheetClick);
    connect(menuDatabaseFolder, &QMenu::aboutToShow, this,
        [this] { menuImportSheet->setVisible(MiniAppInterface && MiniAppInterface->CanImportSheet()); });
    N8 = newSeparator(menuDatabaseFolder, "N8");
    // N8 is passed along with the menu, so the separator must be created before this call.
    TServerBookMenu::AddItems(menuDatabaseFolder, N8, this);
    menuDataHelp001 = newItem(menuDatabaseFolder, "menuDataHelp001", QStringLiteral("重装电脑怎么办？"));
    menuDataHelp002 = newItem(menuDatabaseFolder, "menuDataHelp002", QStringLiteral("换新电脑怎么办？"));
    menuDataHelp003 = newItem(menuDatabaseFolder, "menuDataHelp003", QStringLiteral("硬盘坏了怎么办？"), false);
    N27 = newSeparator(menuDatabaseFolder, "N27");
    N28 = newItem(menuDatabaseFolder, "N28", openWorkFolder, false);
    // This hidden entry and menuOpenBackupFolder_End are both handed to TBackupMenuItems whenever
    // the backup folders are rebuilt, so neither may be removed even though they start out
    // invisible.
    menuOpenBackupFolder_Mod
        = newItem(menuDatabaseFolder, "menuOpenBackupFolder_Mod", TBackupMenuItems::CaptionPrefix, false);
    menuOpenBackupFolder_Mod->setIcon(s->standardIcon(QStyle::SP_DirOpenIcon));
    menuOpenBackupFolder_End = newItem(menuDatabaseFolder, "menuOpenBackupFolder_End", QStringLiteral("-"), false);
    // N31 and N32 are hidden, which leaves N30 and N33 next to each other. QMenu collapses
    // neighbouring separators by default, so a single line is drawn.
    N30 = newSeparator(menuDatabaseFolder, "N30");
    N31 = newItem(menuDatabaseFolder, "N31", QStringLiteral("备份数据库"), false);
    N32 = newItem(menuDatabaseFolder, "N32", QStringLiteral("恢复数据库"), false);
    N33 = newSeparator(menuDatabaseFolder, "N33");
    N34 = newItem(menuDatabaseFolder, "N34", QStringLiteral("数据库备份设置"));
    N34->setIcon(s->standardIcon(QStyle::SP_DriveHDIcon));
    menuRecycleBinLine = newSeparator(menuDatabaseFolder, "menuRecycleBinLine");
    menuRecycleBin = newItem(menuDatabaseFolder, "menuRecycleBin", QStringLiteral("回收站"));
    menuRecycleBin->setIcon(s->standardIcon(QStyle::SP_TrashIcon));
    connect(menuRecycleBin, &QAction::triggered, this, [this] { TDlgRecycleBin::Show(OwnerWindow()); });
    connect(menuDataHelp001, &QAction::triggered, this, &TMainMenuBar::menuDataHelp001Click);
    connect(menuDataHelp002, &QAction::triggered, this, &TMainMenuBar::menuDataHelp002Click);
    connect(N28, &QAction::triggered, this, &TMainMenuBar::Action_OpenWorkFolder);
    connect(menuOpenBackupFolder_Mod, &QAction::triggered, this,
        [this] { Action_OpenBackupFolder(menuOpenBackupFolder_Mod); });
    connect(N34, &QAction::triggered, this, &TMainMenuBar::Action_DataBackupSetting);
    // Second handler on the same signal. Qt calls them in the order of connection, so the import
    // entry is updated first and the backup folders after it, both before the menu is on screen.
    connect(menuDatabaseFolder, &QMenu::aboutToShow, this, &TMainMenuBar::BuildMenuItems_BackupDirs);
    // Decided once, here: without a current app config, or with one that does not use the
    // database, the whole menu stays off the bar. The entries exist all the same, so the member
    // pointers are usable either way.
    menuDatabaseFolder->menuAction()->setVisible(CurrentAppConfig && CurrentAppConfig->UseFdb);
    {
        // The import submenu is shown only if it holds at least one visible entry that is not a
        // separator. With no entries, or with one separator and one hidden entry, anyVisible stays
        // false and the submenu is hidden.
        bool anyVisible = false;
        for (QAction *a : menuImportData->actions())
            anyVisible = anyVisible || (a->isVisible() && !a->isSeparator());
        menuImportData->menuAction()->setVisible(anyVisible);
    }

    menuPopularSoftwareFolder = newMenu(this, "menuPopularSoftwareFolder", QStringLiteral("%1其它软件").arg(brand()));
    // Needs menuPopularSoftwareFolder, created just above, and puts its submenu first in that menu
    // because nothing else has been added yet.
    Sub_CreateOtherProducts();
    // Until mini-apps are added, N18, N3 and menuOtherSoftware_MoreBreakLine have no visible entry
    // between them and collapse into one line. New mini-apps land after N3, which then separates
    // them from the product submenu.
    N18 = newSeparator(menuPopularSoftwareFolder, "N18");
    N3 = newSeparator(menuPopularSoftwareFolder, "N3");
    // Hidden template: its icon is copied to every popular mini-app entry. The hidden
    // menuPopularMiniApp_End after it marks the place in front of which those entries are
    // inserted.
    menuPopularMiniApp_Mod
        = newItem(menuPopularSoftwareFolder, "menuPopularMiniApp_Mod", QStringLiteral("蓝橙·"), false);
    menuPopularMiniApp_Mod->setIcon(s->standardIcon(QStyle::SP_FileDialogInfoView));
    menuPopularMiniApp_End = newItem(menuPopularSoftwareFolder, "menuPopularMiniApp_End", QStringLiteral("-"), false);
    menuOtherSoftware_MoreBreakLine = newSeparator(menuPopularSoftwareFolder, "menuOtherSoftware_MoreBreakLine");
    menuOtherSoftware_More
        = newItem(menuPopularSoftwareFolder, "menuOtherSoftware_More", QStringLiteral("更多%1软件...").arg(brand()));
    connect(menuOtherSoftware_More, &QAction::triggered, this,
        [] { TWebSite::OpenWebSite_ShortUrl(QStringLiteral("Home/ProductList")); });
    connect(menuPopularSoftwareFolder, &QMenu::aboutToShow, this, [this] {
        if (!IsFirstClickOtherSoftwareMenu)
            return;
        // Cleared before the request, so a failed read is not repeated on the next opening.
        // Opening the menu therefore waits for the site at most once, unless the flag is set again
        // from outside.
        IsFirstClickOtherSoftwareMenu = false;
        BuildMenuItems_PopularMiniApps();
    });

    const TVendorSettings &v = vendor();
    menuAboutFolder = newMenu(this, "menuAboutFolder", QStringLiteral("关于"));
    menuOpenDefaultWebBrowser = newItem(menuAboutFolder, "menuOpenDefaultWebBrowser",
        QStringLiteral("官方网站 ") + v.CompanyWebsite + QStringLiteral(" （默认浏览器）"));
    menuOpenIE = newItem(menuAboutFolder, "menuOpenIE",
        QStringLiteral("官方网站 ") + v.CompanyWebsite + QStringLiteral(" （IE浏览器）"));
    N13 = newSeparator(menuAboutFolder, "N13");
    // The two-argument form of arg fills both places in one pass, so a percent sign followed by a
    // digit inside the brand text is not taken for a placeholder.
    menuContactWebsite = newItem(
        menuAboutFolder, "menuContactWebsite", QStringLiteral("联系%1 - 网站：%2").arg(brand(), v.CompanyWebsite));
    menuContactQQ
        = newItem(menuAboutFolder, "menuContactQQ", QStringLiteral("联系%1 - QQ号：%2").arg(brand(), v.CompanyQQ));
    menuContactTel = newItem(
        menuAboutFolder, "menuContactTel", QStringLiteral("联系%1 - 电话：%2").arg(brand(), v.CompanyTel), false);
    menuContactWx = newItem(menuAboutFolder, "menuContactWx", QStringLiteral("联系%1 - 微信").arg(brand()), false);
    N19 = newSeparator(menuAboutFolder, "N19");
    menuUpdateSoftware2 = newItem(menuAboutFolder, "menuUpdateSoftware2", QStringLiteral("软件升级"));
    menuUpdateSoftware2->setIcon(iconUpdate);
    N9 = newSeparator(menuAboutFolder, "N9");
    menuTopMost = newItem(menuAboutFolder, "menuTopMost", QStringLiteral("软件置顶"));
    menuTopMost->setCheckable(true);
    menuTopMost->setChecked(false);
    N12 = newSeparator(menuAboutFolder, "N12");
    // While this entry is hidden, N12 and N14 are neighbours and show as one separator.
    menuIntroduction = newItem(menuAboutFolder, "menuIntroduction", QStringLiteral("软件说明"), false);
    N14 = newSeparator(menuAboutFolder, "N14");
    menuAbout = newItem(menuAboutFolder, "menuAbout", QStringLiteral("关于软件"));
    // Both web site items open the default browser: there is no other browser to prefer here.
    connect(menuOpenDefaultWebBrowser, &QAction::triggered, this,
        [] { TxWin::Shell_OpenUrl_WithDefaultBrowser(vendor().CompanyWebsite); });
    connect(menuOpenIE, &QAction::triggered, this,
        [] { TxWin::Shell_OpenUrl_WithDefaultBrowser(vendor().CompanyWebsite); });
    connect(menuContactWebsite, &QAction::triggered, this, &TMainMenuBar::menuContactWebsiteClick);
    connect(menuContactQQ, &QAction::triggered, this, &TMainMenuBar::menuContactQQClick);
    connect(menuUpdateSoftware2, &QAction::triggered, this, &TMainMenuBar::Action_UpdateManual);
    // Connected to triggered rather than toggled, so only activating the entry changes the window.
    // Calling setChecked from code moves the check mark and nothing else.
    connect(menuTopMost, &QAction::triggered, this, &TMainMenuBar::menuTopMostClick);
    connect(menuIntroduction, &QAction::triggered, this, [] { TWebSite::OpenWebSite_CurrentMiniAppIntroduce(); });
    connect(menuAbout, &QAction::triggered, this, &TMainMenuBar::menuAboutClick);

    // Developer tools: never shown in any build.
    menuDevFolder = newMenu(this, "menuDevFolder", QStringLiteral("【Dev开发测试】"));
    menuDevImportRedPacketData
        = newItem(menuDevFolder, "menuDevImportRedPacketData", QStringLiteral("导入蓝橙旧版红包数据"));
    menuDevOpenExeFolder = newItem(menuDevFolder, "menuDevOpenExeFolder", QStringLiteral("打开程序文件夹"));
    menuDevOpenDataFolder = newItem(menuDevFolder, "menuDevOpenDataFolder", QStringLiteral("打开数据文件夹"));
    menuDevOpenBackupFolder = newItem(menuDevFolder, "menuDevOpenBackupFolder", QStringLiteral("打开备份根文件夹"));
    menuDevLocateFdb = newItem(menuDevFolder, "menuDevLocateFdb", QStringLiteral("定位数据库文件"));
    connect(menuDevImportRedPacketData, &QAction::triggered, this, &TMainMenuBar::menuDevImportRedPacketDataClick);
    // App is tested when the entry is triggered, not when the menu is built, so the bar can be
    // created before App exists.
    connect(menuDevOpenExeFolder, &QAction::triggered, this, [] {
        if (App)
            TxBackupShell::OpenFolder(App->ExeDirWithSlant());
    });
    connect(menuDevOpenDataFolder, &QAction::triggered, this, [] {
        if (App)
            TxBackupShell::OpenFolder(App->DataDirWithSlant());
    });
    connect(menuDevOpenBackupFolder, &QAction::triggered, this, [] {
        TxBackupShell::OpenFolder(TDatabaseBackupUtils::GetCurrentAppBackupRootDir(TDatabaseBackupUtils::ForcedDisk));
    });
    connect(menuDevLocateFdb, &QAction::triggered, this, [] {
        if (App)
            TxBackupShell::ShowFileInFolder(App->fdbFilePath);
    });
    // Hides the menu on the bar but keeps it alive, so Set_DevFolderCaption can still change its
    // title.
    menuDevFolder->menuAction()->setVisible(false);
}

// Fills the submenu from the configured mini-apps, leaving out the one that is running. With
// configs A, B and C and B current, entries for A and C are created. Without a current config all
// of them are listed.
void TMainMenuBar::Sub_CreateOtherProducts()
{
    // The vendor's other products: the other mini-apps of this program, each with its page.
    menuOtherProducts = menuPopularSoftwareFolder->addMenu(QStringLiteral("%1软件产品").arg(brand()));
    menuOtherProducts->setObjectName(QStringLiteral("menuOtherProducts"));
    menuOtherProducts->menuAction()->setObjectName(QStringLiteral("menuOtherProducts"));
    if (!MiniAppConfigList)
        return;
    for (int i = 0; i < MiniAppConfigList->Count(); ++i) {
        const TMiniAppConfig *config = MiniAppConfigList->Items(i);
        if (!config || (CurrentAppConfig && config->AppID == CurrentAppConfig->AppID))
            continue;
        const QString shortUrl = QStringLiteral("Home/MiniApps?AppIDName=%1").arg(config->AppID_AppName());
        QAction *action = menuOtherProducts->addAction(config->SoftwareNameWithDot());
        action->setObjectName(QStringLiteral("menuOtherProduct__") + config->AppID_AppName());
        // shortUrl is captured by value because it is local to one pass of the loop, while the
        // click comes long after. No pointer into the config list is kept.
        connect(action, &QAction::triggered, this, [shortUrl] { TWebSite::OpenWebSite_ShortUrl(shortUrl); });
    }
    // QMenu::isEmpty also counts a menu with only hidden actions as empty, so the submenu appears
    // only when there is something to choose.
    menuOtherProducts->menuAction()->setVisible(!menuOtherProducts->isEmpty());
}

void TMainMenuBar::BuildMenuItems_BackupDirs()
{
    TBackupMenuItems::BuildMenuItems_BackupDirs(menuDatabaseFolder, menuOpenBackupFolder_Mod, menuOpenBackupFolder_End);
}

// Adds the entries the site lists and never removes any, so calling it again only fills in what is
// new. A failed read leaves the menu as it was.
void TMainMenuBar::BuildMenuItems_PopularMiniApps()
{
    TPopularMiniAppList list;
    if (!list.ReadFromWeb())
        return;
    for (int i = 0; i < list.Count(); ++i) {
        const TPopularMiniApp *item = list.Items(i);
        // The object name doubles as storage for the app's id: an AppIDName of "abc" gives
        // "menuPopularMiniApp__abc", and menuPopularMiniAppClick cuts the prefix off again.
        const QString name = PopularMiniAppPrefix + item->AppIDName();
        bool present = false;
        // The actions are fetched anew for each list item, so this also catches a repeat within
        // the list itself. For abc, xyz, abc the third item finds the entry made by the first and
        // is skipped.
        for (QAction *a : menuPopularSoftwareFolder->actions())
            present = present || a->objectName() == name;
        if (present)
            continue;
        QString caption = QStringLiteral("%1·%2").arg(brand(), item->ChsName);
        // A single ampersand in a menu text marks the shortcut letter and is not drawn. Doubling
        // it makes "A&B" appear as written.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        auto *action = new QAction(menuPopularMiniApp_Mod->icon(), caption, menuPopularSoftwareFolder);
        action->setObjectName(name);
        // Capturing the raw pointer works because the action is also the sender: the lambda runs
        // only while that action exists.
        connect(action, &QAction::triggered, this, [this, action] { menuPopularMiniAppClick(action); });
        // Inserting in front of the fixed end marker, rather than after the template, keeps the
        // entries in the order of the list.
        menuPopularSoftwareFolder->insertAction(menuPopularMiniApp_End, action);
    }
}

void TMainMenuBar::menuPopularMiniAppClick(QAction *ASender)
{
    // The prefix ends in two underscores, so menuPopularMiniApp_Mod and menuPopularMiniApp_End do
    // not match it and are ignored, as is a null sender.
    if (!ASender || !ASender->objectName().startsWith(PopularMiniAppPrefix))
        return;
    TWebSite::OpenWebSite_MiniApps(ASender->objectName().mid(PopularMiniAppPrefix.size()));
}

void TMainMenuBar::Set_DevFolderCaption()
{
    // Only the last part of the path is shown: a database at /data/main.fdb puts main.fdb in the
    // title. Without App the name is empty.
    const QString file = App ? QFileInfo(App->fdbFilePath).fileName() : QString();
    menuDevFolder->setTitle(QStringLiteral("【Dev开发测试 - %1】").arg(file));
}

void TMainMenuBar::Action_UpdateManual()
{
    TManualUpdate::Run();
}

// Prefers to show the running executable inside its folder. If its path is unknown or is not a
// regular file, the program folder from App is opened instead, and without App nothing happens.
void TMainMenuBar::Action_OpenWorkFolder()
{
    const QString exe = QCoreApplication::applicationFilePath();
    if (!exe.isEmpty() && QFileInfo(exe).isFile())
        TxBackupShell::ShowFileInFolder(exe);
    else if (App)
        TxBackupShell::OpenFolder(App->ExeDirWithSlant());
}

void TMainMenuBar::Action_OpenBackupFolder(QAction *ASender)
{
    TBackupMenuItems::Action_OpenBackupFolderExecute(ASender);
}

void TMainMenuBar::Action_DataBackupSetting()
{
    TDlgDatabaseBackupSetting_UI::Show(OwnerWindow());
}

void TMainMenuBar::menuCreateDesktopShortcutClick()
{
    // One name serves both the shortcut and the messages. Without a current app config the brand
    // word stands in.
    const QString name = CurrentAppConfig ? CurrentAppConfig->SoftwareNameNoDot() : brand();
    QString error;
    if (TDesktopLauncher::Create(
            TDesktopLauncher::DesktopDir(), name, QCoreApplication::applicationFilePath(), &error)) {
        TProcedure::MsgBox(OwnerWindow(), QStringLiteral("成功创建了桌面快捷方式【%1】").arg(name), MB_INFORMATION,
            QStringLiteral("创建成功"));
        return;
    }
    // error is filled in by the Create call above. Both values go into one arg call, so a "%1"
    // inside the name or the error text is left as it is.
    TProcedure::MsgBox(OwnerWindow(), QStringLiteral("创建桌面快捷方式【%1】失败！#13#10#13#10%2").arg(name, error),
        MB_ERROR, QStringLiteral("创建失败"));
}

void TMainMenuBar::menuDataHelp001Click()
{
    const QStringList lines {
        QStringLiteral("重装电脑系统时，请只装C盘，其它盘不要去动。"),
        QStringLiteral("蓝橙软件是绿色软件，蓝橙软件默认安装在D盘，重装C盘系统盘，对蓝橙没有影响。"),
        QStringLiteral("如果你把蓝橙软件装在了C盘，请先将蓝橙软件移到D盘或者E盘，再重装电脑系统。"),
        QStringLiteral("蓝橙默认安装位置为 D:\\蓝橙软件\\"),
        QStringLiteral("点击【确定】之后，系统自动打开蓝橙软件文件夹。"),
    };
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("#13#10#13#10");
    TProcedure::MsgBox(OwnerWindow(), text, MB_INFORMATION);
    // Follows the message box because its text announces that the folder opens after confirmation.
    // The result of the box is not checked, so closing it in another way opens the folder too.
    Action_OpenWorkFolder();
}

void TMainMenuBar::menuDataHelp002Click()
{
    TProcedure::MsgBox(OwnerWindow(),
        QStringLiteral("蓝橙软件为绿色软件，换电脑时，请将整个蓝橙文件夹复制到新电脑上。#13#10#13#10"
                       "点击【确定】之后，系统自动打开蓝橙软件文件夹。"),
        MB_INFORMATION);
    Action_OpenWorkFolder();
}

void TMainMenuBar::menuContactWebsiteClick()
{
    TWebSite::OpenWebSite_ShortUrl(QStringLiteral("Home/Contact"));
}

void TMainMenuBar::menuContactQQClick()
{
    const QString qq = vendor().CompanyQQ;
    if (QClipboard *clipboard = QApplication::clipboard())
        clipboard->setText(qq);
    TProcedure::MsgBox(QApplication::activeWindow(), QStringLiteral("QQ号 %1 已经复制到剪贴板！").arg(qq),
        MB_INFORMATION, QStringLiteral("复制成功"));
}

// Expects the check mark to be up to date: Qt switches a checkable action before it emits
// triggered, so isChecked already gives the wanted state.
void TMainMenuBar::menuTopMostClick()
{
    QWidget *form = OwnerWindow();
    if (!form)
        return;
    const bool on = menuTopMost->isChecked();
    // Visibility, geometry and state are read before the flag is changed, since afterwards the
    // window is hidden and may have been recreated. A window that was hidden to begin with gets
    // the flag but is not shown.
    const bool wasVisible = form->isVisible();
    const QRect geometry = form->geometry();
    const Qt::WindowStates states = form->windowState();
    form->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing a window flag hides the window: bring it back where it was.
    if (wasVisible) {
        form->setWindowState(states);
        // For a maximized or full-screen window the saved geometry is the enlarged one. Applying
        // it would overwrite the normal size the window should return to, so the window state
        // alone is restored.
        if (!(states & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            form->setGeometry(geometry);
        form->show();
    }
}

void TMainMenuBar::menuAboutClick()
{
    TDlgAbout_UI::Show(OwnerWindow());
}

void TMainMenuBar::menuImportSheetClick()
{
    // The check is needed here as well as on the entry's visibility, because this method is public
    // and can be called without opening the menu.
    if (MiniAppInterface)
        MiniAppInterface->Sub_ImportSheet(OwnerWindow());
}

void TMainMenuBar::menuDevImportRedPacketDataClick()
{
    if (MiniAppInterface)
        MiniAppInterface->Sub_ImportData(OwnerWindow());
}
