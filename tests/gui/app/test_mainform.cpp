// The main window on a 1920 x 1080 headless screen: caption, sizes, the first module chosen
// from the launch count, the tab strip, the left panel, the status bar and the hour timer.
#include "TimerTicks.h"
#include "core/config/TClassRegistry.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppInterface.h"
#include "core/config/TVendorSettings.h"
#include "core/settings/TOptions.h"
#include "core/util/TClock.h"
#include "core/util/TProcedure.h"
#include "core/util/TRightTimer.h"
#include "gui/app/TFrameStatusBar.h"
#include "gui/app/TFrameTabs.h"
#include "gui/app/TStatusPanelBar.h"
#include "gui/app/TTabModuleList.h"
#include "gui/views/TMainFormInstance.h"

#include "GuiTestMain.h"
#include "MainWindowFixture.h"
#include "MsgBoxRecorder.h"
#include "TestModuleForms.h"

#include <QFrame>
#include <QScreen>
#include <QStackedWidget>

namespace {
// Gives four tabs: Home at index 0 with module number 801, then modules 1 to 3. The left panel is
// switched off for 1, not mentioned for 2 and switched on for 3, so all three cases are covered.
const QStringList kFourModules = { "Home", "1,收发红包,TestFormA,LeftPanelVisible=0,", "2,亲朋好友,TestFormB",
    "3,统计,TestFormC,LeftPanelVisible=1" };

// Gives the real class of the module window in front, or an empty text when the area holds no
// window.
QString activeClass(TMainForm *form)
{
    QWidget *w = form->MdiArea()->currentWidget();
    return w ? QString::fromLatin1(w->metaObject()->className()) : QString();
}
} // namespace

// Each test builds its own main window through MainWindowFixture. Its optional callback changes
// the configuration before the window reads it; values that count only at the first activation are
// set between the fixture and ShowAndActivate().
class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void caption();
    void defaultSize_data();
    void defaultSize();
    void minSize_data();
    void minSize();
    void firstModuleFromLaunchCount_data();
    void firstModuleFromLaunchCount();
    void paintsOnItsOwnAfterStart();
    void oneModuleHidesTheStrip();
    void noModulesAsksForTabs();
    void insertionOrderOfHiddenModules();
    void doubleClickClosing();
    void twoTabsOfOneClassShareTheWindow();
    void leftPanelFollowsTheModule();
    void tabColour_data();
    void tabColour();
    void statusBarWidths_data();
    void statusBarWidths();
    void hourTimerBacksUpAtBackupHoursOnly();
    void failedLoginStopsStart();
    void missingDatabaseResourceStopsStart();
    void versionConsistency_data();
    void versionConsistency();
    void screenshot();
};

void TestMainForm::caption()
{
    MainWindowFixture w(kFourModules);
    QVERIFY(w.Form()->IsStartupSuccess);
    // The website is followed by one space, which belongs to the caption.
    QCOMPARE(w.Form()->windowTitle(),
        QStringLiteral("蓝橙·红包礼金管理 V1.0.0  蓝橙网址：") + VendorSettings->CompanyWebsite + QLatin1Char(' '));
}

void TestMainForm::defaultSize_data()
{
    QTest::addColumn<QString>("defaultSize");
    QTest::addColumn<QRect>("geometry");
    // The work area less 5 pixels on each side, then placed at 40 % of the free height: 0.4 * 10.
    const QRect filled(5, 4, 1910, 1070);
    // Every text that is not a usable width and height ends in the filled size; the two words are
    // taken in any case.
    QTest::newRow("Tiled") << "Tiled" << filled;
    QTest::newRow("Tile") << "tile" << filled;
    QTest::newRow("empty") << "" << filled;
    QTest::newRow("300 by 300") << "300x300" << filled;
    // Both sides must be above 400: the width passes here, but a height of 400 is still too small.
    QTest::newRow("401 by 400") << "401x400" << filled;
    QTest::newRow("no separator") << "1200" << filled;
    // Centred, with 40 % of the free height above: (1920-1200)/2, (1080-680)*0.4.
    QTest::newRow("1200x680") << "1200x680" << QRect(360, 160, 1200, 680);
    // The star separates the numbers as well as the x does; across, (1920 - 1100) / 2 = 410.
    QTest::newRow("1100*681") << "1100*681" << QRect(410, 160, 1100, 681); // 399.5*0.4 = 159.8
}

