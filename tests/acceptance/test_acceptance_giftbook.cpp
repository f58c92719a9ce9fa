// The gift-money book as a user meets it: a first start in an empty program folder, two
// friends and their records entered through the dialogs, the totals, a search, a viewer, an
// export to every format, the close with its backup, and the next start.
#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"
#include "TestFiles.h"
#include "TestProgramFolder.h"
#include "UserTyping.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDmDB.h"
#include "core/util/TClock.h"
#include "core/util/TProcedure.h"
#include "giftbook/TDlgBusinessRecords.h"
#include "giftbook/TDlgRedPacketFriend.h"
#include "giftbook/TDlgRedPacketInOut.h"
#include "giftbook/TFormRedPacketFriend.h"
#include "giftbook/TFormRedPacketInOut.h"
#include "giftbook/TFrameRedPacketFriendGrid.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "gui/app/TAfterWindowShown.h"
#include "gui/app/TFrameTabs.h"
#include "gui/app/TMainForm.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TGridFooter.h"
#include "gui/grid/TxSaveDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {
// The names are Chinese on purpose of the checks below: they have to survive the dialogs, the
// search, each export format and the database.
const QString Uncle = QStringLiteral("张大伯");
const QString Aunt = QStringLiteral("李阿姨");

// Finds a descendant by type and object name. The warning is printed before a caller uses the
// pointer, so the log names the widget that wasn't found.
template <typename T> T *child(QObject *AParent, const char *AName)
{
    T *w = AParent->findChild<T *>(QString::fromLatin1(AName));
    if (!w)
        qWarning() << "no widget" << AName << "in" << AParent;
    return w;
}

// The displayed texts of one field from top to bottom, as the model gives them, so that comparing
// the list checks both the row count and the order.
QStringList column(TBaseFrameDataGrid *AFrame, const QString &AField)
{
    QStringList list;
    const int c = AFrame->Grid1->FindColumn_ByFieldName(AField);
    for (int r = 0; r < AFrame->Grid1->model()->rowCount(); ++r)
        list << AFrame->Grid1->model()->index(r, c).data(Qt::DisplayRole).toString();
    return list;
}

// The footer's text under the column of that title.
QString footerUnder(TBaseFrameDataGrid *AFrame, const QString &ATitle)
{
    QAbstractItemModel *model = AFrame->Grid1->model();
    // Looks for the title the user sees and then asks the footer by field name, which is how the
    // footer keys its texts.
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == ATitle)
            return AFrame->Grid1->Footer()->TextOf(AFrame->Grid1->ColumnFieldName(c));
    // A text that can't equal a total, so a failed comparison shows which column was missing.
    return QStringLiteral("<no column %1>").arg(ATitle);
}

void waitForDetail()
{
    QTest::qWait(300); // the master's after-scroll timer and the detail's reload
}

QString rtfEscapes(const QString &AText)
{
    QString out;
    for (const QChar c : AText)
        out += QStringLiteral("\\u%1?").arg(int(qint16(c.unicode()))); // one fallback character each (\uc1)
    return out;
}

// Reads the launch counter from the options file itself; a missing entry reads as 0.
int iniLaunchCount(const QString &AIni)
{
    QSettings options(AIni, QSettings::IniFormat);
    return options.value(QStringLiteral("Main-006/LaunchCount")).toInt();
}
// The first paint of the records list in the main window: how many rows it had then, and
// whether the module's tree was on the screen with it.
struct FirstListPaint : QObject
{
    bool Seen = false;
    // Stays -1 until a paint is seen, which tells "not painted" from "painted with no rows".
    int Rows = -1;
    bool TreeShown = false;
    // A filter on the application sees the events of widgets that don't exist yet, so it can be
    // installed before the main window is created.
    FirstListPaint() { qApp->installEventFilter(this); }
    ~FirstListPaint() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        // Runs for each event of the application, so everything but a paint leaves at once, as
        // does everything after the first match.
        if (Seen || AEvent->type() != QEvent::Paint || !AWatched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(AWatched);
        // A table paints on its viewport, so the event arrives there and the table is the
        // viewport's parent.
        auto *view = qobject_cast<QTableView *>(w->parentWidget());
        auto *module = view ? view->window()->findChild<TFormRedPacketInOut *>() : nullptr;
        // Leaves out paints of a table's other children, such as its headers, and of tables
        // outside the records module.
        if (!view || view->viewport() != w || !module || !module->isAncestorOf(view))
            return false;
        Seen = true;
        // The filter runs before the widget handles the paint, so this is the row count the paint
        // is about to show.
        Rows = view->model() ? view->model()->rowCount() : 0;
        auto *tree = module->findChild<QTreeWidget *>();
        TreeShown = tree && tree->isVisible() && tree->topLevelItemCount() > 0;
        // False lets the paint go on to the widget; the filter only watches.
        return false;
    }
};
} // namespace

