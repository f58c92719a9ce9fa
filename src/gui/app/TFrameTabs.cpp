/*
 * A tab strip in which each tab stands for a module and carries its ModuleID as tab data. The
 * constructor fills TabModuleList, adds tabs for the visible modules and connects the bar's
 * signals last. A user's tab change arrives by signal at TabControl1Change, which shows the
 * module's form. Code that changes tabs itself blocks the bar's signals and calls
 * TabControl1Change directly where the switch should take effect. FImageIndexTab remembers which
 * tab carries the active icon, so inserting and removing tabs must keep it in step.
 */
#include "gui/app/TFrameTabs.h"

#include "core/config/TApp.h"
#include "core/config/TClassRegistry.h"
#include "core/config/TMiniAppConfig.h"
#include "core/settings/TOptions.h"
#include "core/util/TProcedure.h"
#include "gui/app/TTabModuleList.h"
#include "gui/views/TMainFormInstance.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSignalBlocker>
#include <cmath>

TFrameTabs *FrameTabs = nullptr;

MINIAPPS_REGISTER_CLASS(TFrameTabs);

namespace {
// The classic colour names a TabColor line may use, with their blue-green-red values.
const struct
{
    const char *name;
    // Red is in the lowest byte, so 0x000080 is a dark red and 0x800000 a dark blue.
    quint32 bgr;
} kColourNames[] = {
    { "clBlack", 0x000000 },
    { "clMaroon", 0x000080 },
    { "clGreen", 0x008000 },
    { "clOlive", 0x008080 },
    { "clNavy", 0x800000 },
    { "clPurple", 0x800080 },
    { "clTeal", 0x808000 },
    { "clGray", 0x808080 },
    { "clSilver", 0xC0C0C0 },
    { "clRed", 0x0000FF },
    { "clLime", 0x00FF00 },
    { "clYellow", 0x00FFFF },
    { "clBlue", 0xFF0000 },
    { "clFuchsia", 0xFF00FF },
    { "clAqua", 0xFFFF00 },
    { "clWhite", 0xFFFFFF },
    { "clMoneyGreen", 0xC0DCC0 },
    { "clSkyBlue", 0xF0CAA6 },
    { "clCream", 0xF0FBFF },
    { "clMedGray", 0xA4A0A0 },
    { "clLtGray", 0xC0C0C0 },
    { "clDkGray", 0x808080 },
};

// Splits the value from the low byte upwards: 0xF0CAA6 gives red 0xA6, green 0xCA and blue 0xF0.
QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QIcon makeActiveImage(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is cleared before the dot is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2, 2, 12, 12));
    return QIcon(pixmap);
}
} // namespace

TTabBar::TTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setExpanding(false);
    setDrawBase(false);
    setFocusPolicy(Qt::NoFocus);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(true);
    // The 16 pixel dot image is shown at half size.
    setIconSize(QSize(8, 8));
}

void TTabBar::SetTabSize(int AWidth, int AHeight)
{
    FTabWidth = AWidth;
    FTabHeight = AHeight;
    updateGeometry();
}

QSize TTabBar::tabSizeHint(int) const
{
    return QSize(FTabWidth, FTabHeight);
}

// Equal to the normal size hint, so tabs are not squeezed when space runs out and the scroll
// buttons take over.
QSize TTabBar::minimumTabSizeHint(int) const
{
    return QSize(FTabWidth, FTabHeight);
}

TFrameTabs::TFrameTabs(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 2, 3, 0);
    layout->setSpacing(0);
    TabControl1 = new TTabBar(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    layout->addWidget(TabControl1, 1);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    int width = DesignedTabWidth, height = DesignedTabHeight;
    const int dpi = ScreenDpi();
    // Below 120 dpi the designed 80 by 24 is kept. At 120 dpi the tabs become 93 by 28, and at 144
    // dpi 113 by 34.
    if (dpi >= 120) {
        width = ScaleForDpi(width, dpi);
        height = ScaleForDpi(height, dpi);
    }
    TabControl1->SetTabSize(width, height);

    // Must come before AddVisibleTabs, which reads the modules from this list.
    if (TabModuleList)
        TabModuleList->Init_TabModules();
    AddVisibleTabs();
    ApplyTabColor();

    // Connected after the tabs are in, so filling the bar shows no module form.
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });
    connect(TabControl1, &QTabBar::tabBarDoubleClicked, this, &TFrameTabs::TabControl1DblClick);
}

int TFrameTabs::ScaleForDpi(int AValue, int ADpi)
{
    return int(std::lrint(double(AValue) * (ADpi - 8) / 96.0));
}

