// Version numbers, ranges and the update information file.
#include "core/update/TMemIniText.h"
#include "core/update/TMyIniUtils.h"
#include "core/update/TxMath.h"
#include "core/update/TxVersionString.h"

#include <QtTest>

namespace {
// Checks the path from an update information text to the action for a running version. A version
// such as 1.0.5 is turned into a decimal, the text is split into sections and lines, and the rule
// keys are compared with that decimal one by one, either as a single number or as a range. The
// tests take the number, range, version and rule steps separately, so a failure points to the step
// at fault. This example text serves both the version and the action tests.
const char *kExampleFile = "[Version]\n"
                           "Version1=1.06\n"
                           "Version2=1.06\n"
                           "[Rules]\n"
                           "@1.05=ask\n"
                           "@[1.00,1.05)=force\n";

// The rules come last in the text, so ARules may hold several lines separated by line breaks, all
// of which fall into [Rules].
QString withRules(const QString &ARules)
{
    return QStringLiteral("[Version]\nVersion1=2.00\nVersion2=2.00\n[Rules]\n") + ARules;
}
} // namespace

class TestUpdateRules : public QObject
{
    Q_OBJECT
private slots:
    void versionStrToFloat_data();
    void versionStrToFloat();
    void versionOrder();
    void rangeString_data();
    void rangeString();
    void serverVersion_data();
    void serverVersion();
    void actionName_data();
    void actionName();
    void iniReading();
};

// The first dot becomes the decimal point and later dots are dropped, so 1.2.3 reads as 1.23.
void TestUpdateRules::versionStrToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("1.0.5") << "1.0.5" << 1.05;
    QTest::newRow("1.0.0") << "1.0.0" << 1.00;
    QTest::newRow("1.2.3") << "1.2.3" << 1.23;
    QTest::newRow("1.0.10") << "1.0.10" << 1.010;
    // Trailing zeros mean nothing in a decimal: 1.050 and 1.05 are the same number.
    QTest::newRow("1.0.50 equals 1.0.5") << "1.0.50" << 1.05;
    // Everything except digits and dots is removed first, which leaves 1.0.6 and so 1.06.
    QTest::newRow("letters dropped") << "V1.0.6 beta" << 1.06;
    QTest::newRow("integer only") << "12" << 12.0;
    // Text without a digit gives 0 instead of an error.
    QTest::newRow("no digits") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestUpdateRules::versionStrToFloat()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(TxVersionString::VersionStrToFloat(text), expected);
}

// Compared are 1.010 < 1.10 and then two ways of reading 1.05. The == is exact, unlike QCOMPARE,
// which allows doubles a small difference, so both conversions must produce the very same double.
void TestUpdateRules::versionOrder()
{
    QVERIFY(TxVersionString::VersionStrToFloat(QStringLiteral("1.0.10"))
        < TxVersionString::VersionStrToFloat(QStringLiteral("1.1.0")));
    // The running version and a rule key written as a decimal must compare equal.
    QVERIFY(TxVersionString::VersionStrToFloat(QStringLiteral("1.0.5"))
        == TxMath::StrToFloatDef(QStringLiteral("1.050"), 0));
}

// Square brackets include their bound, round ones exclude it. Text without a comma is no range and
// contains nothing.
void TestUpdateRules::rangeString_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("inside");
    QTest::newRow("[ includes min") << "[1.00,1.05)" << 1.00 << true;
    QTest::newRow("inside") << "[1.00,1.05)" << 1.02 << true;
    QTest::newRow(") excludes max") << "[1.00,1.05)" << 1.05 << false;
    QTest::newRow("below") << "[1.00,1.05)" << 0.99 << false;
    QTest::newRow("( excludes min") << "(1.00,1.05]" << 1.00 << false;
    QTest::newRow("] includes max") << "(1.00,1.05]" << 1.05 << true;
    QTest::newRow("no comma") << "[1.00]" << 1.00 << false;
    // A missing upper bound is read as 0, so 1.50 would have to be below 0 and is outside.
    QTest::newRow("open upper bound: max 0") << "[1.00,)" << 1.50 << false;
    // A value equal to an included bound is accepted on its own, without looking at the other
    // bound; that is why 1.00 is inside although the maximum counts as 0.
    QTest::newRow("open upper bound keeps its min") << "[1.00,)" << 1.00 << true;
    // Both bounds become 0 and are included, so the value 0 matches.
    QTest::newRow("unreadable bounds count 0") << "[x,y]" << 0.0 << true;
}

void TestUpdateRules::rangeString()
{
    QFETCH(QString, range);
    QFETCH(double, value);
    QFETCH(bool, inside);
    QCOMPARE(TxMath::IsInRangeString(range, value), inside);
}

// The version is valid only if Version1 and Version2 are present, have the same text and form a
// number above 0.
void TestUpdateRules::serverVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("version");
    QTest::newRow("example") << kExampleFile << true << "1.06";
    // The comparison is by text, so equal numbers written differently are refused.
    QTest::newRow("1.06 and 1.060 differ as text") << "[Version]\nVersion1=1.06\nVersion2=1.060\n" << false << "";
    QTest::newRow("blanks and case") << "[version]\n  version1 =  1.10 \nVERSION2=1.10\n" << true << "1.10";
    QTest::newRow("Version2 missing") << "[Version]\nVersion1=1.06\n" << false << "";
    QTest::newRow("zero") << "[Version]\nVersion1=0\nVersion2=0\n" << false << "";
    // The values must be plain decimals here; the form with two dots is not converted as it is for
    // the running version.
    QTest::newRow("not a number") << "[Version]\nVersion1=1.0.6\nVersion2=1.0.6\n" << false << "";
    QTest::newRow("no section") << "Version1=1.06\nVersion2=1.06\n" << false << "";
    QTest::newRow("text kept as written") << "[Version]\nVersion1=2.5\nVersion2=2.5\n" << true << "2.5";
}