void TestMainForm::defaultSize()
{
    QFETCH(QString, defaultSize);
    QFETCH(QRect, geometry);
    MainWindowFixture w(kFourModules, [&](TMiniAppConfig *c) { c->DefaultSize = defaultSize; });
    QVERIFY(w.Form()->IsStartupSuccess);
    // The window is not shown in this test, so the geometry must be complete once the fixture has
    // built it.
    QCOMPARE(w.Form()->geometry(), geometry);
}

void TestMainForm::minSize_data()
{
    QTest::addColumn<QString>("minSize");
    QTest::addColumn<QSize>("minimum");
    QTest::newRow("600x500") << "600x500" << QSize(600, 500);
    // One side that is too small discards both: the result is 500 x 500 and not 500 x 900.
    QTest::newRow("400 by 900") << "400x900" << QSize(500, 500);
    QTest::newRow("900 by 400") << "900x400" << QSize(500, 500);
    QTest::newRow("empty") << "" << QSize(500, 500);
    QTest::newRow("text") << "big" << QSize(500, 500);
}

void TestMainForm::minSize()
{
    QFETCH(QString, minSize);
    QFETCH(QSize, minimum);
    MainWindowFixture w(kFourModules, [&](TMiniAppConfig *c) { c->MinSize = minSize; });
    QCOMPARE(w.Form()->minimumSize(), minimum);
}

void TestMainForm::firstModuleFromLaunchCount_data()
{
    QTest::addColumn<int>("launchCount");
    QTest::addColumn<int>("lastModuleID");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("formClass");
    // Up to a count of 2 the last module is ignored and module 1 opens, although Home has the
    // first tab. Zero is a multiple of ten as well, but it does not open Home.
    QTest::newRow("0") << 0 << 3 << 1 << "TTestFormA";
    QTest::newRow("1") << 1 << 3 << 1 << "TTestFormA";
    QTest::newRow("2") << 2 << 3 << 1 << "TTestFormA";
    QTest::newRow("7 last module") << 7 << 3 << 3 << "TTestFormC";
    // Module 55 has no tab, so the choice falls back to module 1.
    QTest::newRow("7 last module without tab") << 7 << 55 << 1 << "TTestFormA";
    QTest::newRow("13") << 13 << 2 << 2 << "TTestFormB";
    // At 10 and 20 Home goes before the remembered module 3.
    QTest::newRow("10 home") << 10 << 3 << 801 << "TFormHome";
    QTest::newRow("20 home") << 20 << 3 << 801 << "TFormHome";
}

void TestMainForm::firstModuleFromLaunchCount()
{
    QFETCH(int, launchCount);
    QFETCH(int, lastModuleID);
    QFETCH(int, shown);
    QFETCH(QString, formClass);
    MainWindowFixture w(kFourModules);
    // Set before the window is activated, because the first module is chosen only then.
    Options->Main->LaunchCount = launchCount;
    Options->Main->LastModuleID = lastModuleID;
    QVERIFY(w.ShowAndActivate());
    QCOMPARE(FrameTabs->AcitveTabModuleID(), shown);
    QCOMPARE(activeClass(w.Form()), formClass);
    // The module shown is remembered at once, Home included: a count of 10 leaves 801 here.
    QCOMPARE(Options->Main->LastModuleID, shown);
    QVERIFY(w.Form()->LayoutTabs()->isVisible());
    QCOMPARE(FrameTabs->TabCount(), 4);
    // The update check follows two seconds after the first activation, once.
    QCOMPARE(w.Form()->UpdateCheckTimer()->interval(), 2000);
}

