// The sheet readers over files written by openpyxl and LibreOffice Calc (xlsx, xls, csv in
// UTF-8 and GB18030), hand-made xlsx parts, and hostile files.
#include "SheetTestFiles.h"

#include "core/sheet/TCsvSheetReader.h"
#include "core/sheet/TSheetReader.h"
#include "core/sheet/TXlsxSheetReader.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString NS = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");

// The prologue goes between the XML declaration and the root element, the one place where a
// DOCTYPE may stand.
QByteArray sheetXml(const QByteArray &ABody, const QByteArray &APrologue = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + APrologue + "<worksheet xmlns=\"" + NS.toUtf8()
        + "\"><sheetData>" + ABody + "</sheetData></worksheet>";
}

// The cells the gift sheet shows, columns 姓名 to 分组, as every reader must give them.
const QList<QStringList> &giftTexts()
{
    // Built once, at the first call. The order is that of the rows in giftScript, and the blank
    // row at index 3 must stay or every later index shifts. None becomes an empty string, and
    // U+540D is the 名 that the script repeats 51 times.
    static const QList<QStringList> rows {
        { "姓名", "金额", "收/发", "事项", "日期", "备注", "分组" },
        { "张三", "600", "收", "结婚", "2024-03-05", "表哥", "男方亲戚" },
        { "李四", "200", "发", "乔迁", "2024-04-18", "", "女方朋友" },
        { "", "", "", "", "", "", "" },
        { "王五", "abc", "收", "满月", "2024-05-01", "", "" },
        { "赵六", "300", "收", "生日", "2024/6/1", "", "" },
        { "李四", "500", "收", "升学", "2024-07-01", "第二笔", "女方朋友" },
        { "孙八", "100.5", "发", "结婚", "2024-08-08", "", "" },
        { "周九", "800", "借", "结婚", "2024-09-09", "", "" },
        { QString(51, QChar(0x540D)), "100", "收", "结婚", "2024-10-01", "", "" },
    };
    return rows;
}
} // namespace

// QtTest runs initTestCase first and then each slot, once per row of its _data function where it
// has one. The gift files are made once and only read afterwards; tests that need other content
// write their own file into the same folder or hand over bytes directly.
class TestSheetReaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFormatShowsTheSameCells_data();
    void everyFormatShowsTheSameCells();
    void sheetNames_data();
    void sheetNames();
    void xlsxKindsAnd1904();
    void dateSerials_data();
    void dateSerials();
    void inlineAndRichStrings();
    void hostileXlsxIsRefused_data();
    void hostileXlsxIsRefused();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void limitsOfRowsColumnsAndCells_data();
    void limitsOfRowsColumnsAndCells();
    void csvEncodingsAndQuotes_data();
    void csvEncodingsAndQuotes();

private:
    // Holds the files of the whole run and is deleted with the test object.
    QTemporaryDir FDir;
    QString path(const QString &AName) const { return FDir.filePath(AName); }
};

void TestSheetReaders::initTestCase()
{
    // A failed check here ends the run before the other tests, so they can count on the gift files
    // being there.
    QVERIFY(FDir.isValid());
    QVERIFY(SheetTestFiles::WriteGiftFiles(FDir.path()));
    // Calc names its output after the source, so its gifts.xlsx needs a folder of its own; beside
    // the source it would overwrite the openpyxl file. The xls has no such clash.
    const QString lo = path(QStringLiteral("lo"));
    QVERIFY(!SheetTestFiles::ConvertWithCalc(path("gifts.xlsx"), "xls", FDir.path(), "xls").isEmpty());
    QVERIFY(!SheetTestFiles::ConvertWithCalc(path("gifts.xlsx"), "xlsx", lo, "xlsx").isEmpty());
    // 44 and 34 are the character codes of the comma and the double quote, the separator and the
    // text delimiter of the csv.
    QVERIFY(!SheetTestFiles::ConvertWithCalc(path("gifts.xlsx"), "csv:Text - txt - csv (StarCalc):44,34,76", lo, "csv")
                 .isEmpty());
}

void TestSheetReaders::everyFormatShowsTheSameCells_data()
{
    QTest::addColumn<QString>("file");
    // False for csv, which carries no cell types: a date there can only come back as text.
    QTest::addColumn<bool>("typedDates");
    QTest::newRow("xlsx by openpyxl") << "gifts.xlsx" << true;
    QTest::newRow("xlsx by Calc") << "lo/gifts.xlsx" << true;
    QTest::newRow("xls by Calc") << "gifts.xls" << true;
    QTest::newRow("csv by Calc") << "lo/gifts.csv" << false;
    QTest::newRow("csv UTF-8") << "gifts_utf8.csv" << false;
    QTest::newRow("csv GB18030") << "gifts_gb18030.csv" << false;
}

