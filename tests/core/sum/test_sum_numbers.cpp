// Number lines of the sum calculator: the parse with its comments and errors, the number
// syntax, the sums and the sorts.
#include "core/sum/TMemoStat.h"
#include "core/sum/TNumberList.h"
#include "core/sum/TNumberText.h"

#include <QtTest>

// The parse test runs the same text through TMemoStat and through a bare TNumberList and expects
// the same result. The syntax rules are tested apart, on TNumberText, so a failure there usually
// explains one in the parse.
class TestSumNumbers : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void numberSyntax_data();
    void numberSyntax();
    void linesKeepTheirTextAndIndex();
    void sort_data();
    void sort();
    void errorLineNumbers();
};

void TestSumNumbers::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers"); // the cleaned texts of the valid lines
    QTest::addColumn<double>("sum");
    // Numbers of the refused lines, counted from 1 and joined by "、"; empty means that no line was
    // refused.
    QTest::addColumn<QString>("errorLines");

    QTest::newRow("six lines") << QStringLiteral("100\n\n200 // 房租\nabc\n// 只有注释\n  300  ")
                               << QStringList { "100", "200", "300" } << 600.0 << QStringLiteral("4");
    QTest::newRow("empty text") << QString() << QStringList() << 0.0 << QString();
    QTest::newRow("no valid line") << QStringLiteral("abc\n// x\n\n1,000") << QStringList() << 0.0
                                   << QStringLiteral("1、4");
    QTest::newRow("exponent and inner blank")
        << QStringLiteral("1e3\n1 000") << QStringList { "1e3" } << 1000.0 << QStringLiteral("2");
    // CR LF is one line end and a lone CR is one too; a pair counted twice would shift the numbers
    // of later errors.
    QTest::newRow("CR LF and CR line ends")
        << QStringLiteral("1\r\n2\r3\r\n") << QStringList { "1", "2", "3" } << 6.0 << QString();
    // -1.5 + 2.25 + 0.5 + 3 = 4.25. The texts stay as typed, with the plus sign and the bare
    // point.
    QTest::newRow("negative and decimals")
        << QStringLiteral("-1.5\n+2.25\n.5\n3.") << QStringList { "-1.5", "+2.25", ".5", "3." } << 4.25 << QString();
    // U+3000 is the full-width blank that Chinese input methods type.
    QTest::newRow("full-width blank trimmed")
        << QStringLiteral("\u3000 12\t") << QStringList { "12" } << 12.0 << QString();
    // The text is cut at the first "//"; a second one belongs to the comment.
    QTest::newRow("comment right after the number")
        << QStringLiteral("12.5//备注//再注") << QStringList { "12.5" } << 12.5 << QString();
}

void TestSumNumbers::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    QFETCH(double, sum);
    QFETCH(QString, errorLines);

    TMemoStat stat;
    stat.Stat_ByMemoText(text);
    QStringList cleaned;
    for (const TNumber &n : stat.NumberList())
        cleaned.append(n.NumberString);
    QCOMPARE(cleaned, numbers);
    QCOMPARE(stat.NumberCount(), numbers.size());
    QCOMPARE(stat.SumValue(), sum);
    QCOMPARE(stat.IsExistError(), !errorLines.isEmpty());
    QCOMPARE(stat.ErrorLineIndexs(), errorLines);
    QCOMPARE(stat.ErrorList().GetLineIndexs(), errorLines);

    // The list parses alike on its own.
    TNumberList list;
    list.DoStat_ByMemoText(text);
    QCOMPARE(list.Count(), numbers.size());
    QCOMPARE(list.GetSumValue(), sum);
    QCOMPARE(list.ErrorLineList().GetLineIndexs(), errorLines);
}

void TestSumNumbers::numberSyntax_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    QTest::newRow("integer") << "42" << true << 42.0;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("exponent upper, signed") << "2.5E-2" << true << 0.025;
    QTest::newRow("leading zeros") << "007" << true << 7.0;
    // Too small for a double, it reads as 0 and still counts as a number, while 1e400 below
    // overflows and is refused.
    QTest::newRow("tiny reads as zero") << "1e-400" << true << 0.0;
    QTest::newRow("inner blank") << "1 000" << false << 0.0;
    QTest::newRow("thousands separator") << "1,000" << false << 0.0;
    QTest::newRow("decimal comma") << "1,5" << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    // The C library reads "inf" and "nan" as floating point values, so they need refusing by rule;
    // one of them in a list would spoil the whole sum.
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("too large") << "1e400" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("full-width digits") << "１２" << false << 0.0;
    QTest::newRow("currency sign") << "￥12" << false << 0.0;
    // TryToFloat and IsNumber do not trim; the caller has to do that first.
    QTest::newRow("untrimmed") << " 1" << false << 0.0;
}

