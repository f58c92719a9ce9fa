/*
 * Exports tables through TGridExport to files in a temporary folder, reads most of them back with
 * scripts run by ExternalReader, and compares the result with rows computed here from the same
 * table. A small table of awkward texts goes through the formats xls, txt, csv, htm and rtf, while
 * a generated source of 70,000 rows tests how xls splits sheets. expectedRows and readerFor hold
 * what differs between formats, so the expectations and the reader arguments must change together
 * with them. Other cases look at the raw bytes, a table without rows, and exports that must fail.
 */
#include "ExternalReader.h"
#include "gui/grid/export/TExportSource.h"
#include "gui/grid/export/TGridExport.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

// QtTest keeps data columns as meta-type values, so the enum needs this declaration before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(TExportFormat)

namespace {
// Texts that trip each format: separators, quotes, markup, braces and backslashes, line
// breaks, edge spaces, a character beyond the basic plane, Chinese everywhere.
TExportTable sampleTable()
{
    TExportTable t;
    t.Captions = { QStringLiteral("好友姓名"), QStringLiteral("收红包金额"), QStringLiteral("事由, \"备注\""),
        QStringLiteral("日期") };
    t.Widths = { 100, 90, 160, 80 };
    t.RightAligned = { false, true, false, false };
    // The second column carries both a value and its display text, and the two differ on purpose:
    // xls must give back the number 1200.5, the other formats the text "1200.50".
    auto row = [](const QString &a, double n, const QString &nt, const QString &c, const QString &d) {
        return QList<TExportCell> { TExportCell::FromText(a), TExportCell::FromNumber(n, nt), TExportCell::FromText(c),
            TExportCell::FromText(d) };
    };
    t.Rows = {
        row(QStringLiteral("张三"), 1200.5, QStringLiteral("1200.50"), QStringLiteral("结婚,\"喜酒\""),
            QStringLiteral("2024-01-02")),
        row(QStringLiteral("李四 "), 88, QStringLiteral("88.00"), QStringLiteral("多行\n文本"), QString()),
        row(QStringLiteral("{王五}\\"), -0.25, QStringLiteral("-0.25"), QStringLiteral("<b>&amp;</b>\t制表"),
            QStringLiteral("2024-12-31")),
        row(QStringLiteral("😀 表情"), 0, QStringLiteral("0.00"), QString(), QStringLiteral("x")),
    };
    // The total agrees with the rows: 1200.5 + 88 - 0.25 + 0 = 1288.25. The last two footer cells
    // stay default constructed, so blank footer cells are covered too.
    t.Footer = { TExportCell::FromText(QStringLiteral("合计")),
        TExportCell::FromNumber(1288.25, QStringLiteral("1288.25")), TExportCell(), TExportCell() };
    return t;
}

// What a reader of AFormat should give back for the table: texts as written, except that a
// tab-separated line cannot hold tabs or line breaks.
QJsonArray expectedRows(const TExportTable &t, TExportFormat AFormat)
{
    // The return type is spelled out because the branches yield a double and a QString, which a
    // lambda could not deduce as one type. Only xls compares numbers by value; elsewhere the
    // display text counts.
    auto text = [&](const TExportCell &c) -> QJsonValue {
        if (AFormat == TExportFormat::efXls && c.IsNumber)
            return c.Number;
        QString s = c.Text;
        // QString::replace edits s in place and returns it, so the calls chain. "多行\n文本" is
        // expected back as "多行 文本", still one line of the file.
        if (AFormat == TExportFormat::efTxt)
            s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return s;
    };
    QJsonArray rows;
    // Captions pass through the same conversion as the cells, so the tab and line break rule
    // applies to them as well.
    QJsonArray head;
    for (const QString &c : t.Captions)
        head.append(text(TExportCell::FromText(c)));
    rows.append(head);
    for (const auto &r : t.Rows) {
        QJsonArray a;
        for (const auto &c : r)
            a.append(text(c));
        rows.append(a);
    }
    // The footer is expected as an ordinary last row. For the sample table that makes 1 caption
    // row + 4 data rows + 1 footer = 6.
    if (t.HasFooter()) {
        QJsonArray a;
        for (const auto &c : t.Footer)
            a.append(text(c));
        rows.append(a);
    }
    return rows;
}

// Returns the script that reads AFormat and appends to AArgs any option it needs. The callers put
// the file path in the list first, so for txt the arguments become the path, then "tab"; csv uses
// the same script without the option.
QString readerFor(TExportFormat AFormat, QStringList *AArgs)
{
    switch (AFormat) {
    case TExportFormat::efXls:
        return QStringLiteral("read_xls.py");
    case TExportFormat::efTxt:
        *AArgs << QStringLiteral("tab");
        return QStringLiteral("read_csv.py");
    case TExportFormat::efCsv:
        return QStringLiteral("read_csv.py");
    case TExportFormat::efHtm:
        return QStringLiteral("read_htm.py");
    case TExportFormat::efRtf:
        return QStringLiteral("read_rtf.py");
    case TExportFormat::efXlsx: // read back by the xlsx tests
        break;
    }
    return {};
}

// A big table of numbers and repeated names with many distinct long Chinese texts.
class TBigSource : public TExportSource
{
public:
    explicit TBigSource(int ARows)
        : FRows(ARows)
    { }
    int ColumnCount() const override { return 8; }
    QString Caption(int ACol) const override { return QStringLiteral("列%1").arg(ACol); }
    int RowCount() const override { return FRows; }
    TExportCell Cell(int ARow, int ACol) const override
    {
        // Names repeat every 300 rows: rows 5 and 305 both give "亲友5".
        if (ACol == 0)
            return TExportCell::FromText(QStringLiteral("亲友%1").arg(ARow % 300));
        if (ACol == 1)
            return TExportCell::FromText(LongText(ARow));
        // Unique within the table, since the column is below 10: row 12, column 7 gives 127. A
        // value found in the wrong cell therefore shows up.
        return TExportCell::FromNumber(ARow * 10 + ACol, QString::number(ARow * 10 + ACol));
    }
    bool HasFooter() const override { return true; }
    TExportCell FooterCell(int ACol) const override
    {
        return ACol == 0 ? TExportCell::FromText(QStringLiteral("合计")) : TExportCell();
    }
    // Distinct for the first rows, long enough that the string table runs over many records.
    static QString LongText(int ARow)
    {
        // Rows 0 to 2999 each get their own long text; later rows cycle through 50 short ones, so
        // row 3000 gives "latin 0" and row 3050 gives it again.
        return ARow < 3000 ? QStringLiteral("这是第%1条很长的备注，用来把共享字符串表撑过记录的边界。").arg(ARow)
                           : QStringLiteral("latin %1").arg(ARow % 50);
    }

private:
    int FRows;
};
} // namespace

