// The gift-money book at the size of a large family's book: 5,000 friends and 200,000
// records. Times the "收发红包" module opening on "全部" against loading the same rows into
// the dataset (the baseline, same run), a key search with a friend's name, and saving a new
// record until it is the current row. Figures only: targets are printed beside them.
#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppInterface.h"
#include "core/config/TMiniAppUtils.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/globals/TGlobalObjects.h"
#include "core/groups/TGroupList.h"
#include "core/util/TProcedure.h"
#include "core/util/TxRes.h"
#include "giftbook/TDlgRedPacketInOut.h"
#include "giftbook/TFormRedPacketInOut.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "gui/views/TDBComboBox.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int FriendCount = 5000;
constexpr int RecordCount = 200000;
constexpr int Rounds = 3;

// Writes the friends first and then the records that refer to them, and stops at the first
// statement that fails. Both blocks count from 1, so the keys run without gaps to FriendCount and
// RecordCount.
bool fill(QTextStream &out)
{
    // Run by the driver itself: the block's variables are written with a colon.
    QSqlQuery q(AnyDB->Connection()->Database());
    // Friend i gets the name 亲友 followed by i and one of the groups 1 to 8: friend 4321 is 亲友4321
    // in group mod(4321, 8) + 1 = 2. The key search in main relies on this naming.
    if (!q.exec(QStringLiteral("execute block as declare i integer = 1; begin "
                               "while (i <= %1) do begin "
                               "insert into t_006_RedPacket_Friend (FriendID, GroupID, FriendName, FriendAddress, "
                               "FriendPhoneNumbers, Remark) values (:i, mod(:i, 8) + 1, '亲友' || :i, "
                               "'杭州市西湖区' || :i || '号', '138' || :i, ''); "
                               "i = i + 1; end end")
                    .arg(FriendCount))) {
        out << "cannot fill the friends: " << q.lastError().text() << "\n";
        return false;
    }
    // The records go round the friends in turn, 200,000 / 5,000 = 40 for each. Friend 4321 gets
    // records 4320, 9320, 14320 and so on up to 199320. The dates repeat after 3,000 days, so they
    // spread over a little more than eight years from the start of 2017.
    if (!q.exec(
            QStringLiteral("execute block as declare i integer = 1; begin "
                           "while (i <= %1) do begin "
                           "insert into t_006_RedPacket_InOut (InOutID, FriendID, IsIn, Reason, Money, "
                           "BusinessDateTime, Remark) values ("
                           ":i, mod(:i, %2) + 1, mod(:i, 2), "
                           "decode(mod(:i, 5), 0, '结婚', 1, '满月', 2, '乔迁', 3, '生日', '升学'), "
                           "mod(:i, 50) * 100 + 200, dateadd(mod(:i, 3000) day to timestamp '2017-01-01 00:00:00'), "
                           "'表哥家的礼金 第' || :i || '笔'); "
                           "i = i + 1; end end")
                .arg(RecordCount)
                .arg(FriendCount))) {
        out << "cannot fill the records: " << q.lastError().text() << "\n";
        return false;
    }
    return true;
}

