// The amount in words: Chinese capitals, digit grouping, English wording, the currencies.
#include "core/saymoney/TSayMoneyCurrencyList.h"
#include "core/saymoney/TxMoney.h"
#include "core/saymoney/TxNumberString.h"
#include "core/saymoney/TxSayMoneyString.h"

#include <QtTest>

// Checks the functions that put an amount into words or groups, one layer at a time: Chinese
// capitals from a double, digit grouping on text, English wording from text, and the list of
// currencies that supplies the English names. Apart from two plain tests, each test runs over a
// data table. The metatype declaration lets TPointTag, which selects the wording of the fraction,
// be a column of such a table. The English functions build on one another, from numbers below 100
// up to the whole sentence, so a fault in a small one shows up in the larger tests as well.
Q_DECLARE_METATYPE(TPointTag)

class TestSayMoneyWords : public QObject
{
    Q_OBJECT

private slots:
    void chineseCapitals_data();
    void chineseCapitals();
    void separateFromRight_data();
    void separateFromRight();
    void thousandsAndYiWan_data();
    void thousandsAndYiWan();
    void englishWording_data();
    void englishWording();
    void integerWords_data();
    void integerWords();
    void fractionWords();
    void currencyList();
    void addOneLines_data();
    void addOneLines();
};

void TestSayMoneyWords::chineseCapitals_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("100") << 100.0 << u"壹佰元整"_qs;
    // The missing tenth is said as a zero before the fen. In the next row the whole part is zero
    // and is left out entirely.
    QTest::newRow("1.05") << 1.05 << u"壹元零伍分"_qs;
    QTest::newRow("0.5") << 0.5 << u"伍角整"_qs;
    QTest::newRow("0") << 0.0 << u"零元整"_qs;
    // The zeros between the 1 of ten thousand and the final 10 give a single zero word, and the
    // last zero gives none.
    QTest::newRow("10010") << 10010.0 << u"壹万零壹拾元整"_qs;
    QTest::newRow("123456789.5") << 123456789.5 << u"壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元伍角整"_qs;
    // The empty group of ten thousands is skipped, so its unit does not appear.
    QTest::newRow("100000000") << 100000000.0 << u"壹亿元整"_qs;
    QTest::newRow("1000") << 1000.0 << u"壹仟元整"_qs;
    QTest::newRow("999999999999.99") << 999999999999.99
                                     << u"玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"_qs;
    // This function goes on past 12 digits and does not refuse the amount.
    QTest::newRow("1000000000000") << 1e12 << u"壹万亿元整"_qs;
    QTest::newRow("-5") << -5.0 << u"负伍元整"_qs;
    // 0.125 is exact in binary, so this is a true tie. It has to become 0.13; rounding half to
    // even would give 0.12.
    QTest::newRow("half a fen rounds up") << 0.125 << u"壹角叁分"_qs;
}

void TestSayMoneyWords::chineseCapitals()
{
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(TxMoney::MoneyToBigChs(amount), expected);
}

void TestSayMoneyWords::separateFromRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("len");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("threes") << "1234567" << 3 << ","
                            << "1,234,567";
    // Sign and fraction are set aside while 1234567 is grouped, and put back afterwards. Otherwise
    // the sign or the decimals would be counted as digits.
    QTest::newRow("sign and fraction") << "-1234567.89" << 3 << ","
                                       << "-1,234,567.89";
    // Old commas and outer blanks go before the digits are counted. The 1234 that is left fills
    // just one group of four, so the new separator does not appear.
    QTest::newRow("commas dropped, trimmed") << " 1,234 " << 4 << " "
                                             << "1234";
    // Groups are counted from the right: 2345 is full, and the 1 that remains goes in front.
    QTest::newRow("short first group") << "12345" << 4 << "|"
                                       << "1|2345";
    QTest::newRow("one group") << "123" << 3 << ","
                               << "123";
}

