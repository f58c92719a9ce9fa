// The records module of the gift-money book exported to xlsx through its tools-box menu, read
// back by openpyxl and LibreOffice Calc cell by cell against what the grid shows.
#include "GiftbookTestDb.h"
#include "MsgBoxRecorder.h"
#include "XlsxReadBack.h"

#include "core/db/TDbDataSet.h"
#include "core/db/TDbField.h"
#include "core/util/TClock.h"
#include "core/util/TProcedure.h"
#include "giftbook/TFormRedPacketInOut.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "gui/app/TAfterWindowShown.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/grid/TGridFooter.h"
#include "gui/grid/TxSaveDialog.h"

#include <QAction>
#include <QtTest>

namespace {
// What the grid shows: the captions, the rows and the footer of its visible columns in
// display order, and their widths.
struct TShown
{
    QStringList Captions;
    QList<QStringList> Rows;
    QStringList Footer;
    QList<int> Widths;
};

// The visible logical columns are collected once, in display order, and every list is filled from
// them, so one index c means the same column in Captions, Footer, Widths and each row. Hidden
// columns are left out altogether, which is why the test can also compare column counts.
TShown shownBy(TDBGrid *AGrid)
{
    TShown s;
    QList<int> columns;
    for (int logical : AGrid->ColumnsInDisplayOrder())
        if (AGrid->IsColumnVisible(logical))
            columns << logical;
    for (int logical : columns) {
        s.Captions << AGrid->model()->headerData(logical, Qt::Horizontal).toString();
        s.Footer << AGrid->Footer()->CellText(logical);
        s.Widths << AGrid->columnWidth(logical);
    }
    for (int r = 0; r < AGrid->model()->rowCount(); ++r) {
        QStringList row;
        for (int logical : columns)
            row << AGrid->model()->index(r, logical).data(Qt::DisplayRole).toString();
        s.Rows << row;
    }
    return s;
}
} // namespace

class TestGiftbookXlsxExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordsGridReadBackCellByCell_data();
    void recordsGridReadBackCellByCell();
};

void TestGiftbookXlsxExport::init()
{
    // The clock stands still at 10:00 on 2025-06-15, the business date of the last record added
    // below, so the run does not depend on the real day.
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); });
}

void TestGiftbookXlsxExport::cleanup()
{
    // QtTest calls cleanup() even when a check has ended the test early. The save handler holds
    // references to locals of the test function, so it must not stay installed after that function
    // returns.
    TClock::SetNowFunction({});
    TxSaveDialog::SetHandler({});
}

void TestGiftbookXlsxExport::recordsGridReadBackCellByCell_data()
{
    QTest::addColumn<QString>("moneyFormat"); // a display format given to both amount columns
    QTest::addColumn<QString>("cellFormat"); // what the workbook stores for it
    // An empty moneyFormat leaves the fields and footer sums as the form set them up.
    QTest::newRow("as the book shows amounts") << QString() << QStringLiteral("General");
    QTest::newRow("amounts with thousands and cents") << QStringLiteral("#,##0.00") << QStringLiteral("#,##0.00");
}

