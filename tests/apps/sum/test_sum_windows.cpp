// The sum calculator's windows in a real main window over a real database: typing into the
// three tabs, the sums shown after the pause, the goods rules, saving into the history and
// the history's changes, and the grid commands.
#include "MsgBoxRecorder.h"
#include "TestProgramFolder.h"

#include "apps/sum/TDlgInputSumTitle.h"
#include "apps/sum/TDlgSumReview.h"
#include "apps/sum/TFormSumBase.h"
#include "apps/sum/TFormSumHistory.h"
#include "apps/sum/TFrameInputControl_1_Memo.h"
#include "apps/sum/TFrameInputControl_2_Grid.h"
#include "apps/sum/TFrameInputControl_3_Money.h"
#include "apps/sum/TSumGrid.h"
#include "core/config/TVendorSettings.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "gui/app/TFrameTabs.h"
#include "gui/app/TMainForm.h"
#include "gui/app/TWebEngineStart.h"
#include "gui/views/TFrameGeneralMenuTree.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Runs AHandler on the next modal dialog that opens.
void onNextModal(std::function<void(QDialog *)> AHandler)
{
    // A modal dialog blocks the code that opens it inside its own event loop, so the caller must
    // register the handler before the click that opens the dialog. This timer keeps firing within
    // that loop and finds the dialog from there.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, AHandler] {
        // A tick that finds no modal widget, one that is not a QDialog, or one not yet visible
        // does nothing, and the next tick looks again.
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible())
            return;
        // Stopped before the handler runs: the handler may open another dialog with its own event
        // loop, where a further tick would call it a second time. The deletion is deferred because
        // the running lambda belongs to this timer's connection.
        timer->stop();
        timer->deleteLater();
        AHandler(dlg);
    });
    timer->start();
}

// Chinese text arrives the way an input method commits it.
void commitText(QWidget *AEdit, const QString &AText)
{
    // QTest::keyClicks works with key codes for Latin text, so other text goes to the widget
    // directly as one commit event.
    QInputMethodEvent commit;
    commit.setCommitString(AText);
    QApplication::sendEvent(AEdit, &commit);
}

// Enter opens the cell's editor, the text is typed, Enter closes it.
void typeCell(TSumGrid *AGrid, int ARow, int ACol, const QString &AText)
{
    // Rows and columns count from 0. Column 0 holds the row number, so tests type from column 1
    // on.
    AGrid->setFocus();
    AGrid->setCurrentCell(ARow, ACol);
    QTest::keyClick(AGrid, Qt::Key_Return);
    // The opened editor takes the focus from the grid, which is how it is found here. If no editor
    // opened, the focus widget is no QLineEdit and the check fails; a failed QVERIFY leaves this
    // helper only, and the calling test runs on, marked as failed.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // Selecting the old content makes the typed text replace it instead of adding to it.
    editor->selectAll();
    // One character outside ASCII sends the whole text down the commit path: "35.5" is typed key
    // by key, "房租" is committed in one piece.
    bool latin = true;
    for (const QChar c : AText)
        latin = latin && c.unicode() < 0x80;
    if (latin)
        QTest::keyClicks(editor, AText);
    else
        commitText(editor, AText);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes through a queued call of its delegate.
    QTRY_VERIFY(!AGrid->IsEditing());
}

// Gives the text after the delegate has formatted it, where CellText gives the stored text: an
// amount stored as 7.5 is shown as 7.50. Without a styled delegate the raw data is returned.
QString shownText(TSumGrid *AGrid, int ARow, int ACol)
{
    const QModelIndex index = AGrid->model()->index(ARow, ACol);
    auto *delegate = qobject_cast<QStyledItemDelegate *>(AGrid->itemDelegateForIndex(index));
    return delegate ? delegate->displayText(index.data(), QLocale()) : index.data().toString();
}

// A cell that has no item yields an invalid colour, which differs from every real colour, so a
// "not yellow" check also passes for a cell never filled.
QColor background(TSumGrid *AGrid, int ARow, int ACol)
{
    const QTableWidgetItem *cell = AGrid->item(ARow, ACol);
    return cell ? cell->background().color() : QColor();
}
} // namespace

