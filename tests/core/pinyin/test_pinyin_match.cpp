// Pinyin search of names: the readings of characters and which typed texts find a name.
#include "core/pinyin/TPinyinMatch.h"
#include "core/pinyin/TPinyinTable.h"

#include <QtTest>

// Checks the table of readings first and then the matching built on it. Matching is tried with
// plain texts through TPinyinMatch::Matches, and with a TPinyinName and a Query, the form that can
// be reused and limited to the start of the name.
class TestPinyinMatch : public QObject
{
    Q_OBJECT

private slots:
    void readings_data();
    void readings();
    void matches_data();
    void matches();
    void fromStart_data();
    void fromStart();
    void preparedNameMatchesAsText();
};

void TestPinyinMatch::readings_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QStringList>("some"); // readings the character must have
    // The column is a lower bound: the table may hold more readings than a row names. An empty
    // list is stricter and means that there must be none.
    QTest::newRow("李") << QStringLiteral("李") << QStringList { "li" };
    QTest::newRow("单 shan and dan") << QStringLiteral("单") << QStringList { "dan", "shan" };
    QTest::newRow("曾 zeng and ceng") << QStringLiteral("曾") << QStringList { "ceng", "zeng" };
    // Readings use only the letters a to z, so ü appears as v and as u, and both spellings must be
    // there.
    QTest::newRow("吕 as lv and lu") << QStringLiteral("吕") << QStringList { "lu", "lv" };
    QTest::newRow("a letter has none") << QStringLiteral("a") << QStringList {};
}

void TestPinyinMatch::readings()
{
    QFETCH(QString, character);
    QFETCH(QStringList, some);
    // toUcs4 gives the whole code point, so a character that takes two UTF-16 units would be
    // looked up correctly too.
    const QStringList readings = TPinyinTable::Readings(character.toUcs4().at(0));
    for (const QString &r : some)
        QVERIFY2(readings.contains(r), qPrintable(r + QStringLiteral(" not in ") + readings.join(',')));
    // The loop above checks nothing for an empty list, so the case without readings needs its own
    // test.
    if (some.isEmpty())
        QVERIFY(readings.isEmpty());
    for (const QString &r : readings)
        QVERIFY2(QRegularExpression(QStringLiteral("^[a-z]+$")).match(r).hasMatch(), qPrintable(r));
}