void TestUpdateRules::serverVersion()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, version);
    // Both results are checked only for a valid text, so nothing is promised here about their
    // content after a refusal.
    QString gotText = QStringLiteral("unchanged");
    double gotValue = -1;
    QCOMPARE(TMyIniUtils::GetServerVersion(text, gotText, gotValue), valid);
    if (valid) {
        QCOMPARE(gotText, version);
        QCOMPARE(gotValue, version.toDouble());
    }
}

// The running version is given in dotted form and converted before the search: 1.0.2 becomes 1.02,
// which lies in [1.00,1.05). An empty action means that no rule matched.
void TestUpdateRules::actionName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("action");
    QTest::newRow("example 1.05 ask") << kExampleFile << "1.0.5"
                                      << "ask";
    QTest::newRow("example 1.02 force") << kExampleFile << "1.0.2"
                                        << "force";
    QTest::newRow("example 1.00 force (min included)") << kExampleFile << "1.0.0"
                                                       << "force";
    QTest::newRow("example 0.99 nothing") << kExampleFile << "0.9.9"
                                          << "";
    QTest::newRow("example 1.06 nothing") << kExampleFile << "1.0.6"
                                          << "";
    // Keys are compared as numbers, so 1.050 equals 1.05. The @ in front of a key is optional.
    QTest::newRow("key 1.050 matches 1.0.5") << withRules("1.050=ask") << "1.0.5"
                                             << "ask";
    QTest::newRow("( ] range: min out") << withRules("(1.00,1.05]=force") << "1.0.0"
                                        << "";
    QTest::newRow("( ] range: max in") << withRules("(1.00,1.05]=force") << "1.0.5"
                                       << "force";
    // 1.05 fits both rules. Order in the file decides, not which rule is more exact; the next row
    // swaps them and gets the other action.
    QTest::newRow("first rule wins") << withRules("@[1.00,1.10]=ask\n@1.05=force") << "1.0.5"
                                     << "ask";
    QTest::newRow("first rule wins, other order") << withRules("@1.05=force\n@[1.00,1.10]=ask") << "1.0.5"
                                                  << "force";
    QTest::newRow("action as written") << withRules("1.05=Force") << "1.0.5"
                                       << "Force";
    QTest::newRow("question marks removed") << withRules("?@1.05=ask?") << "1.0.5"
                                            << "ask";
    // A line lacking the =, the key or the action is passed over, and the search goes on to the
    // fourth line, whose blanks around = are trimmed.
    QTest::newRow("lines without = or parts skipped") << withRules("1.05\n=ask\n1.05=\n1.05 = ask") << "1.0.5"
                                                      << "ask";
    QTest::newRow("no rules") << "[Version]\nVersion1=2\nVersion2=2\n"
                              << "1.0.5"
                              << "";
    // A key that reads as 0 is not taken as a single version but as a range, and without a comma
    // it matches nothing, not even the running version 0.
    QTest::newRow("key 0 is a range without comma") << withRules("0=force") << "0"
                                                    << "";
}

void TestUpdateRules::actionName()
{
    QFETCH(QString, text);
    QFETCH(QString, running);
    QFETCH(QString, action);
    QCOMPARE(TMyIniUtils::GetActionName(text, TxVersionString::VersionStrToFloat(running)), action);
}

void TestUpdateRules::iniReading()
{
    // One text holds the special cases: a byte order mark, comments, blank lines, a line without =
    // and the section B in two spellings. The escape \xBF ends at the semicolon; a digit or a
    // letter from a to f right after it would become part of the escape.
    const TMemIniText ini(
        QString::fromUtf8("\xEF\xBB\xBF; note\n\n [B] \nk = v = w\n;x=1\nbare\n[a]\nK=first\n[b]\nk=later\n"));
    // [b] continues [B] rather than opening a third section, and the first spelling is kept.
    QCOMPARE(ini.SectionNames(), QStringList({ QStringLiteral("B"), QStringLiteral("a") }));
    // The value is everything after the first =, trimmed. The key occurs again later in the merged
    // section, but its first value wins.
    QCOMPARE(ini.ReadString(QStringLiteral("b"), QStringLiteral("K"), QString()), QStringLiteral("v = w"));
    // Lines come back with the blanks around the first = removed. The duplicate key and the line
    // without = are kept, the comment ;x=1 is not.
    QCOMPARE(ini.SectionLines(QStringLiteral("b")),
        QStringList({ QStringLiteral("k=v = w"), QStringLiteral("bare"), QStringLiteral("k=later") }));
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("first"));
    QCOMPARE(ini.ReadString(QStringLiteral("none"), QStringLiteral("k"), QStringLiteral("def")), QStringLiteral("def"));
    // Only the lines of [Rules] are returned, already trimmed, and without a trailing line break.
    QCOMPARE(
        TMyIniUtils::GetRuleStringsText(QStringLiteral("[Rules]\n@1.05 = ask\n[x]\n")), QStringLiteral("@1.05=ask"));
}

QTEST_GUILESS_MAIN(TestUpdateRules)
#include "tst_update_rules.moc"