// Counts the paints of one window's widgets.
class TPaintCounter : public QObject
{
public:
    explicit TPaintCounter(QWidget *AWindow)
        : FWindow(AWindow)
    {
        // Installed on the application, the filter sees the events of every widget, so child
        // widgets need no filters of their own.
        qApp->installEventFilter(this);
    }
    // Taken off again, so that no event reaches a counter that is gone.
    ~TPaintCounter() override { qApp->removeEventFilter(this); }
    int Count = 0;

protected:
    // Counts a paint when the painted widget belongs to the watched window, the window itself
    // included. Returning false lets the event go on, so counting changes nothing. The widget
    // check has to come before the cast.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint && AWatched->isWidgetType()
            && static_cast<QWidget *>(AWatched)->window() == FWindow)
            ++Count;
        return false;
    }

private:
    QWidget *FWindow;
};

void TestMainForm::paintsOnItsOwnAfterStart()
{
    // The first module is built with redraw off; a window exposed meanwhile must still paint
    // without anyone asking (the headless platform exposes a window only once).
    MainWindowFixture w(kFourModules);
    // In place before show(), so that the very first paint is counted too; declared after the
    // window, it is also destroyed before it.
    TPaintCounter paints(w.Form());
    w.Form()->show();
    QTRY_VERIFY_WITH_TIMEOUT(paints.Count > 0, 3000);
    QCOMPARE(activeClass(w.Form()), QStringLiteral("TTestFormA"));
}

void TestMainForm::oneModuleHidesTheStrip()
{
    // The second line names a class that is not registered. It is skipped without stopping the
    // start, which leaves one module, and a single module needs no tab strip.
    MainWindowFixture w({ "2,亲朋好友,TestFormB", "9,坏行,FormNoSuchModule" });
    QVERIFY(w.ShowAndActivate());
    QCOMPARE(TabModuleList->Count(), 1);
    QVERIFY(!w.Form()->LayoutTabs()->isVisible());
    QCOMPARE(activeClass(w.Form()), QStringLiteral("TTestFormB"));
    QVERIFY(w.Form()->MdiArea()->currentWidget()->isVisible());
}

void TestMainForm::noModulesAsksForTabs()
{
    // Recording starts before the window exists, so a message during its construction would be
    // caught as well.
    MsgBoxRecorder boxes;
    // The book's own module windows are not part of this test program.
    MainWindowFixture w(
        { "1,收发红包,FormNoSuchModuleA,LeftPanelVisible=0,", "2,亲朋好友,FormNoSuchModuleB,LeftPanelVisible=0," });
    QVERIFY(w.ShowAndActivate());
    // One message for the whole list, not one for each line that failed.
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, QStringLiteral("未配置Tabs参数，请配置"));
    QCOMPARE(boxes.Last().flag, 16);
    QCOMPARE(boxes.Last().caption, QStringLiteral("006_RedPacket_红包礼金管理"));
    // Missing modules do not stop the start: the window opens with an empty module area.
    QVERIFY(w.Form()->isVisible());
    QCOMPARE(w.Form()->MdiArea()->count(), 0);
}

