#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The main window's menu bar with every menu of the program. Items keep their fixed object
// names; hidden items are kept (without effect) so the menus read the same in every build.
// The database menu rebuilds its backup-folder entries each time it opens; the other-software
// menu asks the client site for the popular mini-apps the first time it opens, once per run.
class TMainMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    explicit TMainMenuBar(QWidget *AParent = nullptr);

    void BuildMenuItems_BackupDirs();
    void BuildMenuItems_PopularMiniApps();
    // The developer menu's caption with the database file's name.
    void Set_DevFolderCaption();

    void Action_UpdateManual();
    void Action_OpenWorkFolder();
    void Action_OpenBackupFolder(QAction *ASender);
    void Action_DataBackupSetting();

    void menuCreateDesktopShortcutClick();
    void menuDataHelp001Click();
    void menuDataHelp002Click();
    void menuContactWebsiteClick();
    void menuContactQQClick();
    void menuTopMostClick();
    void menuAboutClick();
    void menuPopularMiniAppClick(QAction *ASender);
    void menuDevImportRedPacketDataClick();
    void menuImportSheetClick();

    bool IsFirstClickOtherSoftwareMenu = true;
    static inline const QString PopularMiniAppPrefix = QStringLiteral("menuPopularMiniApp__");

    // 系统
    QMenu *N1 = nullptr;
    QAction *N5 = nullptr;
    QAction *menuUpdateSoftware1 = nullptr;
    QAction *N10 = nullptr;
    QAction *menuCreateDesktopShortcut = nullptr;
    QAction *menuLocateWorkFolder1 = nullptr;
    QAction *menuLocateWorkFolder2 = nullptr;
    // 工具箱
    QMenu *N4 = nullptr;
    QAction *menuWindowsCalc = nullptr;
    QAction *menuWindowsNotepad = nullptr;
    QAction *menuWindowsCmd = nullptr;
    QAction *Windows1 = nullptr;
    QAction *N6 = nullptr;
    QAction *menuOpenWindowsControlPanel = nullptr;
    // 数据库
    QMenu *menuDatabaseFolder = nullptr;
    QMenu *menuImportData = nullptr;
    QAction *menuImportSheet = nullptr;
    QAction *N8 = nullptr;
    QAction *menuDataHelp001 = nullptr;
    QAction *menuDataHelp002 = nullptr;
    QAction *menuDataHelp003 = nullptr;
    QAction *N27 = nullptr;
    QAction *N28 = nullptr;
    QAction *menuOpenBackupFolder_Mod = nullptr;
    QAction *menuOpenBackupFolder_End = nullptr;
    QAction *N30 = nullptr;
    QAction *N31 = nullptr;
    QAction *N32 = nullptr;
    QAction *N33 = nullptr;
    QAction *N34 = nullptr;
    QAction *menuRecycleBinLine = nullptr;
    QAction *menuRecycleBin = nullptr;
    // 蓝橙其它软件
    QMenu *menuPopularSoftwareFolder = nullptr;
    QMenu *menuOtherProducts = nullptr;
    QAction *N18 = nullptr;
    QAction *N3 = nullptr;
    QAction *menuPopularMiniApp_Mod = nullptr;
    QAction *menuPopularMiniApp_End = nullptr;
    QAction *menuOtherSoftware_MoreBreakLine = nullptr;
    QAction *menuOtherSoftware_More = nullptr;
    // 关于
    QMenu *menuAboutFolder = nullptr;
    QAction *menuOpenDefaultWebBrowser = nullptr;
    QAction *menuOpenIE = nullptr;
    QAction *N13 = nullptr;
    QAction *menuContactWebsite = nullptr;
    QAction *menuContactQQ = nullptr;
    QAction *menuContactTel = nullptr;
    QAction *menuContactWx = nullptr;
    QAction *N19 = nullptr;
    QAction *menuUpdateSoftware2 = nullptr;
    QAction *N9 = nullptr;
    QAction *menuTopMost = nullptr;
    QAction *N12 = nullptr;
    QAction *menuIntroduction = nullptr;
    QAction *N14 = nullptr;
    QAction *menuAbout = nullptr;
    // 【Dev开发测试】
    QMenu *menuDevFolder = nullptr;
    QAction *menuDevImportRedPacketData = nullptr;
    QAction *menuDevOpenExeFolder = nullptr;
    QAction *menuDevOpenDataFolder = nullptr;
    QAction *menuDevOpenBackupFolder = nullptr;
    QAction *menuDevLocateFdb = nullptr;

private:
    void Sub_CreateMenus();
    void Sub_CreateOtherProducts();
    QWidget *OwnerWindow() const;
};
