// Loads the gift-money records table with 200,000 rows into the in-memory dataset and
// compares the time with a bare fetch loop over the same query and driver; reports the
// dataset's memory per row. Figures only: targets are printed beside them.
#include "core/db/T006DatabaseUpdate.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDmDB.h"
#include "core/util/TxRes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <malloc.h>

namespace {
constexpr int RowCount = 200000;
constexpr int Rounds = 3;
const QString Select = QStringLiteral("select * from t_006_RedPacket_InOut");

// Takes glibc's count of bytes in allocated chunks, so space that was freed but kept by the
// allocator does not count. The difference between two calls is what was allocated in between and
// is still held.
size_t HeapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// The calculated columns of the records grid, filled per row as the grid does.
void DeclareGridFields(TDbDataSet &ADataSet)
{
    // main adds these before it opens the dataset, so the timed load and the memory figure are
    // taken with the five extra columns present.
    ADataSet.AddCalcField(QStringLiteral("Calc_FriendName"), TFieldType::ftString, 100);
    ADataSet.AddCalcField(QStringLiteral("Calc_InReason"), TFieldType::ftString, 50);
    ADataSet.AddCalcField(QStringLiteral("Calc_OutReason"), TFieldType::ftString, 50);
    ADataSet.AddCalcField(QStringLiteral("Calc_InMoney"), TFieldType::ftInteger);
    ADataSet.AddCalcField(QStringLiteral("Calc_OutMoney"), TFieldType::ftInteger);
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mini006.fdb"));
    if (!TxRes::SaveToFile(QStringLiteral("mini_empty_fdb"), QStringLiteral("RES"), path)) {
        out << "cannot write the empty database\n";
        return 1;
    }
    // The connection is bound to DmDB, so DmDB is created first; the deletes at the end of main
    // run in the reverse order.
    DmDB = new TDmDB;
    AnyDB = new TAnyDB_Firedac_Firebird;
    AnyDB->BindConnection(DmDB);
    AnyDB->SetConnectionParams_Local_UTF8(path);
    if (!AnyDB->OpenConnection(false)) {
        out << "cannot open the database: " << AnyDB->LastExceptionMessage << "\n";
        return 1;
    }
    T006DatabaseUpdate::AlterStruct_All();
    // Reopened so that the fill and the timed queries run on a connection made after the table
    // structure was altered.
    AnyDB->ReopenConnection();

    QElapsedTimer timer;
    timer.start();
    // Rows like the book's: a few reasons, remarks of a dozen characters, whole days.
    // Run by the driver itself: the block's variables are written with a colon.
    QString fillError;
    // The outcome and the error text live outside the block below because the query object ends
    // with it, before the rows are counted.
    bool filled = false;
    {
        QSqlQuery fill(AnyDB->Connection()->Database());
        // exec with a string sends the text as it stands, whereas prepare would have Qt read :i as
        // a placeholder to bind. The counter is also the key: i = 7 gives InOutID 7, FriendID 8,
        // IsIn 1, the reason 乔迁, Money 7 * 100 + 200 = 900 and the date 2023-01-08.
        filled = fill.exec(
            QStringLiteral("execute block as declare i integer = 1; begin "
                           "while (i <= %1) do begin "
                           "insert into t_006_RedPacket_InOut (InOutID, FriendID, IsIn, Reason, Money, "
                           "BusinessDateTime, Remark) values ("
                           ":i, mod(:i, 300) + 1, mod(:i, 2), "
                           "decode(mod(:i, 5), 0, '结婚', 1, '满月', 2, '乔迁', 3, '生日', '升学'), "
                           "mod(:i, 50) * 100 + 200, dateadd(mod(:i, 700) day to timestamp '2023-01-01 00:00:00'), "
                           "'表哥家的礼金 第' || :i || '笔'); "
                           "i = i + 1; end end")
                .arg(RowCount));
        fillError = fill.lastError().text();
    }
    const int stored = AnyDB->GetRecordCount_ByTableName(QStringLiteral("t_006_RedPacket_InOut"), -1);
    // The count is checked as well as the result of exec, because the later figures are divided by
    // it or compared with it.
    if (!filled || stored != RowCount) {
        out << "cannot fill the records table: " << fillError << "\n";
        return 1;
    }
    out << "rows in t_006_RedPacket_InOut: " << stored << " (filled in " << timer.elapsed() << " ms)\n";

    // -1 stands for no round yet, so the first time measured is taken as it is and later ones only
    // if they are lower.
    qint64 bareBest = -1, loadBest = -1;
    double bytesPerRow = 0;
    for (int round = 0; round < Rounds; ++round) {
        // Bare loop: the same query, the same driver, every value of every row fetched.
        {
            timer.restart();
            QSqlQuery q(AnyDB->Connection()->Database());
            // Forward-only lets the driver drop rows already passed, so the loop does not pay for
            // a result cache that the dataset would not share.
            q.setForwardOnly(true);
            q.exec(Select);
            qint64 cells = 0;
            while (q.next()) {
                for (int i = 0; i < 7; ++i)
                    cells += q.value(i).isValid() ? 1 : 0;
            }
            const qint64 ms = timer.elapsed();
            bareBest = bareBest < 0 ? ms : std::min(bareBest, ms);
            // A database NULL still comes back as a valid QVariant, while a column that is not
            // there does not. A full read therefore counts 200,000 * 7 = 1,400,000 values; another
            // count is printed, but the run goes on.
            if (cells != qint64(stored) * 7)
                out << "bare loop read " << cells << " values\n";
        }
        // The dataset: all rows in memory.
        {
            // Read before the dataset exists, so the object itself and its calculated columns are
            // part of the bytes per row.
            const size_t before = HeapInUse();
            TDbDataSet ds;
            DeclareGridFields(ds);
            timer.restart();
            const bool ok = AnyDB->OpenDataSet(&ds, Select);
            // Stopped before the heap is read again, which keeps malloc_trim out of the load time.
            const qint64 ms = timer.elapsed();
            if (!ok || ds.RecordCount() != stored) {
                out << "dataset did not open: " << AnyDB->LastExceptionMessage << "\n";
                return 1;
            }
            loadBest = loadBest < 0 ? ms : std::min(loadBest, ms);
            // The dataset must still be alive here, as its memory is what is measured. Each round
            // overwrites the figure, so the last round's is printed, unlike the times, which keep
            // the best.
            bytesPerRow = double(HeapInUse() - before) / double(ds.RecordCount());
        }
    }

    // A bare loop under one millisecond gives 0 instead of a division by zero.
    const double ratio = bareBest > 0 ? double(loadBest) / double(bareBest) : 0.0;
    out << QStringLiteral("bare fetch loop:      %1 ms (best of %2)\n").arg(bareBest).arg(Rounds);
    out << QStringLiteral("dataset load:         %1 ms (best of %2)\n").arg(loadBest).arg(Rounds);
    out << QStringLiteral("load / bare loop:     %1 (target at most 1.50) %2\n")
               .arg(ratio, 0, 'f', 2)
               .arg(ratio <= 1.5 ? QStringLiteral("ok") : QStringLiteral("OVER"));
    out << QStringLiteral("dataset memory / row: %1 bytes (target under 400) %2\n")
               .arg(bytesPerRow, 0, 'f', 1)
               .arg(bytesPerRow < 400 ? QStringLiteral("ok") : QStringLiteral("OVER"));
    delete AnyDB;
    AnyDB = nullptr;
    delete DmDB;
    DmDB = nullptr;
    // Going over a target changes just the printed word. The exit code is 1 only when the database
    // or a dataset could not be set up.
    return 0;
}
