// The xlsx writer read back by openpyxl (what the file stores) and LibreOffice Calc (what a
// spreadsheet shows), cell by cell against the texts the grid would show.
#include "SmallDisk.h"
#include "TestFiles.h"
#include "XlsxReadBack.h"

#include "gui/grid/export/TExportSource.h"
#include "gui/grid/export/TExportXlsx.h"
#include "gui/grid/export/TGridExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Day numbers counted by hand from 2024-01-01 = 45292.
constexpr double Jan2 = 45293, Dec31 = 45657;

// at() past the end gives an undefined value, and toArray() then an empty array, so an index out
// of range does no harm here.
QJsonArray cellOf(const QJsonArray &ARows, int ARow, int ACol)
{
    return ARows.at(ARow).toArray().at(ACol).toArray();
}

// Names, money in the grid's "#,##0.00", days, remarks that trip a spreadsheet (a formula,
// an escape of the format itself, markup, a line break, a character beyond the basic
// plane) and plain whole numbers.
TExportTable sampleTable()
{
    TExportTable t;
    t.Captions = { QStringLiteral("好友姓名"), QStringLiteral("收红包金额"), QStringLiteral("日期"),
        QStringLiteral("事由, \"备注\""), QStringLiteral("编号") };
    t.Widths = { 100, 90, 80, 160, 50 };
    t.DisplayFormats = { QString(), QStringLiteral("#,##0.00"), QStringLiteral("yyyy-mm-dd"), QString(), QString() };
    // Each number carries its value and the text the grid shows, because the two are checked
    // apart: the value through openpyxl, the text through Calc.
    auto row = [](const QString &AName, double AMoney, const QString &AMoneyText, const TExportCell &ADay,
                   const QString &ARemark, int AId) {
        return QList<TExportCell> { TExportCell::FromText(AName), TExportCell::FromNumber(AMoney, AMoneyText), ADay,
            TExportCell::FromText(ARemark), TExportCell::FromNumber(AId, QString::number(AId)) };
    };
    // Besides the traps named above, the blank after 李四 must survive, the empty day must stay an
    // empty cell, and day 0, which is 1899-12-30, is expected back as text.
    t.Rows = {
        row(QStringLiteral("张三"), 1234.5, QStringLiteral("1,234.50"),
            TExportCell::FromDate(Jan2, QStringLiteral("2024-01-02")), QStringLiteral("结婚,\"喜酒\""), 1),
        row(QStringLiteral("李四 "), 88, QStringLiteral("88.00"), TExportCell(), QStringLiteral("多行\n文本"), 2),
        row(QStringLiteral("=SUM(A1:A3)"), -0.25, QStringLiteral("-0.25"),
            TExportCell::FromDate(Dec31, QStringLiteral("2024-12-31")), QStringLiteral("_x0041_ <b>&amp;</b>"), 3),
        row(QStringLiteral("😀 表情"), 0, QStringLiteral("0.00"), TExportCell::FromDate(0, QStringLiteral("1899-12-30")),
            QString(), 40000),
    };
    // The totals fit the rows: 1234.5 + 88 - 0.25 + 0 = 1322.25 and 1 + 2 + 3 + 40000 = 40006.
    t.Footer
        = { TExportCell::FromText(QStringLiteral("合计")), TExportCell::FromNumber(1322.25, QStringLiteral("1,322.25")),
              TExportCell(), TExportCell(), TExportCell::FromNumber(40006, QStringLiteral("40006")) };
    // The footer has formats of its own: the last column has none in the rows and so reads back as
    // General, but has 0 here.
    t.FooterDisplayFormats = { QString(), QStringLiteral("#,##0.00"), QString(), QString(), QStringLiteral("0") };
    return t;
}

QList<QList<TExportCell>> allRows(const TExportTable &t)
{
    QList<QList<TExportCell>> rows;
    QList<TExportCell> head;
    for (const QString &c : t.Captions)
        head << TExportCell::FromText(c);
    rows << head << t.Rows;
    if (t.HasFooter())
        rows << t.Footer;
    return rows;
}
} // namespace

class TestTExportXlsx : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedCellsTypesFormatsPaneAndWidths();
    void shownByCalcAsTheGridShowsThem();
    void formatsShowAsInTheGrid();
    void longExportsContinueOnFurtherSheets();
    void emptyTableGivesCaptionsOnly();
    void failureReportsAndKeepsEarlierFile_data();
    void failureReportsAndKeepsEarlierFile();

