// A grid frame over 200,000 rows of the gift-money records table: opening it against loading
// the dataset alone, scrolling from top to bottom (cells asked for against cells visible), a
// title-click sort, the footer sums, and the export of all rows to each format. Figures only:
// the targets are printed beside them.
#include "TBenchRecordsFrame.h"

#include "core/config/TApp.h"
#include "core/db/T006DatabaseUpdate.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbDataSource.h"
#include "core/db/TDbField.h"
#include "core/db/TDbStatement.h"
#include "core/db/TDmDB.h"
#include "core/util/TxRes.h"
#include "gui/grid/TBaseFrameDataGrid.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/grid/TDBGridModel.h"
#include "gui/grid/TGridExportSource.h"
#include "gui/grid/TGridFooter.h"
#include "gui/grid/export/TExportSource.h"
#include "gui/grid/export/TGridExport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {
constexpr int RowCount = 200000;
// Lists the same seven columns, in the same order, as TBenchRecordsFrame::DeclareFields. Ordering
// by the key gives the baseline and the frame identical work.
const QString Select = QStringLiteral("select InOutID, FriendID, IsIn, Reason, Money, BusinessDateTime, Remark "
                                      "from t_006_RedPacket_InOut order by InOutID");

// Formats one figure with its target and verdict. ALowerIsBetter turns round both the comparison
// and the wording: 1.25 against 1.3 prints "at most 1.30" and ok, while 48 against 50 with false
// prints "at least 50.00" and OVER. A value equal to the limit passes.
QString ratioLine(const QString &AName, double AValue, double ALimit, bool ALowerIsBetter = true)
{
    const bool ok = ALowerIsBetter ? AValue <= ALimit : AValue >= ALimit;
    return QStringLiteral("%1 %2 (target %3 %4) %5\n")
        .arg(AName)
        .arg(AValue, 0, 'f', 2)
        .arg(ALowerIsBetter ? QStringLiteral("at most") : QStringLiteral("at least"))
        .arg(ALimit, 0, 'f', 2)
        .arg(ok ? QStringLiteral("ok") : QStringLiteral("OVER"));
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    // The directory is redirected before TApp is created, so the application object starts out
    // with the temporary one.
    TApp::OverrideExeDir(dir.path());
    App = new TApp;
    const QString path = dir.filePath(QStringLiteral("mini006.fdb"));
    if (!TxRes::SaveToFile(QStringLiteral("mini_empty_fdb"), QStringLiteral("RES"), path)) {
        out << "cannot write the empty database\n";
        return 1;
    }
    DmDB = new TDmDB;
    AnyDB = new TAnyDB_Firedac_Firebird;
    AnyDB->BindConnection(DmDB);
    AnyDB->SetConnectionParams_Local_UTF8(path);
    // The three steps run from left to right and stop at the first that fails: the structure is
    // altered only on an open connection, and that connection is reopened only after the change.
    if (!AnyDB->OpenConnection(false) || !T006DatabaseUpdate::AlterStruct_All() || !AnyDB->ReopenConnection()) {
        out << "cannot open the database: " << AnyDB->LastExceptionMessage << "\n";
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    // 200 x 1000 rows from two counting CTEs: a few reasons, remarks of a dozen characters.
    try {
        // a counts 1 to 1000 and b counts 0 to 199, so b.m * 1000 + a.n gives each key from 1 to
        // 200,000 once: m = 1 and n = 7 make InOutID 1007, FriendID 108, IsIn 1 and Money 900. Two
        // short counts are joined because Firebird limits recursion to 1024 levels. RowCount has
        // to be a multiple of 1000 for the total to match.
        TDbStatement::ExecSql(AnyDB->Connection(),
            QStringLiteral(
                "insert into t_006_RedPacket_InOut (InOutID, FriendID, IsIn, Reason, Money, BusinessDateTime, Remark) "
                "with recursive a (n) as (select 1 from rdb$database union all select n + 1 from a where n < 1000), "
                "b (m) as (select 0 from rdb$database union all select m + 1 from b where m < %1) "
                "select b.m * 1000 + a.n, mod(b.m * 1000 + a.n, 300) + 1, mod(a.n, 2), "
                "decode(mod(a.n, 5), 0, '结婚', 1, '满月', 2, '乔迁', 3, '生日', '升学'), "
                "mod(a.n, 50) * 100 + 200, dateadd(mod(b.m * 1000 + a.n, 700) day to timestamp '2023-01-01 00:00:00'), "
                "'表哥家的礼金 第' || (b.m * 1000 + a.n) || '笔' from a cross join b")
                .arg(RowCount / 1000 - 1));
    } catch (const std::exception &e) {
        out << "cannot fill the records table: " << e.what() << "\n";
        return 1;
    }
    const int stored = AnyDB->GetRecordCount_ByTableName(QStringLiteral("t_006_RedPacket_InOut"), -1);
    out << "rows in t_006_RedPacket_InOut: " << stored << " (filled in " << timer.elapsed() << " ms)\n";
    // The later checks compare with RowCount, so a partial fill ends the run here.
    if (stored != RowCount)
        return 1;

    // Baseline: the dataset alone, best of three.
    qint64 loadBest = -1;
    for (int round = 0; round < 3; ++round) {
        TDbDataSet ds;
        // The same columns are declared as in the frame, so the difference between the two times
        // comes from the grid and not from the fields.
        TBenchRecordsFrame::DeclareFields(&ds);
        timer.restart();
        if (!AnyDB->OpenDataSet(&ds, Select) || ds.RecordCount() != RowCount) {
            out << "dataset did not open\n";
            return 1;
        }
        const qint64 ms = timer.elapsed();
        loadBest = loadBest < 0 ? ms : std::min(loadBest, ms);
    }

    // The grid frame: query, dataset, model and first paint, best of three.
    qint64 openBest = -1;
    std::unique_ptr<QWidget> form;
    TBenchRecordsFrame *frame = nullptr;
    for (int round = 0; round < 3; ++round) {
        // Each round starts with a new window and frame. The assignment destroys the previous
        // window and with it the frame that is its child, so frame is invalid until it is set two
        // lines on. The window of the last round stays alive, because everything measured below
        // uses its grid.
        form = std::make_unique<QWidget>();
        form->resize(1000, 640);
        frame = new TBenchRecordsFrame(form.get());
        frame->setGeometry(0, 0, 1000, 640);
        // The footers are set before the rows are loaded, so the time to open includes working
        // them out.
        TDBGridHelper::SetFooterSum(frame->Grid1, QStringLiteral("Money"), QStringLiteral("#,##0.00"));
        TDBGridHelper::SetFooterValueType(frame->Grid1, QStringLiteral("FriendID"), TFooterValueType::fvtCount);
        form->show();
        // The empty window is shown and its events handled before the timer starts, which keeps
        // the cost of creating it out of the figure.
        QApplication::processEvents();
        timer.restart();
        AnyDB->OpenDataSet(frame->FDQuery1, Select);
        // repaint paints before it returns; with update the timer would stop before anything was
        // drawn.
        frame->Grid1->viewport()->repaint();
        frame->Grid1->Footer()->repaint();
        const qint64 ms = timer.elapsed();
        openBest = openBest < 0 ? ms : std::min(openBest, ms);
    }
    out << QStringLiteral("dataset load alone:      %1 ms (best of 3)\n").arg(loadBest);
    out << QStringLiteral("grid open, first paint:  %1 ms (best of 3)\n").arg(openBest);
    // A load of 0 ms is taken as 1, so the division is always defined.
    out << ratioLine(
        QStringLiteral("open / load:            "), double(openBest) / double(std::max<qint64>(1, loadBest)), 1.3);

    // Scrolling from top to bottom a page at a time, painting each page.
    TDBGrid *grid = frame->Grid1;
    TDBGridModel *model = frame->Model();
    QScrollBar *bar = grid->verticalScrollBar();
    // Rows that fit above the footer, plus one for the row cut off at the bottom: a viewport of
    // 600 with a footer of 24 and rows of 24 gives 576 / 24 + 1 = 25.
    const int visibleRows
        = (grid->viewport()->height() - grid->FooterHeight()) / grid->verticalHeader()->defaultSectionSize() + 1;
    int visibleColumns = 0;
    // Hidden columns such as InOutID are left out, since their cells are not painted and would
    // raise the number of visible cells.
    for (int c = 0; c < model->columnCount(); ++c)
        visibleColumns += grid->IsColumnVisible(c) ? 1 : 0;
    int pages = 0;
    // The counter still holds the calls made while the frame was opened and painted, so it is
    // cleared right before the scroll.
    model->ResetDisplayCalls();
    timer.restart();
    // Steps one row less than a page, because the last row may show only in part and has to come
    // first on the next page. With 25 visible rows the positions are 0, 24, 48 and so on, taking
    // one scroll bar unit as one row.
    for (int value = 0; value <= bar->maximum(); value += visibleRows - 1) {
        bar->setValue(value);
        // Painted within the loop, as Qt would otherwise merge the queued updates and skip most of
        // the pages.
        grid->viewport()->repaint();
        ++pages;
    }
    const qint64 scrollMs = timer.elapsed();
    // An average over the pages. A figure above visibleRows * visibleColumns means that cells were
    // asked for more than once or without being on view.
    const double perPage = double(model->DisplayCalls()) / pages;
    out << QStringLiteral("scroll top to bottom:    %1 pages in %2 ms, %3 cells asked per page for %4 cells visible\n")
               .arg(pages)
               .arg(scrollMs)
               .arg(perPage, 0, 'f', 1)
               .arg(visibleRows * visibleColumns);
    out << ratioLine(QStringLiteral("cells asked / visible:  "), perPage / double(visibleRows * visibleColumns), 1.0);

    // A title click on the money column.
    const int money = grid->FindColumn_ByFieldName(QStringLiteral("Money"));
    QHeaderView *h = grid->horizontalHeader();
    timer.restart();
    // A real mouse click goes through the same path as a user's, sorting included. The point lies
    // 10 pixels inside the left edge of the Money section at half height, and
    // sectionViewportPosition already allows for horizontal scrolling.
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(money) + 10, h->height() / 2));
    grid->viewport()->repaint();
    const qint64 sortMs = timer.elapsed();
    out << ratioLine(QStringLiteral("title-click sort (s):   "), sortMs / 1000.0, 0.5);
    // The dataset ordering its rows by itself (the same column, the other way round).
    timer.restart();
    frame->FDQuery1->SetIndexFieldNames(QStringLiteral("Money:D"));
    out << QStringLiteral("dataset sort alone:      %1 ms\n").arg(timer.elapsed());

    // Footer sums: three sum columns and a count recomputed in one walk over the rows,
    // against the dataset summing the same three columns one after the other.
    grid->Footer()->SetColumn(QStringLiteral("FriendID"), TFooterValueType::fvtSum);
    grid->Footer()->SetColumn(QStringLiteral("IsIn"), TFooterValueType::fvtSum);
    grid->Footer()->SetColumn(QStringLiteral("Reason"), TFooterValueType::fvtCount);
    timer.restart();
    double threeSums = 0;
    for (const char *name : { "Money", "FriendID", "IsIn" })
        threeSums += frame->FDQuery1->Sum(QLatin1String(name));
    // At least 1, because this time is the divisor of the ratio below.
    const qint64 passesMs = std::max<qint64>(1, timer.elapsed());
    timer.restart();
    TDBGridHelper::RecalcFooters(grid);
    const qint64 footerMs = timer.elapsed();
    out << QStringLiteral("footer (3 sums, 1 count): %1 ms; the 3 sums as 3 passes of the dataset: %2 ms; footer %3\n")
               .arg(footerMs)
               .arg(passesMs)
               .arg(grid->Footer()->TextOf(QStringLiteral("Money")));
    out << ratioLine(QStringLiteral("footer / 3 passes:      "), double(footerMs) / double(passesMs), 1.1);
    (void)threeSums;

    // Export of every row.
    const TGridExportSource source(grid);
    // The same cells fetched once into memory: what the writers themselves cost.
    TExportTable cells;
    timer.restart();
    for (int c = 0; c < source.ColumnCount(); ++c)
        cells.Captions << source.Caption(c);
    // Reserved up front so that the time for reading the cells does not include growing the list
    // again and again.
    cells.Rows.reserve(source.RowCount());
    for (int r = 0; r < source.RowCount(); ++r) {
        QList<TExportCell> row;
        row.reserve(source.ColumnCount());
        for (int c = 0; c < source.ColumnCount(); ++c)
            row.append(source.Cell(r, c));
        cells.Rows.append(row);
    }
    const qint64 fetchMs = timer.elapsed();
    out << QStringLiteral("reading every cell of the grid once: %1 ms\n").arg(fetchMs);
    // The order is bound to TExportFormat, since position i is cast to format i + 1: xls is 1, csv
    // is 3 and xlsx is 6. csv must also stay ahead of xlsx, whose report line needs the csv time.
    const QStringList names = { QStringLiteral("xls"), QStringLiteral("txt"), QStringLiteral("csv"),
        QStringLiteral("htm"), QStringLiteral("rtf"), QStringLiteral("xlsx") };
    qint64 csvMs = 0;
    for (int i = 0; i < names.size(); ++i) {
        const QString file = dir.filePath(QStringLiteral("导出.") + names.at(i));
        {
            timer.restart();
            // Exports from the table in memory, so the time is that of the writer alone. The
            // second export below reads each cell through the grid while writing, and the gap
            // between the two is the cost of reading.
            TGridExport::ExportToFile(cells, TExportFormat(i + 1), file, QStringLiteral("收发红包"));
            const qint64 ms = std::max<qint64>(1, timer.elapsed());
            // Megabytes of 1,000,000 bytes: a file of 24,000,000 bytes written in 400 ms counts as
            // 24 / 0.4 = 60 MB/s.
            const double mb = QFileInfo(file).size() / 1e6;
            out << QStringLiteral("writer %1 over cells in memory: %2 ms, %3 MB/s\n")
                       .arg(names.at(i))
                       .arg(ms)
                       .arg(mb / (ms / 1000.0), 0, 'f', 1);
            // Here more is better, hence the false that makes 50 a lower limit.
            if (names.at(i) == QLatin1String("csv"))
                out << ratioLine(QStringLiteral("csv writer MB/s:        "), mb / (ms / 1000.0), 50.0, false);
        }
        timer.restart();
        QString error;
        if (!TGridExport::ExportToFile(source, TExportFormat(i + 1), file, QStringLiteral("收发红包"), &error)) {
            out << "export failed: " << error << "\n";
            return 1;
        }
        const qint64 ms = std::max<qint64>(1, timer.elapsed());
        const double mb = QFileInfo(file).size() / 1e6;
        out << QStringLiteral("export %1: %2 rows, %3 ms, %4 MB, %5 MB/s\n")
                   .arg(names.at(i))
                   .arg(source.RowCount())
                   .arg(ms)
                   .arg(mb, 0, 'f', 1)
                   .arg(mb / (ms / 1000.0), 0, 'f', 1);
        if (names.at(i) == QLatin1String("csv")) {
            out << ratioLine(QStringLiteral("csv MB/s:               "), mb / (ms / 1000.0), 50.0, false);
            // Kept from the export through the grid, so that xlsx is compared with a csv time
            // measured in the same way.
            csvMs = ms;
        }
        if (names.at(i) == QLatin1String("xlsx"))
            out << QStringLiteral("export xlsx beside csv:  %1 ms against %2 ms (%3 x)\n")
                       .arg(ms)
                       .arg(csvMs)
                       .arg(csvMs > 0 ? double(ms) / double(csvMs) : 0.0, 0, 'f', 1);
    }

    // The window goes first, because its frame owns a dataset that was opened through AnyDB; the
    // connection objects follow in the reverse order of their creation.
    form.reset();
    delete AnyDB;
    AnyDB = nullptr;
    delete DmDB;
    DmDB = nullptr;
    delete App;
    App = nullptr;
    return 0;
}
