/*
 * Drives TxIniFileObject against real files and compares what it leaves on disk byte for byte. Qt
 * Test calls init before every test row, so each row starts in a new folder without Options.ini. A
 * function ending in _data supplies rows, and its partner fetches their columns by name.
 * Successful writes are checked through the raw bytes or a second object that has only the file to
 * go by. Failed writes must return false and leave the old bytes, or the absence of a file, as
 * they were.
 */
#include "core/ini/TxIniFileObject.h"

#include "SmallDisk.h"
#include "TestFiles.h"
#include "UnprivilegedScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

// The ini engine: private-profile meaning, lines kept, atomic replacement, damaged files.
class TestTxIniFileObject : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readIgnoresCase_data();
    void readIgnoresCase();
    void writeKeepsOtherLines_data();
    void writeKeepsOtherLines();
    void parseInteger_data();
    void parseInteger();
    void floatReadsBackExactly_data();
    void floatReadsBackExactly();
    void parseFloat_data();
    void parseFloat();
    void damagedFileReadsDefaultsAndKeepsLines_data();
    void damagedFileReadsDefaultsAndKeepsLines();
    void unusableNamesAndValuesWriteNothing_data();
    void unusableNamesAndValuesWriteNothing();

    void writeReplacesFileAndLeavesNoTemporaryFile();
    void changesOfAnotherWriterSurvive();
    void replaceSectionKeepsItsPlace();
    void readOnlyFileIsLeftAlone();
    void readOnlyFolderIsLeftAlone();
    void unreadableFileIsNeverOverwritten();
    void missingFolderFailsWithoutCreatingIt();
    void fullDiskKeepsTheOldFile();

private:
    // Valid only after init has set FDir. Every call names the same file, so several objects in
    // one test share it.
    QString iniPath() const { return FDir->filePath(QStringLiteral("Options.ini")); }
    void writeFile(const QByteArray &AData) const { TestFiles::WriteAll(iniPath(), AData); }
    QByteArray readFile() const { return TestFiles::ReadAll(iniPath()); }

    // Owns the folder of the current row. Tests that need a missing file rely on init replacing it
    // and don't delete anything themselves.
    std::unique_ptr<QTemporaryDir> FDir;
};

void TestTxIniFileObject::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which removes the old folder
    // with everything in it.
    FDir = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function, so no test works on an empty path.
    QVERIFY(FDir->isValid());
}

// Lookup rules, one per row. An empty expected text means that the key is absent, so a row for a
// present key with an empty value doesn't fit these columns.
void TestTxIniFileObject::readIgnoresCase_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray main = "[Main-006]\nLaunchCount=5\n";
    QTest::newRow("same case") << main << "Main-006"
                               << "LaunchCount"
                               << "5";
    QTest::newRow("section lower") << main << "main-006"
                                   << "LaunchCount"
                                   << "5";
    QTest::newRow("key upper") << main << "Main-006"
                               << "LAUNCHCOUNT"
                               << "5";
    // Blanks are dropped around the header, inside its brackets, and around key and value, so "  5
    // " reads as "5".
    QTest::newRow("spaces around everything") << QByteArray("  [ Main-006 ]  \n  LaunchCount  =  5  \n") << "Main-006"
                                              << "launchcount"
                                              << "5";
    // Letters outside ASCII are compared without case as well: Änderung is found as ÄNDERUNG.
    QTest::newRow("non-ASCII same letters") << QByteArray("[Größe]\nÄnderung=ja\n") << "größe"
                                            << "ÄNDERUNG"
                                            << "ja";
    QTest::newRow("Chinese") << QByteArray("[分组]\n名称=亲戚\n") << "分组"
                             << "名称"
                             << "亲戚";
    QTest::newRow("other section") << QByteArray("[A]\nK=1\n[B]\nK=2\n") << "b"
                                   << "k"
                                   << "2";
    // K stands above [A] and so belongs to no section. Asking for it in A must not find it.
    QTest::newRow("key before any section") << QByteArray("K=1\n[A]\n") << "A"
                                            << "K"
                                            << "";
    // K and k are the same key, so the line k=2 is a repeat and the earlier 1 wins.
    QTest::newRow("first of repeated keys") << QByteArray("[A]\nK=1\nk=2\n") << "A"
                                            << "K"
                                            << "1";
    // [a] continues [A]. The search must go on past [B], because the first block holds only X.
    QTest::newRow("repeated sections are one") << QByteArray("[A]\nX=1\n[B]\nK=2\n[a]\nK=3\n") << "A"
                                               << "K"
                                               << "3";
    // The line is split at the first =, which leaves "a=b" as the value.
    QTest::newRow("value keeps inner =") << QByteArray("[A]\nK=a=b\n") << "A"
                                         << "K"
                                         << "a=b";
    QTest::newRow("comment is no key") << QByteArray("[A]\n;K=1\n") << "A"
                                       << ";K"
                                       << "";
    QTest::newRow("CRLF lines") << QByteArray("[A]\r\nK=1\r\n") << "A"
                                << "K"
                                << "1";
    // The three mark bytes stand directly before the bracket. Taken as text, they would keep the
    // first line from being a header, and the key would lose its section.
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF[A]\nK=1\n") << "a"
                                           << "k"
                                           << "1";
}