// Each test starts with its own program folder, main window and box recorder from init() and loses
// them in cleanup(), so record counts can be compared with absolute numbers.
class TestSumWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void memoShowsCountAndSumAfterPause();
    void memoErrorLine();
    void nameWithoutValue();
    void goodsQuantityTimesPrice();
    void saveTwiceOffersTheRecord();
    void changedInHistorySavesNew();
    void historyTitleAndDelete();
    void deleteLastRowOfFullGrid();
    void copyReportOfManyRowsAtOnce();
    void leftTreeOpensHistory();

private:
    // Gives null when no sum form is visible or when the visible one holds another kind of input
    // frame.
    template <class TFrame> TFrame *showTab(int AModuleID);
    int recordCount() const;

    // The window works over the folder and may show boxes, so both must outlive it; cleanup()
    // resets the three in that order.
    std::unique_ptr<TestProgramFolder> FFolder;
    std::unique_ptr<TMainForm> FForm;
    std::unique_ptr<MsgBoxRecorder> FBoxes;
};

// The recorder comes first so that it is in place while the main window is built, and the folder
// must exist before the window opens its database.
void TestSumWindows::init()
{
    FBoxes = std::make_unique<MsgBoxRecorder>();
    FFolder = std::make_unique<TestProgramFolder>(1);
    FForm = std::make_unique<TMainForm>();
    QVERIFY(FForm->IsStartupSuccess);
    // Both roots point at the loopback address before the window is shown, so requests built on
    // them stay on this machine.
    VendorSettings->FilesRootUrl = QStringLiteral("http://127.0.0.1:9");
    VendorSettings->ClientRootUrl = QStringLiteral("http://127.0.0.1:9");
    FForm->show();
    FForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // The timer has to be seen running before it is stopped. Stopped too early, it would simply be
    // started later and could fire in the middle of a test.
    QVERIFY(QTest::qWaitFor([this] { return FForm->UpdateCheckTimer()->isActive(); }, 5000));
    FForm->UpdateCheckTimer()->stop();
}

// close() runs the window's own closing steps while the folder and the recorder are still there;
// only then are the objects released.
void TestSumWindows::cleanup()
{
    if (FForm)
        FForm->close();
    FForm.reset();
    FFolder.reset();
    FBoxes.reset();
}

// Switches the main window to the module's tab, then looks through its sum forms for the visible
// one and hands back that form's input frame. TFrame must fit the module: 1 is the memo, 2 the
// name and value grid, 3 the goods grid.
template <class TFrame> TFrame *TestSumWindows::showTab(int AModuleID)
{
    FrameTabs->SetAcitveTabModuleID(AModuleID);
    for (TFormSumBase *form : FForm->findChildren<TFormSumBase *>())
        if (form->isVisible())
            return qobject_cast<TFrame *>(form->frmInput);
    return nullptr;
}

// Reads the table itself, so a save or delete is checked by its stored result and not by what the
// window shows.
int TestSumWindows::recordCount() const
{
    return AnyDB->DoSelect_Scalar(QStringLiteral("select count(*) from t_001_Sum")).toInt();
}

// Two lines, 1 and 2, must give a count of 2 and a sum of 3.
void TestSumWindows::memoShowsCountAndSumAfterPause()
{
    auto *frame = showTab<TFrameInputControl_1_Memo>(1);
    QVERIFY(frame);
    frame->Memo1->setFocus();
    QTest::keyClicks(frame->Memo1, QStringLiteral("1"));
    QTest::keyClick(frame->Memo1, Qt::Key_Return);
    QTest::keyClicks(frame->Memo1, QStringLiteral("2"));
    // The running timer shows that the sum is still pending after the last key. The next check
    // spins the event loop until the timer has fired and the result is there.
    QVERIFY(frame->TimerDelayCalc->isActive());
    QTRY_COMPARE(frame->EditSumValue->text(), QStringLiteral("3"));
    QCOMPARE(frame->lblSumHeader->text(), QStringLiteral("共  2 个有效数据，合计："));
    QVERIFY(frame->pnlFooterSummary->isVisible());
    QVERIFY(!frame->pnlFooterError->isVisible());
}

// The first line, 100, is valid and the second, abc, is not. The message counts lines from 1, and
// the error footer takes the place of the sum.
void TestSumWindows::memoErrorLine()
{
    auto *frame = showTab<TFrameInputControl_1_Memo>(1);
    frame->Memo1->setFocus();
    QTest::keyClicks(frame->Memo1, QStringLiteral("100"));
    QTest::keyClick(frame->Memo1, Qt::Key_Return);
    QTest::keyClicks(frame->Memo1, QStringLiteral("abc"));
    QTRY_VERIFY(frame->pnlFooterError->isVisible());
    QCOMPARE(frame->lblError->text(), QStringLiteral("第2行发现无效数字，请检查！"));
    QVERIFY(!frame->pnlFooterSummary->isVisible());
    // The red is set in the memo's palette, so it applies to the whole text and not just the bad
    // line.
    QCOMPARE(frame->Memo1->palette().color(QPalette::Text), QColor(Qt::red));
}

