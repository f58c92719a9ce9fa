// The amount as typed: cleaning, the validity rules with their texts, the texts of a
// conversion, and the options the converter keeps.
#include "TestProgramFolder.h"

#include "core/config/TApp.h"
#include "core/ini/TxIniFileObject.h"
#include "core/saymoney/TSayMoneyAmount.h"
#include "core/saymoney/TSayMoneyConversion.h"
#include "core/saymoney/TSayMoneyCurrencyList.h"
#include "core/settings/TOptions.h"

#include <QtTest>

// Follows an amount from the text as typed to the lines shown for it. CorrectionAmountString()
// cleans the text, Check() sorts the result into valid or a kind of error, and CheckLines() turns
// that into messages; the conversion tests then take amounts in clean form and compare the Chinese
// line and the English lines. The last test checks how the converter's options are read from and
// written to the ini file, and is the only one that needs the program's globals.
class TestSayMoneyAmount : public QObject
{
    Q_OBJECT

private slots:
    void cleaning_data();
    void cleaning();
    void validity_data();
    void validity();
    void helpText();
    void chineseLine_data();
    void chineseLine();
    void englishLines_data();
    void englishLines();
    void optionsOfTheRunningConverter();
};

void TestSayMoneyAmount::cleaning_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("full-width digits, Chinese full stop") << u"１２３４。５"_qs << "1234.5";
    QTest::newRow("both kinds of comma") << u"1,234，567"_qs << "1234567";
    QTest::newRow("blanks around") << u"  12.5 "_qs << "12.5";
}

void TestSayMoneyAmount::cleaning()
{
    QFETCH(QString, typed);
    QFETCH(QString, cleaned);
    QCOMPARE(TSayMoneyAmount::CorrectionAmountString(typed), cleaned);
}

void TestSayMoneyAmount::validity_data()
{
    QTest::addColumn<QString>("typed");
    // The result of Check() travels through the table as int, so its enum needs no metatype
    // declaration.
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("message");
    // The largest amount allowed: 12 digits before the point. The next row has 13 and is refused.
    QTest::newRow("999999999999.99") << "999999999999.99" << int(TSayMoneyAmount::ckValid) << "";
    QTest::newRow("1000000000000") << "1000000000000" << int(TSayMoneyAmount::ckTooLarge) << u"数字过大，无法转换！"_qs;
    // The characters before the point are counted, not the value. This is only 1.5, but its
    // leading zeros make 13 characters, so it is too large.
    QTest::newRow("13 characters before the point")
        << "0000000000001.5" << int(TSayMoneyAmount::ckTooLarge) << u"数字过大，无法转换！"_qs;
    QTest::newRow("-5") << "-5" << int(TSayMoneyAmount::ckNegative) << u"不能为负数，请重新输入！"_qs;
    QTest::newRow("abc") << "abc" << int(TSayMoneyAmount::ckNotNumber) << u"无效的金额数字！"_qs;
    QTest::newRow("two points") << "1.2.3" << int(TSayMoneyAmount::ckNotNumber) << u"无效的金额数字！"_qs;
    QTest::newRow("full-width, cleaned") << u"１２３４。５"_qs << int(TSayMoneyAmount::ckValid) << "";
    QTest::newRow("0") << "0" << int(TSayMoneyAmount::ckValid) << "";
}

void TestSayMoneyAmount::validity()
{
    QFETCH(QString, typed);
    QFETCH(int, check);
    QFETCH(QString, message);
    // Cleaning comes before the check, as for a typed amount, so the full-width row is checked as
    // 1234.5.
    const auto result = TSayMoneyAmount::Check(TSayMoneyAmount::CorrectionAmountString(typed));
    QCOMPARE(int(result), check);
    const QStringList lines = TSayMoneyAmount::CheckLines(result, u"www.example.cn"_qs);
    // A valid amount gives no lines at all, which is not the same as one empty line.
    QCOMPARE(lines, message.isEmpty() ? QStringList() : QStringList { message });
}

void TestSayMoneyAmount::helpText()
{
    // Blanks alone are cleaned away and count as empty, which brings up the help text and not the
    // message for an invalid number.
    QCOMPARE(
        int(TSayMoneyAmount::Check(TSayMoneyAmount::CorrectionAmountString(u"   "_qs))), int(TSayMoneyAmount::ckEmpty));
    // The empty strings are blank lines of the help text and are compared too, so the spacing is
    // part of what is checked. The address passed to CheckLines() appears in the last line with
    // text.
    const QStringList expected = { "", u"请输入小写金额，软件将自动输出大写金额"_qs, "",
        u"本软件支持9999亿以下的金额转换（12位数字）"_qs, "", u"如果发现转换错误，请反馈给我们！"_qs, "", "", "",
        u"常用货币符号：￥  $   €   ￡"_qs, "", u"蓝橙官方网址：www.example.cn"_qs, "", "" };
    QCOMPARE(TSayMoneyAmount::CheckLines(TSayMoneyAmount::ckEmpty, u"www.example.cn"_qs), expected);
}

void TestSayMoneyAmount::chineseLine_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expected");
    // The bracket repeats the amount in groups of four digits: 123456789.5 becomes 1, 2345 and
    // 6789.5.
    QTest::newRow("123456789.5 with its bracket")
        << "123456789.5" << u"壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元伍角整  （1亿 2345万 6789.5）"_qs;
    // Below 1000 the bracket is left out. From 1000 on it is there, even when the amount has just
    // one group, as in the next row.
    QTest::newRow("999.99 without") << "999.99" << u"玖佰玖拾玖元玖角玖分"_qs;
    QTest::newRow("1000 with") << "1000" << u"壹仟元整  （1000）"_qs;
}