private:
    // One folder serves the whole class and is removed at the end, so each test writes under file
    // names of its own.
    QTemporaryDir FDir;
};

void TestTExportXlsx::initTestCase()
{
    QVERIFY(FDir.isValid());
}

void TestTExportXlsx::storedCellsTypesFormatsPaneAndWidths()
{
    const TExportTable table = sampleTable();
    const QString path = FDir.filePath(QStringLiteral("礼金.xlsx"));
    QString error;
    QVERIFY2(TGridExport::ExportToFile(table, TExportFormat::efXlsx, path, QStringLiteral("收发红包"), &error),
        qPrintable(error));
    const QJsonObject got = XlsxReadBack::Stored(path, &error);
    QVERIFY2(!got.isEmpty(), qPrintable(error));
    const QJsonArray sheets = got[QStringLiteral("sheets")].toArray();
    QCOMPARE(sheets.size(), 1);
    const QJsonObject sheet = sheets.at(0).toObject();
    QCOMPARE(sheet[QStringLiteral("name")].toString(), QStringLiteral("收发红包"));
    QCOMPARE(sheet[QStringLiteral("freeze")].toString(), QStringLiteral("A2"));
    const QJsonArray widths = sheet[QStringLiteral("widths")].toArray();
    QCOMPARE(widths.size(), table.Widths.size());
    // Column widths in the file are counted in characters, not pixels, so the way there and back
    // may round by one pixel.
    for (int c = 0; c < widths.size(); ++c)
        QVERIFY2(qAbs(XlsxReadBack::Pixels(widths.at(c).toDouble()) - table.Widths.at(c)) <= 1,
            qPrintable(QStringLiteral("column %1: %2").arg(c).arg(widths.at(c).toDouble())));

    // [type, value, number format, bold] of every cell, written out by hand.
    const QString money = QStringLiteral("#,##0.00"), day = QStringLiteral("yyyy-mm-dd"),
                  general = QStringLiteral("General");
    // The builders follow the reader's order of fields. s and n take the bold flag for captions
    // and footer; d needs none, as dates stand only in data rows.
    auto s = [&](const QString &v, bool b = false) { return QJsonArray { "s", v, general, b }; };
    auto n = [&](double v, const QString &f, bool b = false) { return QJsonArray { "n", v, f, b }; };
    auto d = [&](const QString &v) { return QJsonArray { "d", v, day, false }; };
    const QJsonArray none { "", "", general, false };
    // =SUM(A1:A3) must come back as type s, a text and not a formula, and _x0041_ as those seven
    // characters, not as the letter A it stands for in the format. 1899-12-30 is expected as text
    // under General, without the column's date format. The footer's empty cells are listed as bold
    // like the rest of their row.
    const QList<QJsonArray> want {
        { s("好友姓名", true), s("收红包金额", true), s("日期", true), s("事由, \"备注\"", true), s("编号", true) },
        { s("张三"), n(1234.5, money), d("2024-01-02T00:00:00"), s("结婚,\"喜酒\""), n(1, general) },
        { s("李四 "), n(88, money), none, s("多行\n文本"), n(2, general) },
        { s("=SUM(A1:A3)"), n(-0.25, money), d("2024-12-31T00:00:00"), s("_x0041_ <b>&amp;</b>"), n(3, general) },
        { s("😀 表情"), n(0, money), s("1899-12-30"), none, n(40000, general) },
        { s("合计", true), n(1322.25, money, true), QJsonArray { "", "", general, true },
            QJsonArray { "", "", general, true }, n(40006, QStringLiteral("0"), true) },
    };
    const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
    QCOMPARE(rows.size(), want.size());
    for (int r = 0; r < want.size(); ++r)
        for (int c = 0; c < want.at(r).size(); ++c) {
            // Copies, because the bold flag at the end is taken off both sides for an empty cell;
            // type, value and format are still compared.
            QJsonArray expected = want.at(r).at(c).toArray();
            QJsonArray actual = cellOf(rows, r, c);
            // An empty cell of a bold row may or may not carry the row's font.
            if (expected.at(0).toString().isEmpty())
                expected.removeLast(), actual.removeLast();
            QVERIFY2(actual == expected,
                qPrintable(QStringLiteral("row %1 column %2: %3")
                               .arg(r)
                               .arg(c)
                               .arg(QString::fromUtf8(QJsonDocument(actual).toJson(QJsonDocument::Compact)))));
        }
}