int TFrameTabs::ScreenDpi() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Logical dots per inch: what the toolkit has not already scaled by its device pixel ratio.
    return screen ? int(std::lrint(screen->logicalDotsPerInch())) : 96;
}

// Zero stands for "no usable colour" throughout: an unknown "cl" name, bad digits and values above
// 0xFFFFFF all end there and give the default. "$0000FF" parses to 255, which is pure red.
QColor TFrameTabs::TabColorFromText(const QString &ATabColor)
{
    QString text = ATabColor.trimmed();
    quint32 value = 0;
    if (!text.isEmpty()) {
        text.remove(QLatin1Char('$'));
        if (text.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) {
            for (const auto &entry : kColourNames) {
                if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
                    value = entry.bgr;
            }
        } else {
            bool ok = false;
            const qulonglong hex = text.toULongLong(&ok, 16);
            value = ok && hex <= 0xFFFFFF ? quint32(hex) : 0;
        }
    }
    return value == 0 ? DesignedHotTrackColor() : fromBgr(value);
}

// Derives the highlight colour, the dot icon and the style sheet from one setting. The new icon
// reaches the current tab through UpdateTabImages.
void TFrameTabs::ApplyTabColor()
{
    FHotTrackColor = TabColorFromText(CurrentAppConfig ? CurrentAppConfig->TabColor : QString());
    FActiveImage = makeActiveImage(FHotTrackColor);
    const QString colour = FHotTrackColor.name();
    TabControl1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { margin-right: 3px; padding: 0 2px; border: 1px solid #b8b8b8;"
        " border-bottom: none; border-top-left-radius: 3px; border-top-right-radius: 3px;"
        " background: palette(button); }"
        "QTabBar::tab:hover { background: %1; }"
        "QTabBar::tab:selected { font-weight: bold; border-top: 3px solid %1; background: palette(base); }")
                                   .arg(colour));
    UpdateTabImages();
}

void TFrameTabs::UpdateTabImages()
{
    const int current = TabControl1->currentIndex();
    // The remembered index is checked against the count before the old icon is removed, since it
    // may be -1 or past the end.
    if (FImageIndexTab >= 0 && FImageIndexTab < TabControl1->count() && FImageIndexTab != current)
        TabControl1->setTabIcon(FImageIndexTab, QIcon());
    if (current >= 0)
        TabControl1->setTabIcon(current, FActiveImage);
    FImageIndexTab = current;
}

int TFrameTabs::InsertTab(int AIndex, TTabModule *AModule)
{
    // QTabBar makes the first inserted tab current and would emit currentChanged, which must not
    // open a module here.
    const QSignalBlocker block(TabControl1);
    const int index = TabControl1->insertTab(AIndex, AModule->TabCaption.trimmed());
    TabControl1->setTabData(index, AModule->ModuleID);
    // A tab inserted at or before the icon's tab pushes it right: with the icon on 2, an insert at
    // 1 moves it to 3.
    if (FImageIndexTab >= index)
        ++FImageIndexTab;
    return index;
}

void TFrameTabs::AddVisibleTabs()
{
    if (!TabModuleList)
        return;
    for (int i = 0; i < TabModuleList->Count(); ++i) {
        TTabModule *module = TabModuleList->Items(i);
        if (module->Visible)
            InsertTab(TabControl1->count(), module);
    }
    // No tab is active until a module is chosen.
    const QSignalBlocker block(TabControl1);
    FImageIndexTab = -1;
}

int TFrameTabs::TabCount() const
{
    return TabControl1->count();
}

TTabModule *TFrameTabs::TabModule(int AIndex) const
{
    if (AIndex < 0 || AIndex >= TabControl1->count() || !TabModuleList)
        return nullptr;
    // Looked up by the stored number, because hidden modules have no tab and tab positions can
    // differ from list positions.
    return TabModuleList->Find_ByModuleID(TabControl1->tabData(AIndex).toInt());
}

qint32 TFrameTabs::AcitveTabModuleID() const
{
    const TTabModule *module = TabModule(TabControl1->currentIndex());
    return module ? module->ModuleID : 0;
}

int TFrameTabs::GetTabIndex_ByModuleID(qint32 AModuleID) const
{
    for (int i = 0; i < TabControl1->count(); ++i) {
        if (TabControl1->tabData(i).toInt() == AModuleID)
            return i;
    }
    return -1;
}

