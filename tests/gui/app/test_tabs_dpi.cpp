// The tab strip on a screen of 144 dots per inch that the toolkit does not scale itself.
#include "gui/app/TFrameTabs.h"

#include "GuiTestMain.h"
#include "MainWindowFixture.h"
#include "TestModuleForms.h"

#include <QScreen>

// Checks that the tab strip sizes itself for a dense screen when the toolkit leaves scaling to the
// program. The screen's resolution is confirmed first, then the tabs of a real main window are
// measured, and last the scaling rule is called directly for three resolutions, which needs no
// window.
class TestTabsDpi : public QObject
{
    Q_OBJECT

private slots:
    void screenIs144Dpi();
    void tabsAreScaled();
    void scaleRule_data();
    void scaleRule();
};

void TestTabsDpi::screenIs144Dpi()
{
    QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()), 144);
}

void TestTabsDpi::tabsAreScaled()
{
    MainWindowFixture w({ "Home", "1,甲,TestFormA", "2,乙,TestFormB" });
    QVERIFY(w.ShowAndActivate());
    // 80 * 136 / 96 and 24 * 136 / 96, rounded.
    QCOMPARE(FrameTabs->TabControl()->TabSize(), QSize(113, 34));
    QCOMPARE(FrameTabs->TabControl()->tabRect(1).size(), QSize(113, 34));
}

void TestTabsDpi::scaleRule_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The expected sizes fit (dpi - 8) / 96, rounded: for 120 that is 80 * 112 / 96 = 93.3, so 93,
    // and 24 * 112 / 96 = 28.
    QTest::newRow("120") << 120 << 93 << 28;
    QTest::newRow("144") << 144 << 113 << 34;
    QTest::newRow("192") << 192 << 153 << 46;
}

void TestTabsDpi::scaleRule()
{
    QFETCH(int, dpi);
    QFETCH(int, width);
    QFETCH(int, height);
    QCOMPARE(TFrameTabs::ScaleForDpi(80, dpi), width);
    QCOMPARE(TFrameTabs::ScaleForDpi(24, dpi), height);
}

MINIAPPS_GUI_TEST_MAIN_SCREEN(TestTabsDpi, 1920, 1080, 144)
#include "test_tabs_dpi.moc"