// Compares what Calc displays with the Text of each cell, captions and footer included. This
// catches a number format that does not work, which the stored value would not reveal: 88 must
// appear as 88.00.
void TestTExportXlsx::shownByCalcAsTheGridShowsThem()
{
    const TExportTable table = sampleTable();
    const QString path = FDir.filePath(QStringLiteral("礼金-calc.xlsx"));
    QVERIFY(TGridExport::ExportToFile(table, TExportFormat::efXlsx, path, QStringLiteral("收发红包")));
    QString error;
    const QJsonArray rows = XlsxReadBack::Shown(path, FDir.filePath(QStringLiteral("calc")), &error);
    QVERIFY2(!rows.isEmpty(), qPrintable(error));
    const QList<QList<TExportCell>> want = allRows(table);
    QCOMPARE(rows.size(), want.size());
    for (int r = 0; r < want.size(); ++r)
        for (int c = 0; c < want.at(r).size(); ++c)
            QCOMPARE(rows.at(r).toArray().at(c).toString(), want.at(r).at(c).Text);
}

void TestTExportXlsx::formatsShowAsInTheGrid()
{
    // One case a column: the field's display format, the cell and the text the grid shows.
    struct TCase
    {
        QString Format;
        TExportCell Cell;
        const char *Type;
    };
    // A day number carries the time as a fraction of the day: 10:05 is 36300 / 86400, about
    // 0.4201, added to 45293.
    const double tenFive = Jan2 + (10 * 3600 + 5 * 60) / 86400.0;
    const double tenFiveThirty = Jan2 + (10 * 3600 + 5 * 60 + 30) / 86400.0;
    // The grid's formats differ from a spreadsheet's, so some cannot be copied over as they are.
    // Under #,##0.## a spreadsheet would show 1200 with a trailing point where the grid shows
    // 1,200, and nn means minutes here. Without a format a whole day shows the date alone, and a
    // fraction adds the time. Day numbers below 1 under a date format, here -3 and 0.5, are stored
    // as text, but the bare time 10:05, also below 1, stays a date cell under hh:nn.
    const QList<TCase> cases {
        { QStringLiteral("#,##0.00"), TExportCell::FromNumber(1234567.891, QStringLiteral("1,234,567.89")), "n" },
        { QStringLiteral("0.00元"), TExportCell::FromNumber(88, QStringLiteral("88.00元")), "n" },
        { QStringLiteral("￥#,##0.00"), TExportCell::FromNumber(-1234.5, QStringLiteral("-￥1,234.50")), "n" },
        { QStringLiteral("#,##0.##"), TExportCell::FromNumber(1200, QStringLiteral("1,200")), "n" },
        { QStringLiteral("#,##0.##"), TExportCell::FromNumber(1200.5, QStringLiteral("1,200.5")), "n" },
        { QStringLiteral("0"), TExportCell::FromNumber(12.6, QStringLiteral("13")), "n" },
        { QString(), TExportCell::FromNumber(1200.5, QStringLiteral("1200.5")), "n" },
        { QStringLiteral("yyyy-mm-dd"), TExportCell::FromDate(Jan2, QStringLiteral("2024-01-02")), "d" },
        { QStringLiteral("yyyy年m月d日"), TExportCell::FromDate(Jan2, QStringLiteral("2024年1月2日")), "d" },
        { QStringLiteral("yyyy-mm-dd hh:nn"), TExportCell::FromDate(tenFive, QStringLiteral("2024-01-02 10:05")), "d" },
        { QStringLiteral("yyyy/mm/dd hh:nn:ss"),
            TExportCell::FromDate(tenFiveThirty, QStringLiteral("2024/01/02 10:05:30")), "d" },
        { QString(), TExportCell::FromDate(Jan2, QStringLiteral("2024-01-02")), "d" },
        { QString(), TExportCell::FromDate(tenFiveThirty, QStringLiteral("2024-01-02 10:05:30")), "d" },
        { QStringLiteral("hh:nn"), TExportCell::FromDate((10 * 60 + 5) / 1440.0, QStringLiteral("10:05")), "d" },
        { QStringLiteral("yyyy-mm-dd"), TExportCell::FromDate(-3, QStringLiteral("1899-12-27")), "s" },
        { QStringLiteral("yyyy-mm-dd"), TExportCell::FromDate(0.5, QStringLiteral("1899-12-30")), "s" },
    };
    TExportTable table;
    table.Rows = { {} };
    for (int i = 0; i < cases.size(); ++i) {
        table.Captions << QStringLiteral("格式%1").arg(i + 1);
        table.DisplayFormats << cases.at(i).Format;
        table.Rows[0] << cases.at(i).Cell;
    }
    const QString path = FDir.filePath(QStringLiteral("格式.xlsx"));
    QVERIFY(TGridExport::ExportToFile(table, TExportFormat::efXlsx, path, QStringLiteral("格式")));
    QString error;
    const QJsonArray shown = XlsxReadBack::Shown(path, FDir.filePath(QStringLiteral("calc")), &error);
    QVERIFY2(shown.size() == 2, qPrintable(error));
    const QJsonObject stored = XlsxReadBack::Stored(path, &error);
    QVERIFY2(!stored.isEmpty(), qPrintable(error));
    const QJsonArray storedRows = stored[QStringLiteral("sheets")].toArray().at(0)[QStringLiteral("rows")].toArray();
    for (int i = 0; i < cases.size(); ++i) {
        const QString what = QStringLiteral("\"%1\" %2").arg(cases.at(i).Format, cases.at(i).Cell.Text);
        // Both checks are needed: a number written as text would look right in Calc, and a number
        // with the wrong format would still have the right type.
        QVERIFY2(shown.at(1).toArray().at(i).toString() == cases.at(i).Cell.Text,
            qPrintable(what + QStringLiteral(" shown as ") + shown.at(1).toArray().at(i).toString()));
        QVERIFY2(cellOf(storedRows, 1, i).at(0).toString() == QLatin1String(cases.at(i).Type), qPrintable(what));
    }
}

