// The status bar frame on its own: panels, extra widths, the layout on resizing, the clock.
#include "core/config/TVendorSettings.h"
#include "core/util/TClock.h"
#include "core/util/TxWin.h"
#include "gui/app/TFrameStatusBar.h"
#include "gui/app/TStatusPanelBar.h"

#include "GuiTestMain.h"
#include "TestProgramFolder.h"

#include <QLabel>

// Puts a status bar frame on a bare host 1000 pixels wide and checks panel widths and label
// positions against that total. Every test gets a new folder, host and frame from init, and
// cleanup takes them down and restores the real clock. In the layout tests one panel takes up
// whatever width the others leave, so the panels always fill the frame.
class TestStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void standardPanels();
    void extraPanels_data();
    void extraPanels();
    void wideningWidensTheMiddleOnly();
    void mainPanelIndex();
    void middleText();
    void weekdays_data();
    void weekdays();
    void clockPassesMidnight();
    void websiteLinkOpensBrowser();

private:
    std::unique_ptr<TestProgramFolder> FFolder;
    std::unique_ptr<QWidget> FHost;
    // Owned by the host as its child and gone with it, so it is not deleted here.
    TFrameStatusBar *FFrame = nullptr;
};

void TestStatusBar::init()
{
    // The folder and its globals come before the frame that is built on them; cleanup goes the
    // other way round.
    FFolder = std::make_unique<TestProgramFolder>();
    FFolder->CreateGlobals();
    FHost = std::make_unique<QWidget>();
    FHost->resize(1000, 60);
    FFrame = new TFrameStatusBar(FHost.get());
    FFrame->setGeometry(0, 30, 1000, FFrame->height());
    FHost->show();
    QVERIFY(QTest::qWaitForWindowExposed(FHost.get()));
}

void TestStatusBar::cleanup()
{
    FHost.reset();
    FFolder.reset();
    // A test's clock may refer to a local variable of that test, so it is taken away here, also
    // after a failed check.
    TClock::SetNowFunction({});
}

void TestStatusBar::standardPanels()
{
    TStatusPanelBar *bar = FFrame->StatusBar();
    QCOMPARE(bar->PanelCount(), 3);
    // The link panel and the date panel take their labels' width; the middle takes the rest.
    QCOMPARE(bar->PanelWidth(0), FFrame->WebsitePanel()->sizeHint().width() + 6);
    // The widths add up to the whole frame, without gaps or overlap.
    QCOMPARE(bar->PanelWidth(0) + bar->PanelWidth(1) + bar->PanelWidth(2), 1000);
    QCOMPARE(FFrame->WebsitePanel()->geometry().topLeft(), QPoint(0, 1));
    QCOMPARE(FFrame->DateTimePanel()->x(), bar->PanelLeft(2));
    QCOMPARE(FFrame->height(), bar->height() + 2);
    auto *website = FFrame->findChild<QLabel *>(QStringLiteral("lblWebsite"));
    QCOMPARE(website->text(), VendorSettings->CompanyWebsite);
    QCOMPARE(
        FFrame->findChild<QLabel *>(QStringLiteral("lblMore"))->text(), QStringLiteral("更多软件，请访问蓝橙网站："));
}

void TestStatusBar::extraPanels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("widths");
    // Of the five items, the empty one, the 0 and the text are dropped, leaving 100 and 120. With
    // the three standard panels that makes five, and the date panel moves from index 2 to 4.
    QTest::newRow("book example") << "100,,0,abc,120" << QList<int> { 100, 120 };
    QTest::newRow("none") << "none" << QList<int> {};
    QTest::newRow("None") << "None" << QList<int> {};
    QTest::newRow("empty") << "" << QList<int> {};
    QTest::newRow("negative and spaces") << " -5 , 60 " << QList<int> { 60 };
    // The mark is taken out and does not split the number: 7?0 gives 70, not 7 and 0.
    QTest::newRow("question marks removed") << "7?0" << QList<int> { 70 };
}

void TestStatusBar::extraPanels()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, widths);
    // Measured before panels are added, because afterwards index 2 is the first extra panel.
    const int dateWidth = FFrame->StatusBar()->PanelWidth(2);
    FFrame->AddStatusPanels(text);
    TStatusPanelBar *bar = FFrame->StatusBar();
    QCOMPARE(bar->PanelCount(), 3 + widths.size());
    for (int i = 0; i < widths.size(); ++i)
        QCOMPARE(bar->PanelWidth(2 + i), widths.at(i));
    const int last = bar->PanelCount() - 1;
    QCOMPARE(FFrame->DateTimePanelIndex(), last);
    QCOMPARE(bar->PanelWidth(last), dateWidth);
    QCOMPARE(bar->PanelLeft(last) + dateWidth, 1000);
    QCOMPARE(FFrame->DateTimePanel()->x(), bar->PanelLeft(last));
}

