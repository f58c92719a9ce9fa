/*
 * Checks how the options are read from and written to Options.ini, and what happens to lines that
 * belong to others or cannot be understood. A typical test writes raw bytes into a fresh folder,
 * loads them through the global Options object, and then compares the fields or the bytes left
 * after a save. Where values have to survive a restart, a second TOptions loads the saved file, so
 * nothing still held in memory can hide a loss. The mini-app number of the current folder decides
 * which sections are in use, so a folder has to be in place before any section name is asked for.
 */
#include "core/settings/TOptions.h"

#include "core/ini/TxDateTimeDays.h"
#include "core/ini/TxIniFileObject.h"
#include "core/settings/TMyUtils.h"

#include "TestFiles.h"
#include "TestProgramFolder.h"
#include "UnprivilegedScope.h"

#include <QFile>
#include <QtTest>

#include <cstring>
#include <limits>

// The options object over Options.ini in a temporary program folder of the gift-money book.
class TestTOptions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees the file of
    // another.
    void init();
    void cleanup();

    void sectionNamesCarryTheMiniAppNumber();
    void firstStartWithoutFile();
    void mainCountersRead_data();
    void mainCountersRead();
    void dateTimesRead_data();
    void dateTimesRead();
    void dateTimeReadsBackExactly_data();
    void dateTimeReadsBackExactly();
    void daysConversion_data();
    void daysConversion();
    void backupSwitchesDeleteTheirDefaults();
    void otherMiniAppSectionsUntouched();
    void ownMiniAppSectionIsUsed();
    void damagedFileReadsDefaultsAndKeepsLines();
    void readOnlyFolderKeepsFile();

private:
    // Built from the current folder at each call, so it follows when a test replaces FFolder.
    QString iniPath() const { return FFolder->FilePath(QStringLiteral("Options.ini")); }
    void writeFile(const QByteArray &AData) const { TestFiles::WriteAll(iniPath(), AData); }
    QByteArray readFile() const { return TestFiles::ReadAll(iniPath()); }
    // QCOMPARE allows doubles a relative difference of about 1e-12, which near day 45283 is
    // roughly 4 milliseconds. Comparing the bytes catches even a change in the last digit.
    static bool sameBits(double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; }

    // Held by pointer so that a test can replace the folder, and with it the mini-app number,
    // partway through.
    std::unique_ptr<TestProgramFolder> FFolder;
};

void TestTOptions::init()
{
    FFolder = std::make_unique<TestProgramFolder>(6);
    FFolder->CreateGlobals();
    // A failed check in init makes Qt Test skip the test function, so the tests use Options
    // without testing it again.
    QVERIFY(Options);
}

void TestTOptions::cleanup()
{
    FFolder.reset();
}

void TestTOptions::sectionNamesCarryTheMiniAppNumber()
{
    // The placeholder becomes the number padded to three digits, so 6 gives 006.
    QCOMPARE(TMyUtils::MakeSectionName(QStringLiteral("MainFormPosition-%s")), QStringLiteral("MainFormPosition-006"));
    QCOMPARE(TOptions_Main::SectionName(), QStringLiteral("Main-006"));
    QCOMPARE(TOptions_MainFormPosition::SectionName(), QStringLiteral("MainFormPosition-006"));
    // This section has no number, so its name is the same in every mini-app.
    QCOMPARE(TOptions_DatabaseBackup::SectionName(), QStringLiteral("DatabaseBackup"));
}

void TestTOptions::firstStartWithoutFile()
{
    QVERIFY(!QFile::exists(iniPath()));
    // The install time is taken from the clock during loading, so the test can only enclose it
    // between two readings.
    const double before = TxDateTimeDays::Now();
    Options->LoadFromIni();
    const double after = TxDateTimeDays::Now();
    QCOMPARE(Options->Main->LaunchCount, 0);
    QCOMPARE(Options->Main->LastModuleID, 0);
    QVERIFY(Options->Main->InstallDateTime >= before && Options->Main->InstallDateTime <= after);
    // Loading alone must not create the file; only the save further down does.
    QVERIFY(!QFile::exists(iniPath()));

    // The orderly exit of the main window.
    Options->Main->TerminatedDateTime = TxDateTimeDays::Now();
    Options->Main->LaunchCount += 1;
    Options->SaveToIni();

    TxIniFileObject ini(iniPath());
    // DatabaseBackup is missing because all its values are defaults, and the sections of other
    // mini-apps are missing because this one does not write them.
    QCOMPARE(ini.ReadSections(), QStringList({ QStringLiteral("Main-006"), QStringLiteral("MainFormPosition-006") }));
    QCOMPARE(ini.ReadString(QStringLiteral("Main-006"), QStringLiteral("LaunchCount")), QStringLiteral("1"));
    // Once the install time is stored, later starts read it back instead of taking the clock
    // again.
    QVERIFY(ini.ValueExists(QStringLiteral("Main-006"), QStringLiteral("InstallDateTime")));

    TOptions next;
    next.LoadFromIni();
    QCOMPARE(next.Main->LaunchCount, 1);
    QVERIFY(sameBits(next.Main->InstallDateTime, Options->Main->InstallDateTime));
    QVERIFY(sameBits(next.Main->TerminatedDateTime, Options->Main->TerminatedDateTime));
}

