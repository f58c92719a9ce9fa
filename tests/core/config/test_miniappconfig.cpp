// The mini-app configuration: the ini reading rules, the section grammar and the
// configuration compiled into the program.
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppIni.h"
#include "core/config/TMiniAppUtils.h"

#include <QtTest>

// Feeds small ini texts to the configuration list and the ini reader, and checks what comes out as
// mini-app entries, single values and raw lines. Section names decide which sections become
// entries, while [Default] supplies fallback values for them. Data-driven tests cover the section
// grammar, booleans, ID formatting and version numbers. The test of the compiled-in configuration
// pins its actual contents, so editing that resource means editing the expectations here as well.
class TestMiniAppConfig : public QObject
{
    Q_OBJECT

private slots:
    void sectionNames_data();
    void sectionNames();
    void booleans_data();
    void booleans();
    void listsComeOnlyFromTheOwnSection();
    void firstOfRepeatedKeysCounts();
    void iniLineRules();
    void appIdForms_data();
    void appIdForms();
    void versionAsFloat_data();
    void versionAsFloat();
    void builtInResource();
    void softwareNames();
};

// A section counts as a mini-app when its name splits at underscores into at least three non-empty
// pieces, the first being a number other than zero. In rows that expect no entry, the last three
// columns are placeholders.
void TestMiniAppConfig::sectionNames_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("isMiniApp");
    QTest::addColumn<int>("appId");
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("chsName");

    QTest::newRow("default") << "Default" << false << 0 << ""
                             << "";
    QTest::newRow("two pieces") << "12_Abc" << false << 0 << ""
                                << "";
    QTest::newRow("zero") << "0_Abc_Def" << false << 0 << ""
                          << "";
    QTest::newRow("not a number") << "x_Abc_Def" << false << 0 << ""
                                  << "";
    QTest::newRow("empty piece") << "5__Def" << false << 0 << ""
                                 << "";
    // Each piece is trimmed on its own, so spaces around the underscores do not reach the ID or
    // the names.
    QTest::newRow("padded") << " 6 _ RedPacket _ 红包礼金管理 " << true << 6 << "RedPacket"
                            << "红包礼金管理";
    // Pieces after the third are dropped, not joined to the name: "7_A_B_C" gives the name "B",
    // not "B_C".
    QTest::newRow("extra pieces ignored") << "7_A_B_C" << true << 7 << "A"
                                          << "B";
}

void TestMiniAppConfig::sectionNames()
{
    QFETCH(QString, section);
    QFETCH(bool, isMiniApp);
    QFETCH(int, appId);
    QFETCH(QString, appName);
    QFETCH(QString, chsName);

    TMiniAppConfigList list;
    list.LoadFromText(QStringLiteral("[%1]\r\nVersion=1.0.0\r\n").arg(section));
    QCOMPARE(list.Count(), isMiniApp ? 1 : 0);
    // A rejected section leaves the list empty, so there is no item 0 to look at.
    if (isMiniApp) {
        QCOMPARE(list.Items(0)->AppID, appId);
        QCOMPARE(list.Items(0)->AppName, appName);
        QCOMPARE(list.Items(0)->ChsName, chsName);
    }
}

void TestMiniAppConfig::booleans_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");
    // "[Default]" sets UseFdb to true, so a value that is no boolean shows by keeping it.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("True") << "True" << true;
    QTest::newRow("true") << "true" << true;
    // Hexadecimal notation is accepted with either case of the x, and 0X0 counts as false.
    QTest::newRow("0x1") << "0x1" << true;
    QTest::newRow("0X0") << "0X0" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("FALSE") << "FALSE" << false;
    QTest::newRow("padded") << "  0  " << false;
    // Text that is no boolean is not taken as false; it leaves the inherited value in place, and
    // so does an empty value.
    QTest::newRow("yes keeps default") << "yes" << true;
    QTest::newRow("empty keeps default") << "" << true;
}

void TestMiniAppConfig::booleans()
{
    QFETCH(QString, value);
    QFETCH(bool, expected);
    TMiniAppConfigList list;
    // [Default] supplies the fallback but is no entry itself, so the count is 1 and item 0 is the
    // section under test.
    list.LoadFromText(QStringLiteral("[Default]\nUseFdb=1\n[9_A_B]\nUseFdb=%1\n").arg(value));
    QCOMPARE(list.Count(), 1);
    QCOMPARE(list.Items(0)->UseFdb, expected);
}

