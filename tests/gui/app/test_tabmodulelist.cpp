// The Tabs lines of the configuration: which modules they make, and the module choices.
#include "gui/app/TFormAbout.h"
#include "gui/app/TFormHome.h"
#include "gui/app/TTabModuleList.h"

#include "GuiTestMain.h"
#include "MsgBoxRecorder.h"
#include "TestModuleForms.h"

// Feeds configuration lines to TTabModuleList and checks the modules that come out. Single lines
// go through AddOne_ConfigLine, which returns the new module or null; whole lists go through
// Init_TabModules, which drops unusable lines and keeps the rest in order. The lookups by number
// and the choice of a first module are then asked of the finished list.
class TestTabModuleList : public QObject
{
    Q_OBJECT

private slots:
    void configLine_data();
    void configLine();
    void builtInModules();
    void blankLinesAndOrder();
    void firstBusinessModule_data();
    void firstBusinessModule();
    void classOfOtherKindIsNoModule();
};

void TestTabModuleList::configLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("moduleID");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("leftPanel");

    // TestFormA is found as TTestFormA, and the empty item after the last comma does no harm.
    QTest::newRow("book line, T added") << "1,收发红包,TestFormA,LeftPanelVisible=0," << true << 1 << "收发红包"
                                        << "TTestFormA" << true << false;
    QTest::newRow("full class name") << "2,亲朋好友,TTestFormB" << true << 2 << "亲朋好友"
                                     << "TTestFormB" << true << false;
    QTest::newRow("left panel shown") << "3,求和,TestFormC,LeftPanelVisible=1," << true << 3 << "求和"
                                      << "TTestFormC" << true << true;
    QTest::newRow("hidden module") << "4,隐藏,TestFormA,Visible=0" << true << 4 << "隐藏"
                                   << "TTestFormA" << false << false;
    // Only 0 and 1 are taken as values. Here "yes" leaves Visible at its default of true, and 2
    // leaves LeftPanelVisible at false.
    QTest::newRow("other value keeps default") << "5,甲,TestFormA,Visible=yes,LeftPanelVisible=2" << true << 5 << "甲"
                                               << "TTestFormA" << true << false;
    // Spaces are ignored around the number, the class name and both sides of the option, but the
    // caption keeps its own.
    QTest::newRow("spaces around items") << " 6 , 乙 , TestFormA , LeftPanelVisible = 1 " << true << 6 << " 乙 "
                                         << "TTestFormA" << true << true;
    // In the refused rows, the columns after "accepted" are fillers that are never compared.
    QTest::newRow("module 0") << "0,甲,TestFormA" << false << 0 << ""
                              << "" << false << false;
    QTest::newRow("negative module") << "-3,甲,TestFormA" << false << 0 << ""
                                     << "" << false << false;
    QTest::newRow("number is text") << "abc,甲,TestFormA" << false << 0 << ""
                                    << "" << false << false;
    // A caption of spaces alone counts as empty, although spaces around a real caption are kept.
    QTest::newRow("empty caption") << "1, ,TestFormA" << false << 0 << ""
                                   << "" << false << false;
    QTest::newRow("class name of four characters") << "1,甲,Form" << false << 0 << ""
                                                   << "" << false << false;
    QTest::newRow("two items") << "1,甲" << false << 0 << ""
                               << "" << false << false;
    QTest::newRow("unknown class") << "1,收发红包,FormNoSuchModule,LeftPanelVisible=0," << false << 0 << ""
                                   << "" << false << false;
    // The full-width commas leave the whole line as one item, so it has too few.
    QTest::newRow("full-width comma is no separator") << "1，甲，TestFormA" << false << 0 << ""
                                                      << "" << false << false;
}

void TestTabModuleList::configLine()
{
    QFETCH(QString, line);
    QFETCH(bool, accepted);
    MsgBoxRecorder boxes;
    TTabModuleList list;
    TTabModule *module = list.AddOne_ConfigLine(line);
    QCOMPARE(boxes.Count(), 0); // the product build reports nothing
    QCOMPARE(module != nullptr, accepted);
    QCOMPARE(list.Count(), accepted ? 1 : 0);
    // A refused line has no module to look at, so its remaining columns are not even fetched.
    if (!module)
        return;
    QFETCH(int, moduleID);
    QFETCH(QString, caption);
    QFETCH(QString, className);
    QFETCH(bool, visible);
    QFETCH(bool, leftPanel);
    QCOMPARE(module->ModuleID, moduleID);
    QCOMPARE(module->TabCaption, caption);
    QCOMPARE(QString::fromLatin1(module->ChildFormClass->className()), className);
    QCOMPARE(module->Visible, visible);
    QCOMPARE(module->LeftPanelVisible, leftPanel);
    // Closing by double click follows visibility: the hidden module of the rows does not allow it.
    QCOMPARE(module->AllowCloseDblClick, visible);
}