QString verdict(bool AOk)
{
    return AOk ? QStringLiteral("ok") : QStringLiteral("OVER");
}
} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QApplication is constructed, since that is when Qt loads
    // the platform plugin. A value already set in the environment is kept; an empty one counts as
    // not set.
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    // The order matters from here to CreateGlobalObjects: the application ID and the directory are
    // set first, then the configuration list is loaded and the entry for the same ID is made
    // current. AnyDB, GroupList and MiniAppInterface are used further down without being set in
    // main, so the global objects have to exist by then.
    TMiniAppUtils::SetCompiledAppID(6);
    TApp::OverrideExeDir(dir.path());
    MiniAppConfigList = new TMiniAppConfigList;
    MiniAppConfigList->LoadFromRes();
    CurrentAppConfig = MiniAppConfigList->Find_ByAppID(6);
    CreateGlobalObjects();
    // Answers each message with OK and prints its text, so that no box waits for a click in a run
    // without a user. The handler holds a reference to out and is taken off again before main
    // ends.
    TProcedure::SetMsgBoxHandler([&out](QWidget *, const QString &text, int, const QString &) {
        out << "message: " << text << "\n";
        return int(ID_OK);
    });

    const QString path = dir.filePath(QStringLiteral("mini006.fdb"));
    if (!TxRes::SaveToFile(QStringLiteral("mini_empty_fdb"), QStringLiteral("RES"), path)) {
        out << "cannot write the empty database\n";
        return 1;
    }
    AnyDB->SetConnectionParams_Local_UTF8(path);
    if (!AnyDB->OpenConnection(false)) {
        out << "cannot open the database: " << AnyDB->LastExceptionMessage << "\n";
        return 1;
    }
    // The connection is reopened only if the update reports true, so that what follows works on
    // the new structure.
    if (MiniAppInterface->TryUpdateDatabaseStruct())
        AnyDB->ReopenConnection();
    QElapsedTimer timer;
    timer.start();
    if (!fill(out))
        return 1;
    out << "friends: " << AnyDB->GetRecordCount_ByTableName(QStringLiteral("t_006_RedPacket_Friend"), -1)
        << ", records: " << AnyDB->GetRecordCount_ByTableName(QStringLiteral("t_006_RedPacket_InOut"), -1)
        << " (filled in " << timer.elapsed() << " ms)\n";
    // Loaded after the fill and before the form is built, so the form starts with the global data
    // in place.
    GroupList->LoadRecords_All();
    MiniAppInterface->InitGlobalData();

    // Building, showing and activating the form, and handling the events this raises, happen
    // before the rounds and so are in none of the times.
    TFormRedPacketInOut form;
    form.resize(1200, 700);
    form.show();
    form.FormActivate();
    QApplication::processEvents();

    // Each best time starts at -1, meaning not measured yet; the first round replaces it whatever
    // its value.
    qint64 baseBest = -1, openBest = -1, searchBest = -1, saveBest = -1, keyBest = -1;
    int searchRows = 0;
    for (int round = 0; round < Rounds; ++round) {
        // Baseline: the same rows, the same order, into a dataset with no grid.
        {
            TDbDataSet ds;
            timer.restart();
            AnyDB->OpenDataSet(
                &ds, QStringLiteral("select * from t_006_RedPacket_InOut order by BusinessDateTime, InOutID"));
            const qint64 ms = timer.elapsed();
            // The test is for fewer rows, not for a different number, because each round ends by
            // saving one more record: the second round reads 200,001 rows and the third 200,002.
            if (ds.RecordCount() < RecordCount) {
                out << "baseline read " << ds.RecordCount() << " rows\n";
                return 1;
            }
            baseBest = baseBest < 0 ? ms : std::min(baseBest, ms);
        }
        // Parts of the figures below: the next record key, and one pass of the calculated
        // columns over all rows (what the footer sums cost).
        {
            timer.restart();
            // The key itself is not used. The call is timed alone so that its share of the save
            // time can be printed.
            AnyDB->GetNextKeyID(QStringLiteral("t_006_RedPacket_InOut"), QStringLiteral("InOutID"));
            const qint64 ms = timer.elapsed();
            keyBest = keyBest < 0 ? ms : std::min(keyBest, ms);
        }
        // The module on "全部": rows, friend names, the two columns, the footers, painted.
        {
            // Moves the list off all days first, outside the timed part, so that the trigger below
            // is a real change of range in every round and not a repeat of the current choice.
            form.menuInDateTime_ThisYear->trigger();
            QApplication::processEvents();
            timer.restart();
            form.menuInDateTime_AllDays->trigger();
            // repaint draws at once, where update would only queue the drawing. processEvents then
            // runs what the trigger left in the event queue, so the time covers that work too.
            form.repaint();
            QApplication::processEvents();
            const qint64 ms = timer.elapsed();
            if (form.frmInOut->DataSet()->RecordCount() < RecordCount) {
                out << "module listed " << form.frmInOut->DataSet()->RecordCount() << " rows\n";
                return 1;
            }
            openBest = openBest < 0 ? ms : std::min(openBest, ms);
        }
        // A key search with a friend's name, typed in the search bar.
        {
            // The text is set before the timer starts, so only the search and its painting are
            // measured. No other friend's name contains this text, as the numbers end at 5,000.
            form.frmInOut->cboKey->setEditText(QStringLiteral("亲友4321"));
            timer.restart();
            form.frmInOut->btnSearchOK->click();
            form.repaint();
            QApplication::processEvents();
            const qint64 ms = timer.elapsed();
            // The row count comes from the last round, while the time beside it in the report is
            // the best of the rounds.
            searchRows = form.frmInOut->DataSet()->RecordCount();
            searchBest = searchBest < 0 ? ms : std::min(searchBest, ms);
        }
        // A new record saved from the list of all records, until it is the current row.
        {
            // The search above left a filtered list, so the full list is brought back before the
            // save is timed.
            form.menuInDateTime_AllDays->trigger();
            QApplication::processEvents();
            qint64 started = 0;
            // Sub_AddRecord opens a modal dialog and does not return until it closes, so the code
            // that fills it in has to be queued beforehand. The zero timer fires inside the
            // dialog's own event loop, where the dialog is the active modal widget.
            QTimer::singleShot(0, [&] {
                auto *dlg = qobject_cast<TDlgRedPacketInOut *>(QApplication::activeModalWidget());
                if (!dlg)
                    return;
                dlg->cboMoney->setFocus();
                dlg->cboMoney->lineEdit()->setText(QStringLiteral("600"));
                // QLineEdit sends textEdited only for typing by a user, not for setText, so the
                // signal is sent by hand for whatever listens for typed amounts.
                dlg->cboMoney->lineEdit()->textEdited(QStringLiteral("600"));
                // Taken just before the click, so opening the dialog and filling in the amount
                // stay out of the figure. It counts from the restart below, which runs before this
                // lambda does.
                started = timer.nsecsElapsed();
                dlg->btnOK->click();
            });
            timer.restart();
            const int newID = form.frmInOut->Sub_AddRecord(true);
            form.repaint();
            QApplication::processEvents();
            // From the click on OK to the painted list, with nanoseconds cut down to whole
            // milliseconds: a click at 120,000,000 and an end at 300,000,000 give 180 ms.
            const qint64 ms = (timer.nsecsElapsed() - started) / 1000000;
            // The time counts only if the record was stored and the grid stands on it; otherwise
            // the bench stops with 1.
            if (newID <= 0 || form.frmInOut->GetCurrentInOutID() != newID) {
                out << "the new record " << newID << " is not current\n";
                return 1;
            }
            saveBest = saveBest < 0 ? ms : std::min(saveBest, ms);
        }
    }

    // A baseline of 0 ms gives a ratio of 0 instead of a division by zero.
    const double ratio = baseBest > 0 ? double(openBest) / double(baseBest) : 0.0;
    out << QStringLiteral("rows into the dataset:        %1 ms (best of %2)\n").arg(baseBest).arg(Rounds);
    out << QStringLiteral("module opens on 全部:          %1 ms, %2 x the dataset load (target at most 1.50) %3\n")
               .arg(openBest)
               .arg(ratio, 0, 'f', 2)
               .arg(verdict(ratio <= 1.5));
    out << QStringLiteral("key search (%1 rows):          %2 ms (target at most 300) %3\n")
               .arg(searchRows)
               .arg(searchBest)
               .arg(verdict(searchBest <= 300));
    out << QStringLiteral("save a record, show it current: %1 ms (target under 200) %2\n")
               .arg(saveBest)
               .arg(verdict(saveBest < 200));
    out << QStringLiteral("  of which the next key:      %1 ms\n").arg(keyBest);
    // Removed while out still exists, because the handler writes to it through a reference.
    TProcedure::SetMsgBoxHandler({});
    FreeGlobalObjects();
    return 0;
}