class TestAcceptanceGiftbook : public QObject
{
    Q_OBJECT

private slots:
    void firstStartWorkCloseAndNextStart();

private:
    std::unique_ptr<TMainForm> start();
    void addFriend(TFormRedPacketFriend *AForm, const QString &AName);
    void addRecord(TFrameRedPacketInOutGrid *AGrid, bool AIn, const QString &AReason, const QString &AMoney,
        const QString &AExpectedFriend);
    void exportAll(TFrameRedPacketInOutGrid *AGrid, const QString &ADir);
};

// Creates and shows the main window and returns once the first module exists and no after-show
// work is pending. A failed startup returns the form unshown, so the caller must check
// IsStartupSuccess. The waits only warn on timeout; the caller's own checks then fail.
std::unique_ptr<TMainForm> TestAcceptanceGiftbook::start()
{
    std::unique_ptr<TMainForm> form(new TMainForm);
    // The update check and the home page ask nobody outside.
    if (VendorSettings) {
        // Set between construction and show, so the local address is in place before the window's
        // start work runs.
        VendorSettings->FilesRootUrl = QStringLiteral("http://127.0.0.1:9");
        VendorSettings->ClientRootUrl = QStringLiteral("http://127.0.0.1:9");
    }
    if (!form->IsStartupSuccess)
        return form;
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning() << "main window not active";
    // The module opens with the window, its rows follow once the window is painted.
    if (!QTest::qWaitFor(
            [&] { return form->findChild<TFormRedPacketInOut *>() != nullptr && TAfterWindowShown::Pending() == 0; },
            5000))
        qWarning() << "the first module did not open";
    return form;
}

// Adds a friend through the dialog as a user would. A failed check in here leaves only this
// helper, so the caller's later checks also run.
void TestAcceptanceGiftbook::addFriend(TFormRedPacketFriend *AForm, const QString &AName)
{
    bool handled = false;
    // Must exist before the click below: the click opens a modal dialog and returns only when that
    // dialog has closed, so the answer has to be prepared beforehand.
    ModalAnswer answer([&](QDialog *d) {
        handled = true;
        UserTyping::Replace(child<QLineEdit>(d, "EditFriendName"), AName);
        child<QPushButton>(d, "btnOK")->click();
    });
    child<QToolButton>(AForm->frmFriend, "btnAdd")->click();
    QVERIFY(answer.Answered());
    QVERIFY(handled);
    // The records grid follows the selected friend with a delay; without the wait the next record
    // could be entered while the grid still belongs to the previous friend.
    waitForDetail();
}

// Enters one received or given record through the dialog, leaving the friend as the dialog
// proposes it. That proposal is compared with the expected friend, which shows that the dialog
// took over the friend selected in the grid.
void TestAcceptanceGiftbook::addRecord(TFrameRedPacketInOutGrid *AGrid, bool AIn, const QString &AReason,
    const QString &AMoney, const QString &AExpectedFriend)
{
    QString proposed;
    ModalAnswer answer([&](QDialog *d) {
        // Kept in a variable and compared after the dialog has closed, so that a mismatch can't
        // leave the handler before OK is clicked and the dialog open.
        proposed = child<QComboBox>(d, "cboFriendName")->currentText();
        UserTyping::Replace(child<QComboBox>(d, "cboReason"), AReason);
        UserTyping::Replace(child<QComboBox>(d, "cboMoney"), AMoney);
        child<QPushButton>(d, "btnOK")->click();
    });
    (AIn ? AGrid->btnAddIn : AGrid->btnAddOut)->click();
    QVERIFY(answer.Answered());
    QCOMPARE(proposed, AExpectedFriend);
}