void TestSumWindows::nameWithoutValue()
{
    auto *frame = showTab<TFrameInputControl_2_Grid>(2);
    QVERIFY(frame);
    typeCell(frame->Grid1, 0, 1, QStringLiteral("房租"));
    typeCell(frame->Grid1, 1, 1, QStringLiteral("水费"));
    typeCell(frame->Grid1, 1, 2, QStringLiteral("35.5"));
    typeCell(frame->Grid1, 2, 2, QStringLiteral("x1"));
    QTRY_VERIFY(frame->pnlFooterError->isVisible());
    QCOMPARE(frame->lblError->text(), QStringLiteral("第3行发现无效数字，请检查！"));
    QCOMPARE(background(frame->Grid1, 2, 2), QColor(Qt::yellow));
    // The row number cell is marked together with the bad cell, while cells of other rows keep
    // their colour.
    QCOMPARE(background(frame->Grid1, 2, 0), QColor(Qt::yellow));
    QVERIFY(background(frame->Grid1, 0, 1) != QColor(Qt::yellow));

    // Delete empties the bad cell: only the row with a value counts, the name alone is no error.
    frame->Grid1->setFocus();
    // The cell is selected but not opened, so the Delete key goes to the grid and empties it. That
    // starts a new calculation, which takes the yellow away again.
    frame->Grid1->setCurrentCell(2, 2);
    QTest::keyClick(frame->Grid1, Qt::Key_Delete);
    QTRY_VERIFY(frame->pnlFooterSummary->isVisible());
    QCOMPARE(frame->lblSumHeader->text(), QStringLiteral("共  1 个有效数据，合计："));
    QCOMPARE(frame->EditSumValue->text(), QStringLiteral("35.5"));
    QVERIFY(background(frame->Grid1, 2, 2) != QColor(Qt::yellow));
}

// The columns are 1 name, 2 quantity, 3 price and 4 amount. The amounts are filled in as soon as a
// cell's editor closes, so they are compared at once; only the footer's sum waits for the pause.
void TestSumWindows::goodsQuantityTimesPrice()
{
    auto *frame = showTab<TFrameInputControl_3_Money>(3);
    QVERIFY(frame);
    typeCell(frame->Grid1, 0, 2, QStringLiteral("3"));
    // With a quantity of 3 and no price yet, price and amount both become 0. The price 2.5 then
    // makes the amount 3 × 2.5 = 7.5.
    QCOMPARE(frame->Grid1->CellText(0, 3), QStringLiteral("0"));
    QCOMPARE(frame->Grid1->CellText(0, 4), QStringLiteral("0"));
    typeCell(frame->Grid1, 0, 3, QStringLiteral("2.5"));
    QCOMPARE(frame->Grid1->CellText(0, 4), QStringLiteral("7.5"));
    QCOMPARE(shownText(frame->Grid1, 0, 4), QStringLiteral("7.50"));
    QCOMPARE(shownText(frame->Grid1, 0, 3), QStringLiteral("2.50"));
    QTRY_COMPARE(frame->EditSumValue->text(), QStringLiteral("7.50"));
    QCOMPARE(frame->lblSumHeader->text(), QStringLiteral("共  1 个有效数据，合计："));
    // A typed amount stands alone.
    typeCell(frame->Grid1, 0, 4, QStringLiteral("10"));
    // The amount 10 did not come from 3 × 2.5, so quantity and price are emptied and the sum
    // becomes 10.00.
    QCOMPARE(frame->Grid1->CellText(0, 2), QString());
    QCOMPARE(frame->Grid1->CellText(0, 3), QString());
    QTRY_COMPARE(frame->EditSumValue->text(), QStringLiteral("10.00"));
    // The grid keeps two empty rows after the last row typed into.
    typeCell(frame->Grid1, frame->Grid1->rowCount() - 1, 1, QStringLiteral("苹果"));
    // LastFilledRow counts from 0, and a name alone makes a row filled. If row 9 is the last
    // filled one, the grid must have 12 rows: 12 - 9 - 1 = 2.
    QCOMPARE(frame->Grid1->rowCount() - frame->Grid1->LastFilledRow() - 1, 2);
}

