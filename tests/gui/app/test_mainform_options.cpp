// What the main window keeps in Options.ini: the launch count, the times, the last module and
// the window's rectangle, written only after a successful start and an orderly exit.
#include "core/config/TClassRegistry.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppInterface.h"
#include "core/ini/TxDateTimeDays.h"
#include "core/settings/TOptions.h"
#include "gui/app/TFrameTabs.h"

#include "GuiTestMain.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "TestModuleForms.h"

#include <QSettings>
#include <QTimer>

namespace {
// The tests drive a real main form without a database and compare Options.ini before and after.
// Those that start from stored values write the file first, since the form uses them while it
// starts. Closing the form is what stores the new values, so a test that expects them reads the
// file only after the form is gone. The expected rectangles hold for the 1920 by 1080 screen
// requested at the end.
const QStringList kTwoModules = { "1,收发红包,TestFormA", "2,亲朋好友,TestFormB" };

QString readAll(const QString &path)
{
    return QString::fromUtf8(TestFiles::ReadAll(path));
}

void writeFile(const QString &path, const QString &text)
{
    TestFiles::WriteAll(path, text.toUtf8());
}

// One value of the file, read by a plain ini reader.
QString iniValue(const QString &path, const QString &key)
{
    // Reading through QSettings keeps the check apart from the program's own ini code, so a
    // mistake shared by its writer and reader would still show. A missing key gives an empty
    // string.
    QSettings ini(path, QSettings::IniFormat);
    return ini.value(key).toString();
}
} // namespace

// Refuses the login, which makes a start fail without any database being involved.
class TMiniAppInterface_006_OptionsLoginRefused : public TMiniAppInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE TMiniAppInterface_006_OptionsLoginRefused() = default;
    bool Sub_Login() override { return false; }
};
// The test picks this class by setting AppName to "OptionsLoginRefused", the tail of its name.
MINIAPPS_REGISTER_CLASS(TMiniAppInterface_006_OptionsLoginRefused);

class TestMainFormOptions : public QObject
{
    Q_OBJECT

private slots:
    void orderlyExitCountsALaunch();
    void failedStartLeavesTheFileAlone();
    void storedLaunchCountChoosesTheModule_data();
    void storedLaunchCountChoosesTheModule();
    void storedPosition_data();
    void storedPosition();
};