void TestTxIniFileObject::readIgnoresCase()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    writeFile(file);
    TxIniFileObject ini(iniPath());
    QCOMPARE(ini.ReadString(section, key), expected);
    // ValueExists must agree with ReadString, which without a default gives an empty text for a
    // missing key.
    QCOMPARE(ini.ValueExists(section, key), !expected.isEmpty());
}

// One change; the file must come out exactly as expected, byte for byte.
void TestTxIniFileObject::writeKeepsOtherLines_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // An empty "before" means that no file is created at all, so this row starts from a missing
    // file and the write has to create it.
    QTest::newRow("new file") << QByteArray() << "write"
                              << "Main-006"
                              << "LaunchCount"
                              << "1" << QByteArray("[Main-006]\nLaunchCount=1\n");
    // Only the value changes. Section and key are found without regard to case, but the file keeps
    // its own LaunchCount and does not take over the caller's launchcount.
    QTest::newRow("change in place, other case, file's spelling kept")
        << QByteArray("; mine\n[Main-006]\nA=1\nLaunchCount=3\nB=2\n") << "write"
        << "MAIN-006"
        << "launchcount"
        << "4" << QByteArray("; mine\n[Main-006]\nA=1\nLaunchCount=4\nB=2\n");
    // The blank line separates the blocks. Z goes after X=1, the last line with content, so the
    // gap before [B] stays.
    QTest::newRow("new key after the section's last line, before the blank")
        << QByteArray("[A]\nX=1\n\n[B]\nY=2\n") << "write"
        << "a"
        << "Z"
        << "3" << QByteArray("[A]\nX=1\nZ=3\n\n[B]\nY=2\n");
    QTest::newRow("new key in an empty section") << QByteArray("[A]\n[B]\nY=2\n") << "write"
                                                 << "A"
                                                 << "Z"
                                                 << "3" << QByteArray("[A]\nZ=3\n[B]\nY=2\n");
    // X=1 ends without a line break. One has to be added first, or the header would run on as
    // "X=1[B]" and become part of the value.
    QTest::newRow("new section at the end, no final break before") << QByteArray("[A]\nX=1") << "write"
                                                                   << "B"
                                                                   << "Y"
                                                                   << "2" << QByteArray("[A]\nX=1\n[B]\nY=2\n");
    // The stored text without its blanks already equals "1", so the line is not rewritten as
    // "X=1". The call still reports success.
    QTest::newRow("same value: hand-made spacing kept") << QByteArray("[A]\nX = 1 \n") << "write"
                                                        << "A"
                                                        << "X"
                                                        << "1" << QByteArray("[A]\nX = 1 \n");
    // The added line takes the break style of the file, here CRLF, so the file does not end up
    // with mixed breaks.
    QTest::newRow("CRLF kept") << QByteArray("[A]\r\nX=1\r\n") << "write"
                               << "A"
                               << "Y"
                               << "2" << QByteArray("[A]\r\nX=1\r\nY=2\r\n");
    QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBF[A]\nX=1\n") << "write"
                                          << "A"
                                          << "X"
                                          << "2" << QByteArray("\xEF\xBB\xBF[A]\nX=2\n");
    QTest::newRow("Chinese value") << QByteArray() << "write"
                                   << "DatabaseBackup"
                                   << "TimerBackupDisk1"
                                   << "备份盘" << QByteArray("[DatabaseBackup]\nTimerBackupDisk1=备份盘\n");
    // X, x and the X under [a] all go, since a remaining repeat would become the value found by
    // the next read. The X in [B] stays, and so does the emptied [a] header.
    QTest::newRow("delete every occurrence, in every section of the name")
        << QByteArray("[A]\nX=1\nY=2\nx=3\n[B]\nX=4\n[a]\nX=5\n") << "delete"
        << "A"
        << "X"
        << "" << QByteArray("[A]\nY=2\n[B]\nX=4\n[a]\n");
    // Having nothing to delete counts as success, and the spacing of "Y = 2" shows that the file
    // was not written out in a normalized form.
    QTest::newRow("delete missing key: file untouched") << QByteArray("[A]\nY = 2\n") << "delete"
                                                        << "A"
                                                        << "X"
                                                        << "" << QByteArray("[A]\nY = 2\n");
    // A section reaches to the next header or the end of the file, so the blank line and ;end go
    // together with the second [a].
    QTest::newRow("erase section with repeats") << QByteArray("[A]\nX=1\n[B]\nY=2\n[a]\nZ=3\n\n;end\n") << "erase"
                                                << "A"
                                                << ""
                                                << "" << QByteArray("[B]\nY=2\n");
}