void TestPinyinMatch::matches_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    const QString lina = QStringLiteral("李娜");
    QTest::newRow("initials") << lina << "ln" << true;
    QTest::newRow("initials upper case") << lina << "LN" << true;
    QTest::newRow("full syllables") << lina << "lina" << true;
    QTest::newRow("full syllables with a blank") << lina << "li na" << true;
    // Each character may be typed as a syllable or as an initial, in any mix: "lin" is li and then
    // the n of na. The next row, "lna", is l and then na.
    QTest::newRow("syllable and initial") << lina << "lin" << true;
    QTest::newRow("initial and syllable") << lina << "lna" << true;
    QTest::newRow("prefix: one initial") << lina << "l" << true;
    QTest::newRow("prefix: one syllable") << lina << "li" << true;
    // The typed text may stop inside a syllable: "zh" is the beginning of zhang.
    QTest::newRow("prefix of the first syllable") << QStringLiteral("张伟") << "zh" << true;
    QTest::newRow("from the second character") << lina << "na" << true;
    QTest::newRow("character and letter") << lina << QStringLiteral("李n") << true;
    QTest::newRow("characters") << lina << QStringLiteral("李娜") << true;
    QTest::newRow("letter and character") << lina << QStringLiteral("l娜") << true;
    QTest::newRow("wrong initial") << lina << "lm" << false;
    // All typed characters must be used up. After li and na nothing in the name is left for the
    // "1".
    QTest::newRow("wrong syllable") << lina << "lina1" << false;
    QTest::newRow("no match") << lina << "wang" << false;
    QTest::newRow("other character") << lina << QStringLiteral("王n") << false;
    // The n fits only the second character, and no character follows it for the l.
    QTest::newRow("order matters") << lina << "nl" << false;
    // After "li" the rest "ang" does not begin na, and the first character has no reading that
    // goes on as "liang".
    QTest::newRow("a syllable too long") << lina << "liang" << false;
    // shan, t and f stand for the three characters. The two rows below reach the same name through
    // dan and through the bare initial s.
    QTest::newRow("单 read shan") << QStringLiteral("单田芳") << "shantf" << true;
    QTest::newRow("单 read dan") << QStringLiteral("单田芳") << "dtf" << true;
    QTest::newRow("单 initial s") << QStringLiteral("单田芳") << "stf" << true;
    QTest::newRow("曾 read zeng") << QStringLiteral("曾小贤") << "zengxx" << true;
    QTest::newRow("曾 read ceng") << QStringLiteral("曾小贤") << "cxx" << true;
    QTest::newRow("吕 typed lv") << QStringLiteral("吕布") << "lvb" << true;
    QTest::newRow("吕 typed lu") << QStringLiteral("吕布") << "lub" << true;
    // The readings contain no ü, so a typed ü has to be matched with the spelling they use.
    QTest::newRow("吕 typed ü") << QStringLiteral("吕布") << QStringLiteral("lüb") << true;
    QTest::newRow("three characters") << QStringLiteral("王阿姨") << "wangay" << true;
    QTest::newRow("Latin name") << QStringLiteral("Tom Smith") << "tom" << true;
    QTest::newRow("Latin name, case and blank") << QStringLiteral("Tom Smith") << "TOM SM" << true;
    QTest::newRow("Latin name, later word") << QStringLiteral("Tom Smith") << "smith" << true;
    QTest::newRow("Latin name, no match") << QStringLiteral("Tom Smith") << "tx" << false;
    // The Latin letters stand for themselves and the l is the initial of the last character, so
    // one text runs across both scripts.
    QTest::newRow("mixed name") << QStringLiteral("Anna李") << "annal" << true;
    QTest::newRow("empty text finds every name") << lina << "" << true;
    QTest::newRow("empty name") << QString() << "l" << false;
}

void TestPinyinMatch::matches()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    QCOMPARE(TPinyinMatch::Matches(name, typed), found);
}

// Each text here is found somewhere in its name. The rows differ only in whether the match begins
// at the first character.
void TestPinyinMatch::fromStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::newRow("initials") << QStringLiteral("李娜") << "ln" << true;
    QTest::newRow("syllables") << QStringLiteral("李娜") << "li na" << true;
    QTest::newRow("the second character") << QStringLiteral("李娜") << "na" << false;
    QTest::newRow("Latin first word") << QStringLiteral("Tom Smith") << "tom" << true;
    QTest::newRow("Latin second word") << QStringLiteral("Tom Smith") << "smith" << false;
}

void TestPinyinMatch::fromStart()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    // The second argument, true, allows a match only from the start: "na" is then refused for 李娜,
    // although it fits the second character.
    QCOMPARE(TPinyinName(name).Matches(TPinyinMatch::Query(typed), true), found);
    QVERIFY(TPinyinName(name).Matches(TPinyinMatch::Query(typed))); // found from any character
}

void TestPinyinMatch::preparedNameMatchesAsText()
{
    // One prepared name serves many keystrokes.
    const TPinyinName name(QStringLiteral("欧阳娜娜"));
    QVERIFY(name.Matches(TPinyinMatch::Query(QStringLiteral("o"))));
    QVERIFY(name.Matches(TPinyinMatch::Query(QStringLiteral("oy"))));
    QVERIFY(name.Matches(TPinyinMatch::Query(QStringLiteral("oyn"))));
    QVERIFY(name.Matches(TPinyinMatch::Query(QStringLiteral("ouyangnana"))));
    // The name has four characters. o, y, n and n use them up, so a fifth initial has nothing left
    // to match.
    QVERIFY(!name.Matches(TPinyinMatch::Query(QStringLiteral("oynnn"))));
}

QTEST_GUILESS_MAIN(TestPinyinMatch)
#include "test_pinyin_match.moc"
