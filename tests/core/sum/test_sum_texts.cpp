// Texts of the sum calculator: number formats, text widths, the stored forms and
// descriptions of the input, the sums of the two grids and the goods rows.
#include "core/sum/T001_Sum_DataSet.h"
#include "core/sum/TSumFormat.h"
#include "core/sum/TSumGridStat.h"
#include "core/sum/TSumInputText.h"
#include "core/sum/TTextWidth.h"

#include <QtTest>

// Feeds fixed inputs to the static helpers of the sum calculator and compares the exact texts and
// totals they give back. Where a slot ending in _data exists, Qt Test runs it first and then calls
// the slot of the same name once per row, with QFETCH picking the columns by name and type. The
// grid tests build a TSumGridCells by hand or from text and hand it to the storing, describing or
// summing helper. The slots share no members, so each one can run alone and in any order.
class TestSumTexts : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void widths_data();
    void widths();
    void padding();
    void historyDisplay_data();
    void historyDisplay();
    void gridTextRoundTrip();
    void gridTextRestore();
    void descriptions();
    void nameValueSum_data();
    void nameValueSum();
    void goodsRow_data();
    void goodsRow();
    void goodsSum();
};

// Both expected texts belong to the same double: g is the short form without trailing zeros,
// fixed2 the form with two decimals. A new row needs its values in the order of the addColumn
// calls.
void TestSumTexts::formats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("g");
    QTest::addColumn<QString>("fixed2");

    QTest::newRow("12.5") << 12.5 << "12.5"
                          << "12.50";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0.00";
    QTest::newRow("whole") << 600.0 << "600"
                           << "600.00";
    QTest::newRow("seven digits") << 1234567.0 << "1234567"
                                  << "1234567.00";
    // As a double the sum is 0.30000000000000004. Rounding to 15 significant digits removes the
    // last 4; 17 digits would show it.
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3"
                                  << "0.30";
    QTest::newRow("negative") << -7.25 << "-7.25"
                              << "-7.25";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345"
                                    << "123456789012345.00";
    // The exponent has neither a plus sign nor padding, while the fixed form still writes out all
    // 21 digits.
    QTest::newRow("large") << 1.5e20 << "1.5E20"
                           << "150000000000000000000.00";
    // This row and the next pin the switch to an exponent: 0.00001 is still written out, 0.000001
    // becomes 1E-6. With two decimals both end up as 0.00.
    QTest::newRow("small") << 0.00001 << "0.00001"
                           << "0.00";
    QTest::newRow("smaller") << 0.000001 << "1E-6"
                             << "0.00";
    // The short form rounds back to 2.675, but the two decimals are rounded from the stored value,
    // which lies under the half. Rounding the short text instead would give 2.68.
    QTest::newRow("just below the half") << 2.675 << "2.675"
                                         << "2.67"; // 2.67499999... as a double
}

void TestSumTexts::formats()
{
    QFETCH(double, value);
    QFETCH(QString, g);
    QFETCH(QString, fixed2);
    QCOMPARE(TSumFormat::FormatG(value), g);
    QCOMPARE(TSumFormat::Format2(value), fixed2);
    // The money text is the sign put before the two-decimal text, so a negative value keeps its
    // minus after it: -7.25 gives ￥-7.25.
    QCOMPARE(TSumFormat::FormatMoney(value), QStringLiteral("￥") + fixed2);
}

// Widths are counted in columns, not characters: a narrow character takes one, a wide or
// full-width one two. For "合计 1500" that is 2 * 2 + 1 + 4 = 9.
void TestSumTexts::widths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ASCII") << "[12]   abc" << 10;
    QTest::newRow("Chinese") << "房租" << 4;
    QTest::newRow("mixed") << "合计 1500" << 9;
    QTest::newRow("full-width forms") << "１２，（）" << 10;
    // Two different characters: the full-width U+FFE5 takes two columns and the narrow U+00A5 one,
    // which makes 3.
    QTest::newRow("full-width yen, narrow yen") << "￥¥" << 3;
    QTest::newRow("CJK punctuation") << "、。" << 4;
    QTest::newRow("hangul and kana") << "한あア" << 6;
    // QString stores this ideograph as a surrogate pair. Counting each half as wide would give 4,
    // so the pair has to be measured as one code point.
    QTest::newRow("ideograph beyond the BMP") << QString::fromUcs4(U"\U00020BB7") << 2;
    QTest::newRow("Latin with accents") << "café" << 4;
}

void TestSumTexts::widths()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QCOMPARE(TTextWidth::Width(text), width);
}