void TestSayMoneyWords::separateFromRight()
{
    QFETCH(QString, text);
    QFETCH(int, len);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(TxNumberString::SeparateByLen_FromRight(text, len, separator), expected);
}

void TestSayMoneyWords::thousandsAndYiWan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("yiWan");
    // The same digits are cut two ways: by threes with commas, and by fours as 1, 2345 and 6789,
    // where the separators carry the units.
    QTest::newRow("123456789.5") << "123456789.5"
                                 << "123,456,789.5" << u"1亿 2345万 6789.5"_qs;
    QTest::newRow("12345") << "12345"
                           << "12,345" << u"1万 2345"_qs;
    // Four digits are one group, so no unit is added, although the thousands form already has a
    // comma.
    QTest::newRow("1000, one group of four") << "1000"
                                             << "1,000"
                                             << "1000";
    QTest::newRow("1234567") << "1234567"
                             << "1,234,567" << u"123万 4567"_qs;
    QTest::newRow("largest") << "999999999999"
                             << "999,999,999,999" << u"9999亿 9999万 9999"_qs;
    QTest::newRow("negative") << "-12345.6"
                              << "-12,345.6" << u"-1万 2345.6"_qs;
    QTest::newRow("exponent form") << "1.5E10"
                                   << "1.5E10"
                                   << "1.5E10";
}

void TestSayMoneyWords::thousandsAndYiWan()
{
    QFETCH(QString, text);
    QFETCH(QString, thousands);
    QFETCH(QString, yiWan);
    QCOMPARE(TxNumberString::ToThousandsString3_2(text), thousands);
    // Text in exponent form is compared only for the thousands form, which has to return it
    // unchanged.
    if (!text.contains(QLatin1Char('E')))
        QCOMPARE(TxNumberString::ToThousandsString_Yi_Wan(text, u"亿 "_qs, u"万 "_qs), yiWan);
}

void TestSayMoneyWords::englishWording_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<TPointTag>("tag");
    QTest::addColumn<QString>("expected");
    const QString million = "SAY US DOLLARS ONE MILLION,TWO HUNDRED AND THIRTY-FOUR THOUSAND,FIVE HUNDRED AND "
                            "SIXTY-SEVEN ONLY";
    QTest::newRow("1234567") << "1234567" << ptCENTS << million;
    // Without a fraction the tag makes no difference, so the sentence is the same as with cents.
    QTest::newRow("1234567 POINT, no fraction") << "1234567" << ptPOINT << million;
    QTest::newRow("1.05 CENTS") << "1.05" << ptCENTS << "SAY US DOLLARS ONE AND CENTS FIVE ONLY";
    QTest::newRow("1.05 POINT") << "1.05" << ptPOINT << "SAY US DOLLARS ONE POINT ZERO FIVE ONLY";
    // The fraction comes twice, in words and as digits over 100. The digits keep their leading
    // zero: FIVE 05/100.
    QTest::newRow("1.05 Percent") << "1.05" << ptPercent << "SAY US DOLLARS ONE AND FIVE 05/100 ONLY";
    // A zero whole part gives no words, so AND follows the currency name directly. The single
    // digit 5 means tenths and is read as 50 cents.
    QTest::newRow("0.5 CENTS") << "0.5" << ptCENTS << "SAY US DOLLARS AND CENTS FIFTY ONLY";
    QTest::newRow("20.07 Percent") << "20.07" << ptPercent << "SAY US DOLLARS TWENTY AND SEVEN 07/100 ONLY";
    // The first two decimals, 45, are put into words without rounding, and the third follows a
    // point in the digits: 45.6/100.
    QTest::newRow("3.456 Percent") << "3.456" << ptPercent << "SAY US DOLLARS THREE AND FORTY-FIVE 45.6/100 ONLY";
    // The three tags treat a zero fraction differently: cents says nothing, point reads each zero,
    // and percent gives only the digits 00/100.
    QTest::newRow("5.00 CENTS") << "5.00" << ptCENTS << "SAY US DOLLARS FIVE ONLY";
    QTest::newRow("5.00 POINT") << "5.00" << ptPOINT << "SAY US DOLLARS FIVE POINT ZERO ZERO ONLY";
    QTest::newRow("5.00 Percent") << "5.00" << ptPercent << "SAY US DOLLARS FIVE AND 00/100 ONLY";
    QTest::newRow("105") << "105" << ptCENTS << "SAY US DOLLARS ONE HUNDRED AND FIVE ONLY";
    // The groups for thousands and units are 000 and add neither a word nor a comma.
    QTest::newRow("1000000 skips the empty groups") << "1000000" << ptCENTS << "SAY US DOLLARS ONE MILLION ONLY";
}