void TestMainForm::insertionOrderOfHiddenModules()
{
    // The numbers are out of order on purpose: tabs keep the order of the lines, and modules 1 and
    // 5 have no tab at the start.
    MainWindowFixture w({ "3,丙,TestFormA", "1,甲,TestFormB,Visible=0", "5,戊,TestFormC,Visible=0", "9,壬,TestFormA",
        "4,丁,TestFormB" });
    QVERIFY(w.ShowAndActivate());
    // Reads the module numbers from left to right; each tab keeps its own as tab data.
    auto order = [] {
        QList<int> ids;
        for (int i = 0; i < FrameTabs->TabCount(); ++i)
            ids << FrameTabs->TabControl()->tabData(i).toInt();
        return ids;
    };
    QCOMPARE(order(), (QList<int> { 3, 9, 4 }));
    QVERIFY(!FrameTabs->IsExistModuleID(5));
    // Activating a module without a tab makes one. Going through 3, 9, 4, the first number above 5
    // is 9, so the new tab goes in at index 1.
    FrameTabs->SetAcitveTabModuleID(5); // before the first greater tab, 9
    QCOMPARE(order(), (QList<int> { 3, 5, 9, 4 }));
    QCOMPARE(FrameTabs->AcitveTabModuleID(), 5);
    QCOMPARE(activeClass(w.Form()), QStringLiteral("TTestFormC"));
    QCOMPARE(FrameTabs->TabControl()->tabText(1), QStringLiteral("戊"));
    // Only the active tab carries the mark.
    for (int i = 0; i < FrameTabs->TabCount(); ++i)
        QCOMPARE(!FrameTabs->TabControl()->tabIcon(i).isNull(), i == 1);
    // The first greater tab is the first one: appended at the end instead.
    FrameTabs->SetAcitveTabModuleID(1);
    QCOMPARE(order(), (QList<int> { 3, 5, 9, 4, 1 }));
    // AddOneTab() answers -1 when it adds nothing, for a module that has a tab as for an unknown
    // number.
    QCOMPARE(FrameTabs->AddOneTab(1), -1); // exists already
    QCOMPARE(FrameTabs->AddOneTab(77), -1); // no such module
    const int before = FrameTabs->TabCount();
    // An unknown number is ignored as a whole: no tab is added and module 1 stays active.
    FrameTabs->SetAcitveTabModuleID(77);
    QCOMPARE(FrameTabs->TabCount(), before);
    QCOMPARE(FrameTabs->AcitveTabModuleID(), 1);
}

void TestMainForm::doubleClickClosing()
{
    MainWindowFixture w({ "Home", "1,甲,TestFormA", "2,乙,TestFormB", "3,丙,TestFormC,Visible=0" });
    QVERIFY(w.ShowAndActivate());
    TTabBar *bar = FrameTabs->TabControl();
    // Double-clicks the middle of a tab, then runs the pending events, so that work posted by the
    // click is done before the checks.
    auto dblClickTab = [bar](int index) {
        QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        QCoreApplication::processEvents();
    };

    // The first tab is never closed, though its module allows it.
    FrameTabs->SetAcitveTabModuleID(801);
    // Shows that it is the place of the tab, and not the module's setting, that prevents the
    // closing.
    QVERIFY(TabModuleList->Find_ByModuleID(801)->AllowCloseDblClick);
    dblClickTab(0);
    // Three tabs and not four, because module 3 starts without one: Home, 1 and 2 at indexes 0 to
    // 2.
    QCOMPARE(FrameTabs->TabCount(), 3);
    QCOMPARE(activeClass(w.Form()), QStringLiteral("TFormHome"));

    // A tab that is not the active one stays.
    FrameTabs->SetAcitveTabModuleID(2);
    dblClickTab(1);
    QCOMPARE(FrameTabs->TabCount(), 3);

    // The active tab closes with its window; the tab before shows its module.
    QPointer<QWidget> formB = w.Form()->MdiArea()->currentWidget();
    dblClickTab(2);
    QCOMPARE(FrameTabs->TabCount(), 2);
    QVERIFY(!FrameTabs->IsExistModuleID(2));
    QCOMPARE(FrameTabs->AcitveTabModuleID(), 1);
    QCOMPARE(activeClass(w.Form()), QStringLiteral("TTestFormA"));
    // The deletion may come later through the event loop, so this check waits.
    QTRY_VERIFY(formB.isNull());
    // ... and comes back with a new window.
    FrameTabs->SetAcitveTabModuleID(2);
    // The first number above 2 is 801 at index 0, so the tab is appended: after Home and module 1
    // that is index 2.
    QCOMPARE(FrameTabs->GetTabIndex_ByModuleID(2), 2);
    QCOMPARE(activeClass(w.Form()), QStringLiteral("TTestFormB"));

    // A module without a tab at start cannot be closed this way.
    FrameTabs->SetAcitveTabModuleID(3);
    const int index = FrameTabs->GetTabIndex_ByModuleID(3);
    // This tab is active and not the first, so the two earlier reasons do not apply; what keeps it
    // open is Visible=0 in its line.
    dblClickTab(index);
    QVERIFY(FrameTabs->IsExistModuleID(3));
    QCOMPARE(activeClass(w.Form()), QStringLiteral("TTestFormC"));
}