// List keys behave differently from single values: they are not inherited from [Default], and
// repeated keys are all collected in file order whatever their case. Section 9 therefore has no
// tabs even though [Default] has one, and section 8 gets both of its lines.
void TestMiniAppConfig::listsComeOnlyFromTheOwnSection()
{
    TMiniAppConfigList list;
    list.LoadFromText(QStringLiteral("[Default]\nTabs=Home\nVersion=2.0\n"
                                     "[9_A_B]\n//Tabs=Home\nGroupCategoryID=1,t,x\n"
                                     "[8_C_D]\nTABS = 1,甲,FormA\ntabs=2,乙,FormB\n"));
    TMiniAppConfig *a = list.Find_ByAppID(9);
    TMiniAppConfig *c = list.Find_ByAppID(8);
    QVERIFY(a && c);
    // The line starting with slashes has "//Tabs" as its key, so it does not count as a tab
    // either.
    QVERIFY(a->FTabStrings.isEmpty());
    QCOMPARE(a->FGroupCategoryStrings, QStringList { QStringLiteral("1,t,x") });
    QCOMPARE(a->Version, QStringLiteral("2.0")); // text keys fall back to [Default]
    QCOMPARE(c->FTabStrings, (QStringList { QStringLiteral("1,甲,FormA"), QStringLiteral("2,乙,FormB") }));
    QVERIFY(c->FGroupCategoryStrings.isEmpty());
    QCOMPARE(list.Find_ByAppID(7), nullptr);
}

// For a single value the first line wins and later ones are ignored. The two keys differ in case,
// so this also shows that they are treated as the same key.
void TestMiniAppConfig::firstOfRepeatedKeysCounts()
{
    TMiniAppConfigList list;
    list.LoadFromText(QStringLiteral("[9_A_B]\nVersion=1.0.1\nversion=1.0.2\n"));
    QCOMPARE(list.Items(0)->Version, QStringLiteral("1.0.1"));
}

void TestMiniAppConfig::iniLineRules()
{
    TMiniAppIni ini;
    // The text opens with a byte order mark. The K ends the hex escape; a key starting with a
    // letter from A to F would be read as part of it.
    ini.LoadFromText(QStringLiteral("\xFEFFKey=before any section\r\n"
                                    "  [ Sec ]  \r\n"
                                    "; comment=1\r\n"
                                    "\r\n"
                                    "  A  =  x = y  \r\n"
                                    "plain line\r\n"
                                    "//B=z\r\n"));
    QCOMPARE(ini.SectionNames(), QStringList { QStringLiteral("Sec") });
    // Blank lines and lines starting with a semicolon vanish, while a line without an equals sign
    // is kept. A key line is split at its first equals sign and both sides are trimmed, so "  A  =
    // x = y  " becomes "A=x = y". Section lookup ignores case.
    QCOMPARE(ini.SectionLines(QStringLiteral("SEC")),
        (QStringList { QStringLiteral("A=x = y"), QStringLiteral("plain line"), QStringLiteral("//B=z") }));
    QCOMPARE(ini.ReadValue(QStringLiteral("sec"), QStringLiteral("a")), QStringLiteral("x = y"));
    // Starting from true means ReadValue has to clear the flag itself when the key is absent.
    bool found = true;
    ini.ReadValue(QStringLiteral("Sec"), QStringLiteral("B"), &found);
    QVERIFY(!found);
    // Key stood before the first section header, so it must not turn up in the section that
    // follows.
    ini.ReadValue(QStringLiteral("Sec"), QStringLiteral("Key"), &found);
    QVERIFY(!found);
}

void TestMiniAppConfig::appIdForms_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("id00N");
    QTest::newRow("6") << 6 << "006";
    QTest::newRow("45") << 45 << "045";
    // Three digits is a minimum width: longer IDs are not cut.
    QTest::newRow("1234") << 1234 << "1234";
}

void TestMiniAppConfig::appIdForms()
{
    QFETCH(int, id);
    QFETCH(QString, id00N);
    QCOMPARE(TMiniAppUtils::MakeAppID00N(id), id00N);
    QCOMPARE(TMiniAppUtils::MakeAppIDName(id, QStringLiteral("X")), id00N + QStringLiteral("_X"));
}

void TestMiniAppConfig::versionAsFloat_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<double>("expected");
    QTest::newRow("1.0.5") << "1.0.5" << 1.05;
    // The digits join to 1.010, which is 1.01 and so lower than the 1.05 of version 1.0.5. The
    // result does not follow release order once a part has two digits.
    QTest::newRow("1.0.10") << "1.0.10" << 1.01;
    QTest::newRow("1.2.3.4") << "1.2.3.4" << 1.234;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no dot") << "3" << 3.0;
    QTest::newRow("letters skipped") << "2.1a.7" << 2.17;
    QTest::newRow("garbage") << "abc" << 0.0;
}