void TestSayMoneyWords::englishWording()
{
    QFETCH(QString, amount);
    QFETCH(TPointTag, tag);
    QFETCH(QString, expected);
    QCOMPARE(TxSayMoneyString::GetSayMoneyString_ByS(amount, u"US DOLLARS"_qs, tag), expected);
}

void TestSayMoneyWords::integerWords_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("expected");
    // The units group ends with the blank before its (empty) scale word.
    QTest::newRow("empty") << ""
                           << "";
    // Zero gives an empty text and not "zero". That is why an amount such as 0.5 has no words
    // before its cents.
    QTest::newRow("0") << "0"
                       << "";
    QTest::newRow("21") << "21"
                        << "twenty-one ";
    QTest::newRow("90") << "90"
                        << "ninety ";
    // The units group is 000 here and is skipped together with its blank, so this text does not
    // end in one.
    QTest::newRow("commas removed") << "1,000"
                                    << "one thousand";
    QTest::newRow("trillion") << "2000000000000"
                              << "two trillion";
    QTest::newRow("16 digits") << "1000000000000000"
                               << "one quadrillion";
    // The longest number that still gets words: its 17 digits are cut into 12, 345, 678, 901, 234
    // and 567.
    QTest::newRow("17 digits") << "12345678901234567"
                               << "twelve quadrillion,three hundred and forty-five trillion,six hundred and "
                                  "seventy-eight billion,nine hundred and one million,two hundred and thirty-four "
                                  "thousand,five hundred and sixty-seven ";
    // One digit more gives an empty text, not a shortened number.
    QTest::newRow("18 digits") << "123456789012345678"
                               << "";
}

void TestSayMoneyWords::integerWords()
{
    QFETCH(QString, digits);
    QFETCH(QString, expected);
    QCOMPARE(TxSayMoneyString::GetIntEnglish_ByS(digits), expected);
}

void TestSayMoneyWords::fractionWords()
{
    // A single decimal is filled up on the right: 5 stands for 50 hundredths.
    QCOMPARE(TxSayMoneyString::GetFracEnglish_CENTS(u"5"_qs), u"fifty"_qs);
    QCOMPARE(TxSayMoneyString::GetFracEnglish_CENTS(u"00"_qs), QString());
    // Digits after the second are cut off for cents: 456 gives forty-five and is not rounded up to
    // forty-six.
    QCOMPARE(TxSayMoneyString::GetFracEnglish_CENTS(u"456"_qs), u"forty-five"_qs);
    // The point style reads digit by digit, so the zero in front is spoken.
    QCOMPARE(TxSayMoneyString::GetFracEnglish_POINT(u"05"_qs), u"zero five"_qs);
    QCOMPARE(TxSayMoneyString::GetFracEnglish_POINT(QString()), QString());
    QCOMPARE(TxSayMoneyString::GetFracEnglish_Percent(u"456"_qs), u"forty-five 45.6/100"_qs);
    QCOMPARE(TxSayMoneyString::GetFracEnglish_Percent(u"5"_qs), u"fifty 50/100"_qs);
    // Zero is empty by default, and the second argument asks for the word instead. The point style
    // has to say it, while a whole number such as 20 must not end in it.
    QCOMPARE(TxSayMoneyString::GetEnglish_0_99(0), QString());
    QCOMPARE(TxSayMoneyString::GetEnglish_0_99(0, true), u"zero"_qs);
    QCOMPARE(TxSayMoneyString::GetEnglish_0_99(20), u"twenty"_qs);
    QCOMPARE(TxSayMoneyString::GetEnglish_0_99(99), u"ninety-nine"_qs);
    QCOMPARE(TxSayMoneyString::GetEnglish_0_999(100), u"one hundred"_qs);
    QCOMPARE(TxSayMoneyString::GetEnglish_0_999(999), u"nine hundred and ninety-nine"_qs);
}