void TestMainForm::twoTabsOfOneClassShareTheWindow()
{
    MainWindowFixture w({ "1,收红包,TestFormA", "2,发红包,TestFormA", "3,丙,TestFormB" });
    QVERIFY(w.ShowAndActivate());
    QWidget *first = w.Form()->MdiArea()->currentWidget();
    // Going through the tab bar tests the path of its signal and not the call by module number.
    FrameTabs->TabControl()->setCurrentIndex(1); // as a click on the tab does
    QCOMPARE(FrameTabs->AcitveTabModuleID(), 2);
    // Both lines name the same class, so the tab changes while the window in front stays the same
    // object.
    QCOMPARE(w.Form()->MdiArea()->currentWidget(), first);
    QCOMPARE(w.Form()->MdiArea()->count(), 1);
    FrameTabs->TabControl()->setCurrentIndex(2);
    // Another class needs its own window; the shared one is kept beside it.
    QCOMPARE(w.Form()->MdiArea()->count(), 2);
    // The remembered module follows each change of tab, not only the first module at the start.
    QCOMPARE(Options->Main->LastModuleID, 3);
}

void TestMainForm::leftPanelFollowsTheModule()
{
    MainWindowFixture w(kFourModules);
    QVERIFY(w.ShowAndActivate());
    QFrame *left = w.Form()->LayoutLeft();
    // Module 1 opens first, and its line switches the panel off.
    QVERIFY(!left->isVisible());
    FrameTabs->TabControl()->setCurrentIndex(3); // module 3 shows the left panel
    QVERIFY(left->isVisible());
    QVERIFY(MainFormInstance->SplitterLeft->isVisible());
    QVERIFY(MainFormInstance->LeftPanelVisible());
    QCOMPARE(left->width(), 200);
    QCOMPARE(MainFormInstance->SplitterLeft->width(), 4);
    // The line of module 2 says nothing about the panel, which counts as off; the splitter goes
    // with it.
    FrameTabs->TabControl()->setCurrentIndex(2);
    QVERIFY(!left->isVisible());
    QVERIFY(!MainFormInstance->SplitterLeft->isVisible());
}

void TestMainForm::tabColour_data()
{
    QTest::addColumn<QString>("tabColor");
    QTest::addColumn<QColor>("colour");
    const QColor silver(0xC0, 0xC0, 0xC0);
    // The fallback for every text that gives no usable colour.
    const QColor orange(0xFF, 0xAF, 0x60);
    QTest::newRow("clSilver") << "clSilver" << silver;
    QTest::newRow("hexadecimal with $") << "$C0C0C0" << silver;
    QTest::newRow("hexadecimal without $") << "C0C0C0" << silver;
    // The lowest byte is red, so $0000FF is pure red and not blue. The silver rows could not show
    // this, as their three bytes are equal.
    QTest::newRow("blue-green-red order") << "$0000FF" << QColor(0xFF, 0, 0);
    QTest::newRow("clSkyBlue") << "clskyblue" << QColor(0xA6, 0xCA, 0xF0);
    QTest::newRow("invalid") << "orange!" << orange;
    QTest::newRow("unknown name") << "clOrangeish" << orange;
    QTest::newRow("empty") << "" << orange;
    // Black is a known name, but its value is 0, and 0 counts as no colour; "$000000" below ends
    // the same way.
    QTest::newRow("clBlack") << "clBlack" << orange;
    QTest::newRow("zero") << "$000000" << orange;
}