// QtTest runs the private slots in the order declared, with initTestCase before the others. A slot
// ending in _data fills the table for the test of the same name, which then runs once per data
// row.
class TestTGridExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readBackByIndependentReader_data();
    void readBackByIndependentReader();
    void textFormatsStartWithByteOrderMark_data();
    void textFormatsStartWithByteOrderMark();
    void xlsSplitsLongExportsOverSheetsAndKeepsEveryString();
    void emptyTableGivesCaptionsOnly_data();
    void emptyTableGivesCaptionsOnly();
    void failedExportReportsAndKeepsEarlierFile();

private:
    // Shared by the tests, which keep apart by using different base names. The folder and its
    // contents are removed when the test object is destroyed.
    QTemporaryDir FDir;
};

// A failure here makes QtTest skip the remaining tests, so a missing Python is reported once
// instead of by every read.
void TestTGridExport::initTestCase()
{
    QVERIFY(FDir.isValid());
    QVERIFY2(!ExternalReader::Python().isEmpty(), "python3 is needed to read the exports back");
}

void TestTGridExport::readBackByIndependentReader_data()
{
    QTest::addColumn<TExportFormat>("format");
    QTest::addColumn<bool>("office"); // read by LibreOffice instead of the format's own reader
    QTest::newRow("xls") << TExportFormat::efXls << false;
    QTest::newRow("txt") << TExportFormat::efTxt << false;
    QTest::newRow("csv") << TExportFormat::efCsv << false;
    QTest::newRow("htm") << TExportFormat::efHtm << false;
    QTest::newRow("rtf") << TExportFormat::efRtf << false;
    QTest::newRow("xls in LibreOffice") << TExportFormat::efXls << true;
    QTest::newRow("rtf in LibreOffice") << TExportFormat::efRtf << true;
}