// Exports the grid once per format, answering the save dialog through a handler, then reads each
// file back and looks for both friends' names.
void TestAcceptanceGiftbook::exportAll(TFrameRedPacketInOutGrid *AGrid, const QString &ADir)
{
    // The order matters: the position plus 1 is passed as the filter index, so xls is filter 1 and
    // rtf is filter 5.
    const QStringList exts { "xls", "txt", "csv", "htm", "rtf" };
    for (int i = 0; i < exts.size(); ++i) {
        const QString file = ADir + QStringLiteral("/红包记录.") + exts.at(i);
        // The handler holds references to file and i, so it is taken away again below before they
        // go out of scope.
        TxSaveDialog::SetHandler([&](const TSaveDialogRequest &) {
            TSaveDialogResult r;
            r.Accepted = true;
            r.FileName = file;
            r.FilterIndex = i + 1;
            return r;
        });
        AGrid->findChild<QAction *>(QStringLiteral("popBaseExportToXls"))->trigger();
        TxSaveDialog::SetHandler({});
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
        QString text;
        if (exts.at(i) == QLatin1String("xls")) {
            // An xls file is binary, so Python's xlrd opens it and prints each cell of the first
            // sheet on a line of its own in UTF-8. This needs python3 with xlrd on the test
            // machine.
            QProcess py;
            py.start(QStringLiteral("/usr/bin/python3"),
                { QStringLiteral("-c"),
                    QStringLiteral("import sys, xlrd\n"
                                   "b = xlrd.open_workbook(sys.argv[1])\n"
                                   "s = b.sheet_by_index(0)\n"
                                   "sys.stdout.buffer.write('\\n'.join(str(s.cell_value(r, c)) for r in "
                                   "range(s.nrows) for c in range(s.ncols)).encode('utf-8'))\n"),
                    file });
            QVERIFY(py.waitForFinished(60000));
            QVERIFY2(py.exitCode() == 0, py.readAllStandardError().constData());
            text = QString::fromUtf8(py.readAllStandardOutput());
        } else {
            // The other formats are text and are searched as they are, read as UTF-8.
            text = QString::fromUtf8(TestFiles::ReadAll(file));
        }
        for (const QString &name : { Uncle, Aunt }) {
            // RTF holds the names as escapes, so the plain characters wouldn't be found there.
            const QString wanted = exts.at(i) == QLatin1String("rtf") ? rtfEscapes(name) : name;
            QVERIFY2(text.contains(wanted), qPrintable(exts.at(i) + QStringLiteral(" lacks ") + name));
        }
    }
}