void TestMainForm::tabColour()
{
    QFETCH(QString, tabColor);
    QFETCH(QColor, colour);
    MainWindowFixture w(kFourModules, [&](TMiniAppConfig *c) { c->TabColor = tabColor; });
    QCOMPARE(FrameTabs->HotTrackColor(), colour);
    // name() gives "#rrggbb" in small letters, so the style sheet must hold the colour in exactly
    // this form.
    QVERIFY(FrameTabs->TabControl()->styleSheet().contains(colour.name()));
}

void TestMainForm::statusBarWidths_data()
{
    QTest::addColumn<QString>("widths");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QList<int>>("extra");
    // An empty text still shows the bar with its fixed panels; only the word "none", in any case,
    // takes it away.
    QTest::newRow("empty") << "" << true << QList<int> {};
    QTest::newRow("none") << "none" << false << QList<int> {};
    QTest::newRow("NONE") << "NONE" << false << QList<int> {};
    // Empty parts, zero and text are dropped without leaving a gap: five parts give two panels.
    QTest::newRow("100,,0,abc,120") << "100,,0,abc,120" << true << QList<int> { 100, 120 };
    // Question marks and spaces around a number are ignored, so "?80?" gives 80.
    QTest::newRow("question marks") << "?80?, 90" << true << QList<int> { 80, 90 };
}

void TestMainForm::statusBarWidths()
{
    QFETCH(QString, widths);
    QFETCH(bool, shown);
    QFETCH(QList<int>, extra);
    MainWindowFixture w(kFourModules, [&](TMiniAppConfig *c) {
        c->StatusBarWidths = widths;
        c->DefaultSize = QStringLiteral("1200x680");
    });
    QVERIFY(w.ShowAndActivate());
    TFrameStatusBar *frame = FrameStatusBar;
    QCOMPARE(frame->isVisible(), shown);
    if (!shown)
        return;
    TStatusPanelBar *bar = frame->StatusBar();
    // Three panels are fixed and the extra ones go in before the last. With 100 and 120 there are
    // five: the extras at 2 and 3, the date at 4.
    QCOMPARE(bar->PanelCount(), 3 + extra.size());
    for (int i = 0; i < extra.size(); ++i)
        QCOMPARE(bar->PanelWidth(2 + i), extra.at(i));
    // The frame sits at the bottom of the window, as wide as it; the date is at the right end.
    QCOMPARE(frame->width(), w.Form()->centralWidget()->width());
    // bottom() is the last row inside the rectangle, y + height - 1, hence the 1 taken off.
    QCOMPARE(frame->geometry().bottom(), w.Form()->centralWidget()->height() - 1);
    const int last = bar->PanelCount() - 1;
    // The last panel ends exactly at the right edge, with no gap and nothing cut off.
    QCOMPARE(bar->PanelLeft(last) + bar->PanelWidth(last), bar->width());
    // The date panel is a widget of its own and must start where the last panel starts.
    QCOMPARE(frame->DateTimePanel()->x(), bar->PanelLeft(last));
}