// Exports the sample table, reads it back and compares row by row. The LibreOffice cases reuse the
// file name of the plain xls and rtf cases, so in a full run the export also has to replace an
// existing file.
void TestTGridExport::readBackByIndependentReader()
{
    QFETCH(TExportFormat, format);
    QFETCH(bool, office);
    const TExportTable table = sampleTable();
    const QString path = FDir.filePath(QStringLiteral("礼金.") + TExportFormatUtils::Extension(format));
    QString error;
    QVERIFY2(TGridExport::ExportToFile(table, format, path, QStringLiteral("收发红包"), &error), qPrintable(error));

    QStringList args { path };
    QString reader = QStringLiteral("read_office.py");
    if (office)
        args << FDir.filePath(QStringLiteral("office"));
    else
        reader = readerFor(format, &args);
    const QJsonObject got = ExternalReader::Read(reader, args, &error);
    QVERIFY2(!got.isEmpty(), qPrintable(error));
    QJsonArray rows = got.value(QStringLiteral("rows")).toArray();
    // The xls script groups rows by sheet, so they are taken from the single sheet, whose name
    // must be the title passed to the export. The LibreOffice script delivers them at the top
    // level.
    if (format == TExportFormat::efXls && !office) {
        const QJsonArray sheets = got.value(QStringLiteral("sheets")).toArray();
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.at(0)[QStringLiteral("name")].toString(), QStringLiteral("收发红包"));
        rows = sheets.at(0)[QStringLiteral("rows")].toArray();
    }
    // The sections must come in exactly this order; tfoot is expected because the sample table has
    // a footer.
    if (format == TExportFormat::efHtm && !office)
        QCOMPARE(got.value(QStringLiteral("sections")).toArray(),
            (QJsonArray { QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot") }));
    const QJsonArray want = expectedRows(table, format);
    // Comparing sizes first keeps rows.at(i) in range below. The doubles are compared without
    // tolerance, which works because 1200.5, 88, -0.25, 0 and 1288.25 are exact in binary.
    QCOMPARE(rows.size(), want.size());
    for (int i = 0; i < want.size(); ++i)
        QCOMPARE(rows.at(i).toArray(), want.at(i).toArray());
}

void TestTGridExport::textFormatsStartWithByteOrderMark_data()
{
    QTest::addColumn<TExportFormat>("format");
    QTest::newRow("txt") << TExportFormat::efTxt;
    QTest::newRow("csv") << TExportFormat::efCsv;
}

void TestTGridExport::textFormatsStartWithByteOrderMark()
{
    QFETCH(TExportFormat, format);
    const QString path = FDir.filePath(QStringLiteral("bom.") + TExportFormatUtils::Extension(format));
    QVERIFY(TGridExport::ExportToFile(sampleTable(), format, path, QString()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    // These three bytes are the UTF-8 byte order mark. The next check requires the last line to be
    // ended by CR LF too, not just separated from the one before.
    QVERIFY(data.startsWith("\xEF\xBB\xBF"));
    QVERIFY(data.endsWith("\r\n"));
    QVERIFY(QString::fromUtf8(data).contains(QStringLiteral("好友姓名")));
}

void TestTGridExport::xlsSplitsLongExportsOverSheetsAndKeepsEveryString()
{
    // 70,000 rows of 8 columns: past the 65,536 rows of a sheet, a workbook stream long
    // enough to need DIFAT sectors, and a string table spread over many CONTINUE records.
    const int rows = 70000;
    TBigSource source(rows);
    const QString path = FDir.filePath(QStringLiteral("big.xls"));
    QVERIFY(TGridExport::ExportToFile(source, TExportFormat::efXls, path, QStringLiteral("记录")));
    // A compound file header lists 109 FAT sectors, each mapping 128 sectors of 512 bytes, which
    // covers 7,143,424 bytes. Only a larger file needs DIFAT sectors, so this guards the premise
    // of the test.
    QVERIFY(QFileInfo(path).size() > 109 * 128 * 512);

    QString error;
    const QJsonObject got = ExternalReader::Read(QStringLiteral("read_xls.py"), { path }, &error);
    QVERIFY2(!got.isEmpty(), qPrintable(error));
    const QJsonArray sheets = got.value(QStringLiteral("sheets")).toArray();
    QCOMPARE(sheets.size(), 2);
    QCOMPARE(sheets.at(0)[QStringLiteral("name")].toString(), QStringLiteral("记录(1)"));
    QCOMPARE(sheets.at(1)[QStringLiteral("name")].toString(), QStringLiteral("记录(2)"));
    const QJsonArray first = sheets.at(0)[QStringLiteral("rows")].toArray();
    const QJsonArray second = sheets.at(1)[QStringLiteral("rows")].toArray();
    // The first sheet is filled by 1 caption row + 65,534 data rows. The second repeats the
    // captions, takes the remaining 4,466 rows and ends with the footer, 4,468 in all.
    QCOMPARE(first.size(), 65535);
    QCOMPARE(second.size(), 1 + (rows - 65534) + 1);
    QCOMPARE(second.at(0).toArray().at(0).toString(), QStringLiteral("列0"));
    QCOMPARE(second.last().toArray().at(0).toString(), QStringLiteral("合计"));

    int checked = 0;
    // Samples every seventh row to keep the check short. As 65,534 is a multiple of 7, the first
    // data row of the second sheet is among them: it maps to second.at(1), after the captions.
    for (int r = 0; r < rows; r += 7) {
        const QJsonArray row = r < 65534 ? first.at(r + 1).toArray() : second.at(r - 65534 + 1).toArray();
        QCOMPARE(row.at(0).toString(), QStringLiteral("亲友%1").arg(r % 300));
        QCOMPARE(row.at(1).toString(), TBigSource::LongText(r));
        QCOMPARE(row.at(7).toDouble(), double(r * 10 + 7));
        ++checked;
    }
    // Rounds up the number of steps: 70,006 / 7 gives 10,000, the last one being row 69,993.
    QCOMPARE(checked, (rows + 6) / 7);
}

void TestTGridExport::emptyTableGivesCaptionsOnly_data()
{
    QTest::addColumn<TExportFormat>("format");
    QTest::newRow("xls") << TExportFormat::efXls;
    QTest::newRow("txt") << TExportFormat::efTxt;
    QTest::newRow("csv") << TExportFormat::efCsv;
    QTest::newRow("htm") << TExportFormat::efHtm;
    QTest::newRow("rtf") << TExportFormat::efRtf;
}

void TestTGridExport::emptyTableGivesCaptionsOnly()
{
    QFETCH(TExportFormat, format);
    TExportTable table;
    // Only captions are set; widths, alignments, rows and footer keep their defaults, so the
    // exporter has to cope without them.
    table.Captions = { QStringLiteral("姓名"), QStringLiteral("金额") };
    const QString path = FDir.filePath(QStringLiteral("empty.") + TExportFormatUtils::Extension(format));
    QVERIFY(TGridExport::ExportToFile(table, format, path, QString()));
    QStringList args { path };
    QString error;
    const QJsonObject got = ExternalReader::Read(readerFor(format, &args), args, &error);
    QVERIFY2(!got.isEmpty(), qPrintable(error));
    const QJsonArray rows = format == TExportFormat::efXls
        ? got[QStringLiteral("sheets")].toArray().at(0)[QStringLiteral("rows")].toArray()
        : got[QStringLiteral("rows")].toArray();
    // Comparing the whole array also rules out a stray blank or footer row after the captions.
    QCOMPARE(rows, (QJsonArray { QJsonArray { QStringLiteral("姓名"), QStringLiteral("金额") } }));
}

void TestTGridExport::failedExportReportsAndKeepsEarlierFile()
{
    QString error;
    // The parent folder does not exist, so the export must return false instead of creating it,
    // and the message must name the folder.
    QVERIFY(!TGridExport::ExportToFile(
        sampleTable(), TExportFormat::efCsv, FDir.filePath(QStringLiteral("没有的文件夹/a.csv")), QString(), &error));
    QVERIFY(error.contains(QStringLiteral("没有的文件夹")));

    // A path that is a folder cannot be replaced; the folder stays as it was.
    const QString folder = FDir.filePath(QStringLiteral("folder.xls"));
    QVERIFY(QDir().mkpath(folder));
    // Without this, the message left by the first failure would satisfy the check for a non-empty
    // error below.
    error.clear();
    QVERIFY(!TGridExport::ExportToFile(sampleTable(), TExportFormat::efXls, folder, QString(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(folder).isDir());
}

// Runs without a GUI application object, so no display is needed. The moc include must follow
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTGridExport)
#include "tst_TGridExport.moc"