void TestSayMoneyAmount::chineseLine()
{
    QFETCH(QString, amount);
    QFETCH(QString, expected);
    QCOMPARE(TSayMoneyConversion::ChsText(amount), expected);
}

void TestSayMoneyAmount::englishLines_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QStringList>("expected");
    // A whole amount gives one line and one blank line for each currency, so the four currencies
    // make these 8 entries. Below 1000 there is no line with grouped digits in front.
    QTest::newRow("100, one line per currency")
        << "100" << true
        << QStringList { u"美元：SAY US DOLLARS ONE HUNDRED ONLY"_qs, "", u"欧元：SAY EUROS ONE HUNDRED ONLY"_qs, "",
               u"日元：SAY JAPANESE YUAN ONE HUNDRED ONLY"_qs, "", u"港币：SAY HONG KONG DOLLARS ONE HUNDRED ONLY"_qs,
               "" };
    const QString usd
        = "SAY US DOLLARS ONE MILLION,TWO HUNDRED AND THIRTY-FOUR THOUSAND,FIVE HUNDRED AND SIXTY-SEVEN ONLY";
    // The comma option only changes the words. The line with the digits reads 1,234,567 in both
    // rows.
    const QString usdBlank
        = "SAY US DOLLARS ONE MILLION TWO HUNDRED AND THIRTY-FOUR THOUSAND FIVE HUNDRED AND SIXTY-SEVEN ONLY";
    QTest::newRow("1234567 with commas") << "1234567" << true
                                         << QStringList { u"千位分隔：1,234,567"_qs, "", u"美元："_qs + usd };
    QTest::newRow("1234567 without commas")
        << "1234567" << false << QStringList { u"千位分隔：1,234,567"_qs, "", u"美元："_qs + usdBlank };
    QTest::newRow("1000 grouped") << "1000" << true
                                  << QStringList { u"千位分隔：1,000"_qs, "",
                                         u"美元：SAY US DOLLARS ONE THOUSAND ONLY"_qs };
    // An amount with a fraction gets a heading, three wordings and a blank line for each currency.
    // That makes 5 lines, the number used for the size check in the test.
    QTest::newRow("999.99, three styles, no grouping")
        << "999.99" << true
        << QStringList { u"美元(三种格式)"_qs, "SAY US DOLLARS NINE HUNDRED AND NINETY-NINE AND CENTS NINETY-NINE ONLY",
               "SAY US DOLLARS NINE HUNDRED AND NINETY-NINE POINT NINE NINE ONLY",
               "SAY US DOLLARS NINE HUNDRED AND NINETY-NINE AND NINETY-NINE 99/100 ONLY", "" };
    // The point as typed decides, not the value: 5.00 still gets three styles. The cents style
    // drops the zero fraction, while the other two say it.
    QTest::newRow("fraction 00, three styles")
        << "5.00" << true
        << QStringList { u"美元(三种格式)"_qs, "SAY US DOLLARS FIVE ONLY", "SAY US DOLLARS FIVE POINT ZERO ZERO ONLY",
               "SAY US DOLLARS FIVE AND 00/100 ONLY", "" };
}

void TestSayMoneyAmount::englishLines()
{
    QFETCH(QString, amount);
    QFETCH(bool, comma);
    QFETCH(QStringList, expected);
    const TSayMoneyCurrencyList currencies;
    const QStringList lines = TSayMoneyConversion::EnglishLines(amount, currencies, comma);
    // The table gives the lines up to the end of the first currency's, or all of them.
    QCOMPARE(lines.mid(0, expected.size()), expected);
    // Four currencies with 5 lines each make 20, which covers the lines after the first currency
    // that the table leaves out.
    if (amount == QLatin1String("999.99"))
        QCOMPARE(lines.size(), 4 * 5);
}

void TestSayMoneyAmount::optionsOfTheRunningConverter()
{
    TestProgramFolder folder(2);
    // App and Options are used only after this call, which sets up the globals.
    folder.CreateGlobals();
    const QString ini = App->OptionsIniFilePath();
    {
        // The inner block ends this object's life before Options reads the same file.
        TxIniFileObject file(ini);
        file.WriteString(u"SayMoney"_qs, u"LastNumber"_qs, u"1234.5"_qs);
        file.WriteString(u"SayMoney"_qs, u"IsGroupByComma"_qs, u"0"_qs);
    }
    Options->LoadFromIni();
    QCOMPARE(Options->SayMoney->LastNumber, u"1234.5"_qs);
    QCOMPARE(Options->SayMoney->IsGroupByComma, false);

    // The defaults are not written: an empty amount and commas switched on leave no keys.
    Options->SayMoney->LastNumber.clear();
    // Both keys are in the file at this point, so leaving defaults unwritten is not enough: saving
    // has to remove the old keys, or the old amount would come back at the next start.
    Options->SayMoney->IsGroupByComma = true;
    Options->SaveToIni();
    // A new object reads the file after the save, so the check is on what was really stored.
    TxIniFileObject file(ini);
    QVERIFY(!file.ValueExists(u"SayMoney"_qs, u"LastNumber"_qs));
    QVERIFY(!file.ValueExists(u"SayMoney"_qs, u"IsGroupByComma"_qs));
}

QTEST_GUILESS_MAIN(TestSayMoneyAmount)
#include "test_saymoney_amount.moc"