void TestTExportXlsx::longExportsContinueOnFurtherSheets()
{
    // Three rows a sheet: seven rows and the footer take three sheets, each with the captions.
    TExportTable table;
    table.Captions = { QStringLiteral("序号"), QStringLiteral("备注") };
    // Longer than the 32767 characters a cell may hold, so the text has to be cut on writing.
    const QString longText(40000, QLatin1Char('x'));
    for (int i = 1; i <= 7; ++i)
        table.Rows << QList<TExportCell> { TExportCell::FromNumber(i, QString::number(i)),
            TExportCell::FromText(i == 4 ? longText : QStringLiteral("第%1条").arg(i)) };
    table.Footer = { TExportCell::FromText(QStringLiteral("合计")), TExportCell() };
    const QString path = FDir.filePath(QStringLiteral("分页.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QString error;
    // The writer is called directly to pass 3 as the number of rows a sheet, so that seven rows
    // are enough to spill over.
    QVERIFY2(TExportXlsx::Write(table, &file, QStringLiteral("记录"), &error, 3), qPrintable(error));
    // Closing flushes the data before the reader opens the file from another process.
    file.close();

    const QJsonObject got = XlsxReadBack::Stored(path, &error);
    QVERIFY2(!got.isEmpty(), qPrintable(error));
    const QJsonArray sheets = got[QStringLiteral("sheets")].toArray();
    QCOMPARE(sheets.size(), 3);
    // The number expected next, carried from sheet to sheet, so a row lost or doubled where a
    // sheet ends is noticed.
    int next = 1;
    for (int s = 0; s < 3; ++s) {
        const QJsonObject sheet = sheets.at(s).toObject();
        QCOMPARE(sheet[QStringLiteral("name")].toString(), QStringLiteral("记录(%1)").arg(s + 1));
        QCOMPARE(sheet[QStringLiteral("freeze")].toString(), QStringLiteral("A2"));
        const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
        // Captions plus three rows on the first two sheets; captions, row 7 and the footer on the
        // last.
        QCOMPARE(rows.size(), s < 2 ? 4 : 3);
        QCOMPARE(cellOf(rows, 0, 0).at(1).toString(), QStringLiteral("序号"));
        // On the last sheet next becomes 8 after row 7, which ends the loop before the footer. The
        // footer is checked below the loops.
        for (int r = 1; r < rows.size() && next <= 7; ++r, ++next) {
            QCOMPARE(cellOf(rows, r, 0).at(1).toDouble(), double(next));
            QCOMPARE(cellOf(rows, r, 1).at(1).toString(),
                next == 4 ? longText.left(32767) : QStringLiteral("第%1条").arg(next));
        }
    }
    QCOMPARE(next, 8);
    QCOMPARE(cellOf(sheets.at(2)[QStringLiteral("rows")].toArray(), 2, 0).at(1).toString(), QStringLiteral("合计"));
}

void TestTExportXlsx::emptyTableGivesCaptionsOnly()
{
    TExportTable table;
    table.Captions = { QStringLiteral("姓名"), QStringLiteral("金额") };
    const QString path = FDir.filePath(QStringLiteral("empty.xlsx"));
    // No title is passed, so the sheet falls back to the name Sheet1 checked below. The table has
    // neither widths nor formats, which must not hinder the export.
    QVERIFY(TGridExport::ExportToFile(table, TExportFormat::efXlsx, path, QString()));
    QString error;
    const QJsonObject got = XlsxReadBack::Stored(path, &error);
    QVERIFY2(!got.isEmpty(), qPrintable(error));
    const QJsonObject sheet = got[QStringLiteral("sheets")].toArray().at(0).toObject();
    QCOMPARE(sheet[QStringLiteral("name")].toString(), QStringLiteral("Sheet1"));
    const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(cellOf(rows, 0, 1).at(1).toString(), QStringLiteral("金额"));
}

// The first two cases fail because of the target path itself, the last two for lack of room,
// either where the workbook goes or where the temporary data goes.
void TestTExportXlsx::failureReportsAndKeepsEarlierFile_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << QStringLiteral("missing") << QStringLiteral("无法创建文件：");
    QTest::newRow("path is a folder") << QStringLiteral("folder") << QStringLiteral("");
    QTest::newRow("full disk") << QStringLiteral("full disk") << QStringLiteral("写入文件失败：");
    QTest::newRow("full temporary folder") << QStringLiteral("full temp") << QStringLiteral("临时文件夹");
}

void TestTExportXlsx::failureReportsAndKeepsEarlierFile()
{
    QFETCH(QString, where);
    QFETCH(QString, message);
    // Enough rows that the workbook cannot fit in what is left.
    TExportTable table = sampleTable();
    for (int i = 0; i < 2000; ++i)
        table.Rows << table.Rows.at(i % 4);

    // Stays null for the two cases that need no full disk, so later uses of disk depend on the
    // case.
    std::unique_ptr<SmallDisk> disk;
    if (where.startsWith(QLatin1String("full"))) {
        disk = std::make_unique<SmallDisk>(1);
        if (!disk->IsMounted())
            QSKIP("no small file system can be mounted here");
    }
    QString path;
    const QByteArray earlier("earlier export");
    if (where == QLatin1String("missing"))
        path = FDir.filePath(QStringLiteral("没有的文件夹/a.xlsx"));
    else if (where == QLatin1String("folder")) {
        path = FDir.filePath(QStringLiteral("folder.xlsx"));
        QVERIFY(QDir().mkpath(path));
    } else {
        // In the full disk case the target lies on the small disk. In the other it lies in FDir,
        // so that only the temporary data meets the lack of room.
        path = where == QLatin1String("full disk") ? disk->FilePath(QStringLiteral("礼金.xlsx"))
                                                   : FDir.filePath(QStringLiteral("礼金-temp.xlsx"));
        TestFiles::WriteAll(path, earlier);
        // Filled only after the earlier file is written, or there would be no room for that file
        // on the small disk.
        QVERIFY(disk->Fill());
    }
    // qgetenv gives a null array for a variable that is not set, which tells it from one set to
    // nothing and decides below whether to unset or restore it.
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    if (where == QLatin1String("full temp"))
        qputenv("TMPDIR", QFile::encodeName(disk->Path()));
    QString error;
    // The result is kept and not checked at once: QVERIFY returns on failure and would leave
    // TMPDIR pointing at the small disk for later tests.
    const bool ok = TGridExport::ExportToFile(table, TExportFormat::efXlsx, path, QStringLiteral("收发红包"), &error);
    if (tmpBefore.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpBefore);

    QVERIFY(!ok);
    QVERIFY2(!error.isEmpty() && error.contains(message), qPrintable(error));
    QVERIFY(error.contains(path));
    // In the folder case the folder must still stand; in the full cases the earlier file must hold
    // its old bytes.
    if (where == QLatin1String("folder"))
        QVERIFY(QFileInfo(path).isDir());
    else if (disk)
        QCOMPARE(TestFiles::ReadAll(path), earlier);
    // Nothing is left behind in the temporary folder.
    if (where == QLatin1String("full temp"))
        QCOMPARE(QDir(disk->Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList { "filler" });
}

QTEST_GUILESS_MAIN(TestTExportXlsx)
#include "tst_TExportXlsx.moc"