void TestMainFormOptions::orderlyExitCountsALaunch()
{
    QString ini;
    {
        MainWindowFixture w(kTwoModules, [](TMiniAppConfig *c) { c->DefaultSize = QStringLiteral("1200x680"); });
        ini = w.FilePath(QStringLiteral("Options.ini"));
        QVERIFY(w.ShowAndActivate());
        // Index 1 is the second tab, whose entry starts with 2; that is the LastModuleID expected
        // below.
        FrameTabs->TabControl()->setCurrentIndex(1);
        // Neither the start nor the change of tab writes the file; it appears when the window is
        // destroyed.
        QVERIFY(!QFile::exists(ini));
        w.Destroy();
        QVERIFY(QFile::exists(ini));
        QCOMPARE(iniValue(ini, "Main-006/LaunchCount"), QStringLiteral("1"));
        QCOMPARE(iniValue(ini, "Main-006/LastModuleID"), QStringLiteral("2"));
        // The value counts days from 30 December 1899; 45000 is a day in March 2023, so any
        // present-day clock passes.
        QVERIFY(iniValue(ini, "Main-006/InstallDateTime").toDouble() > 45000);
        const double terminated = iniValue(ini, "Main-006/TerminatedDateTime").toDouble();
        // Milliseconds divided by 86400000 give days with a fraction. The tolerance of 0.01 day is
        // 14.4 minutes, wide enough for a small shift in the zone's offset; the check after it is
        // the strict one.
        const double now
            = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).msecsTo(QDateTime::currentDateTime()) / 86400000.0;
        QVERIFY(qAbs(terminated - now) < 0.01);
        // Stored as the wall-clock days of the other date-times, so that it reads back as the exit time
        // (a count of elapsed time from 1899 is minutes off where the zone's offset has changed since).
        QVERIFY(qAbs(TxDateTimeDays::ToDateTime(terminated).secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(iniValue(ini, "MainFormPosition-006/NormalWect_Width"), QStringLiteral("1200"));
        QCOMPARE(iniValue(ini, "MainFormPosition-006/NormalWect_Height"), QStringLiteral("680"));
        // A window 1200 wide centred on 1920 has its left edge at (1920 - 1200) / 2 = 360.
        QCOMPARE(iniValue(ini, "MainFormPosition-006/NormalWect_Left"), QStringLiteral("360"));
    }
}

// The form is only constructed and deleted. The whole text is compared, line ends included, so
// LaunchCount must still be 4 and no key may be added or reordered.
void TestMainFormOptions::failedStartLeavesTheFileAlone()
{
    TestProgramFolder outer; // the folder exists before the window
    const QString ini = outer.FilePath(QStringLiteral("Options.ini"));
    const QString before
        = QStringLiteral("[Main-006]\r\nInstallDateTime=45000.5\r\nLaunchCount=4\r\nLastModuleID=2\r\n");
    writeFile(ini, before);
    CurrentAppConfig->UseFdb = false;
    CurrentAppConfig->FTabStrings = kTwoModules;
    CurrentAppConfig->AppName = QStringLiteral("OptionsLoginRefused");
    auto *form = new TMainForm;
    QVERIFY(!form->IsStartupSuccess);
    delete form;
    QCOMPARE(readAll(ini), before);
}

// The stored LastModuleID is 3 in each row, so only the launch count decides: 2 ignores it and
// shows module 1, 7 follows it, and 20 shows 801, the id expected for the "Home" entry.
void TestMainFormOptions::storedLaunchCountChoosesTheModule_data()
{
    QTest::addColumn<int>("launchCount");
    QTest::addColumn<int>("shown");
    QTest::newRow("2: first business module") << 2 << 1;
    QTest::newRow("7: the last module") << 7 << 3;
    QTest::newRow("20: the first module") << 20 << 801;
}

void TestMainFormOptions::storedLaunchCountChoosesTheModule()
{
    QFETCH(int, launchCount);
    QFETCH(int, shown);
    TestProgramFolder outer;
    const QString ini = outer.FilePath(QStringLiteral("Options.ini"));
    writeFile(ini, QStringLiteral("[Main-006]\r\nLaunchCount=%1\r\nLastModuleID=3\r\n").arg(launchCount));
    CurrentAppConfig->UseFdb = false;
    CurrentAppConfig->FTabStrings = { "Home", "1,甲,TestFormA", "2,乙,TestFormB", "3,丙,TestFormC" };
    auto *form = new TMainForm;
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // The choice of module is not finished when the window becomes active. The running update
    // timer is taken as the sign that the start is through, so the tab is read only after it.
    QTRY_VERIFY(form->UpdateCheckTimer()->isActive());
    QCOMPARE(FrameTabs->AcitveTabModuleID(), shown);
    form->close();
    delete form;
    // One orderly exit adds one, 7 becoming 8, and the module shown replaces the stored 3, as 801
    // does in the last row.
    QCOMPARE(iniValue(ini, "Main-006/LaunchCount"), QString::number(launchCount + 1));
    QCOMPARE(iniValue(ini, "Main-006/LastModuleID"), QString::number(shown));
}

// A rectangle is used only if it fits the screen and is at least 400 wide; otherwise the default
// size is centred. For example 1000 + 1200 = 2200 exceeds 1920, and 500 + 600 = 1100 exceeds 1080.
// Edges that just touch, as in "whole work area", still fit. The maximized flag survives even when
// its rectangle is refused.
void TestMainFormOptions::storedPosition_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QRect>("geometry");
    const QRect centred(360, 160, 1200, 680);
    QTest::newRow("inside") << QRect(100, 50, 1000, 700) << false << QRect(100, 50, 1000, 700);
    QTest::newRow("right edge beyond the work area") << QRect(1000, 50, 1200, 700) << false << centred;
    QTest::newRow("bottom edge beyond") << QRect(0, 500, 800, 600) << false << centred;
    QTest::newRow("left of the screen") << QRect(-10, 50, 800, 600) << false << centred;
    QTest::newRow("too small") << QRect(10, 10, 399, 600) << false << centred;
    QTest::newRow("whole work area") << QRect(0, 0, 1920, 1080) << false << QRect(0, 0, 1920, 1080);
    QTest::newRow("maximized, from a larger screen") << QRect(0, 0, 2560, 1400) << true << centred;
}

void TestMainFormOptions::storedPosition()
{
    QFETCH(QRect, stored);
    QFETCH(bool, maximized);
    QFETCH(QRect, geometry);
    TestProgramFolder outer;
    // Each arg() fills the lowest marker still open, so the order of the calls must follow %1 to
    // %5.
    writeFile(outer.FilePath(QStringLiteral("Options.ini")),
        QStringLiteral("[MainFormPosition-006]\r\nIsMaximized=%1\r\nNormalWect_Left=%2\r\nNormalWect_Top=%3\r\n"
                       "NormalWect_Width=%4\r\nNormalWect_Height=%5\r\n")
            .arg(maximized ? 1 : 0)
            .arg(stored.left())
            .arg(stored.top())
            .arg(stored.width())
            .arg(stored.height()));
    CurrentAppConfig->UseFdb = false;
    CurrentAppConfig->FTabStrings = kTwoModules;
    CurrentAppConfig->DefaultSize = QStringLiteral("1200x680");
    auto *form = new TMainForm;
    QVERIFY(form->IsStartupSuccess);
    // The && binds before the ?:, so normalGeometry() is compared only for a maximized form with a
    // valid one. geometry() would then not be the rectangle the window returns to.
    QCOMPARE(form->normalGeometry().isValid() && maximized ? form->normalGeometry() : form->geometry(), geometry);
    QCOMPARE(bool(form->windowState() & Qt::WindowMaximized), maximized);
    delete form;
}

// Changing this screen size means recalculating the expected rectangles above.
MINIAPPS_GUI_TEST_MAIN_SCREEN(TestMainFormOptions, 1920, 1080, 96)
#include "test_mainform_options.moc"
