#pragma once

#include <QColor>
#include <QTabBar>
#include <QWidget>

class TTabModule;

// The tab bar of the tab strip: every tab the same designed size.
class TTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit TTabBar(QWidget *parent = nullptr);
    void SetTabSize(int AWidth, int AHeight);
    QSize TabSize() const { return QSize(FTabWidth, FTabHeight); }

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    int FTabWidth = 80;
    int FTabHeight = 24;
};

// The strip of module tabs under the banner (one instance, FrameTabs). Creating it builds
// TabModuleList from the Tabs lines and adds a tab for every visible module.
class TFrameTabs : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameTabs(QWidget *parent = nullptr);

    static constexpr int ActiveTabImageIndex = 3;
    static constexpr int DesignedTabWidth = 80;
    static constexpr int DesignedTabHeight = 24;

    int TabCount() const;
    // The module of the active tab, 0 when none is active.
    qint32 AcitveTabModuleID() const;
    // Adds the module's tab when missing, makes it active and shows its module.
    void SetAcitveTabModuleID(qint32 AModuleID);

    // The new tab's index, or -1 when the tab exists already or no module has that number.
    int AddOneTab(qint32 AModuleID);
    int GetTabIndex_ByModuleID(qint32 AModuleID) const;
    int GetTabIndex_ByInsertedModuleID(qint32 AModuleID) const;
    bool IsExistModuleID(qint32 AModuleID) const;
    void DeleteActiveTab();
    bool SetActiveTabModuleID_FirstBusinessTab();

    TTabModule *TabModule(int AIndex) const;
    TTabBar *TabControl() const { return TabControl1; }
    QColor HotTrackColor() const { return FHotTrackColor; }

    // The TabColor text as a colour: a colour name ("clSilver") or hexadecimal digits in
    // blue-green-red order, with or without "$"; anything unreadable, empty or black gives
    // the designed orange.
    static QColor TabColorFromText(const QString &ATabColor);
    static QColor DesignedHotTrackColor() { return QColor(0xFF, 0xAF, 0x60); }
    // Tab sizes follow screens of 120 dots per inch or more: value * (dpi - 8) / 96, rounded.
    static int ScaleForDpi(int AValue, int ADpi);

    // Double-click on the tab at AIndex (the tab under the mouse).
    void TabControl1DblClick(int AIndex);

private:
    void AddVisibleTabs();
    void ApplyTabColor();
    void TabControl1Change();
    void UpdateTabImages();
    int InsertTab(int AIndex, TTabModule *AModule);
    int ScreenDpi() const;

    TTabBar *TabControl1 = nullptr;
    QColor FHotTrackColor;
    QIcon FActiveImage;
    int FImageIndexTab = -1;
};

extern TFrameTabs *FrameTabs;
