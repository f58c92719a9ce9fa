// The "人情往来" module opened for real, as the main window opens a tab module.
#include "BenchRelationsModule.h"
#include "TBenchModuleOpen.h"
#include "TBenchTable.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "giftbook/TFormRedPacketRelations.h"
#include "giftbook/TFrameRedPacketRelationsGrid.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace BenchRelationsModule {

// The timer covers building the dataset, the query and the load, but not the destruction, since it
// is read while the dataset is still alive. There is no join, so only friends with at least one
// record give a row.
qint64 GroupedSumsIntoDataSetMs(int *ARows)
{
    qint64 best = -1;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        TDbDataSet ds;
        // Each sum picks its direction inside the case. A friend with 600 and 200 received and 300
        // given yields 2, 800, 1 and 300. Everything that is not IsIn = 1, a null included, falls
        // into the Out columns.
        AnyDB->OpenDataSet(&ds,
            QStringLiteral("select FriendID,"
                           " sum(case when IsIn = 1 then 1 else 0 end) as InCount,"
                           " sum(case when IsIn = 1 then Money else 0 end) as InMoney,"
                           " sum(case when IsIn = 1 then 0 else 1 end) as OutCount,"
                           " sum(case when IsIn = 1 then 0 else Money end) as OutMoney"
                           " from t_006_RedPacket_InOut group by FriendID"));
        const qint64 ms = timer.elapsed();
        best = best < 0 ? ms : std::min(best, ms);
        // Set after the time is read; callers who do not want the count may pass null.
        if (ARows)
            *ARows = ds.RecordCount();
    }
    return best;
}

void Measure(TBenchTable &ATable)
{
    int baseRows = 0;
    const qint64 base = GroupedSumsIntoDataSetMs(&baseRows);
    qint64 best = -1;
    int rows = 0;
    QString firstNode;
    for (int round = 0; round < 3; ++round) {
        qint64 ms = 0;
        // The opening time comes back through ms. The form is a local of the round, so each round
        // opens a new one.
        const auto form = OpenBenchModule<TFormRedPacketRelations>(&ms);
        best = best < 0 ? ms : std::min(best, ms);
        // A dataset that never became active counts as zero rows, which marks the figure as failed
        // below. The count kept is that of the last round.
        rows = form->frmRelations->DataSet()->Active() ? form->frmRelations->DataSet()->RecordCount() : 0;
    }
    TBenchRow open = TBenchRow::Make(QStringLiteral("人情往来 opening"), double(best), QStringLiteral("ms"),
        QStringLiteral("grouped sums into dataset"), double(base), TBenchRow::TTarget::RatioAtMost, 1.5);
    open.Failed = rows <= 0;
    open.Note = QStringLiteral("%1 friends listed with both directions, the last occasions, footers and the group "
                               "totals in the tree, painted (the plain grouped query: %2 rows)")
                    .arg(rows)
                    .arg(baseRows);
    ATable.Add(open);
}
} // namespace BenchRelationsModule