void TestMainForm::hourTimerBacksUpAtBackupHoursOnly()
{
    // Starts 100 ms before noon, so the first polls still fall in the hour before.
    QDateTime now(QDate(2024, 5, 6), QTime(11, 59, 59, 900));
    // The clock function refers to the local variable, so each new value of "now" is seen at the
    // next poll. It is set before the window is built, so the window starts with this time.
    TClock::SetNowFunction([&now] { return now; });
    MainWindowFixture w(kFourModules);
    // On only while the window is up: set after its construction and taken back before its
    // destruction, so neither of them sees it.
    CurrentAppConfig->UseFdb = true; // the timed backup belongs to mini-apps with a database
    QSignalSpy tried(w.Form(), &TMainForm::TimedBackupTried);
    // Each wait is for the hour timer's polls of the clock as it is set, not for a time.
    auto *hourTimer = w.Form()->findChild<TRightTimer *>(QStringLiteral("RightTimer1"));
    QVERIFY(hourTimer);
    // The hour timer holds the QTimer that does the polling as a child; its ticks are what the
    // waits below count.
    TimerTicks polls(hourTimer->findChild<QTimer *>());
    QVERIFY(polls.Wait());
    QCOMPARE(tried.count(), 0);
    now = QDateTime(QDate(2024, 5, 6), QTime(12, 0, 0, 100));
    QTRY_COMPARE_WITH_TIMEOUT(tried.count(), 1, 1000);
    // The signal carries the full hour, 12:00:00, although the clock stood at 12:00:00.100.
    QCOMPARE(tried.at(0).at(0).toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
    now = QDateTime(QDate(2024, 5, 6), QTime(12, 0, 40));
    // Two more polls within the same minute, so a second try would have had its chance.
    QVERIFY(polls.Wait(2));
    QCOMPARE(tried.count(), 1); // the same minute never twice
    // The clock may also go back. This is a full hour again and another one than before, so only
    // the list of backup hours can hold the backup off.
    now = QDateTime(QDate(2024, 5, 6), QTime(9, 0, 0, 50));
    QVERIFY(polls.Wait(2));
    QCOMPARE(tried.count(), 1); // 9 o'clock is no backup hour
    // A poll one second after the hour still counts; the moment need not be hit exactly.
    now = QDateTime(QDate(2024, 5, 6), QTime(20, 0, 1));
    QTRY_COMPARE_WITH_TIMEOUT(tried.count(), 2, 1000);
    CurrentAppConfig->UseFdb = false;
    // Taken out before the local variable it refers to is gone.
    TClock::SetNowFunction({});
}

// The hooks of a mini-app whose login is refused.
class TMiniAppInterface_006_LoginRefused : public TMiniAppInterface
{
    Q_OBJECT
public:
    // Invokable, so that an object can be made from the registered class without its type being
    // named.
    Q_INVOKABLE TMiniAppInterface_006_LoginRefused() = default;
    // A false answer is what makes the start fail in the next test.
    bool Sub_Login() override { return false; }
};
MINIAPPS_REGISTER_CLASS(TMiniAppInterface_006_LoginRefused);

void TestMainForm::failedLoginStopsStart()
{
    // The application name selects the hooks: "LoginRefused" is the last part of the class name
    // above.
    MainWindowFixture w(kFourModules, [](TMiniAppConfig *c) { c->AppName = QStringLiteral("LoginRefused"); });
    QVERIFY(!w.Form()->IsStartupSuccess);
    const QString ini = w.FilePath(QStringLiteral("Options.ini"));
    // The file is looked for only after the window is gone, so options written on closing would be
    // found too.
    w.Destroy();
    QVERIFY(!QFile::exists(ini));
}

void TestMainForm::missingDatabaseResourceStopsStart()
{
    // Recording comes first, because the start fails while the fixture is still building the
    // window.
    MsgBoxRecorder boxes;
    MainWindowFixture w(
        kFourModules, [](TMiniAppConfig *c) { c->FdbResName = QStringLiteral("no_such_database"); }, true);
    QVERIFY(!w.Form()->IsStartupSuccess);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, QStringLiteral("软件目录下没有data.fdb文件！"));
    QCOMPARE(boxes.Last().flag, 16);
    QVERIFY(boxes.Last().caption.isEmpty());
    // A failed start leaves no database file behind, not even an empty one.
    QVERIFY(!QFile::exists(w.FilePath(QStringLiteral("mini006.fdb"))));
    w.Destroy();
    // Checked after the window is destroyed, as in the refused login: a failed start must not save
    // options.
    QVERIFY(!QFile::exists(w.FilePath(QStringLiteral("Options.ini"))));
}