void TestSheetReaders::everyFormatShowsTheSameCells()
{
    QFETCH(QString, file);
    QFETCH(bool, typedDates);
    TSheetTable table;
    QString error;
    QVERIFY2(TSheetReader::ReadSheet(path(file), 0, table, error), qPrintable(error));
    // A reader may give more rows than the ten expected; the extra ones are not compared. The loop
    // stops at seven columns because column H exists only in the workbooks.
    QVERIFY(table.Rows.size() >= giftTexts().size());
    for (int r = 0; r < giftTexts().size(); ++r) {
        for (int c = 0; c < 7; ++c)
            QCOMPARE(table.Cell(r, c).Text, giftTexts().at(r).at(c));
    }
    // Row 1 is 张三, whose date was a real date in the script.
    QCOMPARE(table.Cell(1, 4).Kind, typedDates ? TSheetCell::ckDate : TSheetCell::ckText);
    if (typedDates) {
        QCOMPARE(table.Cell(1, 4).Date, QDate(2024, 3, 5));
        QCOMPARE(table.Cell(1, 1).Kind, TSheetCell::ckNumber);
        QCOMPARE(table.Cell(7, 1).Number, 100.5);
        // Row 5 is 赵六, whose "2024/6/1" was written as a string; the reader must not turn it into
        // a date, even in a workbook.
        QCOMPARE(table.Cell(5, 4).Kind, TSheetCell::ckText);
    }
}

void TestSheetReaders::sheetNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("xlsx") << "gifts.xlsx" << QStringList { "礼金", "备用" };
    QTest::newRow("xls") << "gifts.xls" << QStringList { "礼金", "备用" };
    // A csv has no sheet names, so the file name without its suffix stands in as the only one.
    QTest::newRow("csv") << "gifts_gb18030.csv" << QStringList { "gifts_gb18030" };
}

void TestSheetReaders::sheetNames()
{
    QFETCH(QString, file);
    QFETCH(QStringList, names);
    QStringList got;
    QString error;
    QVERIFY2(TSheetReader::SheetNames(path(file), got, error), qPrintable(error));
    QCOMPARE(got, names);
    TSheetTable second;
    // Sheet indexes start at 0, so 1 is 备用, whose A1 holds 空. The csv row has one name and skips
    // this.
    if (names.size() > 1) {
        QVERIFY(TSheetReader::ReadSheet(path(file), 1, second, error));
        QCOMPARE(second.Cell(0, 0).Text, QStringLiteral("空"));
    }
}

void TestSheetReaders::xlsxKindsAnd1904()
{
    TSheetTable table, mac;
    QString error;
    QVERIFY(TSheetReader::ReadSheet(path("gifts.xlsx"), 0, table, error));
    // Cell(1, 7) is H2, where the script put True.
    QCOMPARE(table.Cell(1, 7).Kind, TSheetCell::ckBool);
    QCOMPARE(table.Cell(1, 7).Text, QStringLiteral("TRUE"));
    QCOMPARE(table.Cell(0, 0).Kind, TSheetCell::ckText);
    QVERIFY2(TSheetReader::ReadSheet(path("gifts_1904.xlsx"), 0, mac, error), qPrintable(error));
    // In the 1904 system this day is stored as 43894 instead of 45356. A reader that ignored the
    // workbook's date system would land 1462 days too early.
    QCOMPARE(mac.Cell(1, 4).Date, QDate(2024, 3, 5));
    QCOMPARE(mac.Cell(9, 4).Date, QDate(2024, 10, 1));
}

void TestSheetReaders::dateSerials_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("is1904");
    QTest::addColumn<QDate>("day");
    // The 1900 system counts a 29 February 1900 that never was. Serials 1 to 59 therefore count
    // straight from 1 January, 60 has no real day and gives an invalid QDate, and from 61 on the
    // count is one ahead of the calendar.
    QTest::newRow("first day") << 1.0 << false << QDate(1900, 1, 1);
    QTest::newRow("before the false leap day") << 59.0 << false << QDate(1900, 2, 28);
    QTest::newRow("false leap day") << 60.0 << false << QDate();
    QTest::newRow("after it") << 61.0 << false << QDate(1900, 3, 1);
    // The fraction is the time of day, here 18:00, and is dropped: 45356.75 gives the same day as
    // 45356.
    QTest::newRow("with a time") << 45356.75 << false << QDate(2024, 3, 5);
    // The 1904 system starts at 0, not 1, and has no false leap day to step over.
    QTest::newRow("1904 start") << 0.0 << true << QDate(1904, 1, 1);
    QTest::newRow("1904") << 43894.0 << true << QDate(2024, 3, 5);
    QTest::newRow("negative") << -1.0 << false << QDate();
}

void TestSheetReaders::dateSerials()
{
    QFETCH(double, serial);
    QFETCH(bool, is1904);
    QFETCH(QDate, day);
    QCOMPARE(TXlsxSheetReader::DayOfSerial(serial, is1904), day);
}

