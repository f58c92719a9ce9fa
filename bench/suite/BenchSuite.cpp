// The whole benchmark: makes a book of 5,000 friends and 200,000 records once, measures each
// figure beside a baseline taken in the same run and prints one table. Progress goes to
// stderr, the table to stdout. Exit code 0 when every figure with a target is within it.
#include "BenchPinyin.h"
#include "BenchRecordsModule.h"
#include "BenchRelationsModule.h"
#include "BenchStatsModule.h"
#include "BenchSum.h"
#include "TBannerServer.h"
#include "TBenchBook.h"
#include "TBenchRecordsFrame.h"
#include "TBenchTable.h"
#include "TColdStart.h"
#include "TXvfbStart.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppInterface.h"
#include "core/config/TMiniAppUtils.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/globals/TGlobalObjects.h"
#include "core/groups/TGroupList.h"
#include "core/util/TProcedure.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TGridExportSource.h"
#include "gui/grid/TGridFooter.h"
#include "gui/grid/export/TExportFormat.h"
#include "gui/grid/export/TGridExport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {
// Rounds per figure; the fastest counts, which keeps a single disturbance from other processes out
// of the result.
constexpr int Rounds = 3;
const QString SelectAll = QStringLiteral("select * from t_006_RedPacket_InOut");

QTextStream &progress()
{
    static QTextStream err(stderr);
    return err;
}

// Qt::endl flushes, so a line is visible as soon as its step begins and not when the buffer fills.
void say(const QString &AText)
{
    progress() << "bench: " << AText << Qt::endl;
}