// The second argument is the target width in columns. 房租 fills 4 of 6 and gets two spaces; 水电费
// already needs 6, more than the 4 asked for, and comes back uncut.
void TestSumTexts::padding()
{
    QCOMPARE(TTextWidth::PadRight(QStringLiteral("房租"), 6), QStringLiteral("房租  "));
    QCOMPARE(TTextWidth::PadLeft(QStringLiteral("12"), 5), QStringLiteral("   12"));
    QCOMPARE(TTextWidth::PadLeft(QStringLiteral("水电费"), 4), QStringLiteral("水电费"));
}

// The kind chooses how a stored record is shown. Count and qty differ in the rows for kinds 0 and
// 3, which proves which of the two is displayed.
void TestSumTexts::historyDisplay_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("sum");
    QTest::addColumn<QString>("inputShown");
    QTest::addColumn<QString>("countShown");
    QTest::addColumn<QString>("sumShown");

    // Question marks and surrounding blanks are dropped first, then lines left empty are skipped,
    // so the final "?" adds no entry and no trailing comma.
    QTest::newRow("number lines") << 1 << " 100?\n\n 200 \n?" << 2 << 2.0 << 300.0 << "100，200"
                                  << "2"
                                  << "300";
    // With qty 0 and count 2 the shown "2" can only come from the count.
    QTest::newRow("kind 0 like number lines") << 0 << "1\n2" << 2 << 0.0 << 3.0 << "1，2"
                                              << "2"
                                              << "3";
    QTest::newRow("names and values") << 2 << "RowCount=3\n1@Value=12.5" << 1 << 1.0 << 12.5
                                      << "RowCount=3\n1@Value=12.5"
                                      << "1"
                                      << "12.5";
    // Goods show the quantity 2.5 in place of the count 1, and the sum as money. The stored grid
    // text passes through unchanged, as it does for kind 2.
    QTest::newRow("goods") << 3 << "RowCount=3\n1@Money=12.5" << 1 << 2.5 << 12.5 << "RowCount=3\n1@Money=12.5"
                           << "2.5"
                           << "￥12.50";
}

void TestSumTexts::historyDisplay()
{
    QFETCH(int, kind);
    QFETCH(QString, input);
    QFETCH(int, count);
    QFETCH(double, qty);
    QFETCH(double, sum);
    QFETCH(QString, inputShown);
    QFETCH(QString, countShown);
    QFETCH(QString, sumShown);
    QCOMPARE(T001_Sum_DataSet::InputValuesTextDisplay(kind, input), inputShown);
    QCOMPARE(T001_Sum_DataSet::NumberCountSumQtyDisplay(kind, count, qty), countShown);
    QCOMPARE(T001_Sum_DataSet::SumValueDisplay(kind, sum), sumShown);
}

// Rows.at(0) holds grid row 1, and RowCount is one more than the number of data rows, so 12 stands
// for 11 of them.
void TestSumTexts::gridTextRoundTrip()
{
    TSumGridCells cells;
    cells.RowCount = 12;
    cells.Rows = { { "房租", "1500" }, { "", "" }, { "水电", "" }, { "", "x=1" } };
    const QString text = TSumInputText::GridToText(cells, TSumInputText::NameValueKeys());
    // Empty cells leave no line, so row 2 vanishes from the text although later rows keep their
    // numbers. Only the first = of a line separates key and value, which is why the value x=1
    // survives.
    QCOMPARE(text, QStringLiteral("RowCount=12\n1@Name=房租\n1@Value=1500\n3@Name=水电\n4@Value=x=1"));

    const TSumGridCells back = TSumInputText::TextToGrid(text, TSumInputText::NameValueKeys());
    QCOMPARE(back.RowCount, 12);
    QCOMPARE(back.Rows.size(), 11); // every data row of the grid
    QCOMPARE(back.Cell(1, 0), QStringLiteral("房租"));
    QCOMPARE(back.Cell(1, 1), QStringLiteral("1500"));
    QCOMPARE(back.Cell(2, 0), QString());
    QCOMPARE(back.Cell(3, 0), QStringLiteral("水电"));
    QCOMPARE(back.Cell(4, 1), QStringLiteral("x=1"));
    QCOMPARE(back.Cell(11, 1), QString());
    // Reading back adds the empty rows 5 to 11, yet writing again must give the same text, because
    // empty cells are not stored.
    QCOMPARE(TSumInputText::GridToText(back, TSumInputText::NameValueKeys()), text);
}