void TestTOptions::mainCountersRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("launchCount");
    QTest::addColumn<int>("lastModuleID");
    QTest::newRow("numbers") << QByteArray("[Main-006]\nLaunchCount=3\nLastModuleID=2\n") << 3 << 2;
    QTest::newRow("letters read as 0") << QByteArray("[Main-006]\nLaunchCount=abc\nLastModuleID=zwei\n") << 0 << 0;
    // The whole text has to be a number: 12abc gives 0, not 12.
    QTest::newRow("digits then letters") << QByteArray("[Main-006]\nLaunchCount=12abc\n") << 0 << 0;
    QTest::newRow("hexadecimal") << QByteArray("[Main-006]\nLaunchCount=0x10\n") << 16 << 0;
    // Section and key names are matched without regard to case.
    QTest::newRow("other case") << QByteArray("[MAIN-006]\nlaunchcount=5\n") << 5 << 0;
    // These counters stand under number 001, while the folder runs as 006, so both fields fall
    // back to 0.
    QTest::newRow("another mini-app's counters") << QByteArray("[Main-001]\nLaunchCount=7\nLastModuleID=3\n") << 0 << 0;
}

void TestTOptions::mainCountersRead()
{
    QFETCH(QByteArray, file);
    QFETCH(int, launchCount);
    QFETCH(int, lastModuleID);
    writeFile(file);
    Options->Main->LastModuleID = 9; // reading starts the module from scratch
    Options->LoadFromIni();
    QCOMPARE(Options->Main->LaunchCount, launchCount);
    QCOMPARE(Options->Main->LastModuleID, lastModuleID);
}

void TestTOptions::dateTimesRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("number") << "45283.6421" << 45283.6421;
    // A comma is accepted as the decimal separator, so 45283,5 reads as 45283.5.
    QTest::newRow("comma separator") << "45283,5" << 45283.5;
    QTest::newRow("letters") << "gestern" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // This text parses as a double, so it is the range check and not the parser that has to turn
    // it into 0.
    QTest::newRow("beyond year 9999") << "1e300" << 0.0;
    // Year 1 begins at day -693593, so -700000 lies before the earliest date allowed.
    QTest::newRow("before year 1") << "-700000" << 0.0;
}

void TestTOptions::dateTimesRead()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The install time is a valid neighbour in every row and must still read as 45000 when the
    // other value is rejected.
    writeFile("[Main-006]\nInstallDateTime=45000\nTerminatedDateTime=" + text.toUtf8() + "\n");
    Options->Main->TerminatedDateTime = 123; // a stale value in memory must not survive
    Options->LoadFromIni();
    QCOMPARE(Options->Main->TerminatedDateTime, expected);
    QCOMPARE(Options->Main->InstallDateTime, 45000.0);
}

void TestTOptions::dateTimeReadsBackExactly_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("now") << TxDateTimeDays::Now();
    // The value has 16 significant digits, so writing it with the usual 6 or 15 would change it.
    QTest::newRow("full fraction") << 45283.41521990741;
    QTest::newRow("noon") << 45283.5;
    // The fraction is about 0.99999998843. Rounded to seven decimals, the value would become 45284
    // and move to the next day.
    QTest::newRow("last millisecond of a day") << 45283.0 + 86399999.0 / 86400000.0;
}

void TestTOptions::dateTimeReadsBackExactly()
{
    QFETCH(double, value);
    Options->Main->InstallDateTime = value;
    Options->Main->TerminatedDateTime = value;
    Options->SaveToIni();
    // A fresh object has to take both values from the file.
    TOptions next;
    next.LoadFromIni();
    QVERIFY(sameBits(next.Main->InstallDateTime, value));
    QVERIFY(sameBits(next.Main->TerminatedDateTime, value));
}