void TestStatusBar::wideningWidensTheMiddleOnly()
{
    FFrame->AddStatusPanels(QStringLiteral("100,120"));
    TStatusPanelBar *bar = FFrame->StatusBar();
    QList<int> before;
    for (int i = 0; i < bar->PanelCount(); ++i)
        before << bar->PanelWidth(i);
    FHost->resize(1300, 60);
    // The frame was placed by hand and is in no layout, so it has to be resized itself. The 300
    // pixels gained all go to panel 1.
    FFrame->resize(1300, FFrame->height());
    QCOMPARE(bar->PanelWidth(1), before.at(1) + 300);
    for (int i : { 0, 2, 3, 4 })
        QCOMPARE(bar->PanelWidth(i), before.at(i));
    QCOMPARE(FFrame->DateTimePanel()->x() + FFrame->DateTimePanel()->width(), 1300);
}

void TestStatusBar::mainPanelIndex()
{
    FFrame->AddStatusPanels(QStringLiteral("100"));
    TStatusPanelBar *bar = FFrame->StatusBar();
    const int middle = bar->PanelWidth(1);
    FFrame->SetMainPanelIndex(2);
    // Panels 1 and 2 still share the same sum after the change of main panel. With a middle of 600
    // the sum is 700, and whatever panel 1 keeps is missing from panel 2.
    QCOMPARE(bar->PanelWidth(2), middle + 100 - bar->PanelWidth(1));
    QCOMPARE(bar->PanelLeft(3) + bar->PanelWidth(3), 1000);
}

void TestStatusBar::middleText()
{
    FFrame->Display_Middle(QStringLiteral("共 12 条记录"));
    QCOMPARE(FFrame->StatusBar()->PanelText(1), QStringLiteral("共 12 条记录"));
}

void TestStatusBar::weekdays_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    // Seconds are cut off, not rounded: 12:30:59 shows as 12:30.
    QTest::newRow("Tuesday") << QDateTime(QDate(2019, 1, 1), QTime(12, 30, 59)) << "2019-01-01 12:30 星期二";
    QTest::newRow("Monday") << QDateTime(QDate(2024, 5, 6), QTime(8, 5)) << "2024-05-06 08:05 星期一";
    QTest::newRow("Saturday") << QDateTime(QDate(2024, 5, 11), QTime(23, 59)) << "2024-05-11 23:59 星期六";
    // Sunday ends in 天, not in a numeral as the other days do.
    QTest::newRow("Sunday") << QDateTime(QDate(2024, 5, 12), QTime(0, 0)) << "2024-05-12 00:00 星期天";
}

void TestStatusBar::weekdays()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    QCOMPARE(TFrameStatusBar::FormatDateTime(when), text);
}

void TestStatusBar::clockPassesMidnight()
{
    QDateTime now(QDate(2024, 12, 31), QTime(23, 59, 59, 900));
    // The clock stands still until the test moves it. The limit of 400 milliseconds means the
    // frame has to read it again by itself well within a second.
    TClock::SetNowFunction([&now] { return now; });
    QTRY_COMPARE_WITH_TIMEOUT(FFrame->DateTimeText(), QStringLiteral("2024-12-31 23:59 星期二"), 400);
    now = QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0, 10));
    QTRY_COMPARE_WITH_TIMEOUT(FFrame->DateTimeText(), QStringLiteral("2025-01-01 00:00 星期三"), 400);
}

void TestStatusBar::websiteLinkOpensBrowser()
{
    QStringList opened;
    TxWin::SetUrlOpener([&](const QString &url) {
        opened << url;
        return true;
    });
    auto *website = FFrame->findChild<QLabel *>(QStringLiteral("lblWebsite"));
    QTest::mouseClick(website, Qt::LeftButton);
    // Removed before the comparison, which may return early while the opener still refers to the
    // local list.
    TxWin::SetUrlOpener({});
    QCOMPARE(opened, QStringList { VendorSettings->CompanyWebsite });
}

MINIAPPS_GUI_TEST_MAIN(TestStatusBar)
#include "test_statusbar.moc"