// Returns the fastest of ARounds runs in whole milliseconds, or -1 when ARounds is zero. Very
// short work can come out as 0, so a caller that divides by the result has to raise it first, as
// the export figures do.
qint64 bestOf(int ARounds, const std::function<void()> &AFn)
{
    qint64 best = -1;
    for (int round = 0; round < ARounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        AFn();
        const qint64 ms = timer.elapsed();
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

// The process's peak resident memory in kB, as the kernel keeps it.
qint64 peakResidentKb()
{
    // The wanted line has the form "VmHWM:   123456 kB": mid(6) drops the label, trimmed() the
    // padding, and the first part is the number. -1 means the file could not be opened or has no
    // such line.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Bytes the C library's allocator counts as in use. A single value says little, since it includes
// everything the process holds; the difference between two calls is what measureDataSetLoad works
// with. Both functions are particular to glibc.
size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// The calculated columns of the records grid, filled per row as the grid does.
void declareGridCalcFields(TDbDataSet &ADataSet)
{
    // These have to be declared before the dataset is opened, so that the columns are part of the
    // measured time and memory.
    ADataSet.AddCalcField(QStringLiteral("Calc_FriendName"), TFieldType::ftString, 100);
    ADataSet.AddCalcField(QStringLiteral("Calc_InReason"), TFieldType::ftString, 50);
    ADataSet.AddCalcField(QStringLiteral("Calc_OutReason"), TFieldType::ftString, 50);
    ADataSet.AddCalcField(QStringLiteral("Calc_InMoney"), TFieldType::ftInteger);
    ADataSet.AddCalcField(QStringLiteral("Calc_OutMoney"), TFieldType::ftInteger);
}

// ---- cold start ----------------------------------------------------------------------------
void measureColdStart(TBenchTable &ATable, const QString &ABookFile, const QString &AWorkDir)
{
    // The helper programs are looked for beside this executable.
    const QString binDir = QCoreApplication::applicationDirPath();
    const QString startMain = binDir + QStringLiteral("/bench_start_main");
    const QString bareWindow = binDir + QStringLiteral("/bench_bare_window");
    // A program folder like an installed one: the program under its own name, beside its book;
    // the bare book program beside the same book.
    const QDir work(AWorkDir);
    work.mkpath(QStringLiteral("program"));
    const QString program = work.filePath(QStringLiteral("program/MiniApps_006_RedPacket"));
    const QString bareBook = work.filePath(QStringLiteral("program/bench_bare_book"));
    // QFile::copy refuses to overwrite, so a copy left under the same name has to go first.
    QFile::remove(program);
    QFile::remove(bareBook);
    // The chain stops at the first copy that fails. The times then stay at -1 and both rows are
    // still added, marked as failed, so that the figure does not silently vanish from the table.
    const bool ready = QFile::copy(startMain, program)
        && QFile::copy(binDir + QStringLiteral("/bench_bare_book"), bareBook)
        && QFile::copy(ABookFile, work.filePath(QStringLiteral("program/mini006.fdb")));
    QString output;
    qint64 bare = -1, book = -1, real = -1;
    bool unpainted = false;
    // Keeps the smaller time and skips failed starts: (-1, 420) gives 420, (420, -1) stays 420 and
    // (420, 390) gives 390.
    auto best = [](qint64 ABest, qint64 AMs) { return AMs < 0 ? ABest : (ABest < 0 ? AMs : std::min(ABest, AMs)); };
    if (ready) {
        // One start each first, so that all find the libraries and the book in the page cache.
        TColdStart::TimeToFirstPaintMs(bareWindow, work.filePath(QStringLiteral("home-bare")), &output);
        TColdStart::TimeToFirstPaintMs(bareBook, work.filePath(QStringLiteral("home-bare")), &output);
        TColdStart::TimeToFirstPaintMs(program, work.filePath(QStringLiteral("home")), &output);
        for (int round = 0; round < Rounds; ++round) {
            bare = best(
                bare, TColdStart::TimeToFirstPaintMs(bareWindow, work.filePath(QStringLiteral("home-bare")), &output));
            book = best(
                book, TColdStart::TimeToFirstPaintMs(bareBook, work.filePath(QStringLiteral("home-bare")), &output));
            const qint64 m = TColdStart::TimeToFirstPaintMs(program, work.filePath(QStringLiteral("home")), &output);
            // Once seen in any measured round, the flag stays set.
            unpainted = unpainted || output.contains(QLatin1String("unpainted-after-expose"));
            if (m < 0) {
                // A failed start of the program throws away its earlier times and ends the rounds:
                // after 800 ms and then a failure the figure is failed, not 800. Failed starts of
                // the two bare programs are merely left out by best().
                real = -1;
                break;
            }
            real = best(real, m);
        }
    }
    const bool failed = real < 0 || bare < 0 || book < 0;
    // Given without a target of its own; the judged figure is the ratio in the next row. A missing
    // baseline is shown as 0 and not as -1.
    TBenchRow r = TBenchRow::Make(QStringLiteral("cold start to first painted window"), double(real),
        QStringLiteral("ms"), QStringLiteral("bare 1200x680 QWidget"), double(std::max<qint64>(0, bare)));
    r.Failed = failed;
    r.Note = failed ? QStringLiteral("the program did not paint its main window: ") + output.left(300)
                    : QStringLiteral("the program (start-up code of MiniApps_006_RedPacket) copied into a program "
                                     "folder with the book, offscreen, HOME in a temporary folder; best of %1 "
                                     "after one warm-up start each")
                          .arg(Rounds);
    // The start did succeed, so the row is not failed; the note tells the reader what the long
    // time contains.
    if (unpainted && !failed)
        r.Note += QStringLiteral("; NOTE: the main window stayed unpainted for ten seconds after it was exposed, "
                                 "so the figure runs until it painted on a repaint request");
    ATable.Add(r);

    // Allows 1.3 times the bare book: 500 ms there permits 650 ms here.
    TBenchRow fair = TBenchRow::Make(QStringLiteral("cold start against the bare book"), double(real),
        QStringLiteral("ms"), QStringLiteral("bare window + book attached + first module's rows read"),
        double(std::max<qint64>(0, book)), TBenchRow::TTarget::RatioAtMost, 1.3);
    fair.Failed = failed;
    fair.Note = QStringLiteral("the same start beside the least any program must do to show this book: a bare window "
                               "of the same size, the book attached, every value of the friends and of this year's "
                               "records (the first module's rows) read, then the first paint. The program paints its "
                               "window before it reads the rows, so \"start to rows shown (Xvfb)\" is the figure "
                               "that holds both to the same end");
    ATable.Add(fair);
}

// ---- the start of the real program on an X server ---------------------------------------------
void measureXvfbStart(TBenchTable &ATable, const QString &ABookFile, const QString &AWorkDir)
{
    // Without a display nothing is copied or started, yet all four rows are still added, as
    // failed, with the reason in the first two.
    const QString display = qEnvironmentVariable("BENCH_XVFB_DISPLAY");
    const QString binDir = QCoreApplication::applicationDirPath();
    const QDir work(AWorkDir);
    work.mkpath(QStringLiteral("xvfb"));
    const QString folder = work.filePath(QStringLiteral("xvfb"));
    const QString program = folder + QStringLiteral("/MiniApps_006_RedPacket");
    const QString bareWindow = folder + QStringLiteral("/bench_bare_window");
    const QString bareBook = folder + QStringLiteral("/bench_bare_book");
    // The book is cleared here along with the programs, because the copies below fail on any file
    // that exists.
    for (const QString &f : { program, bareWindow, bareBook, folder + QStringLiteral("/mini006.fdb") })
        QFile::remove(f);
    // Both this program and the probe library below are paths fixed when the benchmark is
    // compiled. Here the real program is started, not the bench_start_main that the cold start
    // uses.
    const bool ready = !display.isEmpty() && QFile::copy(QStringLiteral(MINIAPPS_PROGRAM), program)
        && QFile::copy(binDir + QStringLiteral("/bench_bare_window"), bareWindow)
        && QFile::copy(binDir + QStringLiteral("/bench_bare_book"), bareBook)
        && QFile::copy(ABookFile, folder + QStringLiteral("/mini006.fdb"));
    // Listening without a port number makes the system pick a free one. The probe closes at the
    // end of the block, so nothing listens there any more and a connection is turned down at once
    // instead of waiting for a timeout. Port 9 stays only if listening failed.
    quint16 closedPort = 9;
    {
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost))
            closedPort = probe.serverPort();
    }
    // Rewrites the settings file beside the program to set the banner's root address. It has to be
    // called before the start that should use that address.
    auto bannerAt = [&](const QString &ARoot) {
        QFile vendor(folder + QStringLiteral("/Vendor.ini"));
        if (vendor.open(QIODevice::WriteOnly | QIODevice::Truncate))
            vendor.write(QStringLiteral("[Vendor]\nClientRootUrl=%1\n").arg(ARoot).toUtf8());
    };
    QProcessEnvironment env;
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Only the real program is started with the probe preloaded. The bare programs run without it
    // and are awaited by the single mark "painted".
    QProcessEnvironment probed = env;
    probed.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MINIAPPS_BENCH_PROBE));
    const QString home = work.filePath(QStringLiteral("xvfb-home"));
    const QStringList programMarks { QStringLiteral("mapped"), QStringLiteral("rows") };

    qint64 bareMs = -1, bookMs = -1, mappedMs = -1, rowsMs = -1;
    TStartTrace offline, online;
    QString output;
    auto best = [](qint64 ABest, qint64 AMs) { return AMs < 0 ? ABest : (ABest < 0 ? AMs : std::min(ABest, AMs)); };
    bool failed = !ready;
    if (ready) {
        bannerAt(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
        // One start each first, so that all find the libraries and the book in the page cache.
        TXvfbStart::Run(bareWindow, home, env, { QStringLiteral("painted") });
        TXvfbStart::Run(bareBook, home, env, { QStringLiteral("painted") });
        TXvfbStart::Run(program, home, probed, programMarks);
        // Ends at the first round in which the program misses a mark, since the figures are then
        // failed anyway.
        for (int round = 0; round < Rounds && !failed; ++round) {
            bareMs = best(bareMs, TXvfbStart::Run(bareWindow, home, env, { QStringLiteral("painted") }).PaintedMs);
            bookMs = best(bookMs, TXvfbStart::Run(bareBook, home, env, { QStringLiteral("painted") }).PaintedMs);
            // Only the first round stays on for three seconds after the rows, so that the memory
            // of the whole process tree can be taken once; the later rounds are there for the
            // times alone.
            const TStartTrace t = TXvfbStart::Run(program, home, probed, programMarks, round == 0 ? 3000 : -1);
            if (round == 0)
                offline = t;
            // Both marks are needed: a window that was mapped but never showed its rows fails the
            // figures.
            failed = t.MappedMs < 0 || t.RowsMs < 0;
            output = t.Output;
            mappedMs = best(mappedMs, t.MappedMs);
            rowsMs = best(rowsMs, t.RowsMs);
        }
        // Has to outlive the run below, as the program fetches the banner page from it. The
        // address goes into the settings file before the program is started.
        TBannerServer server;
        bannerAt(server.RootUrl());
        online = TXvfbStart::Run(program, home, probed, programMarks, 5000);
        bannerAt(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
    }
    // The bare programs are checked only here, after the rounds. The run with the banner does not
    // enter into this flag; its own row checks its memory value.
    failed = failed || bareMs < 0 || bookMs < 0;
    const QString how = QStringLiteral("the real MiniApps_006_RedPacket copied into a folder with the book, on Xvfb "
                                       "(xcb), timed from starting the process to the line a preloaded probe prints; "
                                       "best of %1 after one warm-up start each")
                            .arg(Rounds);
    const QString why = display.isEmpty() ? QStringLiteral("no Xvfb display (BENCH_XVFB_DISPLAY), not measured")
                                          : QStringLiteral("the program did not show its rows: ") + output.left(300);

    // The mapped window is held to a fixed 300 ms. The rows figure below is held to its baseline
    // instead: with 500 ms for the bare book, up to 600 ms pass.
    TBenchRow mapped = TBenchRow::Make(QStringLiteral("window mapped (Xvfb)"), double(mappedMs), QStringLiteral("ms"),
        QStringLiteral("bare QWidget mapped and painted"), double(std::max<qint64>(0, bareMs)),
        TBenchRow::TTarget::ValueAtMost, 300);
    mapped.Failed = failed;
    mapped.Note = failed ? why : how;
    ATable.Add(mapped);
    TBenchRow rows = TBenchRow::Make(QStringLiteral("start to rows shown (Xvfb)"), double(rowsMs), QStringLiteral("ms"),
        QStringLiteral("bare window + book attached + same rows read"), double(std::max<qint64>(0, bookMs)),
        TBenchRow::TTarget::RatioAtMost, 1.2);
    rows.Failed = failed;
    rows.Note = failed ? why
                       : QStringLiteral("until the records list of the first module was painted with its rows; the "
                                        "baseline maps a bare window of the same size after attaching the book and "
                                        "reading the friends and this year's records");
    ATable.Add(rows);
    // Proportional size splits a shared page among the processes that map it: 10 MB shared by two
    // processes count as 5 MB each. The sum over the tree therefore does not count shared
    // libraries twice.
    TBenchRow memoryOff = TBenchRow::Make(QStringLiteral("process tree memory after start, no network"), offline.TreeMb,
        QStringLiteral("MB"), QStringLiteral("-"), 0, TBenchRow::TTarget::ValueBelow, 200);
    memoryOff.Failed = failed || offline.TreeMb < 0;
    memoryOff.Note = QStringLiteral("proportional set size of the program and every process it started (%1 processes), "
                                    "3 s after its rows were shown, the banner page unreachable")
                         .arg(offline.Processes);
    ATable.Add(memoryOff);
    // The limit is 50 MB higher than without the network, because here the web engine's processes
    // belong to the tree.
    TBenchRow memoryOn = TBenchRow::Make(QStringLiteral("process tree memory after start, with the banner"),
        online.TreeMb, QStringLiteral("MB"), QStringLiteral("-"), 0, TBenchRow::TTarget::ValueBelow, 250);
    memoryOn.Failed = failed || online.TreeMb < 0;
    memoryOn.Note = QStringLiteral("the same, 5 s after the rows, the banner page served on 127.0.0.1 so that the web "
                                   "engine runs (%1 processes)")
                        .arg(online.Processes);
    ATable.Add(memoryOn);
}

// ---- dataset load ---------------------------------------------------------------------------
void measureDataSetLoad(TBenchTable &ATable, int ARows)
{
    // The two times are the best of all rounds, while the two per-row sizes are simply those of
    // the last round.
    qint64 bareBest = -1, loadBest = -1;
    double bytesPerRow = 0, payloadPerRow = 0;
    for (int round = 0; round < Rounds; ++round) {
        // The bare loop: the same query and driver, every value of every row fetched.
        {
            QElapsedTimer timer;
            timer.start();
            QSqlQuery q(AnyDB->Connection()->Database());
            // Lets the driver drop each row once it is passed instead of caching it, so the
            // baseline pays for fetching and not for storage.
            q.setForwardOnly(true);
            q.exec(SelectAll);
            qint64 payload = 0, rows = 0;
            while (q.next()) {
                ++rows;
                // The columns are read by position. A column added to the table would be loaded by
                // the dataset but not fetched here, which would make the baseline too light, so
                // this count has to follow the table.
                for (int i = 0; i < 7; ++i) {
                    const QVariant v = q.value(i);
                    // A string's size is in UTF-16 units of two bytes. A row with texts of 3 and
                    // 10 characters and five numbers or dates counts 6 + 20 + 40 = 66 bytes.
                    payload += v.typeId() == QMetaType::QString ? 2 * v.toString().size() : 8;
                }
            }
            const qint64 ms = timer.elapsed();
            bareBest = bareBest < 0 ? ms : std::min(bareBest, ms);
            payloadPerRow = rows ? double(payload) / double(rows) : 0;
        }
        // The dataset, with the records grid's calculated columns.
        {
            // Taken before the dataset exists, so its own structures and the calculated columns
            // are part of the growth. The block above has ended by now, so its query is gone and
            // does not disturb the difference.
            const size_t before = heapInUse();
            TDbDataSet ds;
            declareGridCalcFields(ds);
            QElapsedTimer timer;
            timer.start();
            AnyDB->OpenDataSet(&ds, SelectAll);
            const qint64 ms = timer.elapsed();
            loadBest = loadBest < 0 ? ms : std::min(loadBest, ms);
            // Read while the dataset is still open and after the time was taken, so the trimming
            // of the heap is not timed. A growth of 60,000,000 bytes over 200,000 rows gives 300
            // bytes per row.
            bytesPerRow = ds.RecordCount() ? double(heapInUse() - before) / double(ds.RecordCount()) : 0;
            if (ds.RecordCount() != ARows)
                loadBest = -1;
        }
    }
    TBenchRow load
        = TBenchRow::Make(QStringLiteral("dataset load, %1 rows").arg(ARows), double(loadBest), QStringLiteral("ms"),
            QStringLiteral("bare fetch loop"), double(bareBest), TBenchRow::TTarget::RatioAtMost, 1.5);
    load.Failed = loadBest < 0;
    ATable.Add(load);
    TBenchRow memory = TBenchRow::Make(QStringLiteral("dataset memory per row"), bytesPerRow, QStringLiteral("B"),
        QStringLiteral("the row's values"), payloadPerRow, TBenchRow::TTarget::ValueBelow, 400);
    memory.Note = QStringLiteral("heap growth of the open dataset / rows; baseline: the fetched values' own bytes "
                                 "(strings as UTF-16, 8 per number or date)");
    ATable.Add(memory);
}

// ---- the grid frame: opening, sort, export ---------------------------------------------------
void measureGrid(TBenchTable &ATable, const QString &AWorkDir)
{
    // Declares the same fields as the frame's dataset, so what the grid figure has on top is the
    // model and the painting.
    const qint64 loadAlone = bestOf(Rounds, [] {
        TDbDataSet ds;
        TBenchRecordsFrame::DeclareFields(&ds);
        AnyDB->OpenDataSet(&ds, BenchRecordsModule::AllRowsSql);
    });
    std::unique_ptr<QWidget> form;
    TBenchRecordsFrame *frame = nullptr;
    qint64 openBest = -1;
    for (int round = 0; round < Rounds; ++round) {
        // The assignment destroys the previous window and, as its child, the previous frame. The
        // frame pointer is stale until it is set again two lines below.
        form = std::make_unique<QWidget>();
        form->resize(1200, 680);
        frame = new TBenchRecordsFrame(form.get());
        frame->setGeometry(0, 0, 1200, 680);
        form->show();
        // The window is shown and its first events are handled before the timer starts, so only
        // the opening of the rows is measured.
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        AnyDB->OpenDataSet(frame->FDQuery1, BenchRecordsModule::AllRowsSql);
        frame->Grid1->viewport()->repaint();
        frame->Grid1->Footer()->repaint();
        const qint64 ms = timer.elapsed();
        openBest = openBest < 0 ? ms : std::min(openBest, ms);
    }
    const int rows = frame->FDQuery1->RecordCount();
    TBenchRow open = TBenchRow::Make(QStringLiteral("grid open: query, dataset, model, paint"), double(openBest),
        QStringLiteral("ms"), QStringLiteral("dataset load alone"), double(loadAlone), TBenchRow::TTarget::RatioAtMost,
        1.3);
    open.Failed = rows <= 0;
    ATable.Add(open);

    // Export of every row to each format in the listed order (oldest first), against writing
    // the same bytes to a file plainly.
    TDBGrid *grid = frame->Grid1;
    // Reads from the grid of the last round, whose rows are still in the query's order. The
    // exports therefore have to come before the title click further down, which reorders them.
    const TGridExportSource source(grid);
    // csv has to stay ahead of xlsx, because the extra xlsx row uses the csv time as its baseline.
    const QList<QPair<TExportFormat, QString>> formats
        = { { TExportFormat::efXls, QStringLiteral("xls") }, { TExportFormat::efTxt, QStringLiteral("txt") },
              { TExportFormat::efCsv, QStringLiteral("csv") }, { TExportFormat::efHtm, QStringLiteral("htm") },
              { TExportFormat::efRtf, QStringLiteral("rtf") }, { TExportFormat::efXlsx, QStringLiteral("xlsx") } };
    qint64 csvExportMs = 0;
    for (const auto &[format, name] : formats) {
        const QString file = QDir(AWorkDir).filePath(QStringLiteral("导出.") + name);
        QString error;
        bool ok = true;
        // Raised to at least 1 ms because the speed divides by it: 20 MB in 250 ms gives 80 MB/s.
        const qint64 exportMs = std::max<qint64>(1, bestOf(Rounds, [&] {
            // The export stands before "&& ok" so that it runs in every round, even after a
            // failure, while one failure still sticks.
            ok = TGridExport::ExportToFile(source, format, file, QStringLiteral("收发红包"), &error) && ok;
        }));
        QFile produced(file);
        // The finished file is read back so that the plain write puts out exactly the same bytes.
        // If it cannot be opened the array stays empty and the row is marked as failed.
        const QByteArray bytes = produced.open(QIODevice::ReadOnly) ? produced.readAll() : QByteArray();
        produced.close();
        const QString copy = file + QStringLiteral(".plain");
        const qint64 plainMs = std::max<qint64>(1, bestOf(Rounds, [&] {
            QFile out(copy);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                out.write(bytes);
        }));
        QFile::remove(copy);
        QFile::remove(file);
        const double mb = double(bytes.size()) / 1e6;
        TBenchRow r = TBenchRow::Make(
            QStringLiteral("export %1, %2 rows, %3 MB").arg(name).arg(source.RowCount()).arg(mb, 0, 'f', 1),
            mb / (exportMs / 1000.0), QStringLiteral("MB/s"), QStringLiteral("plain file write"),
            mb / (plainMs / 1000.0));
        // csv is the only format held to a speed, at least 50 MB/s; the others are listed for
        // information and fail only when the export does.
        if (format == TExportFormat::efCsv) {
            r.Target = TBenchRow::TTarget::ValueAtLeast;
            r.Limit = 50;
        }
        r.Failed = !ok || bytes.isEmpty();
        if (r.Failed)
            r.Note = error;
        ATable.Add(r);
        if (format == TExportFormat::efCsv)
            csvExportMs = exportMs;
        // The workbook's time itself, beside the csv export of the same rows.
        if (format == TExportFormat::efXlsx) {
            TBenchRow t = TBenchRow::Make(QStringLiteral("export xlsx, %1 rows").arg(source.RowCount()),
                double(exportMs), QStringLiteral("ms"), QStringLiteral("export csv"), double(csvExportMs));
            t.Failed = r.Failed;
            ATable.Add(t);
        }
    }
    // A title click on the money column, until the grid is painted; against the dataset ordering
    // its rows by the same column by itself.
    QHeaderView *h = grid->horizontalHeader();
    const int money = grid->FindColumn_ByFieldName(QStringLiteral("Money"));
    QElapsedTimer timer;
    timer.start();
    // Hits the title 10 pixels inside its left edge at half height; the viewport position takes
    // horizontal scrolling into account. QTest delivers the press and release directly, so the
    // grid has handled them when the call returns.
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(money) + 10, h->height() / 2));
    grid->viewport()->repaint();
    const qint64 sortMs = timer.elapsed();
    timer.restart();
    frame->FDQuery1->SetIndexFieldNames(QStringLiteral("Money:D"));
    const qint64 dataSetSortMs = timer.elapsed();
    ATable.Add(TBenchRow::Make(QStringLiteral("title-click sort (money)"), sortMs / 1000.0, QStringLiteral("s"),
        QStringLiteral("dataset sort alone"), dataSetSortMs / 1000.0, TBenchRow::TTarget::ValueBelow, 0.5));

    // Takes the frame, its dataset and the grid down with the window, so their rows do not stay in
    // memory during the later measurements. The frame, grid and header pointers are stale from
    // here on.
    form.reset();
}