void TestTOptions::daysConversion_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<double>("days");
    QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    // Day zero is 30 December 1899, so 1 January 1900 is day 2.
    QTest::newRow("1900-01-01") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
    QTest::newRow("noon 2023-12-23") << QDateTime(QDate(2023, 12, 23), QTime(12, 0)) << 45283.5;
    // Before day zero the fraction still counts forward from midnight: day -1 with 06:00, a
    // quarter of a day, is written -1.25 and not -0.75.
    QTest::newRow("day before day zero, 06:00") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
}

void TestTOptions::daysConversion()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(double, days);
    QCOMPARE(TxDateTimeDays::FromDateTime(dateTime), days);
    // The way back has to treat the sign likewise. Plain subtraction would turn -1.25 into 18:00
    // on 28 December.
    QCOMPARE(TxDateTimeDays::ToDateTime(days), dateTime);
}

void TestTOptions::backupSwitchesDeleteTheirDefaults()
{
    const QString section = QStringLiteral("DatabaseBackup");
    Options->SaveToIni();
    // With every value at its default the section is not written at all.
    QVERIFY(!TxIniFileObject(iniPath()).SectionExists(section));

    Options->DatabaseBackup->TimerBackupUsed = true;
    Options->DatabaseBackup->TimerBackupDisk1 = QStringLiteral("E:");
    Options->SaveToIni();
    {
        TxIniFileObject ini(iniPath());
        QCOMPARE(ini.ReadString(section, QStringLiteral("TimerBackupUsed")), QStringLiteral("1"));
        QCOMPARE(ini.ReadString(section, QStringLiteral("TimerBackupDisk1")), QStringLiteral("E:"));
        // A switch still at its default stays out even when others in its section are stored.
        QVERIFY(!ini.ValueExists(section, QStringLiteral("ExitingBackupUsed")));
    }

    Options->DatabaseBackup->TimerBackupUsed = false;
    Options->SaveToIni();
    TxIniFileObject ini(iniPath());
    // Going back to the default has to delete the key, because the old 1 would otherwise switch
    // the timer on again at the next load.
    QVERIFY(!ini.ValueExists(section, QStringLiteral("TimerBackupUsed")));
    QCOMPARE(ini.ReadString(section, QStringLiteral("TimerBackupDisk1")), QStringLiteral("E:"));

    TOptions next;
    next.LoadFromIni();
    QCOMPARE(next.DatabaseBackup->TimerBackupUsed, false);
    QCOMPARE(next.DatabaseBackup->TimerBackupDisk1, QStringLiteral("E:"));
}

// While the gift-money book runs, the sections of mini-apps 001, 002 and 004 are neither read
// nor changed.
void TestTOptions::otherMiniAppSectionsUntouched()
{
    // The stored values differ from the defaults, for example IsGroupByComma=0 against true, so
    // reading any of these sections would show.
    const QByteArray others("[Sum]\nLastMemoSumID=5\nLastGridSumID=6\nLastMoneySumID=7\n"
                            "[SayMoney]\nLastNumber=12.5\nIsGroupByComma=0\n"
                            "[PrimarySchoolMath]\nLastStudentID=3\nSpeedUnitName=题/分\n");
    writeFile(others);
    Options->LoadFromIni();
    QCOMPARE(Options->Sum->LastMemoSumID, 0);
    QCOMPARE(Options->SayMoney->LastNumber, QString());
    QCOMPARE(Options->SayMoney->IsGroupByComma, true);
    QCOMPARE(Options->PrimarySchoolMath->LastStudentID, 0);

    // The values in memory now disagree with the file, so a save that touched these sections would
    // alter its bytes.
    Options->Sum->LastMemoSumID = 9;
    Options->SayMoney->IsGroupByComma = true;
    Options->PrimarySchoolMath->LastStudentID = 0;
    Options->SaveToIni();
    const QByteArray after = readFile();
    // The old text must stay at the front byte for byte; new sections may only follow it.
    QVERIFY(after.startsWith(others));
    // A second Sum section appended at the end would pass the check above, so it is ruled out
    // here.
    QVERIFY(!after.mid(others.size()).contains("Sum"));
}