void TestSumTexts::gridTextRestore()
{
    // CR LF lines, keys without regard to case, entries of other grids passed over.
    const TSumGridCells cells = TSumInputText::TextToGrid(
        QStringLiteral("RowCount=4\r\n2@goodsname=苹果\r\n2@Qty=3\r\n2@Name=x\r\n5@Money=9\r\n"),
        TSumInputText::GoodsKeys());
    // RowCount is kept as read even though the entry for row 5 makes the row list longer than the
    // 3 data rows it implies.
    QCOMPARE(cells.RowCount, 4);
    QCOMPARE(cells.Rows.size(), 5); // row 5 is named beyond the row count
    QCOMPARE(cells.Rows.at(1), (QStringList { "苹果", "3", "", "" }));
    QCOMPARE(cells.Cell(5, 3), QStringLiteral("9"));
    // Empty text gives an empty grid, not an error.
    const TSumGridCells none = TSumInputText::TextToGrid(QString(), TSumInputText::GoodsKeys());
    QCOMPARE(none.RowCount, 0);
    QVERIFY(none.Rows.isEmpty());
}

void TestSumTexts::descriptions()
{
    QCOMPARE(TSumInputText::Desc_NumberLines(QStringLiteral("100\n\n ?200? \n??\n300 // x")),
        QStringLiteral("100，200，300 // x"));
    TSumGridCells names;
    names.Rows = { { "房租", "1500" }, { "", "" }, { "水电", "" }, { "", "20" } };
    // Name and value are joined without a separator, and a row with just one of them still shows
    // that one. RowCount is not set here; the rows alone are enough.
    QCOMPARE(TSumInputText::Desc_NameValues(names), QStringLiteral("房租1500，水电，20"));
    TSumGridCells goods;
    goods.Rows = { { "苹果", "3", "2.5", "7.5" }, { "", "2", "1", "2" }, { "梨", "", "", "" }, { "", "", "", "9" } };
    // Only name and quantity appear, joined by * when both exist. The last row has nothing but an
    // amount and adds no entry, not even a comma.
    QCOMPARE(TSumInputText::Desc_Goods(goods), QStringLiteral("苹果*3，2，梨"));
    // At most 200 characters.
    TSumGridCells many;
    // Each entry with its comma has 4 characters, so 100 rows would need 399 and the cut to 200
    // must take effect.
    for (int i = 0; i < 100; ++i)
        many.Rows.append({ QStringLiteral("名称"), QStringLiteral("1") });
    QCOMPARE(TSumInputText::Desc_NameValues(many).size(), 200);
    QVERIFY(TSumInputText::Desc_NameValues(many).startsWith(QStringLiteral("名称1，名称1，")));
}

// Only rows with a value are counted. Errors lists the bad rows, numbered from 1 and joined by 、.
void TestSumTexts::nameValueSum_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("sum");

    QTest::newRow("name without value") << QList<QStringList> { { "房租", "" }, { "", "" } } << true << "" << 0 << 0.0;
    // 1500 + 12.5 + 100 = 1612.5: blanks around a number are ignored and the exponent form 1e2 is
    // accepted. The empty row is neither counted nor an error.
    QTest::newRow("values") << QList<QStringList> { { "房租", "1500" }, { "水电", " 12.5 " }, { "", "" },
        { "", "1e2" } } << true
                            << "" << 3 << 1612.5;
    // Bad rows do not stop the sum: rows 1 and 3 still give 1 + 2 = 3. The blank inside "1 000"
    // makes it invalid, not a thousand.
    QTest::newRow("invalid rows") << QList<QStringList> { { "a", "1" }, { "b", "x" }, { "c", "2" }, { "d", "1 000" } }
                                  << false << "2、4" << 2 << 3.0;
}

void TestSumTexts::nameValueSum()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, success);
    QFETCH(QString, errors);
    QFETCH(int, count);
    QFETCH(double, sum);
    TSumGridCells cells;
    cells.RowCount = int(rows.size()) + 1;
    cells.Rows = rows;
    const TMySumResult r = TSumGridStat::DoSum_NameValues(cells);
    QCOMPARE(r.IsSuccess, success);
    QCOMPARE(r.ErrorRows, errors);
    QCOMPARE(r.NumberCount, count);
    QCOMPARE(r.SumValue, sum);
    // This grid has no quantities, so SumQty has to stay 0 even when values were counted.
    QCOMPARE(r.SumQty, 0.0);
}

