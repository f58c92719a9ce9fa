// Built while the gift-money book's module is not in the tree: the same three operations
// through the grid frame over the module's statements, labelled as such in the table.
#include "BenchRecordsModule.h"
#include "TBenchRecordsFrame.h"
#include "TBenchTable.h"

#include "db/TAnyDB_Firedac_Firebird.h"
#include "db/TDbDataSet.h"
#include "views/grid/TDBGrid.h"
#include "views/grid/TGridFooter.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace BenchRecordsModule {
namespace {
// Goes into all three rows, so a reader of the printed table can tell these figures from ones
// taken with the real module.
const QString Note = QStringLiteral("through the grid frame over the module's SQL (the 收发红包 module is not in this build)");

// Brings the drawing into the timed span: repaint() draws at once, where update() would only queue
// it. The footer is asked separately, and processEvents() then runs whatever the load left in the
// event queue.
void paint(TBenchRecordsFrame *AFrame)
{
    AFrame->Grid1->viewport()->repaint();
    AFrame->Grid1->Footer()->repaint();
    QApplication::processEvents();
}
} // namespace

// All three figures use one frame, and each takes its baseline first and keeps the fastest of
// three rounds. The saves use the keys ANextID to ANextID + 2, so all three must be free on entry.
void Measure(TBenchTable &ATable, const QString &AKey, int ANextID)
{
    auto form = std::make_unique<QWidget>();
    form->resize(1200, 680);
    auto *frame = new TBenchRecordsFrame(form.get());
    frame->setGeometry(0, 0, 1200, 680);
    form->show();
    QApplication::processEvents();

    const qint64 baseAll = AllRowsIntoDataSetMs();
    qint64 openBest = -1;
    for (int round = 0; round < 3; ++round) {
        // Closed before the timer starts, so every round opens from the same state and letting go
        // of the old rows is not counted.
        frame->FDQuery1->Close();
        QElapsedTimer timer;
        timer.start();
        AnyDB->OpenDataSet(frame->FDQuery1, AllRowsSql);
        frame->FDQuery1->Last();
        paint(frame);
        const qint64 ms = timer.elapsed();
        // -1 stands for "no round yet": rounds of 40, 35 and 38 ms leave 40, 35 and 35.
        openBest = openBest < 0 ? ms : std::min(openBest, ms);
    }
    TBenchRow open;
    open.Figure = QStringLiteral("\"全部\" opening (grid frame)");
    open.Value = double(openBest);
    open.Unit = QStringLiteral("ms");
    open.BaselineName = QStringLiteral("same rows into dataset");
    open.Baseline = double(baseAll);
    open.Target = TBenchRow::TTarget::RatioAtMost;
    open.Limit = 1.5;
    open.Failed = frame->FDQuery1->RecordCount() <= 0;
    open.Note = Note;
    ATable.Add(open);

    int baseRows = 0, rows = 0;
    const qint64 baseSearch = KeySearchIntoDataSetMs(AKey, &baseRows);
    qint64 searchBest = -1;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        // The search statement is placed on the database object and the open below, given no SQL,
        // runs it; the two calls have to stay together in this order.
        PrepareKeySearch(AKey);
        AnyDB->OpenDataSet(frame->FDQuery1);
        frame->FDQuery1->Last();
        paint(frame);
        const qint64 ms = timer.elapsed();
        rows = frame->FDQuery1->RecordCount();
        searchBest = searchBest < 0 ? ms : std::min(searchBest, ms);
    }
    TBenchRow search;
    search.Figure = QStringLiteral("key search \"%1\" (grid frame)").arg(AKey);
    search.Value = searchBest / 1000.0;
    search.Unit = QStringLiteral("s");
    search.BaselineName = QStringLiteral("same SQL into dataset");
    search.Baseline = baseSearch / 1000.0;
    search.Target = TBenchRow::TTarget::ValueAtMost;
    search.Limit = 0.3;
    // A search that finds nothing, or not as many rows as the baseline, counts as failed however
    // fast it was.
    search.Failed = rows <= 0 || rows != baseRows;
    search.Note = Note + QStringLiteral("; %1 rows found").arg(rows);
    ATable.Add(search);

    // A new record saved while all records are listed, until it is the current row.
    const qint64 baseInsert = PlainInsertMs(ANextID);
    // The full list is open and painted before the first round, outside the timer, so each save
    // starts from a grid that already shows the records.
    AnyDB->OpenDataSet(frame->FDQuery1, AllRowsSql);
    paint(frame);
    qint64 saveBest = -1;
    bool current = true;
    for (int round = 0; round < 3; ++round) {
        // Saved records stay in the table until the rounds are over, so each round needs a key of
        // its own: 201000, 201001 and 201002 for an ANextID of 201000.
        const int id = ANextID + round;
        QElapsedTimer timer;
        timer.start();
        InsertRecord(id);
        frame->RefreshAllRecords_LocateNew(id);
        paint(frame);
        const qint64 ms = timer.elapsed();
        // One round that ends on another row clears the flag for good, and the figure fails.
        current = current && frame->GetCurrentInOutID() == id;
        saveBest = saveBest < 0 ? ms : std::min(saveBest, ms);
    }
    for (int round = 0; round < 3; ++round)
        DeleteRecord(ANextID + round);
    TBenchRow save;
    save.Figure = QStringLiteral("save new record, show current (grid frame)");
    save.Value = saveBest / 1000.0;
    save.Unit = QStringLiteral("s");
    save.BaselineName = QStringLiteral("plain insert");
    save.Baseline = baseInsert / 1000.0;
    save.Target = TBenchRow::TTarget::ValueBelow;
    save.Limit = 0.2;
    save.Failed = !current;
    save.Note = Note + QStringLiteral("; insert, then the frame's reload that locates the new key");
    ATable.Add(save);
}
} // namespace BenchRecordsModule
