// The "统计" module opened for real, as the main window opens a tab module.
#include "BenchStatsModule.h"
#include "TBenchModuleOpen.h"
#include "TBenchTable.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "giftbook/TFormRedPacketStats.h"
#include "giftbook/TRedPacketStatsChart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace BenchStatsModule {

// One row per calendar year that has records. A fresh dataset is built inside the timed span in
// each round, and its destruction falls outside it.
qint64 GroupedYearSumsIntoDataSetMs(int *ARows)
{
    qint64 best = -1;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        TDbDataSet ds;
        // The direction is chosen inside each sum, so one pass gives both sides: a year with 600
        // and 200 received and 300 given yields 2, 800, 1 and 300. A null IsIn lands in the Out
        // columns.
        AnyDB->OpenDataSet(&ds,
            QStringLiteral("select extract(year from BusinessDateTime) as Y,"
                           " sum(case when IsIn = 1 then 1 else 0 end) as InCount,"
                           " sum(case when IsIn = 1 then Money else 0 end) as InMoney,"
                           " sum(case when IsIn = 1 then 0 else 1 end) as OutCount,"
                           " sum(case when IsIn = 1 then 0 else Money end) as OutMoney"
                           " from t_006_RedPacket_InOut group by extract(year from BusinessDateTime)"));
        const qint64 ms = timer.elapsed();
        best = best < 0 ? ms : std::min(best, ms);
        // Optional result, written once the time has been taken.
        if (ARows)
            *ARows = ds.RecordCount();
    }
    return best;
}

// The opening is timed in three rounds with a new form each; only the fastest one is judged. The
// times of the other charts go into the note as plain text and cannot fail the figure.
void Measure(TBenchTable &ATable)
{
    int baseRows = 0;
    const qint64 base = GroupedYearSumsIntoDataSetMs(&baseRows);
    qint64 best = -1;
    int bars = 0;
    QStringList others;
    for (int round = 0; round < 3; ++round) {
        qint64 ms = 0;
        const auto form = OpenBenchModule<TFormRedPacketStats>(&ms);
        best = best < 0 ? ms : std::min(best, ms);
        bars = form->Chart->CategoryCount();
        // Runs in the last round only, after its opening time has gone into best, so switching
        // charts does not affect the opening figure.
        if (round == 2)
            // The other charts, each chosen in the list once.
            for (int i = 1; i < form->tvCharts->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = form->tvCharts->topLevelItem(i);
                QElapsedTimer t;
                t.start();
                // Selecting the entry stands in for the user's choice. The repaint and the event
                // run stay inside the timed span, so the figure includes drawing and work queued
                // by the selection.
                form->tvCharts->setCurrentItem(item);
                form->repaint();
                QApplication::processEvents();
                others << QStringLiteral("%1 %2 ms").arg(item->text(0)).arg(t.elapsed());
            }
    }
    // Judged by a fixed limit of 500 ms; the grouped query is shown for comparison and does not
    // move that limit.
    TBenchRow open = TBenchRow::Make(QStringLiteral("统计 opening"), double(best), QStringLiteral("ms"),
        QStringLiteral("grouped year sums into dataset"), double(base), TBenchRow::TTarget::ValueAtMost, 500);
    open.Failed = bars <= 0;
    open.Note = QStringLiteral("the year chart of %1 years with its figures, painted (the plain grouped query: %2 "
                               "rows); the other charts: %3")
                    .arg(bars)
                    .arg(baseRows)
                    .arg(others.join(QStringLiteral(", ")));
    ATable.Add(open);
}
} // namespace BenchStatsModule