void TestSheetReaders::inlineAndRichStrings()
{
    // The sheet leaves out B1 and the whole of row 2, and the cells of row 3 carry no reference,
    // so the reader has to work out positions both from references and by counting.
    const QString file = path("inline.xlsx");
    QVERIFY(SheetTestFiles::WriteRawXlsx(file,
        sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>张</t></r><r><t>三</t></r>"
                 "<rPh sb=\"0\" eb=\"1\"><t>zhang</t></rPh></is></c><c r=\"C1\" t=\"s\"><v>0</v></c>"
                 "<c r=\"D1\"><v>12abc</v></c><c r=\"E1\" t=\"b\"><v>0</v></c></row>"
                 "<row r=\"3\"><c t=\"str\"><f>A1</f><v>公式</v></c><c><v>7</v></c></row>"),
        "<?xml version=\"1.0\"?><sst xmlns=\"" + NS.toUtf8()
            + "\"><si><r><t>结</t></r><r><rPr/><t xml:space=\"preserve\">婚 </t></r></si></sst>"));
    TSheetTable table;
    QString error;
    QVERIFY2(TSheetReader::ReadSheet(file, 0, table, error), qPrintable(error));
    // The two runs are joined, while the phonetic text "zhang" in rPh is not part of the cell.
    QCOMPARE(table.Cell(0, 0).Text, QStringLiteral("张三"));
    QCOMPARE(table.Cell(0, 1).Kind, TSheetCell::ckEmpty);
    // Index 0 of the shared strings, also joined from runs; the blank at its end must survive.
    QCOMPARE(table.Cell(0, 2).Text, QStringLiteral("结婚 "));
    // A malformed number stays the text it is, for the checks to refuse.
    QCOMPARE(table.Cell(0, 3).Kind, TSheetCell::ckText);
    QCOMPARE(table.Cell(0, 3).Text, QStringLiteral("12abc"));
    QCOMPARE(table.Cell(0, 4).Text, QStringLiteral("FALSE"));
    // Row 2 is absent from the XML but keeps its place, so the row marked r="3" is found at index
    // 2.
    QCOMPARE(table.Cell(1, 0).Kind, TSheetCell::ckEmpty);
    // The stored result of the formula is shown, not its source "A1".
    QCOMPARE(table.Cell(2, 0).Text, QStringLiteral("公式"));
    // Without a reference a cell takes the column after the one before it, here B.
    QCOMPARE(table.Cell(2, 1).Number, 7.0);
}

void TestSheetReaders::hostileXlsxIsRefused_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("message");
    // Both entity rows expect the message about the document type declaration, so the refusal must
    // come from the DOCTYPE itself and not from what the entities would expand to.
    QTest::newRow("entity declarations") << sheetXml("<row><c t=\"inlineStr\"><is><t>&a;</t></is></c></row>",
        "<!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>")
                                         << "文档类型声明";
    QTest::newRow("external entity") << sheetXml("<row><c t=\"inlineStr\"><is><t>&x;</t></is></c></row>",
        "<!DOCTYPE x [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>")
                                     << "文档类型声明";
    // 40 * 1024 * 1024 = 41,943,040 blanks in an XML comment. They pack down to very little, so
    // the check has to look at the unpacked size.
    QTest::newRow("zip bomb") << sheetXml("<!--" + QByteArray(40 * 1024 * 1024, ' ') + "-->") << "解压后过大";
    // The sheet holds no cells at all; the stated range of 1,048,576 rows by 16,384 columns is
    // enough for a refusal.
    QTest::newRow("huge dimension") << ("<?xml version=\"1.0\"?><worksheet xmlns=\"" + NS.toUtf8()
        + "\"><dimension ref=\"A1:XFD1048576\"/><sheetData/></worksheet>")
                                    << "表格太大";
    // A single cell in the last possible row must be refused instead of filling up a million empty
    // rows before it; the next row does the same with XFD, column 16,384.
    QTest::newRow("far cell") << sheetXml("<row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c></row>") << "表格太大";
    QTest::newRow("far column") << sheetXml("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>") << "表格太大";
    // No shared strings part is written for these files, so index 5 points at nothing.
    QTest::newRow("unknown shared string") << sheetXml("<row><c t=\"s\"><v>5</v></c></row>") << "不存在的文字";
    QTest::newRow("malformed xml") << QByteArray("<worksheet><sheetData><row>") << "不是有效的XML";
}