void TestTxIniFileObject::writeKeepsOtherLines()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, operation);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    if (!before.isEmpty())
        writeFile(before);

    TxIniFileObject ini(iniPath());
    bool ok = false;
    if (operation == QLatin1String("write"))
        ok = ini.WriteString(section, key, value);
    else if (operation == QLatin1String("delete"))
        ok = ini.DeleteKey(section, key);
    else
        ok = ini.EraseSection(section);
    // Rows that change nothing must return true too: false is for a write that could not be done.
    QVERIFY(ok);
    QCOMPARE(readFile(), after);
    // What a fresh reader sees agrees with the object that wrote.
    TxIniFileObject reread(iniPath());
    QCOMPARE(reread.ReadString(section, key), ini.ReadString(section, key));
}

// Texts for the integer parser. The value column counts only where ok is true; in the other rows
// its 0 is a filler.
void TestTxIniFileObject::parseInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << "42" << true << 42;
    QTest::newRow("spaces") << " 12 " << true << 12;
    QTest::newRow("negative") << "-7" << true << -7;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("hex") << "0x1F" << true << 31;
    QTest::newRow("hex upper X") << "0XfF" << true << 255;
    // Hex text names a 32-bit pattern. 0xFFFFFFFF is 4294967295 unsigned, and the same bits read
    // as a signed int are -1.
    QTest::newRow("hex full 32 bits") << "0xFFFFFFFF" << true << -1;
    QTest::newRow("smallest") << "-2147483648" << true << std::numeric_limits<int>::min();
    QTest::newRow("largest") << "2147483647" << true << std::numeric_limits<int>::max();
    // Decimal text must fit the signed range, so one more than 2147483647 fails, although the same
    // number written in hex would fit 32 bits.
    QTest::newRow("too large") << "2147483648" << false << 0;
    // This needs 33 bits. It must fail and not be cut down to its low 32 bits, which would give 0.
    QTest::newRow("hex too large") << "0x100000000" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("digits then letters") << "12abc" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("bare 0x") << "0x" << false << 0;
    // "-1" alone is a number, but after the prefix only hex digits may follow.
    QTest::newRow("hex with sign inside") << "0x-1" << false << 0;
    QTest::newRow("bad hex digit") << "0xG1" << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
    QTest::newRow("inner space") << "1 2" << false << 0;
    // These characters are digits in Unicode, but only the ASCII digits 0 to 9 count.
    QTest::newRow("full-width digits") << QStringLiteral("１２") << false << 0;
}