// Each row states how one edited cell changes its neighbours. Changed is the column index: 0 name,
// 1 quantity, 2 price, 3 amount.
void TestSumTexts::goodsRow_data()
{
    QTest::addColumn<QStringList>("before"); // name, quantity, price, amount, the changed cell already new
    QTest::addColumn<int>("changed");
    QTest::addColumn<QStringList>("after");

    // A missing price is filled with 0, so the amount is 3 * 0 = 0.
    QTest::newRow("quantity into an empty row")
        << QStringList { "", "3", "", "" } << 1 << QStringList { "", "3", "0", "0" };
    QTest::newRow("then the price") << QStringList { "", "3", "2.5", "0" } << 2
                                    << QStringList { "", "3", "2.5", "7.5" };
    // A missing quantity is filled with 1, unlike a missing price, so the amount is 1 * 4 = 4.
    QTest::newRow("price into an empty row")
        << QStringList { "苹果", "", "4", "" } << 2 << QStringList { "苹果", "1", "4", "4" };
    QTest::newRow("quantity emptied") << QStringList { "苹果", "", "2.5", "7.5" } << 1
                                      << QStringList { "苹果", "", "", "" };
    // A cell with only a blank counts as empty. Emptying quantity or price clears the other one
    // and the amount.
    QTest::newRow("price emptied") << QStringList { "苹果", "3", " ", "7.5" } << 2
                                   << QStringList { "苹果", "", "", "" };
    // A typed amount replaces the calculation, so quantity and price are cleared although 3 * 2.5
    // was present.
    QTest::newRow("amount typed alone") << QStringList { "", "3", "2.5", "8" } << 3 << QStringList { "", "", "", "8" };
    // 3 * 0.1 is 0.30000000000000004 as a double; the cell must get the short text 0.3.
    QTest::newRow("shortest product") << QStringList { "", "3", "0.1", "" } << 2
                                      << QStringList { "", "3", "0.1", "0.3" };
    // Invalid text stays for the user to correct. Only the amount is cleared, since the old 4 no
    // longer follows from the row.
    QTest::newRow("quantity not a number")
        << QStringList { "", "x", "2", "4" } << 1 << QStringList { "", "x", "2", "" };
    QTest::newRow("name changes nothing")
        << QStringList { "梨", "2", "", "" } << 0 << QStringList { "梨", "2", "", "" };
}

void TestSumTexts::goodsRow()
{
    QFETCH(QStringList, before);
    QFETCH(int, changed);
    QFETCH(QStringList, after);
    // The row is changed in place; before is this run's own copy from QFETCH, so the table is
    // unaffected.
    TSumGridStat::ApplyGoodsCellChange(before, changed);
    QCOMPARE(before, after);
}

void TestSumTexts::goodsSum()
{
    // 3 x 2.5 typed as the grid does it: quantity, then price.
    QStringList row { QString(), QStringLiteral("3"), QString(), QString() };
    TSumGridStat::ApplyGoodsCellChange(row, TSumGridStat::gcQty);
    // The first call has put 0 into the price. It is overwritten here, and the second call turns
    // the amount from 0 into 7.5.
    row[TSumGridStat::gcPrice] = QStringLiteral("2.5");
    TSumGridStat::ApplyGoodsCellChange(row, TSumGridStat::gcPrice);
    TSumGridCells cells;
    cells.RowCount = 4;
    cells.Rows = { row, { "", "", "", "" }, { "", "", "", "" } };
    TMySumResult r = TSumGridStat::DoSum_Goods(cells);
    QVERIFY(r.IsSuccess);
    QCOMPARE(r.NumberCount, 1);
    QCOMPARE(r.SumQty, 3.0);
    QCOMPARE(r.SumValue, 7.5);
    QCOMPARE(TSumFormat::Format2(r.SumValue), QStringLiteral("7.50"));
    // Amount and price are shown with two decimals and the quantity as typed; text that is no
    // number passes through as it is.
    QCOMPARE(TSumGridStat::GoodsDisplayText(TSumGridStat::gcMoney, row[TSumGridStat::gcMoney]), QStringLiteral("7.50"));
    QCOMPARE(TSumGridStat::GoodsDisplayText(TSumGridStat::gcPrice, row[TSumGridStat::gcPrice]), QStringLiteral("2.50"));
    QCOMPARE(TSumGridStat::GoodsDisplayText(TSumGridStat::gcQty, row[TSumGridStat::gcQty]), QStringLiteral("3"));
    QCOMPARE(TSumGridStat::GoodsDisplayText(TSumGridStat::gcPrice, QStringLiteral("abc")), QStringLiteral("abc"));

    // An amount alone counts without a quantity; an invalid cell makes its row an error.
    cells.Rows[1] = { "运费", "", "", "10" };
    cells.Rows[2] = { "", "2", "y", "" };
    r = TSumGridStat::DoSum_Goods(cells);
    QVERIFY(!r.IsSuccess);
    // Row 3 is rejected as a whole: its valid quantity 2 is not added either, so SumQty stays 3.
    // The 10 of row 2 brings the sum to 17.5.
    QCOMPARE(r.ErrorRows, QStringLiteral("3"));
    QCOMPARE(r.NumberCount, 2);
    QCOMPARE(r.SumQty, 3.0);
    QCOMPARE(r.SumValue, 17.5);
}

QTEST_GUILESS_MAIN(TestSumTexts)
#include "test_sum_texts.moc"