void TestSayMoneyWords::currencyList()
{
    const TSayMoneyCurrencyList list;
    QCOMPARE(list.Count(), 4);
    // A new list already holds these four, and their order matters: the loop compares by index,
    // and the lines of a conversion come out in the same order.
    const QList<QPair<QString, QString>> expected = { { u"美元"_qs, u"US DOLLARS"_qs }, { u"欧元"_qs, u"EUROS"_qs },
        { u"日元"_qs, u"JAPANESE YUAN"_qs }, { u"港币"_qs, u"HONG KONG DOLLARS"_qs } };
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(list.Items(i)->ChsName, expected.at(i).first);
        QCOMPARE(list.Items(i)->CurrencyName, expected.at(i).second);
    }
    // An entry puts its own English name into the sentence, so only the amount and the style of
    // the fraction are passed.
    QCOMPARE(list.Items(1)->GetOutputText_ByAmountString(u"2"_qs, ptCENTS), u"SAY EUROS TWO ONLY"_qs);
}

void TestSayMoneyWords::addOneLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("chsName");
    QTest::addColumn<QString>("currencyName");
    QTest::newRow("plain") << u"英镑/POUNDS"_qs << u"英镑"_qs << "POUNDS";
    // Question marks and blanks are removed around each part, not just at the ends of the whole
    // line.
    QTest::newRow("question marks and blanks") << u" ?英镑? / POUNDS? "_qs << u"英镑"_qs << "POUNDS";
    // Empty parts are dropped before the parts are counted, so the double slash still leaves two.
    // By the same rule the row with a slash in front has only one and is refused.
    QTest::newRow("empty part dropped") << u"英镑//POUNDS"_qs << u"英镑"_qs << "POUNDS";
    QTest::newRow("three parts") << u"英镑/POUNDS/GBP"_qs << ""
                                 << "";
    QTest::newRow("one part") << u"/POUNDS"_qs << ""
                              << "";
    // The second part is not empty as typed, but nothing is left of it after cleaning, so the line
    // is refused.
    QTest::newRow("only question marks") << u"英镑/??"_qs << ""
                                         << "";
}

void TestSayMoneyWords::addOneLines()
{
    QFETCH(QString, line);
    QFETCH(QString, chsName);
    QFETCH(QString, currencyName);
    TSayMoneyCurrencyList list;
    const TSayMoneyCurrency *added = list.AddOne(line);
    // An empty name in the table marks a line that must be refused: the list then keeps its 4
    // currencies, otherwise it has 5.
    QCOMPARE(list.Count(), chsName.isEmpty() ? 4 : 5);
    if (chsName.isEmpty()) {
        // A refused line returns null, so a caller has to test the pointer before using it.
        QVERIFY(!added);
        return;
    }
    // The new currency goes to the end, at index 4, and the pointer returned is the list's own
    // object, not a copy.
    QVERIFY(added == list.Items(4));
    QCOMPARE(added->ChsName, chsName);
    QCOMPARE(added->CurrencyName, currencyName);
}

QTEST_GUILESS_MAIN(TestSayMoneyWords)
#include "test_saymoney_words.moc"