// One long scenario whose steps build on each other: the data entered on the friends' tab is what
// the totals, search, viewer, exports, backup and second start are checked against. The amounts
// are 600 and 300 received, 200 and 500 given.
void TestAcceptanceGiftbook::firstStartWorkCloseAndNextStart()
{
    QTemporaryDir home;
    QTemporaryDir exports;
    TDatabaseBackupUtils::SetHomeDirOverride(home.path()); // the backup on exit goes to the test's home
    // A fixed day mid-year, so both starts see the records under "今年" whenever the test runs.
    TClock::SetNowFunction([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 30)); });
    // These statics outlive a dialog, so they are cleared to give the first dialogs no remembered
    // values.
    TDlgRedPacketInOut::LastReason.clear();
    TDlgRedPacketInOut::LastDay = QDate();
    TDlgRedPacketFriend::LastSavedGroupID = 0;
    MsgBoxRecorder boxes(ID_NO); // "立即打开查看吗？" after an export: no
    // Set up before the first start, which takes its database and options paths from this folder.
    TestProgramFolder folder;
    const QString fdb = folder.FilePath(QStringLiteral("mini006.fdb"));
    const QString ini = folder.FilePath(QStringLiteral("Options.ini"));
    // Makes sure that the database found after the start was created by it.
    QVERIFY(!QFile::exists(fdb));

    // The first start makes the book.
    std::unique_ptr<TMainForm> form = start();
    QVERIFY(form->IsStartupSuccess);
    QVERIFY(QFile::exists(fdb));
    auto *records = form->findChild<TFormRedPacketInOut *>();
    QVERIFY(records);
    QCOMPARE(records->frmInOut->DataSet()->RecordCount(), 0);

    // Two friends and a received and a given record for each, on the friends' tab.
    form->frmTabs->SetAcitveTabModuleID(2);
    auto *friends = form->findChild<TFormRedPacketFriend *>();
    QVERIFY(friends);
    QVERIFY(QTest::qWaitFor([&] { return friends->isVisible() && TAfterWindowShown::Pending() == 0; }, 3000));
    addFriend(friends, Uncle);
    addRecord(friends->frmInOut, true, QStringLiteral("结婚"), QStringLiteral("600"), Uncle);
    addRecord(friends->frmInOut, false, QStringLiteral("乔迁"), QStringLiteral("200"), Uncle);
    addFriend(friends, Aunt);
    addRecord(friends->frmInOut, true, QStringLiteral("满月"), QStringLiteral("300"), Aunt);
    addRecord(friends->frmInOut, false, QStringLiteral("结婚"), QStringLiteral("500"), Aunt);
    // Entering the data must not raise a message box; a failure prints the text of the last one.
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
    QCOMPARE(friends->frmFriend->DataSet()->RecordCount(), 2);
    // Four records exist by now, but the grid lists only those of the current friend, who is the
    // one added last.
    QCOMPARE(column(friends->frmInOut, QStringLiteral("Calc_FriendName")), (QStringList { Aunt, Aunt }));

    // The records' tab: all four, and the totals under the money columns.
    form->frmTabs->SetAcitveTabModuleID(1);
    QVERIFY(QTest::qWaitFor([&] { return records->isVisible(); }, 3000));
    // The records were entered through the other tab's grid, so this one is reloaded before it is
    // checked.
    records->frmInOut->btnBaseRefresh->click();
    TFrameRedPacketInOutGrid *grid = records->frmInOut;
    QCOMPARE(grid->DataSet()->RecordCount(), 4);
    // 600 + 300 received; the given side below is 200 + 500.
    QCOMPARE(footerUnder(grid, QStringLiteral("收红包金额")), QStringLiteral("900"));
    QCOMPARE(footerUnder(grid, QStringLiteral("发红包金额")), QStringLiteral("700"));

    // A key search.
    UserTyping::Replace(grid->cboKey, Uncle);
    grid->btnSearchOK->click();
    QCOMPARE(column(grid, QStringLiteral("Calc_FriendName")), (QStringList { Uncle, Uncle }));
    // The totals follow the search: only the uncle's 600 and 200 remain.
    QCOMPARE(footerUnder(grid, QStringLiteral("收红包金额")), QStringLiteral("600"));
    QCOMPARE(footerUnder(grid, QStringLiteral("发红包金额")), QStringLiteral("200"));

    // The viewer of the current row's friend.
    int viewerRows = -1;
    QString viewerTitle;
    ModalAnswer viewerAnswer([&](QDialog *d) {
        auto *viewer = qobject_cast<TDlgBusinessRecords *>(d);
        if (!viewer)
            return d->reject();
        viewerTitle = viewer->windowTitle();
        if (auto *shown = viewer->findChild<TFrameRedPacketInOutGrid *>())
            viewerRows = shown->DataSet()->RecordCount();
        viewer->btnClose->click();
    });
    grid->Action_ViewRelationsByFriend->trigger();
    QVERIFY(viewerAnswer.Answered());
    QCOMPARE(viewerTitle, QStringLiteral("查看红包记录 - 亲友：") + Uncle);
    QCOMPARE(viewerRows, 2);

    // All records again, exported to every format.
    UserTyping::Replace(grid->cboKey, QString());
    grid->btnSearchOK->click();
    QCOMPARE(grid->DataSet()->RecordCount(), 4);
    exportAll(grid, exports.path());
    // Each of the five exports reports success in one box, answered with No so that no file is
    // opened.
    for (const MsgBoxRecorder::Box &box : boxes.Boxes())
        QVERIFY2(box.caption == QStringLiteral("导出成功！"), qPrintable(box.text));
    QCOMPARE(boxes.Count(), 5);

    // The close backs the database up and counts the launch.
    form->close();
    // Destroys the window before the options file and the backup are examined, so that nothing of
    // the first run is still at work on them.
    form.reset();
    QCOMPARE(iniLaunchCount(ini), 1);
    QStringList backups;
    // Searches the subfolders too, so the check doesn't depend on where under the home folder the
    // backup is put.
    QDirIterator it(home.path(), { QStringLiteral("*.bak") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        backups << it.next();
    QCOMPARE(backups.size(), 1);
    QVERIFY2(backups.first().endsWith(QStringLiteral("退出时备份.bak")), qPrintable(backups.first()));
    {
        TDmDB dm;
        TAnyDB_Firedac_Firebird db;
        db.BindConnection(&dm);
        // The backup is opened as a database itself, which shows that it is usable and not merely
        // present.
        db.SetConnectionParams_Local_UTF8(backups.first());
        QVERIFY2(db.OpenConnection(false), qPrintable(db.LastExceptionMessage));
        QCOMPARE(db.DoSelect_Scalar(QStringLiteral("select count(*) from t_006_RedPacket_Friend")).toInt(), 2);
        QCOMPARE(db.DoSelect_Scalar(QStringLiteral("select count(*) from t_006_RedPacket_InOut")).toInt(), 4);
        // 600 + 200 + 300 + 500.
        QCOMPARE(db.DoSelect_Scalar(QStringLiteral("select sum(Money) from t_006_RedPacket_InOut")).toInt(), 1600);
        db.CloseConnection();
    }

    // The next start over the same folder lists them, after it has painted the window with the
    // module's tree and its list still empty.
    boxes.Clear();
    TestProgramFolder again; // the configuration read anew ...
    // Must come before start(), as the second window has to find the database and options of the
    // first run.
    TApp::OverrideExeDir(folder.Path()); // ... over the first folder
    // Created before the window, as the first paint happens inside start().
    FirstListPaint firstPaint;
    form = start();
    QVERIFY(form->IsStartupSuccess);
    // The earlier pointers died with the first window, so the modules are looked up again.
    records = form->findChild<TFormRedPacketInOut *>();
    QVERIFY(records);
    QVERIFY(firstPaint.Seen);
    // The list was still empty at its first paint; the 4 records checked below arrived between
    // that paint and the return of start().
    QCOMPARE(firstPaint.Rows, 0);
    QVERIFY(firstPaint.TreeShown);
    QCOMPARE(records->frmInOut->DataSet()->RecordCount(), 4);
    QCOMPARE(footerUnder(records->frmInOut, QStringLiteral("收红包金额")), QStringLiteral("900"));
    QCOMPARE(footerUnder(records->frmInOut, QStringLiteral("发红包金额")), QStringLiteral("700"));
    form->frmTabs->SetAcitveTabModuleID(2);
    friends = form->findChild<TFormRedPacketFriend *>();
    QVERIFY(friends);
    QVERIFY(QTest::qWaitFor([&] { return friends->isVisible() && TAfterWindowShown::Pending() == 0; }, 3000));
    QStringList names = column(friends->frmFriend, QStringLiteral("FriendName"));
    // Both lists are sorted, as the order of the friends is not what is tested here.
    names.sort();
    QStringList expected { Uncle, Aunt };
    expected.sort();
    QCOMPARE(names, expected);
    form->close();
    form.reset();
    // The second run counted on from the first in the same options file.
    QCOMPARE(iniLaunchCount(ini), 2);
    QCOMPARE(boxes.Count(), 0);
    // The home folder and the clock are overridden for the whole process, so both are set back at
    // the end.
    TDatabaseBackupUtils::SetHomeDirOverride(QString());
    TClock::SetNowFunction({});
}

MINIAPPS_GUI_TEST_MAIN(TestAcceptanceGiftbook)
#include "test_acceptance_giftbook.moc"