void TestTOptions::ownMiniAppSectionIsUsed()
{
    // Released first, because assigning directly would build the new folder while the old one
    // still exists.
    FFolder.reset();
    FFolder = std::make_unique<TestProgramFolder>(1);
    QCOMPARE(TOptions_Main::SectionName(), QStringLiteral("Main-001"));
    writeFile("[Sum]\nLastMemoSumID=5\n[SayMoney]\nIsGroupByComma=0\n");

    // CreateGlobals is not called for the second folder, so this test works on its own object and
    // hands it the ini file through AccessAll.
    TOptions options;
    {
        TxIniFileObject ini(iniPath());
        options.AccessAll(ini, rwRead);
    }
    QCOMPARE(options.Sum->LastMemoSumID, 5);
    // The file says 0, but SayMoney is not this mini-app's section, so the default stays.
    QCOMPARE(options.SayMoney->IsGroupByComma, true);

    options.Sum->LastGridSumID = 8;
    {
        TxIniFileObject ini(iniPath());
        options.AccessAll(ini, rwWrite);
    }
    TxIniFileObject ini(iniPath());
    QCOMPARE(ini.ReadInteger(QStringLiteral("Sum"), QStringLiteral("LastGridSumID"), 0), 8);
    // Writing must leave the foreign 0 alone although the object holds true.
    QCOMPARE(ini.ReadString(QStringLiteral("SayMoney"), QStringLiteral("IsGroupByComma")), QStringLiteral("0"));
    QVERIFY(ini.SectionExists(QStringLiteral("Main-001")));
}

void TestTOptions::damagedFileReadsDefaultsAndKeepsLines()
{
    const QByteArray junk("\x00\xff\xfe\xc3\x28 Schrott \x01\x02", 14);
    // The header of MainFormPosition-006 lacks its closing bracket, so the keys below it do not
    // belong to that section. TimerBackupUsed appears twice with different values to show which
    // one counts.
    const QByteArray file = "[Main-006]\nLaunchCount=abc\nLastModuleID=0x\n[MainFormPosition-006\nIsMaximized=1\n"
                            "NormalWect_Left=links\n"
        + junk + "\n[DatabaseBackup]\nTimerBackupUsed=ja\nTimerBackupUsed=1\n[Sum]\nLastMemoSumID=4\n";
    writeFile(file);
    const double before = TxDateTimeDays::Now();
    Options->LoadFromIni();
    QCOMPARE(Options->Main->LaunchCount, 0);
    // A bare 0x has no digits after the prefix and reads as 0.
    QCOMPARE(Options->Main->LastModuleID, 0);
    // The file has no install time, so the current moment is used as on a first start.
    QVERIFY(Options->Main->InstallDateTime >= before);
    QCOMPARE(Options->MainFormPosition->IsMaximized, false);
    QCOMPARE(Options->MainFormPosition->NormalWect.Left, 0);
    // The first of the two entries counts, and "ja" is not a true value. Had the second one
    // counted, the result would be true.
    QCOMPARE(Options->DatabaseBackup->TimerBackupUsed, false);

    Options->Main->LaunchCount += 1;
    Options->SaveToIni();
    const QByteArray after = readFile();
    // The broken header is kept as it stands, neither repaired nor dropped.
    QVERIFY(after.contains("\n[MainFormPosition-006\n"));
    QVERIFY(after.contains("\n" + junk + "\n"));
    QVERIFY(after.contains("\n[Sum]\nLastMemoSumID=4\n"));
    // False is the default, so saving deletes the key, and both of its lines have to go.
    QVERIFY(!after.contains("TimerBackupUsed"));

    TOptions next;
    next.LoadFromIni();
    QCOMPARE(next.Main->LaunchCount, 1);
    QVERIFY(sameBits(next.Main->InstallDateTime, Options->Main->InstallDateTime));
}

void TestTOptions::readOnlyFolderKeepsFile()
{
    const QByteArray file("[Main-006]\nLaunchCount=4\n");
    writeFile(file);
    Options->LoadFromIni();
    Options->Main->LaunchCount += 1;
    {
        // Permission bits do not hold back root, so the save has to run without those rights for
        // the read-only folder to matter.
        UnprivilegedScope unprivileged(FFolder->Path());
        // Only the folder loses write permission. The file keeps its own, so a save writing
        // straight into it would get through and change the count to 5.
        QFile::setPermissions(FFolder->Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        Options->SaveToIni();
        // Write permission is given back because files can be removed only from a writable folder,
        // and cleanup still has to delete this one.
        QFile::setPermissions(
            FFolder->Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A failed save must leave the old file whole, with the count still at 4, and not cut short or
    // empty.
    QCOMPARE(readFile(), file);
}

QTEST_GUILESS_MAIN(TestTOptions)
#include "tst_TOptions.moc"