// ---- the exit backup -------------------------------------------------------------------------
void measureBackup(TBenchTable &ATable, const QString &AWorkDir)
{
    const QDir work(AWorkDir);
    work.mkpath(QStringLiteral("backup"));
    const QString dest = work.filePath(QStringLiteral("backup/退出时备份.bak"));
    const QString plain = work.filePath(QStringLiteral("backup/plain-copy.fdb"));
    bool ok = true;
    // The backup runs first in the expression, so all rounds are carried out and a single failure
    // makes the row fail.
    const qint64 backupMs = bestOf(Rounds, [&] { ok = TDatabaseBackupUtils::BackupFile(dest) && ok; });
    // The least a backup that survives a power cut costs: the copy, then its bytes on the disk.
    const qint64 copyMs = bestOf(Rounds, [&] {
        // Needed in each round, since QFile::copy does not replace an existing file.
        QFile::remove(plain);
        QFile::copy(App->fdbFilePath, plain);
        // The copy is already closed, so it is opened again just to get a descriptor; read access
        // is enough for fsync, which writes out the file's pending data whoever wrote it.
        const int fd = ::open(QFile::encodeName(plain).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    });
    const double mb = QFileInfo(App->fdbFilePath).size() / 1e6;
    TBenchRow r = TBenchRow::Make(QStringLiteral("exit backup of the book (%1 MB)").arg(mb, 0, 'f', 1),
        double(backupMs), QStringLiteral("ms"), QStringLiteral("QFile::copy + fsync"), double(copyMs),
        TBenchRow::TTarget::RatioAtMost, 2.0);
    r.Failed = !ok;
    r.Note = QStringLiteral("the checked copy under the engine's backup lock (TDatabaseBackupUtils::BackupFile), "
                            "the database open meanwhile, against a plain copy synced to the disk");
    ATable.Add(r);
    QFile::remove(dest);
    QFile::remove(plain);
}
} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is built, which picks its platform plugin then. A platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QElapsedTimer total;
    total.start();

    // Holds the book and every copy made during the run, and is removed with its contents when
    // main returns.
    QTemporaryDir dir;
    const QDir work(dir.path());
    work.mkpath(QStringLiteral("suite"));
    work.mkpath(QStringLiteral("suite-home"));
    // The order of these steps matters: the program's number and folder are set before the
    // configuration and the global objects are made, and App is used only after
    // CreateGlobalObjects(). The folder override comes before the book's path is worked out.
    TMiniAppUtils::SetCompiledAppID(6);
    TApp::OverrideExeDir(work.filePath(QStringLiteral("suite")));
    MiniAppConfigList = new TMiniAppConfigList;
    MiniAppConfigList->LoadFromRes();
    CurrentAppConfig = MiniAppConfigList->Find_ByAppID(6);
    CreateGlobalObjects();
    App->Init_FdbFilePath();
    TDatabaseBackupUtils::SetHomeDirOverride(work.filePath(QStringLiteral("suite-home")));
    // A message box would wait for a click that never comes in an unattended run. The text goes to
    // the progress output and the caller gets OK at once.
    TProcedure::SetMsgBoxHandler([](QWidget *, const QString &AText, int, const QString &) {
        say(QStringLiteral("message box: ") + AText);
        return int(ID_OK);
    });

    say(QStringLiteral("making the book: %1 friends, %2 records")
            .arg(TBenchBook::FriendCount)
            .arg(TBenchBook::RecordCount));
    QString error;
    if (!TBenchBook::Make(App->fdbFilePath, &error)) {
        out << "cannot make the book: " << error << "\n";
        return 2;
    }
    const int records = AnyDB->GetRecordCount_ByTableName(QStringLiteral("t_006_RedPacket_InOut"), -1);
    const int friends = AnyDB->GetRecordCount_ByTableName(QStringLiteral("t_006_RedPacket_Friend"), -1);
    say(QStringLiteral("book made in %1 ms: %2 friends, %3 records").arg(total.elapsed()).arg(friends).arg(records));
    // Figures from a book of another size could not be compared, so the run ends before anything
    // is measured. Code 2 means that there was no usable book, as opposed to 1 for a missed
    // target.
    if (records != TBenchBook::RecordCount || friends != TBenchBook::FriendCount) {
        out << "the book is incomplete\n";
        return 2;
    }
    GroupList->LoadRecords_All();
    MiniAppInterface->InitGlobalData();
    // The kernel's peak value only grows, so the baseline for the last row has to be taken here,
    // before the measurements load any rows.
    const qint64 residentBeforeRows = peakResidentKb();
    const QString key = TBenchBook::FriendName(4321);

    TBenchTable table;
    say(QStringLiteral("cold start"));
    // Both start figures copy the book as a plain file and open their copies in other processes,
    // so this process lets go of it first and connects again afterwards.
    AnyDB->CloseConnection();
    measureColdStart(table, App->fdbFilePath, dir.path());
    say(QStringLiteral("the real program's start on Xvfb"));
    measureXvfbStart(table, App->fdbFilePath, dir.path());
    AnyDB->OpenConnection(false);
    say(QStringLiteral("dataset load"));
    measureDataSetLoad(table, records);
    say(QStringLiteral("grid frame: open, sort, export"));
    measureGrid(table, dir.path());
    say(QStringLiteral("收发红包 module: 全部, key search, save"));
    // With 200,000 records the first new key is 201,000, leaving a gap above the record count for
    // the rows that are written and removed again.
    BenchRecordsModule::Measure(table, key, TBenchBook::RecordCount + 1000);
    say(QStringLiteral("人情往来 module: opening"));
    BenchRelationsModule::Measure(table);
    say(QStringLiteral("统计 module: opening"));
    BenchStatsModule::Measure(table);
    say(QStringLiteral("exit backup"));
    measureBackup(table, dir.path());
    say(QStringLiteral("sum calculator: memo of 100,000 lines"));
    BenchSum::Measure(table);
    say(QStringLiteral("pinyin search of the friends"));
    BenchPinyin::Measure(table, key);

    // Has to come after all the measurements, because it reports the highest point that any of
    // them reached.
    TBenchRow memory = TBenchRow::Make(QStringLiteral("peak memory (%1 records, %2 friends)").arg(records).arg(friends),
        peakResidentKb() / 1024.0, QStringLiteral("MB"), QStringLiteral("before any rows loaded"),
        residentBeforeRows / 1024.0);
    memory.Note = QStringLiteral("VmHWM of this process over the whole run");
    table.Add(memory);

    out << "\n";
    table.Print(out);
    out << "\n" << QStringLiteral("whole run: %1 s").arg(total.elapsed() / 1000.0, 0, 'f', 1) << "\n";
    // The table is written out before the teardown starts, so it does not depend on how that goes.
    out.flush();

    TProcedure::SetMsgBoxHandler({});
    // The connection is closed while the global objects still exist, and only then are they freed.
    AnyDB->CloseConnection();
    FreeGlobalObjects();
    return table.AllWithinTargets() ? 0 : 1;
}
