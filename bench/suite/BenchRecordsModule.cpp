// The three figures from the real "收发红包" module: its "全部" menu item, the key search of
// its records grid and the record dialog saving a new record.
#include "BenchRecordsModule.h"
#include "TBenchTable.h"

#include "core/db/TDbDataSet.h"
#include "giftbook/TDlgRedPacketInOut.h"
#include "giftbook/TFormRedPacketInOut.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "gui/views/TDBComboBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace BenchRecordsModule {
namespace {
// repaint() paints at once, without waiting for the event loop; processEvents() then handles what
// is still queued, so a timer read afterwards covers both.
void paint(TFormRedPacketInOut &AForm)
{
    AForm.repaint();
    QApplication::processEvents();
}
} // namespace

// Drives one real form through its menu items, buttons and dialog and sets each figure beside a
// baseline that does the same work plainly. ANextID must be unused: the insert baseline writes and
// deletes a record under it.
void Measure(TBenchTable &ATable, const QString &AKey, int ANextID)
{
    TFormRedPacketInOut form;
    form.resize(1200, 680);
    form.show();
    form.FormActivate();
    // Finishes the form's first loading and painting before anything is timed.
    QApplication::processEvents();

    const qint64 baseAll = AllRowsIntoDataSetMs();
    qint64 openBest = -1, yearBest = -1;
    for (int round = 0; round < 3; ++round) {
        // The two ranges take turns, so each timed opening replaces the rows of the other range
        // and does not ask again for those already listed.
        QElapsedTimer yearTimer;
        yearTimer.start();
        form.menuInDateTime_ThisYear->trigger();
        paint(form);
        const qint64 yearMs = yearTimer.elapsed();
        yearBest = yearBest < 0 ? yearMs : std::min(yearBest, yearMs);
        QElapsedTimer timer;
        timer.start();
        form.menuInDateTime_AllDays->trigger();
        paint(form);
        const qint64 ms = timer.elapsed();
        openBest = openBest < 0 ? ms : std::min(openBest, ms);
    }
    // Read while all records are still listed; the trigger below switches back to this year for
    // the second count.
    const int allRows = form.frmInOut->DataSet()->RecordCount();
    form.menuInDateTime_ThisYear->trigger();
    const int yearRows = form.frmInOut->DataSet()->RecordCount();
    TBenchRow year = TBenchRow::Make(QStringLiteral("收发红包 opening on \"今年\""), double(yearBest),
        QStringLiteral("ms"), QStringLiteral("same rows into dataset"), double(ThisYearIntoDataSetMs()),
        TBenchRow::TTarget::RatioAtMost, 1.5);
    year.Note = QStringLiteral("%1 rows of this year listed, painted (the module opens on this year)").arg(yearRows);
    ATable.Add(year);
    TBenchRow open
        = TBenchRow::Make(QStringLiteral("收发红包 opening on \"全部\""), double(openBest), QStringLiteral("ms"),
            QStringLiteral("same rows into dataset"), double(baseAll), TBenchRow::TTarget::RatioAtMost, 1.5);
    // An empty list would be quick but prove nothing, so it fails whatever its time.
    open.Failed = allRows <= 0;
    open.Note = QStringLiteral("%1 rows listed, friend names and both money columns, footers, painted").arg(allRows);
    ATable.Add(open);

    int baseRows = 0, rows = 0;
    const qint64 baseSearch = KeySearchIntoDataSetMs(AKey, &baseRows);
    qint64 searchBest = -1;
    for (int round = 0; round < 3; ++round) {
        // Set before the timer starts, so only the search is measured and not the filling of the
        // box.
        form.frmInOut->cboKey->setEditText(AKey);
        QElapsedTimer timer;
        timer.start();
        form.frmInOut->btnSearchOK->click();
        paint(form);
        const qint64 ms = timer.elapsed();
        rows = form.frmInOut->DataSet()->RecordCount();
        searchBest = searchBest < 0 ? ms : std::min(searchBest, ms);
    }
    // Milliseconds become seconds here: 250 ms is entered as 0.25, against a target of 0.3.
    TBenchRow search = TBenchRow::Make(QStringLiteral("key search \"%1\"").arg(AKey), searchBest / 1000.0,
        QStringLiteral("s"), QStringLiteral("plain Upper/Like SQL into dataset"), baseSearch / 1000.0,
        TBenchRow::TTarget::ValueAtMost, 0.3);
    search.Failed = rows <= 0;
    search.Note = QStringLiteral("the records grid's search button, its 100 ms pause after closing the rows "
                                 "included; %1 rows found (the plain statement: %2)")
                      .arg(rows)
                      .arg(baseRows);
    ATable.Add(search);

    // From the click on "确定" of the record dialog until the new record is the current row,
    // with all records listed.
    const qint64 baseInsert = PlainInsertMs(ANextID);
    qint64 saveBest = -1, dialogBest = -1;
    // Stays true only if every round ends on its new record; one miss fails the row.
    bool current = true;
    for (int round = 0; round < 3; ++round) {
        // Lists all records again, untimed, so the new one has to be found among the full set.
        form.menuInDateTime_AllDays->trigger();
        QApplication::processEvents();
        QElapsedTimer timer;
        qint64 started = 0;
        // Queued beforehand because Sub_AddRecord does not return until the dialog is closed. The
        // dialog's own event loop runs this, which is also why the locals captured by reference
        // are still alive.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<TDlgRedPacketInOut *>(QApplication::activeModalWidget());
            // With no record dialog up nothing is clicked and started stays 0.
            if (!dlg)
                return;
            dlg->cboMoney->setFocus();
            dlg->cboMoney->lineEdit()->setText(QStringLiteral("600"));
            // setText() does not emit textEdited, so the signal is sent by hand for the handlers
            // that wait for typing.
            emit dlg->cboMoney->lineEdit()->textEdited(QStringLiteral("600"));
            // The dividing point of the two figures: the time up to here is the dialog opening,
            // the rest is the saving. With 80 ms here and 230 ms at the end, the dialog took 80
            // and the save 150.
            started = timer.nsecsElapsed();
            dlg->btnOK->click();
        });
        // Can start after the singleShot call, since the queued function cannot run before events
        // are handled.
        timer.start();
        const int newID = form.frmInOut->Sub_AddRecord(true);
        paint(form);
        const qint64 ms = (timer.nsecsElapsed() - started) / 1000000;
        current = current && newID > 0 && form.frmInOut->GetCurrentInOutID() == newID;
        // Removes the record after the time is taken, so each round adds to a book of the same
        // size and none of the test records remain. An ID of 0 or less means nothing was saved.
        if (newID > 0)
            DeleteRecord(newID);
        saveBest = saveBest < 0 ? ms : std::min(saveBest, ms);
        const qint64 dialogMs = started / 1000000;
        dialogBest = dialogBest < 0 ? dialogMs : std::min(dialogBest, dialogMs);
    }
    // The friend names are loaded into the bare box here, after the rounds, so that work does not
    // disturb them.
    TBenchRow dialog = TBenchRow::Make(QStringLiteral("record dialog opening"), dialogBest / 1000.0,
        QStringLiteral("s"), QStringLiteral("friend names into a bare QComboBox"), FriendsIntoComboBoxMs() / 1000.0,
        TBenchRow::TTarget::ValueAtMost, 0.1);
    dialog.Note = QStringLiteral("from the add button's command until the record dialog is up, its friend list full");
    ATable.Add(dialog);
    TBenchRow save = TBenchRow::Make(QStringLiteral("save new record, show current"), saveBest / 1000.0,
        QStringLiteral("s"), QStringLiteral("plain insert"), baseInsert / 1000.0, TBenchRow::TTarget::ValueBelow, 0.2);
    save.Failed = !current;
    save.Note = QStringLiteral("the record dialog's OK until the new record is current among all records");
    ATable.Add(save);
}
} // namespace BenchRecordsModule
