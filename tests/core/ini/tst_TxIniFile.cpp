/*
 * Pins down how the static TxIniFile calls treat an ini file: what they return when the file,
 * section or key is missing, how they tidy the text they store, and which bytes they leave on
 * disk. init gives every test its own empty temporary folder, so the file exists only once a test
 * or a call under test has written it. writeFile and readFile go around TxIniFile, so the exact
 * layout can be checked, not just what it reads back.
 */
#include "core/ini/TxIniFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The one-shot operations the grid layout and the backup settings use.
class TestTxIniFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void missingFileGivesEmptyResultsAndStaysMissing();
    void writeCreatesFileAndSection();
    void readIntegerOfDamagedValues_data();
    void readIntegerOfDamagedValues();
    void sectionTextRoundTrip_data();
    void sectionTextRoundTrip();
    void writeSectionTextKeepsOtherSections();
    void eraseOperations();
    void forceDirectories();

private:
    QString iniPath() const { return FDir->filePath(QStringLiteral("Options.ini")); }
    void writeFile(const QByteArray &AData) const { TestFiles::WriteAll(iniPath(), AData); }
    QByteArray readFile() const { return TestFiles::ReadAll(iniPath()); }

    std::unique_ptr<QTemporaryDir> FDir;
};

void TestTxIniFile::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which removes its directory
    // and files.
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void TestTxIniFile::missingFileGivesEmptyResultsAndStaysMissing()
{
    const QString grids = QStringLiteral("DBGridOrders");
    QCOMPARE(TxIniFile::ReadInteger(iniPath(), grids, QStringLiteral("X")), 0);
    QCOMPARE(TxIniFile::ReadString(iniPath(), grids, QStringLiteral("X")), QString());
    QCOMPARE(TxIniFile::ReadOneSectionStringsText(iniPath(), grids), QString());
    // Unlike WriteString, writing a section's text does not create the file; it returns false.
    QVERIFY(!TxIniFile::WriteOneSectionStringsText(iniPath(), grids, QStringLiteral("A=1")));
    // Nothing to erase counts as success.
    QVERIFY(TxIniFile::EraseNameValue(iniPath(), grids, QStringLiteral("X")));
    QVERIFY(TxIniFile::EraseSection(iniPath(), grids));
    QVERIFY(!QFile::exists(iniPath()));
}

void TestTxIniFile::writeCreatesFileAndSection()
{
    // The value comes before the name.
    QVERIFY(TxIniFile::WriteString(
        iniPath(), QStringLiteral("DBGridOrders"), QStringLiteral("Name,Money"), QStringLiteral("TFormRecords.Grid1")));
    QVERIFY(TxIniFile::WriteInteger(iniPath(), QStringLiteral("DBGridOrders"), 3, QStringLiteral("Count")));
    // Both keys go into one section in the order written, without blanks around the equals sign.
    QCOMPARE(readFile(), QByteArray("[DBGridOrders]\nTFormRecords.Grid1=Name,Money\nCount=3\n"));
    // Section and key are found in any case, while the file keeps the spelling they were written
    // with.
    QCOMPARE(TxIniFile::ReadString(iniPath(), QStringLiteral("dbgridorders"), QStringLiteral("tformrecords.grid1")),
        QStringLiteral("Name,Money"));
    QCOMPARE(TxIniFile::ReadInteger(iniPath(), QStringLiteral("DBGridOrders"), QStringLiteral("COUNT")), 3);
}

void TestTxIniFile::readIntegerOfDamagedValues_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << QByteArray("K=12") << 12;
    QTest::newRow("hex") << QByteArray("K=0x10") << 16;
    // A value that is no number reads as 0, the same as a missing key, so callers cannot tell them
    // apart.
    QTest::newRow("letters") << QByteArray("K=zwölf") << 0;
    QTest::newRow("empty") << QByteArray("K=") << 0;
    QTest::newRow("absent") << QByteArray("L=5") << 0;
}

void TestTxIniFile::readIntegerOfDamagedValues()
{
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    writeFile("[S]\n" + line + "\n");
    QCOMPARE(TxIniFile::ReadInteger(iniPath(), QStringLiteral("S"), QStringLiteral("K")), expected);
}