void TestTxIniFileObject::parseInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    // No row expects 12345, so a parser that returns true without storing a result is noticed.
    qint32 parsed = 12345;
    QCOMPARE(TxIniFileObject::TryParseInteger(text, &parsed), ok);
    if (ok)
        QCOMPARE(parsed, value);

    // The same text now takes the way through a file. Blanks around it are harmless there, and the
    // empty row becomes "K=", a key with no value.
    writeFile("[S]\nK=" + text.toUtf8() + "\n");
    TxIniFileObject ini(iniPath());
    // A text that is no number gives the caller's default. No row has 99 as its value, so the
    // default can't be mistaken for a parsed number.
    QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 99), ok ? value : 99);
    // A number other than 0 is true, as -7 is. Text such as "abc" gives the default, which is true
    // here.
    QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("K"), true), ok ? value != 0 : true);
}

// Values whose text form loses precision easily. A double may need 17 significant digits to come
// back unchanged.
void TestTxIniFileObject::floatReadsBackExactly_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("day with short fraction") << 45283.4152;
    QTest::newRow("day with full fraction") << 45283.41521990741;
    // A day has 86400000 milliseconds, so the fraction is about 1.16e-8. With only six significant
    // digits the text would be 45283, which is the midnight row.
    QTest::newRow("one millisecond after midnight") << 45283.0 + 1.0 / 86400000.0;
    QTest::newRow("midnight") << 45283.0;
    QTest::newRow("before 1899-12-30") << -1.25;
    QTest::newRow("last moment of 9999") << 2958465.999999988;
    QTest::newRow("tiny") << 1e-10;
    QTest::newRow("third") << 1.0 / 3.0;
}

void TestTxIniFileObject::floatReadsBackExactly()
{
    // The writing object ends with this block, so the value read below can come only from the
    // file.
    QFETCH(double, value);
    {
        TxIniFileObject ini(iniPath());
        QVERIFY(ini.WriteFloat(QStringLiteral("S"), QStringLiteral("F"), value));
    }
    TxIniFileObject ini(iniPath());
    // No row has -999 as its value, so a failed read shows up in the comparison.
    const double read = ini.ReadFloat(QStringLiteral("S"), QStringLiteral("F"), -999);
    // The bits are compared because QCOMPARE treats doubles as equal when they differ by about one
    // part in 10^12. Near 45283 that allows about 4.5e-8, roughly four milliseconds of a day, so
    // it would accept midnight for the row one millisecond later.
    QCOMPARE(std::memcmp(&read, &value, sizeof value), 0);
}

void TestTxIniFileObject::parseFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "45283.5" << true << 45283.5;
    // A single comma stands for the decimal point, so numbers typed in the German manner are read
    // as well.
    QTest::newRow("comma as separator") << "45283,5" << true << 45283.5;
    QTest::newRow("integer") << "45283" << true << 45283.0;
    QTest::newRow("exponent") << "1e+05" << true << 100000.0;
    // With two commas it is unclear which one is the separator, so the text is refused and not
    // read as far as the second comma.
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("letters") << "gestern" << false << 0.0;
    // Common number parsers accept "nan" and "inf". Here they must fail, so a caller gets its
    // default and never a value that breaks later arithmetic.
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    // The largest double is about 1.8e308. A number beyond it is a failure, not infinity.
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestTxIniFileObject::parseFloat()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double parsed = 0;
    QCOMPARE(TxIniFileObject::TryParseFloat(text, &parsed), ok);
    if (ok)
        QCOMPARE(parsed, value);
}