// Finds the first tab with a larger module number, which is the place that keeps ascending tabs in
// order. With tabs 801, 803 and 809, module 805 gets index 2. The result is -1 when no number is
// larger.
int TFrameTabs::GetTabIndex_ByInsertedModuleID(qint32 AModuleID) const
{
    for (int i = 0; i < TabControl1->count(); ++i) {
        if (TabControl1->tabData(i).toInt() > AModuleID)
            return i;
    }
    return -1;
}

bool TFrameTabs::IsExistModuleID(qint32 AModuleID) const
{
    return GetTabIndex_ByModuleID(AModuleID) >= 0;
}

int TFrameTabs::AddOneTab(qint32 AModuleID)
{
    if (IsExistModuleID(AModuleID) || !TabModuleList)
        return -1;
    TTabModule *module = TabModuleList->Find_ByModuleID(AModuleID);
    if (!module)
        return -1;
    int at = GetTabIndex_ByInsertedModuleID(AModuleID);
    // Never in front of the first tab (the home page stays first).
    if (at <= 0)
        at = TabControl1->count();
    return InsertTab(at, module);
}

void TFrameTabs::SetAcitveTabModuleID(qint32 AModuleID)
{
    if (!TabModuleList || !TabModuleList->Find_ByModuleID(AModuleID))
        return;
    // The -1 returned for an existing tab does not matter, as the index is looked up afterwards.
    AddOneTab(AModuleID);
    const int index = GetTabIndex_ByModuleID(AModuleID);
    if (index < 0)
        return;
    {
        const QSignalBlocker block(TabControl1);
        TabControl1->setCurrentIndex(index);
    }
    // Called by hand, so the module is shown even if its tab was already current, a case in which
    // QTabBar emits no signal.
    TabControl1Change();
}

// Selects the tab at index 1. With fewer than two tabs the selection stays as it is, but the
// current tab's module is still shown.
bool TFrameTabs::SetActiveTabModuleID_FirstBusinessTab()
{
    if (TabControl1->count() > 1) {
        const QSignalBlocker block(TabControl1);
        TabControl1->setCurrentIndex(1);
    }
    TabControl1Change();
    return true;
}

// Carries out a tab switch: icon first, then the module's form, the left panel and the remembered
// module number. With no module behind the tab, just the icons are updated.
void TFrameTabs::TabControl1Change()
{
    UpdateTabImages();
    TTabModule *module = TabModule(TabControl1->currentIndex());
    if (!module)
        return;
    if (module->ChildFormClass)
        TProcedure::ShowMdiChildForm(module->ChildFormClass);
    if (MainFormInstance)
        MainFormInstance->SetLeftPanelVisible(module->LeftPanelVisible);
    if (Options && Options->Main)
        Options->Main->LastModuleID = module->ModuleID;
}

// Removes the current tab and activates its left neighbour: closing tab 3 shows tab 2. Removing
// tab 0 selects nothing explicitly and shows no form.
void TFrameTabs::DeleteActiveTab()
{
    const int index = TabControl1->currentIndex();
    if (index < 0)
        return;
    {
        const QSignalBlocker block(TabControl1);
        TabControl1->removeTab(index);
        // Indexes right of the removed tab drop by one, and the icon's index has to follow.
        if (FImageIndexTab == index)
            FImageIndexTab = -1;
        else if (FImageIndexTab > index)
            --FImageIndexTab;
        if (index > 0)
            TabControl1->setCurrentIndex(index - 1);
    }
    if (index > 0)
        TabControl1Change();
}

void TFrameTabs::TabControl1DblClick(int AIndex)
{
    const int active = TabControl1->currentIndex();
    if (active <= 0)
        return; // the first tab is never closed this way
    // A double-click beside the tabs reports -1 and is ignored here as well.
    if (AIndex != active)
        return;
    const TTabModule *module = TabModule(active);
    if (!module || !module->AllowCloseDblClick)
        return;
    // Redrawing is off while the form and its tab go. The early returns all come before this
    // point, so it is switched on again at the end.
    if (MainFormInstance)
        MainFormInstance->SetFormRedraw(false);
    if (QWidget *child = MainFormInstance ? MainFormInstance->ActiveMdiChild() : nullptr) {
        // The pointer is cleared before the close, or it would be left pointing at a freed form.
        if (App && App->LastModuleForm == child)
            App->LastModuleForm = nullptr;
        child->close(); // closing frees it
    }
    // Follows the close, because it activates the neighbour's form, and ActiveMdiChild must still
    // be the old one above.
    DeleteActiveTab();
    if (MainFormInstance)
        MainFormInstance->SetFormRedraw(true);
}