void TestTabModuleList::builtInModules()
{
    TTabModuleList list;
    // A bare word in place of a full line names a built-in module, in upper or lower case.
    list.Init_TabModules({ QStringLiteral("home"), QStringLiteral("ABOUT") });
    QCOMPARE(list.Count(), 2);
    const TTabModule *home = list.Items(0);
    QCOMPARE(home->ModuleID, 801);
    QCOMPARE(home->TabCaption, QStringLiteral("首页"));
    // Compares the addresses of the class descriptions, so a class derived from TFormHome would
    // not pass.
    QCOMPARE(home->ChildFormClass, &TFormHome::staticMetaObject);
    QVERIFY(home->Visible && home->AllowCloseDblClick && !home->LeftPanelVisible);
    const TTabModule *about = list.Items(1);
    QCOMPARE(about->ModuleID, 809);
    QCOMPARE(about->TabCaption, QStringLiteral("关于"));
    QCOMPARE(about->ChildFormClass, &TFormAbout::staticMetaObject);
    QVERIFY(about->Visible && about->AllowCloseDblClick && !about->LeftPanelVisible);
    // The lookup returns the very object held in the list, and null for a number that is not
    // there.
    QCOMPARE(list.Find_ByModuleID(809), about);
    QVERIFY(!list.Find_ByModuleID(1));
}

void TestTabModuleList::blankLinesAndOrder()
{
    TTabModuleList list;
    // The blank line and the one whose number is text are dropped without stopping the rest. The
    // other three keep the order of the lines, 3, 1, 801, and are not sorted by number.
    list.Init_TabModules({ QStringLiteral("3,丙,TestFormC"), QStringLiteral("   "), QStringLiteral("1,甲,TestFormA"),
        QStringLiteral("x,坏,TestFormA"), QStringLiteral("Home") });
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.Items(0)->ModuleID, 3);
    QCOMPARE(list.Items(1)->ModuleID, 1);
    QCOMPARE(list.Items(2)->ModuleID, 801);
    // Building again starts from an empty list.
    list.Init_TabModules({ QStringLiteral("2,乙,TestFormB") });
    QCOMPARE(list.Count(), 1);
    QCOMPARE(list.Items(0)->ModuleID, 2);
}

void TestTabModuleList::firstBusinessModule_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("firstBusiness");
    QTest::addColumn<int>("homeOrFirst");
    QTest::newRow("empty") << QStringList {} << 0 << 0;
    // With only the home page there is no business module, yet the answer is 1, not 0 and not 801.
    // An empty list gives 0, so a result of 1 does not prove that module 1 exists.
    QTest::newRow("only home") << QStringList { "Home" } << 1 << 801;
    QTest::newRow("one module") << QStringList { "7,甲,TestFormA" } << 7 << 7;
    QTest::newRow("home first") << QStringList { "Home", "4,甲,TestFormA", "5,乙,TestFormB" } << 4 << 801;
    // The home page is passed over for the business module wherever it stands, but the other
    // choice goes by position: 801 when Home comes first, 4 here.
    QTest::newRow("modules first") << QStringList { "4,甲,TestFormA", "Home" } << 4 << 4;
}

void TestTabModuleList::firstBusinessModule()
{
    QFETCH(QStringList, lines);
    QFETCH(int, firstBusiness);
    QFETCH(int, homeOrFirst);
    TTabModuleList list;
    list.Init_TabModules(lines);
    QCOMPARE(list.GetFirstBusinessModuleID(), firstBusiness);
    QCOMPARE(list.GetHomeOrFirstModuleID(), homeOrFirst);
}

void TestTabModuleList::classOfOtherKindIsNoModule()
{
    // A registered class that is no module window (here a hook class) cannot become a tab.
    TTabModuleList list;
    // The number, the caption and the class name are all in order, so only the kind of class can
    // turn this line down.
    QVERIFY(!list.AddOne_ConfigLine(QStringLiteral("1,甲,TMiniAppInterface_None")));
}

MINIAPPS_GUI_TEST_MAIN(TestTabModuleList)
#include "test_tabmodulelist.moc"