// Hand-damaged files: reads give the defaults, and a later write adds its line while every
// byte of the old content stays.
void TestTxIniFileObject::damagedFileReadsDefaultsAndKeepsLines_data()
{
    // Each row must leave the three keys of Main-006 without a usable value and contain no [Neu]
    // section, because the test expects defaults and a newly appended section for all of them.
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("garbage text") << QByteArray("Das ist keine ini-Datei.\n随便写的文字 ===\n]]][[[\n");
    // The length is given because the literal contains NUL bytes. Without it QByteArray would stop
    // at the first one and be empty.
    QByteArray binary("\x00\x01\x02[Main-006\x00]\nLaunchCount=\x00\xff\xfe\n\xc3\x28\xa0\xa1\n", 32);
    // Adds each byte value once. The last one is 0xFF and not a line break, so this row also needs
    // the extra break that the test puts into its expectation.
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    QTest::newRow("binary with NUL and invalid UTF-8") << binary;
    QTest::newRow("letters where numbers belong")
        << QByteArray("[Main-006]\nLaunchCount=abc\nIsMaximized=ja\nInstallDateTime=gestern\n");
    QTest::newRow("other sections only") << QByteArray("[Sonstiges]\nLaunchCount=5\n");
    // Without its closing bracket the line opens no section, so the LaunchCount below it belongs
    // to none and reads as the default.
    QTest::newRow("header without ]") << QByteArray("[Main-006\nLaunchCount=5\n");
    QTest::newRow("empty header") << QByteArray("[]\nLaunchCount=5\n[ ]\nIsMaximized=1\n");
    QTest::newRow("only a break") << QByteArray("\n");
    // A CR alone does not end a line, so the whole content is one line and holds no header. The
    // later write adds "\n" after the last CR.
    QTest::newRow("lone CR line breaks") << QByteArray("[Main-006]\rLaunchCount=5\r");
}

void TestTxIniFileObject::damagedFileReadsDefaultsAndKeepsLines()
{
    QFETCH(QByteArray, file);
    writeFile(file);
    const QString main = QStringLiteral("Main-006");
    {
        TxIniFileObject ini(iniPath());
        QCOMPARE(ini.ReadInteger(main, QStringLiteral("LaunchCount"), 0), 0);
        QCOMPARE(ini.ReadBool(main, QStringLiteral("IsMaximized"), false), false);
        QCOMPARE(ini.ReadFloat(main, QStringLiteral("InstallDateTime"), 0), 0.0);
        QVERIFY(ini.WriteInteger(QStringLiteral("Neu"), QStringLiteral("Wert"), 7));
    }
    const QByteArray after = readFile();
    // The old content must come back as it was, plus one line break if the last line had none, so
    // that [Neu] starts on its own line.
    QByteArray kept = file;
    if (!kept.endsWith('\n'))
        kept.append('\n');
    // Shown as hex on failure, since the content may hold NULs and bytes that can't be printed.
    QVERIFY2(after.startsWith(kept), after.toHex().constData());
    QCOMPARE(after.mid(kept.size()), QByteArray("[Neu]\nWert=7\n"));
    // The lower-case names are found, so the damaged lines above do not hinder reading what was
    // added below them.
    QCOMPARE(TxIniFileObject(iniPath()).ReadInteger(QStringLiteral("neu"), QStringLiteral("wert"), 0), 7);
}

// Names and values that would be read back as something else if they were written as a line. They
// are refused, not escaped or shortened.
void TestTxIniFileObject::unusableNamesAndValuesWriteNothing_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Written as it is, this value would make three lines and set LaunchCount to 99 in another
    // section.
    QTest::newRow("line break in value") << "S"
                                         << "K"
                                         << "a\n[Main-006]\nLaunchCount=99";
    QTest::newRow("CR in value") << "S"
                                 << "K"
                                 << "a\rb";
    // Blanks around a key don't count, so a key made of blanks is an empty key.
    QTest::newRow("empty key") << "S"
                               << "  "
                               << "v";
    // The line would be "a=b=v", which reads back as key "a" with the value "b=v".
    QTest::newRow("= in key") << "S"
                              << "a=b"
                              << "v";
    QTest::newRow("key like a header") << "S"
                                       << "[X]"
                                       << "v";
    QTest::newRow("key like a comment") << "S"
                                        << ";K"
                                        << "v";
    QTest::newRow("empty section") << ""
                                   << "K"
                                   << "v";
    // The header would be torn into "[S" and "T]", and neither half is a header.
    QTest::newRow("line break in section") << "S\nT"
                                           << "K"
                                           << "v";
}

void TestTxIniFileObject::unusableNamesAndValuesWriteNothing()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    TxIniFileObject ini(iniPath());
    QVERIFY(!ini.WriteString(section, key, value));
    // There was no file before, so a refused write must not leave even an empty one.
    QVERIFY(!QFile::exists(iniPath()));
}