void TestMainForm::versionConsistency_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<bool>("warns");
    // The file name says 1.0.1 and would differ, but outside Version/Bin nothing is compared.
    QTest::newRow("other folder") << "/opt/app/MiniApps_006_RedPacket_1.0.1"
                                  << "1.0.0" << false;
    QTest::newRow("all agree") << "/home/dev/Version/Bin/MiniApps_006_RedPacket_1.0.0"
                               << "1.0.0" << false;
    // The numbers inside agree, but the name says 1.0.1 against the configured 1.0.0.
    QTest::newRow("file name differs") << "/home/dev/Version/Bin/MiniApps_006_RedPacket_1.0.1"
                                       << "1.0.0" << true;
    // The folder and the program name are recognised in small letters too; the warning is due to
    // 1.1.0 against 1.0.0.
    QTest::newRow("build differs") << "/home/dev/version/bin/miniapps_006_redpacket_1_0_0"
                                   << "1.1.0" << true;
    // 9.9.9 would differ from 1.0.0, but neither this name nor the next is that of the current
    // mini-app, so no warning is given.
    QTest::newRow("test program") << "/home/dev/Version/Bin/MiniApps_Test"
                                  << "9.9.9" << false;
    QTest::newRow("other mini-app") << "/home/dev/Version/Bin/MiniApps_001_Sum_1.0.5"
                                    << "9.9.9" << false;
}

void TestMainForm::versionConsistency()
{
    QFETCH(QString, path);
    QFETCH(QString, fileVersion);
    QFETCH(bool, warns);
    TestProgramFolder folder;
    // The function is static and needs no window. The version read from the file is passed twice,
    // as build and as product version, so each row changes both together.
    const QString text = TMainForm::VersionConsistencyMessage(path, QStringLiteral("1.0.0"), fileVersion, fileVersion);
    QCOMPARE(!text.isEmpty(), warns);
    if (!warns)
        return;
    // The message is first turned into the text the box shows; only then can it be split into
    // lines at the newlines.
    const QStringList lines = TProcedure::MsgBoxText(text).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("版本号不一致，请修正。"));
    QVERIFY(lines[1].isEmpty());
    QVERIFY(lines[2].startsWith(QStringLiteral("文件名 ：")));
    // The version appears twice, without its dots and with them: 100 and 1.0.0.
    QVERIFY(lines[3].startsWith(QStringLiteral("版本号 ：100  --- 1.0.0")));
    QVERIFY(lines[4].startsWith(QStringLiteral("Build  ：")));
    QVERIFY(lines[5].startsWith(QStringLiteral("Product：")));
}

void TestMainForm::screenshot()
{
    MainWindowFixture w(kFourModules, [](TMiniAppConfig *c) {
        c->DefaultSize = QStringLiteral("1200x680");
        c->StatusBarWidths = QStringLiteral("100,,0,abc,120");
    });
    QVERIFY(w.ShowAndActivate());
    FrameStatusBar->Display_Middle(QStringLiteral("收红包 12 笔，合计 8,800.00 元"));
    // The 1200 x 680 asked for must survive showing the window, as the picture is compared with it
    // below.
    QCOMPARE(w.Form()->size(), QSize(1200, 680));
    QCOMPARE(w.Form()->LayoutTopWeb()->height(), 65);
    QCOMPARE(w.Form()->LayoutTabs()->height(), 28);
    QVERIFY(
        w.Form()->LayoutTopWeb()->isVisible() && w.Form()->LayoutTabs()->isVisible() && FrameStatusBar->isVisible());
    // Only for the picture: posted layout and paint work settles; nothing checked depends on it.
    QTest::qWait(50);
    // grab() draws the widgets into a picture, so it works without a real screen.
    const QImage image = w.Form()->grab().toImage();
    // The picture is counted in device pixels, so it equals the window's size only at a pixel
    // ratio of 1.
    QCOMPARE(image.size(), QSize(1200, 680));
    const QString path = QDir::temp().filePath(QStringLiteral("miniapps_mainform_1200x680.png"));
    // The name is fixed, so each run replaces the picture of the run before; it stays in the
    // temporary folder afterwards.
    QVERIFY(image.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// The sizes and positions expected in these tests are worked out for this screen and have to
// change with it.
MINIAPPS_GUI_TEST_MAIN_SCREEN(TestMainForm, 1920, 1080, 96)
#include "test_mainform.moc"