void TestSheetReaders::hostileXlsxIsRefused()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QString, message);
    const QString file = path(QStringLiteral("hostile.xlsx"));
    QVERIFY(SheetTestFiles::WriteRawXlsx(file, sheet));
    QStringList names;
    QString error;
    // Listing the names succeeds for each of these files, because the workbook part is sound and
    // only the sheet part is bad.
    QVERIFY(TSheetReader::SheetNames(file, names, error));
    TSheetTable table;
    QVERIFY(!TSheetReader::ReadSheet(file, 0, table, error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // A refused read must not leave half the rows behind.
    QVERIFY(table.Rows.isEmpty());
}

void TestSheetReaders::damagedFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("message");
    QTest::newRow("zip header only") << QByteArray("PK\x03\x04garbage") << "xlsx"
                                     << "不是xlsx表格";
    QTest::newRow("xls header only") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 broken", 16) << "xls"
                                     << "不是xls表格";
    QTest::newRow("unknown kind") << QByteArray("hello") << "doc"
                                  << "不认识这种文件";
    // Invalid in both encodings: 0x81 cannot start a UTF-8 character, and after 0x81 0x30 the
    // third byte of a GB18030 character may not be 0xFF.
    QTest::newRow("no text encoding") << QByteArray("\x81\x30\xFF\xFF", 4) << "csv"
                                      << "文字编码";
    // The quote before 金额 is never closed, so the line end and the rest of the text fall inside
    // the quoted cell.
    QTest::newRow("open quote") << QByteArray("姓名,\"金额\n张三,600") << "csv"
                                << "引号";
}

void TestSheetReaders::damagedFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, suffix);
    QFETCH(QString, message);
    const QString file = path(QStringLiteral("damaged.") + suffix);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QStringList names;
    TSheetTable table;
    QString error;
    const bool named = TSheetReader::SheetNames(file, names, error);
    // Some kinds fail when the names are listed, others only when the sheet is read. Whichever
    // call refuses the file must leave the expected message in error.
    if (named)
        QVERIFY(!TSheetReader::ReadSheet(file, 0, table, error));
    QVERIFY2(error.contains(message), qPrintable(error));
}

void TestSheetReaders::limitsOfRowsColumnsAndCells_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<bool>("taken");
    // Three columns and six cells meet their limits exactly, so a limit itself is still allowed.
    // Each refused row below breaks just one limit: four rows, four columns, seven cells, or a
    // cell of eleven characters.
    QTest::newRow("at the limits") << QByteArray("a,b,c\n1,2,3\n") << true;
    QTest::newRow("a row too many") << QByteArray("a\nb\nc\nd\n") << false;
    QTest::newRow("a column too many") << QByteArray("a,b,c,d\n") << false;
    QTest::newRow("a cell too many") << QByteArray("a,b,c\n1,2,3\n4\n") << false;
    QTest::newRow("a cell too long") << QByteArray("abcdefghijk\n") << false;
}

void TestSheetReaders::limitsOfRowsColumnsAndCells()
{
    QFETCH(QByteArray, csv);
    QFETCH(bool, taken);
    TSheetLimits limits;
    limits.MaxRows = 3;
    limits.MaxColumns = 3;
    limits.MaxCells = 6;
    limits.MaxCellChars = 10;
    TSheetTable table;
    QString error;
    // Read works on bytes in memory, so no file is needed and the small limits can be handed in
    // directly.
    QCOMPARE(TCsvSheetReader::Read(csv, table, error, limits), taken);
    if (!taken)
        QVERIFY2(error.startsWith(QStringLiteral("表格太大")), qPrintable(error));
}

void TestSheetReaders::csvEncodingsAndQuotes_data()
{
    // The separator is a semicolon, while a comma stands inside a quoted name, so the reader must
    // not settle on the comma. The last cell has doubled quotes, which stand for one each, and a
    // line feed that does not end the row.
    const QString text = QStringLiteral("姓名;金额;备注\r\n\"张,三\";600;\"说\"\"好\"\"的\n下次\"\r\n");
    QStringEncoder gb("GB18030");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << text.toUtf8();
    // The byte order mark must be skipped, or the first cell would not equal 姓名.
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("GB18030") << QByteArray(gb.encode(text));
}

void TestSheetReaders::csvEncodingsAndQuotes()
{
    QFETCH(QByteArray, bytes);
    TSheetTable table;
    QString error;
    QVERIFY2(TCsvSheetReader::Read(bytes, table, error, TSheetLimits()), qPrintable(error));
    // Neither the line feed inside the quotes nor the final CR LF adds a row.
    QCOMPARE(table.Rows.size(), 2);
    QCOMPARE(table.Cell(0, 0).Text, QStringLiteral("姓名"));
    QCOMPARE(table.Cell(1, 0).Text, QStringLiteral("张,三"));
    QCOMPARE(table.Cell(1, 1).Text, QStringLiteral("600"));
    QCOMPARE(table.Cell(1, 2).Text, QStringLiteral("说\"好\"的\n下次"));
}

// Only a QCoreApplication is made, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSheetReaders)
#include "test_sheet_readers.moc"