void TestTxIniFileObject::writeReplacesFileAndLeavesNoTemporaryFile()
{
    writeFile("[A]\nX=1\n");
    // A reader that opened the file before the write still sees the whole old content:
    // the file was replaced, not rewritten in place.
    QFile oldReader(iniPath());
    QVERIFY(oldReader.open(QIODevice::ReadOnly));

    TxIniFileObject ini(iniPath());
    for (int i = 0; i < 20; ++i)
        QVERIFY(ini.WriteInteger(QStringLiteral("A"), QStringLiteral("N%1").arg(i), i));

    QCOMPARE(oldReader.readAll(), QByteArray("[A]\nX=1\n"));
    // Hidden entries are listed too, because a temporary file may have a name starting with a dot.
    // After twenty writes only the ini file may remain.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("Options.ini") });
    QCOMPARE(TxIniFileObject(iniPath()).ReadInteger(QStringLiteral("A"), QStringLiteral("N19"), 0), 19);
}

// Two programs of one folder write key by key into the same file.
void TestTxIniFileObject::changesOfAnotherWriterSurvive()
{
    // Both objects are made before the file exists, so neither can know from its construction what
    // the other will write.
    TxIniFileObject first(iniPath());
    TxIniFileObject second(iniPath());
    QVERIFY(first.WriteString(QStringLiteral("Main-006"), QStringLiteral("LaunchCount"), QStringLiteral("1")));
    QVERIFY(second.WriteString(QStringLiteral("Main-001"), QStringLiteral("LaunchCount"), QStringLiteral("2")));
    // The first object has to take in the current file before it writes. Going by what it knew
    // after its own first write, it would drop [Main-001]. The new key joins its own section,
    // ahead of the other writer's.
    QVERIFY(first.WriteString(QStringLiteral("Main-006"), QStringLiteral("LastModuleID"), QStringLiteral("3")));
    QCOMPARE(readFile(), QByteArray("[Main-006]\nLaunchCount=1\nLastModuleID=3\n[Main-001]\nLaunchCount=2\n"));
}

void TestTxIniFileObject::replaceSectionKeepsItsPlace()
{
    // The section occurs twice in different case, with a comment and a blank line in the first
    // block, to show what a replacement removes.
    writeFile("[Before]\nB=1\n[Grid.ColumnWidths]\nOld=5\n;note\n\n[grid.columnwidths]\nMore=6\n[After]\nC=2\n");
    TxIniFileObject ini(iniPath());
    // "bad=key" is left out without failing the call. "name" repeats "Name", so its 90 replaces
    // the 80, while the first spelling and position stay.
    QVERIFY(ini.ReplaceSection(QStringLiteral("Grid.ColumnWidths"),
        { { QStringLiteral("Name"), QStringLiteral("80") }, { QStringLiteral("bad=key"), QStringLiteral("1") },
            { QStringLiteral("Money"), QStringLiteral("60") }, { QStringLiteral("name"), QStringLiteral("90") } }));
    // The new lines stand where the first block was and the blank line after it stays. The old
    // key, the comment and the second block are gone.
    QCOMPARE(readFile(), QByteArray("[Before]\nB=1\n[Grid.ColumnWidths]\nName=90\nMoney=60\n\n[After]\nC=2\n"));

    // An empty list removes the section with its header and blank line; no bare header stays
    // behind.
    QVERIFY(ini.ReplaceSection(QStringLiteral("GRID.COLUMNWIDTHS"), {}));
    QCOMPARE(readFile(), QByteArray("[Before]\nB=1\n[After]\nC=2\n"));
}

void TestTxIniFileObject::readOnlyFileIsLeftAlone()
{
    const QByteArray content("[A]\nX=1\n");
    writeFile(content);
    // The folder stays writable. On Unix a rename over the file needs rights on the folder only,
    // so the engine has to respect the file's own permission before it replaces it.
    QVERIFY(QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    TxIniFileObject ini(iniPath());
    QVERIFY(!ini.WriteString(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("2")));
    QVERIFY(!ini.DeleteKey(QStringLiteral("A"), QStringLiteral("X")));
    QVERIFY(!ini.EraseSection(QStringLiteral("A")));
    // After the three failed changes the object still reports the value on disk, not the attempted
    // "2" and not a missing key.
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("X")), QStringLiteral("1"));
    QCOMPARE(readFile(), content);
}