void TestGiftbookXlsxExport::recordsGridReadBackCellByCell()
{
    QFETCH(QString, moneyFormat);
    QFETCH(QString, cellFormat);
    GiftbookTestDb db;
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯"), QStringLiteral("杭州市西湖区")));
    QVERIFY(db.AddFriend(2, 2, QStringLiteral("李同学")));
    QVERIFY(db.AddFriend(3, 5, QStringLiteral("Tom 陈")));
    QVERIFY(db.AddRecord(1, 1, true, QStringLiteral("结婚"), 1600, QDate(2024, 12, 31)));
    // The remark begins with an equals sign and holds quotes; it has to come back as the text
    // itself, not as the result of a formula. The next record does the same for a comma and a line
    // break inside one cell.
    QVERIFY(db.AddRecord(2, 2, false, QStringLiteral("乔迁"), 200, QDate(2025, 1, 1), QStringLiteral("=1+1 \"喜酒\"")));
    QVERIFY(
        db.AddRecord(3, 3, true, QStringLiteral("满月"), 800, QDate(2025, 3, 8), QStringLiteral("代收,两行\n备注")));
    QVERIFY(db.AddRecord(4, 1, false, QStringLiteral("Birthday"), 12345, QDate(2025, 6, 15)));
    db.ReloadFriends();

    MsgBoxRecorder boxes(ID_NO); // "立即打开查看吗？" answered no
    TFormRedPacketInOut form;
    form.resize(1100, 700);
    form.show();
    form.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0);
    // The records run from 2024-12-31 to 2025-06-15, across a year boundary, so the grid is
    // switched to all days before four rows are expected.
    form.menuAllDays->trigger();
    TDBGrid *grid = form.frmInOut->Grid1;
    QCOMPARE(form.frmInOut->DataSet()->RecordCount(), 4);
    if (!moneyFormat.isEmpty()) {
        // A footer sum carries its own format apart from its field's, so both are set. The footers
        // are then recalculated before the snapshot below reads their text.
        for (const char *name : { "Calc_InMoney", "Calc_OutMoney" }) {
            form.frmInOut->DataSet()->FieldByName(QLatin1String(name))->SetDisplayFormat(moneyFormat);
            TDBGridHelper::SetFooterSum(grid, QLatin1String(name), moneyFormat);
        }
        TDBGridHelper::RecalcFooters(grid);
        grid->viewport()->update();
    }
    const TShown shown = shownBy(grid);
    QCOMPARE(shown.Rows.size(), 4);
    QVERIFY(shown.Footer.contains(QStringLiteral("合计")));

    // The name is given without an extension; the export is expected to add .xlsx, as the file
    // path checked further down shows.
    const QString base = db.Folder().FilePath(QStringLiteral("红包记录"));
    QString offered;
    TxSaveDialog::SetHandler([&](const TSaveDialogRequest &ARequest) {
        offered = ARequest.Filter;
        return TSaveDialogResult { true, base, 6 };
    });
    grid->parentWidget()->findChild<QAction *>(QStringLiteral("popBaseExportToXls"))->trigger();
    // The filter string alternates description and pattern, so the sixth choice, the one the
    // handler answers with, starts at entry (6 - 1) * 2 = 10. As mid(10) runs to the end, this
    // also checks that the xlsx pair comes last.
    QCOMPARE(offered.split(QLatin1Char('|')).mid(10),
        (QStringList { QStringLiteral("Excel 2007 工作簿 (*.xlsx)"), QStringLiteral("*.xlsx") }));
    const QString file = base + QStringLiteral(".xlsx");
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, QStringLiteral("导出成功！目标文件：%1\n\n立即打开查看吗？").arg(file));

    // What the file stores: captions, types and formats, the footer, the pane and the widths.
    QString error;
    const QJsonObject stored = XlsxReadBack::Stored(file, &error);
    QVERIFY2(!stored.isEmpty(), qPrintable(error));
    const QJsonObject sheet = stored[QStringLiteral("sheets")].toArray().at(0).toObject();
    QCOMPARE(sheet[QStringLiteral("name")].toString(), QStringLiteral("导出记录"));
    QCOMPARE(sheet[QStringLiteral("freeze")].toString(), QStringLiteral("A2"));
    const QJsonArray widths = sheet[QStringLiteral("widths")].toArray();
    QCOMPARE(widths.size(), shown.Widths.size());
    // The stored width is converted back to pixels, with one pixel of difference allowed for
    // rounding.
    for (int c = 0; c < widths.size(); ++c)
        QVERIFY(qAbs(XlsxReadBack::Pixels(widths.at(c).toDouble()) - shown.Widths.at(c)) <= 1);
    const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
    // One caption row, four records and one footer row, so record r is at index r + 1 and the
    // footer at index 5.
    QCOMPARE(rows.size(), 1 + 4 + 1);
    const QStringList amounts { QStringLiteral("收红包金额"), QStringLiteral("发红包金额") };
    for (int c = 0; c < shown.Captions.size(); ++c) {
        const QString caption = shown.Captions.at(c);
        QCOMPARE(rows.at(0).toArray().at(c).toArray().at(1).toString(), caption);
        for (int r = 0; r < 4; ++r) {
            const QString text = shown.Rows.at(r).at(c);
            // Entry 0 of a cell is its type, 1 its value and 2 its number format; an empty grid
            // text must have an empty type.
            const QJsonArray cell = rows.at(r + 1).toArray().at(c).toArray();
            const QString where = QStringLiteral("%1 row %2: %3").arg(caption).arg(r + 1).arg(text);
            if (text.isEmpty())
                QVERIFY2(cell.at(0).toString().isEmpty(), qPrintable(where));
            else if (amounts.contains(caption)) {
                QVERIFY2(cell.at(0) == QLatin1String("n"), qPrintable(where));
                // With the second data row 12345 is shown as 12,345.00; without the comma it
                // converts to the number 12345 that the cell must hold.
                QCOMPARE(cell.at(1).toDouble(), QString(text).remove(QLatin1Char(',')).toDouble());
                QCOMPARE(cell.at(2).toString(), cellFormat);
            } else if (caption == QStringLiteral("时间")) {
                QVERIFY2(cell.at(0) == QLatin1String("d"), qPrintable(where));
                // The grid shows the bare date, so 2024-12-31 must be stored as
                // 2024-12-31T00:00:00, a real date with no time of day.
                QCOMPARE(cell.at(1).toString(), text + QStringLiteral("T00:00:00"));
                QCOMPARE(cell.at(2).toString(), QStringLiteral("yyyy-mm-dd"));
            } else {
                QVERIFY2(cell.at(0) == QLatin1String("s"), qPrintable(where));
                QCOMPARE(cell.at(1).toString(), text);
            }
        }
        const QJsonArray total = rows.at(5).toArray().at(c).toArray();
        if (amounts.contains(caption)) {
            QCOMPARE(total.at(0).toString(), QStringLiteral("n"));
            QCOMPARE(total.at(3).toBool(), true);
        }
    }

    // What a spreadsheet shows: every cell as the grid shows it.
    const QJsonArray calc = XlsxReadBack::Shown(file, db.Folder().FilePath(QStringLiteral("calc")), &error);
    QVERIFY2(calc.size() == 6, qPrintable(error));
    QList<QStringList> want { shown.Captions };
    // Appending Rows adds its four lists one by one, while Footer goes in as a single list, giving
    // the same six rows as the sheet.
    want << shown.Rows << shown.Footer;
    for (int r = 0; r < want.size(); ++r)
        for (int c = 0; c < want.at(r).size(); ++c)
            QCOMPARE(calc.at(r).toArray().at(c).toString(), want.at(r).at(c));
}

QTEST_MAIN(TestGiftbookXlsxExport)
#include "test_giftbook_xlsx_export.moc"