void TestSumNumbers::numberSyntax()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);

    // A start value that no row expects, so a call that returns true without setting it fails the
    // comparison.
    double read = -99;
    QCOMPARE(TNumberText::TryToFloat(text, read), isNumber);
    QCOMPARE(TNumberText::IsNumber(text), isNumber);
    if (isNumber)
        QCOMPARE(read, value);
    // The two-defaults test: a number reads the same whatever the default.
    QCOMPARE(TNumberText::ToFloatDef(text, 1) == TNumberText::ToFloatDef(text, 2), isNumber || text.trimmed() != text);
}

void TestSumNumbers::linesKeepTheirTextAndIndex()
{
    TMemoStat stat;
    stat.Stat_ByMemoText(QStringLiteral(" 7 // 七\nx1\n"));
    // Lines are kept as typed, with blanks and comments, and the final line end adds no empty
    // third line.
    QCOMPARE(stat.OriginalLines(), (QStringList { " 7 // 七", "x1" }));
    QCOMPARE(stat.NumberCount(), 1);
    QCOMPARE(stat.NumberList()[0].LineString, QStringLiteral(" 7 // 七"));
    QCOMPARE(stat.NumberList()[0].NumberString, QStringLiteral("7"));
    QCOMPARE(stat.NumberList()[0].NumberAsFloat, 7.0);
    QCOMPARE(stat.ErrorList().Count(), 1);
    // LineIndex counts from 0, so the second line has index 1, while GetLineIndexs shows it to the
    // user as 2.
    QCOMPARE(stat.ErrorList()[0].LineIndex(), 1);
    QCOMPARE(stat.ErrorList()[0].LineString(), QStringLiteral("x1"));
    QCOMPARE(stat.ErrorList()[0].NumberString(), QStringLiteral("x1"));
    // A second parse starts afresh.
    stat.Stat_ByMemoText(QStringLiteral("5"));
    QCOMPARE(stat.NumberCount(), 1);
    QVERIFY(!stat.IsExistError());
    QCOMPARE(stat.OriginalLines(), QStringList { "5" });
}

void TestSumNumbers::sort_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("sorted");

    QTest::newRow("ascending, comment gone") << QStringLiteral("5\n3 // 三\n9") << true << QStringLiteral("3\n5\n9\n");
    QTest::newRow("descending") << QStringLiteral("5\n3 // 三\n9") << false << QStringLiteral("9\n5\n3\n");
    // The order goes by value, with 1e1 as 10, but the text stays as typed. Each line in the
    // result ends with a line feed, the last one too.
    QTest::newRow("blank and invalid lines left out")
        << QStringLiteral("\n-2\nabc\n1e1\n0.5\n") << true << QStringLiteral("-2\n0.5\n1e1\n");
    QTest::newRow("nothing valid") << QStringLiteral("abc\n") << true << QString();
}

void TestSumNumbers::sort()
{
    QFETCH(QString, text);
    QFETCH(bool, ascending);
    QFETCH(QString, sorted);

    TNumberList list;
    list.DoStat_ByMemoText(text);
    // The sort reorders the list in place, and GetLineStringsText then writes the numbers without
    // their comments.
    ascending ? list.Sort_ASC() : list.Sort_DESC();
    QCOMPARE(list.GetLineStringsText(), sorted);
}

void TestSumNumbers::errorLineNumbers()
{
    TErrorList errors;
    QCOMPARE(errors.GetLineIndexs(), QString());
    // The index passed in counts from 0: 0 and 2 come out as "1、3". An empty list gives an empty
    // text, with no separator.
    errors.AddOne(0, QStringLiteral("a"), QStringLiteral("a"));
    errors.AddOne(2, QStringLiteral("b"), QStringLiteral("b"));
    QCOMPARE(errors.Count(), 2);
    QCOMPARE(errors.GetLineIndexs(), QStringLiteral("1、3"));
}

QTEST_GUILESS_MAIN(TestSumNumbers)
#include "test_sum_numbers.moc"