void TestTxIniFileObject::readOnlyFolderIsLeftAlone()
{
    const QByteArray content("[A]\nX=1\n");
    writeFile(content);
    // The result is only stored inside the block and checked after it. A failing QVERIFY returns
    // at once and would skip the line that makes the folder writable again.
    bool ok = false;
    {
        UnprivilegedScope unprivileged(FDir->path());
        // The file can still be reached and written, but no new file can be created beside it. The
        // engine must report failure and not fall back to writing in place.
        QFile::setPermissions(FDir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        TxIniFileObject ini(iniPath());
        ok = ini.WriteString(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("2"));
        QFile::setPermissions(FDir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QVERIFY(!ok);
    QCOMPARE(readFile(), content);
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

// A file that cannot be read must not be replaced by one holding only the new key.
void TestTxIniFileObject::unreadableFileIsNeverOverwritten()
{
    const QByteArray content("[A]\nX=1\n");
    writeFile(content);
    bool ok = true;
    QString value;
    {
        UnprivilegedScope unprivileged(FDir->path());
        // Writing is allowed and reading is not, so the write below could go through if the failed
        // read were taken for an empty file. The result would be [B] alone.
        QFile::setPermissions(iniPath(), QFileDevice::WriteOwner);
        TxIniFileObject ini(iniPath());
        value = ini.ReadString(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("default"));
        ok = ini.WriteString(QStringLiteral("B"), QStringLiteral("Y"), QStringLiteral("2"));
        // Reading must be allowed again before readFile can compare the content below.
        QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QCOMPARE(value, QStringLiteral("default"));
    QVERIFY(!ok);
    QCOMPARE(readFile(), content);
}

void TestTxIniFileObject::missingFolderFailsWithoutCreatingIt()
{
    // init creates only the outer folder, so the parent of this path does not exist.
    const QString path = FDir->filePath(QStringLiteral("missing/Options.ini"));
    TxIniFileObject ini(path);
    QVERIFY(!ini.FileExists());
    QVERIFY(!ini.WriteString(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("1")));
    QVERIFY(!QFileInfo::exists(FDir->filePath(QStringLiteral("missing"))));
    // The value of the failed write must not live on in the object, so the read gives the empty
    // default.
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("X")), QString());
}

void TestTxIniFileObject::fullDiskKeepsTheOldFile()
{
    SmallDisk disk;
    if (!disk.IsMounted())
        QSKIP("no small file system can be mounted here");
    const QString path = disk.FilePath(QStringLiteral("Options.ini"));
    const QByteArray old = "[Main-006]\r\nLaunchCount=41\r\nInstallDateTime=45000.5\r\n";
    TestFiles::WriteAll(path, old);
    // The disk is filled after the old file is in place, since there would be no room for it
    // otherwise.
    QVERIFY(disk.Fill());

    TxIniFileObject ini(path);
    // 42 is as long as 41 and would fit into the old file. The write must fail all the same,
    // because a complete new copy has no room.
    QVERIFY(!ini.WriteString(QStringLiteral("Main-006"), QStringLiteral("LaunchCount"), QStringLiteral("42")));
    QVERIFY(!ini.WriteString(QStringLiteral("Grid-006"), QStringLiteral("Columns"), QString(3000, QLatin1Char('x'))));
    QCOMPARE(TestFiles::ReadAll(path), old);
    // The failed attempts must not leave a partly written copy behind.
    QCOMPARE(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden), (QStringList { "filler", "Options.ini" }));

    // With room again the same write goes through.
    QVERIFY(disk.RemoveFiller());
    // The same object tries again. Had it kept 42 from the failed call, it could take the value
    // for unchanged and report success while the file still held 41.
    QVERIFY(ini.WriteString(QStringLiteral("Main-006"), QStringLiteral("LaunchCount"), QStringLiteral("42")));
    QCOMPARE(TxIniFileObject(path).ReadString(QStringLiteral("Main-006"), QStringLiteral("LaunchCount"), QString()),
        QStringLiteral("42"));
}

QTEST_GUILESS_MAIN(TestTxIniFileObject)
#include "tst_TxIniFileObject.moc"