// The first save asks for a title and makes a record. The second offers that record in a menu, and
// choosing it writes to the same row, so the count stays at 1.
void TestSumWindows::saveTwiceOffersTheRecord()
{
    auto *frame = showTab<TFrameInputControl_1_Memo>(1);
    frame->Memo1->setFocus();
    QTest::keyClicks(frame->Memo1, QStringLiteral("5"));
    QTRY_COMPARE(frame->EditSumValue->text(), QStringLiteral("5"));

    // Checks inside a handler leave only the handler when they fail, so this flag proves that it
    // got past the refused empty title.
    bool shown = false;
    onNextModal([&](QDialog *dlg) {
        auto *title = dlg->findChild<QLineEdit *>(QStringLiteral("EditTitle"));
        QCOMPARE(dlg->findChild<QLineEdit *>(QStringLiteral("EditSumValue"))->text(), QStringLiteral("5"));
        // An empty title keeps the dialog open.
        dlg->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        QVERIFY(dlg->isVisible());
        shown = true;
        title->setFocus();
        commitText(title, QStringLiteral("午饭"));
        dlg->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    // The click returns only after the dialog has closed, so what follows sees the finished save.
    QTest::mouseClick(frame->btnSaveResult, Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(FBoxes->Last().text, QStringLiteral("名称标题不能为空，请输入名称标题！"));
    QCOMPARE(recordCount(), 1);
    // The frame remembers the record it saved last; a positive SumID marks that there is one, and
    // the next click offers it.
    QVERIFY(frame->FPreSum.SumID > 0);

    QTest::mouseClick(frame->btnSaveResult, Qt::LeftButton);
    QTRY_VERIFY(frame->PopupMenuSaveResult->isVisible());
    QCOMPARE(frame->popSaveResultToPre->text(), QStringLiteral("保存记录 - 午饭"));
    // The menu is closed first and its action triggered directly, so the test needs no mouse
    // position inside a popup.
    frame->PopupMenuSaveResult->close();
    frame->popSaveResultToPre->trigger();
    QCOMPARE(recordCount(), 1);
}

// The frame's remembered record is changed behind its back from 8 to 10. The next save must then
// ask for a new title instead of offering to overwrite that record.
void TestSumWindows::changedInHistorySavesNew()
{
    auto *frame = showTab<TFrameInputControl_2_Grid>(2);
    typeCell(frame->Grid1, 0, 2, QStringLiteral("8"));
    QTRY_COMPARE(frame->EditSumValue->text(), QStringLiteral("8"));
    onNextModal([](QDialog *dlg) {
        auto *title = dlg->findChild<QLineEdit *>(QStringLiteral("EditTitle"));
        QTest::keyClicks(title, QStringLiteral("A"));
        dlg->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    QTest::mouseClick(frame->btnSaveResult, Qt::LeftButton);
    QCOMPARE(recordCount(), 1);
    const int sumID = frame->FPreSum.SumID;

    // The record's data changed in the history's review dialog.
    onNextModal([](QDialog *dlg) {
        auto *review = qobject_cast<TDlgSumReview *>(dlg);
        QVERIFY(review);
        auto *grid = review->findChild<TSumGrid *>();
        // The review dialog holds an input grid too, but its save button is hidden: changes there
        // are stored through btnOK.
        QVERIFY(!review->findChild<QPushButton *>(QStringLiteral("btnSaveResult"))->isVisible());
        // Row 0 still holds the saved 8, so a 2 in row 1 makes the stored sum 10.
        grid->SetCellText(1, 2, QStringLiteral("2"));
        review->btnOK->click();
    });
    QVERIFY(TDlgSumReview::UI_Show(FForm.get(), sumID));
    // The query needs no condition because the table holds a single record at this point.
    QCOMPARE(AnyDB->DoSelect_Scalar(QStringLiteral("select SumValue from t_001_Sum")).toDouble(), 10.0);

    bool asked = false;
    onNextModal([&](QDialog *dlg) {
        // A title dialog means that a new record is being made; the checks below also make sure
        // that the overwrite menu stayed closed.
        asked = qobject_cast<TDlgInputSumTitle *>(dlg) != nullptr;
        QTest::keyClicks(dlg->findChild<QLineEdit *>(QStringLiteral("EditTitle")), QStringLiteral("B"));
        dlg->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    QTest::mouseClick(frame->btnSaveResult, Qt::LeftButton);
    QVERIFY(asked);
    QVERIFY(!frame->PopupMenuSaveResult->isVisible());
    QCOMPARE(recordCount(), 2);
}

void TestSumWindows::historyTitleAndDelete()
{
    auto *frame = showTab<TFrameInputControl_1_Memo>(1);
    frame->Memo1->setPlainText(QStringLiteral("1"));
    // Calling the timer's handler directly gives the sum at once, without waiting for the pause.
    frame->TimerDelayCalcTimer();
    QVERIFY(frame->Sub_SaveToPre() == false); // nothing saved yet
    onNextModal([](QDialog *dlg) {
        QTest::keyClicks(dlg->findChild<QLineEdit *>(QStringLiteral("EditTitle")), QStringLiteral("T"));
        dlg->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    QVERIFY(frame->Sub_SaveToNew());

    // The history: the title changed through its input box, then the record deleted.
    onNextModal([](QDialog *history) {
        auto *modify = history->findChild<QToolButton *>(QStringLiteral("btnModifyTitle"));
        // The handler is registered inside the history's own handler, right before the click. By
        // its first tick the input box is the active modal widget; registered any earlier it would
        // catch the history dialog itself.
        onNextModal([history](QDialog *box) {
            auto *input = qobject_cast<QInputDialog *>(box);
            QVERIFY(input);
            QCOMPARE(input->textValue(), QStringLiteral("T"));
            input->setTextValue(QStringLiteral("新标题"));
            input->accept();
            // accept() only ends the input box; the title is written after the button's handler
            // gets control back. The short delay lets that happen before the database is read.
            QTimer::singleShot(50, history, [history] {
                QCOMPARE(AnyDB->DoSelect_Scalar(QStringLiteral("select Title from t_001_Sum")).toString(),
                    QStringLiteral("新标题"));
                // The recorder takes the confirmation question, so no handler is set up for it.
                // reject() then closes the history and lets the call that opened it return.
                history->findChild<QToolButton *>(QStringLiteral("btnDelete"))->click();
                history->reject();
            });
        });
        modify->click();
    });
    TFormSumHistory::UI_Show_AsDialog(FForm.get());
    QCOMPARE(AnyDB->DoSelect_Scalar(QStringLiteral("select count(*) from t_001_Sum")).toInt(), 0);
    QCOMPARE(FBoxes->Last().text, QStringLiteral("真的要删除当前记录吗？"));
    QCOMPARE(FBoxes->Last().caption, QStringLiteral("删除"));
    QCOMPARE(recordCount(), 0);
}

void TestSumWindows::deleteLastRowOfFullGrid()
{
    auto *frame = showTab<TFrameInputControl_2_Grid>(2);
    // Taken before typing, because the grid grows while its last rows are filled.
    const int rows = frame->Grid1->rowCount();
    // Every row holds a value: the grid has grown two empty rows beyond them.
    for (int r = 0; r < rows; ++r)
        typeCell(frame->Grid1, r, 2, QString::number(r + 1));
    QCOMPARE(frame->Grid1->rowCount(), rows + 2);
    for (int i = 0; i < 2; ++i) {
        // With 10 original rows the grid has 12. The first pass picks index 11, an empty row, and
        // the grid is refilled to 12; the second picks 12 - 1 - 2 = 9, the last value, and 11 rows
        // remain.
        frame->Grid1->setCurrentCell(frame->Grid1->rowCount() - 1 - 2 * i, 2);
        const int before = frame->Grid1->rowCount();
        QTest::mouseClick(frame->btnDeleteRow, Qt::LeftButton);
        QCOMPARE(frame->Grid1->rowCount() - frame->Grid1->LastFilledRow() - 1, 2);
        QVERIFY(frame->Grid1->rowCount() <= before);
        // Column 0 of the last row must equal the row count, so the numbers stay without gaps
        // after a deletion.
        QCOMPARE(frame->Grid1->CellText(frame->Grid1->rowCount() - 1, 0), QString::number(frame->Grid1->rowCount()));
    }
    // The first pass took an empty row, the second the last value.
    QCOMPARE(frame->Grid1->CellText(frame->Grid1->LastFilledRow(), 2), QString::number(rows - 1));
    // The values 1 to rows - 1 remain: with 10 original rows that is 1 + ... + 9 = 9 × 10 / 2 =
    // 45.
    QTRY_COMPARE(frame->EditSumValue->text(), QString::number((rows - 1) * rows / 2));
}

void TestSumWindows::copyReportOfManyRowsAtOnce()
{
    auto *frame = showTab<TFrameInputControl_2_Grid>(2);
    // The stored form counts the header, so 3002 means 3001 grid rows: 3000 filled with the value
    // 1 and one empty.
    QString stored = QStringLiteral("RowCount=3002\n");
    for (int r = 1; r <= 3000; ++r)
        stored += QStringLiteral("%1@Name=第%1项\n%1@Value=1\n").arg(r);
    // Loading stored text calculates at once, so the sum is compared without waiting.
    frame->SetInputValuesText(stored);
    QCOMPARE(frame->EditSumValue->text(), QStringLiteral("3000"));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(frame->btnCopy, Qt::LeftButton);
    QVERIFY(clock.elapsed() < 1000);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The header, the 3001 grid rows (RowCount counts the header row) and the sum.
    QCOMPARE(lines.size(), 1 + 3001 + 1);
    // "%-5s   %-15s   %10s": the widest name 第3000项 is 10 wide, so the column keeps 15.
    QCOMPARE(lines.at(0),
        QStringLiteral("序号 ") + QStringLiteral("   ") + QStringLiteral("名称") + QString(11, ' ')
            + QStringLiteral("   ") + QString(6, ' ') + QStringLiteral("数值"));
    // Chinese characters count as two columns: 第1项 is 5 wide and gets 10 spaces to reach 15, and
    // the single digit gets 9 to reach 10.
    QCOMPARE(lines.at(1),
        QStringLiteral("[1]  ") + QStringLiteral("   ") + QStringLiteral("第1项") + QString(10, ' ')
            + QStringLiteral("   ") + QString(9, ' ') + QStringLiteral("1"));
    QCOMPARE(lines.last(),
        QStringLiteral("合计 ") + QStringLiteral("   ") + QString(15, ' ') + QStringLiteral("   ") + QString(6, ' ')
            + QStringLiteral("3000"));
    // The sweep over the rows ends within about a second.
    auto *sweep = frame->Grid1->findChild<QTimer *>();
    // The copy button starts this timer, and it must still be running when the click has returned,
    // so the report does not wait for the sweep.
    QVERIFY(sweep && sweep->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!sweep->isActive(), 1500);
}

void TestSumWindows::leftTreeOpensHistory()
{
    showTab<TFrameInputControl_1_Memo>(1);
    QVERIFY(FForm->LayoutLeft()->isVisible());
    auto *tree = FForm->LayoutLeft()->findChild<TFrameGeneralMenuTree *>();
    QVERIFY(tree && tree->isVisible());
    QVERIFY(tree->width() > 100 && tree->height() > 100);
    QStringList texts;
    // The iterator visits a parent before its children: the first 历史记录 is the top-level item, the
    // second the child that is clicked below.
    for (QTreeWidgetItemIterator it(tree->tvMenu); *it; ++it)
        texts.append((*it)->text(0));
    QCOMPARE(texts,
        (QStringList { QStringLiteral("历史记录"), QStringLiteral("历史记录"), QString(), QStringLiteral("帮助说明"),
            QStringLiteral("使用说明") }));
    // A click on "历史记录" opens the history, and the tree's selection is cleared.
    bool opened = false;
    // Rejecting the dialog lets the click return; the window title tells whether it was the
    // history that opened.
    onNextModal([&](QDialog *dlg) {
        opened = dlg->windowTitle() == QStringLiteral("求和历史记录");
        dlg->reject();
    });
    QTreeWidgetItem *node = tree->tvMenu->topLevelItem(0)->child(0);
    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the tree widget.
    const QPoint at = tree->tvMenu->visualItemRect(node).center();
    QTest::mouseClick(tree->tvMenu->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(opened);
    QVERIFY(tree->tvMenu->selectedItems().isEmpty());
}

int main(int argc, char *argv[])
{
    // The web engine's preparation has to run before the QApplication exists, which is why this
    // test has its own main() instead of QTEST_MAIN.
    TWebEngineStart::PrepareBeforeApplication();
    QApplication app(argc, argv);
    TestSumWindows tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_sum_windows.moc"