void TestMiniAppConfig::versionAsFloat()
{
    QFETCH(QString, version);
    QFETCH(double, expected);
    TMiniAppConfig config;
    config.Version = version;
    // QCOMPARE allows a small relative tolerance for doubles, but a row expecting 0.0 needs
    // exactly zero.
    QCOMPARE(config.VersionAsFloat(), expected);
}

void TestMiniAppConfig::builtInResource()
{
    TMiniAppConfigList list;
    list.LoadFromRes();
    QCOMPARE(list.Count(), 7);
    // Order matters as well as content. The count check above keeps ids.at(i) in range, so a new
    // mini-app needs both the count and this list extended.
    const QList<int> ids { 1, 2, 3, 4, 5, 6, 7 };
    for (int i = 0; i < list.Count(); ++i)
        QCOMPARE(list.Items(i)->AppID, ids.at(i));

    TMiniAppConfig *book = list.Find_ByAppID(6);
    QVERIFY(book);
    // The section name is kept as written, leading zeros included, while AppID is the plain number
    // 6.
    QCOMPARE(book->SectionName, QStringLiteral("006_RedPacket_红包礼金管理"));
    QCOMPARE(book->AppID_AppName(), QStringLiteral("006_RedPacket"));
    QCOMPARE(book->Version, QStringLiteral("1.0.0"));
    QCOMPARE(book->MinSize, QStringLiteral("600x500"));
    QCOMPARE(book->DefaultSize, QStringLiteral("1200x680"));
    QVERIFY(book->UseFdb);
    QVERIFY(book->IsSingleMode);
    // Tab lines are stored as raw text, down to the trailing comma; nothing is split at this
    // stage.
    QCOMPARE(book->FTabStrings,
        (QStringList { QStringLiteral("1,收发红包,FormRedPacketInOut,LeftPanelVisible=0,"),
            QStringLiteral("2,亲朋好友,FormRedPacketFriend,LeftPanelVisible=0,"),
            QStringLiteral("3,人情往来,FormRedPacketRelations,LeftPanelVisible=0,"),
            QStringLiteral("4,统计,FormRedPacketStats,LeftPanelVisible=0,") }));
    QCOMPARE(book->FGroupCategoryStrings, QStringList { QStringLiteral("1,t_006_RedPacket_Friend,亲朋好友") });
    QVERIFY(book->FdbResName.isEmpty());
    QVERIFY(book->TabColor.isEmpty());
    QVERIFY(book->StatusBarWidths.isEmpty());

    TMiniAppConfig *sum = list.Find_ByAppID(1);
    QCOMPARE(sum->Version, QStringLiteral("1.0.5"));
    QCOMPARE(sum->FTabStrings.size(), 4);
    // A tab entry may also be a bare word without any commas.
    QCOMPARE(sum->FTabStrings.first(), QStringLiteral("Home"));
    QVERIFY(sum->UseFdb && !sum->IsSingleMode);

    TMiniAppConfig *sayDate = list.Find_ByAppID(3);
    // Sizes are held as text, since DefaultSize can be a word instead of width x height.
    QCOMPARE(sayDate->DefaultSize, QStringLiteral("Tiled"));
    QCOMPARE(sayDate->MinSize, QStringLiteral("500x500"));
    QVERIFY(!sayDate->UseFdb);
    QVERIFY(sayDate->FTabStrings.isEmpty());

    QVERIFY(list.Find_ByAppID(4)->UseFdb);
    QVERIFY(list.Find_ByAppID(5)->IsSingleMode);
    QVERIFY(list.Find_ByAppID(7)->IsSingleMode);
    QCOMPARE(list.Find_ByAppID(2)->DefaultSize, QStringLiteral("800x500"));
}

// Both forms put the same prefix before ChsName and differ only in the middle dot. No other field
// is set, so neither form depends on an ID or AppName.
void TestMiniAppConfig::softwareNames()
{
    TMiniAppConfig config;
    config.ChsName = QStringLiteral("红包礼金管理");
    QCOMPARE(config.SoftwareNameWithDot(), QStringLiteral("蓝橙·红包礼金管理"));
    QCOMPARE(config.SoftwareNameNoDot(), QStringLiteral("蓝橙红包礼金管理"));
}

QTEST_GUILESS_MAIN(TestMiniAppConfig)
#include "test_miniappconfig.moc"