void TestTxIniFile::sectionTextRoundTrip_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("plain") << "Name=80\nMoney=60"
                           << "Name=80\nMoney=60";
    QTest::newRow("trimmed") << "  Name  =  80  \n Money= 60"
                             << "Name=80\nMoney=60";
    QTest::newRow("CRLF") << "Name=80\r\nMoney=60\r\n"
                          << "Name=80\nMoney=60";
    QTest::newRow("empty keys and lines without = skipped") << "=5\n  =6\nnoise\n\nName=80"
                                                            << "Name=80";
    // The value 90 replaces 80, but the key keeps its first place and spelling: NAME matches Name.
    QTest::newRow("repeated key: the last value") << "Name=80\nMoney=60\nNAME=90"
                                                  << "Name=90\nMoney=60";
    // An empty value is data, unlike an empty key, and survives.
    QTest::newRow("empty value kept") << "Name="
                                      << "Name=";
    QTest::newRow("Chinese") << "收红包金额=120"
                             << "收红包金额=120";
    // No usable pair is left, so even Old=1 from the starting file must go.
    QTest::newRow("nothing usable erases") << "noise"
                                           << "";
}

void TestTxIniFile::sectionTextRoundTrip()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    // Old=1 must vanish in every row: the write replaces the section instead of merging into it.
    writeFile("[Grid.ColumnWidths]\nOld=1\n");
    QVERIFY(TxIniFile::WriteOneSectionStringsText(iniPath(), QStringLiteral("Grid.ColumnWidths"), written));
    QCOMPARE(TxIniFile::ReadOneSectionStringsText(iniPath(), QStringLiteral("grid.columnwidths")), read);
}

void TestTxIniFile::writeSectionTextKeepsOtherSections()
{
    // The rewritten section sits between two others, so a change of their text or order on either
    // side would show.
    writeFile("[Main-006]\nLaunchCount=4\n[TFormRecords.Grid1.ColumnWidths]\nOld=1\n[DBGridOrders]\nX=A,B\n");
    QVERIFY(TxIniFile::WriteOneSectionStringsText(
        iniPath(), QStringLiteral("TFormRecords.Grid1.ColumnWidths"), QStringLiteral("Name=80\nMoney=60")));
    QCOMPARE(readFile(),
        QByteArray("[Main-006]\nLaunchCount=4\n[TFormRecords.Grid1.ColumnWidths]\nName=80\n"
                   "Money=60\n[DBGridOrders]\nX=A,B\n"));
}

void TestTxIniFile::eraseOperations()
{
    writeFile("[A]\nX=1\nY=2\n[B]\nZ=3\n");
    QVERIFY(TxIniFile::EraseNameValue(iniPath(), QStringLiteral("a"), QStringLiteral("x")));
    QCOMPARE(readFile(), QByteArray("[A]\nY=2\n[B]\nZ=3\n"));
    QVERIFY(TxIniFile::EraseSection(iniPath(), QStringLiteral("b")));
    QCOMPARE(readFile(), QByteArray("[A]\nY=2\n"));
    // Erasing a section that is not there succeeds and leaves the bytes unchanged.
    QVERIFY(TxIniFile::EraseSection(iniPath(), QStringLiteral("gone")));
    QCOMPARE(readFile(), QByteArray("[A]\nY=2\n"));
}

void TestTxIniFile::forceDirectories()
{
    const QString path = FDir->filePath(QStringLiteral("a/b/c/Options.ini"));
    QVERIFY(TxIniFile::TryForceDirectories_ByIniFilePath(path));
    QVERIFY(QFileInfo(FDir->filePath(QStringLiteral("a/b/c"))).isDir());
    // Folders that already exist are no failure, so the call may be repeated before each write.
    QVERIFY(TxIniFile::TryForceDirectories_ByIniFilePath(path));
    // This would fail if Options.ini itself had been made a folder.
    QVERIFY(TxIniFile::WriteInteger(path, QStringLiteral("S"), 1, QStringLiteral("K")));
}

QTEST_GUILESS_MAIN(TestTxIniFile)
#include "tst_TxIniFile.moc"
