// The main window's rectangle and state: taken from the window into the options, and given
// back to the window inside the screen's work area.
#include "gui/app/TMainFormPosition.h"

#include "core/ini/TxIniFileObject.h"
#include "core/settings/TMyUtils.h"
#include "core/settings/TOptions.h"

#include "TestProgramFolder.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <limits>
#include <memory>

// The save and restore functions are called directly on a plain, never shown QWidget, so no window
// manager can alter the positions and no main form is needed. Every data row gets a fresh folder
// and fresh options from init, and cleanup drops the folder again. The save test goes from the
// widget through the options object into the ini file; the restore test goes from the options
// object back to the widget.
class TestMainFormPosition : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveMainFormSize_data();
    void saveMainFormSize();
    void restoreMainFormPosition_data();
    void restoreMainFormPosition();

private:
    // Usable only between init and cleanup, while FFolder is set.
    QString iniPath() const { return FFolder->FilePath(QStringLiteral("Options.ini")); }

    std::unique_ptr<TestProgramFolder> FFolder;
};

// Qt Test calls this before every data row, not just once per function. CreateGlobals has to come
// before Options is used, and a failed check here keeps the row from running.
void TestMainFormPosition::init()
{
    FFolder = std::make_unique<TestProgramFolder>(6);
    FFolder->CreateGlobals();
    QVERIFY(Options);
}

void TestMainFormPosition::cleanup()
{
    FFolder.reset();
}

// Only the maximized flag matters: a window minimized from maximized keeps its old normal
// rectangle, while one that is just minimized has its rectangle taken.
void TestMainFormPosition::saveMainFormSize_data()
{
    QTest::addColumn<Qt::WindowStates>("state");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("rectTaken");
    QTest::newRow("normal") << Qt::WindowStates(Qt::WindowNoState) << false << true;
    QTest::newRow("maximized") << Qt::WindowStates(Qt::WindowMaximized) << true << false;
    QTest::newRow("minimized") << Qt::WindowStates(Qt::WindowMinimized) << false << true;
    // The parentheses are needed because << binds tighter than |. The combined value already has
    // the column's type Qt::WindowStates, whereas the single states above must be converted to it.
    QTest::newRow("minimized from maximized") << (Qt::WindowMinimized | Qt::WindowMaximized) << true << false;
}

// Saves twice with different rectangles. The first, in the normal state, plants 120, 80, 500, 450;
// the second shows whether the state under test replaces it with 3, 4, 410, 420 or leaves it
// standing.
void TestMainFormPosition::saveMainFormSize()
{
    QFETCH(Qt::WindowStates, state);
    QFETCH(bool, maximized);
    QFETCH(bool, rectTaken);
    TOptions_MainFormPosition *position = Options->MainFormPosition;

    QWidget form;
    form.move(120, 80);
    form.resize(500, 450);
    TMainFormPosition::SaveMainFormSize(position, &form, Qt::WindowNoState);

    form.move(3, 4);
    form.resize(410, 420);
    // The state is passed as an argument, so the widget itself never has to be maximized or
    // minimized.
    TMainFormPosition::SaveMainFormSize(position, &form, state);
    QCOMPARE(position->IsMaximized, maximized);
    const TWect expected = rectTaken ? TWect { 3, 4, 410, 420 } : TWect { 120, 80, 500, 450 };
    QCOMPARE(position->NormalWect.Left, expected.Left);
    QCOMPARE(position->NormalWect.Top, expected.Top);
    QCOMPARE(position->NormalWect.Width, expected.Width);
    QCOMPARE(position->NormalWect.Height, expected.Height);

    QVERIFY(!QFile::exists(iniPath())); // in memory only
    Options->SaveToIni();
    TxIniFileObject ini(iniPath());
    const QString section = QStringLiteral("MainFormPosition-006");
    QCOMPARE(
        ini.ReadString(section, QStringLiteral("IsMaximized")), maximized ? QStringLiteral("1") : QStringLiteral("0"));
    // The default -1 differs from all expected values, so a missing key fails the comparison.
    QCOMPARE(ini.ReadInteger(section, QStringLiteral("NormalWect_Left"), -1), expected.Left);
    QCOMPARE(ini.ReadInteger(section, QStringLiteral("NormalWect_Top"), -1), expected.Top);
    QCOMPARE(ini.ReadInteger(section, QStringLiteral("NormalWect_Width"), -1), expected.Width);
    QCOMPARE(ini.ReadInteger(section, QStringLiteral("NormalWect_Height"), -1), expected.Height);
}

// The rows are built from the real work area and count on it starting at 0, 0. The edge cases miss
// by one pixel: a left edge at w - 399 plus a width of 400 ends at w + 1.
void TestMainFormPosition::restoreMainFormPosition_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("applied");

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int w = area.width();
    const int h = area.height();
    // The "inside" rows reach 10 + 400 = 410, so a smaller screen would make their expectations
    // wrong.
    QVERIFY(w >= 420 && h >= 420);
    const int huge = std::numeric_limits<qint32>::max();
    QTest::newRow("inside") << QRect(10, 10, 400, 400) << false << true;
    QTest::newRow("fills the work area") << QRect(0, 0, w, h) << false << true;
    QTest::newRow("inside, maximized") << QRect(10, 10, 400, 400) << true << true;
    QTest::newRow("left of the work area") << QRect(-1, 10, 400, 400) << false << false;
    QTest::newRow("above the work area") << QRect(10, -1, 400, 400) << false << false;
    QTest::newRow("past the right edge, maximized") << QRect(w - 399, 0, 400, 400) << true << false;
    QTest::newRow("past the bottom edge") << QRect(0, h - 399, 400, 400) << false << false;
    QTest::newRow("narrower than 400, maximized") << QRect(10, 10, 399, 400) << true << false;
    QTest::newRow("lower than 400") << QRect(10, 10, 400, 399) << false << false;
    // 1 + 2147483647 does not fit in 32 bits and would wrap to a negative edge that seems to lie
    // inside the area; the rectangle must be refused all the same.
    QTest::newRow("sums overflowing 32 bits") << QRect(QPoint(1, 1), QSize(huge, huge)) << false << false;
}

void TestMainFormPosition::restoreMainFormPosition()
{
    QFETCH(QRect, stored);
    QFETCH(bool, maximized);
    QFETCH(bool, applied);
    TOptions_MainFormPosition *position = Options->MainFormPosition;
    position->NormalWect = TWect { stored.x(), stored.y(), stored.width(), stored.height() };
    position->IsMaximized = maximized;

    QWidget form;
    // This starting rectangle equals none of the stored ones, so a refused rectangle is recognised
    // by the widget staying exactly here.
    form.move(7, 8);
    form.resize(450, 430);
    TMainFormPosition::RestoreMainFormPosition(position, &form);
    const QRect expected = applied ? stored : QRect(7, 8, 450, 430);
    QCOMPARE(form.pos(), expected.topLeft());
    QCOMPARE(form.size(), expected.size());
    // The state is restored separately from the rectangle: "narrower than 400, maximized" leaves
    // position and size alone but still maximizes.
    QCOMPARE(form.windowState().testFlag(Qt::WindowMaximized), maximized);
}

QTEST_MAIN(TestMainFormPosition)
#include "test_mainformposition.moc"
