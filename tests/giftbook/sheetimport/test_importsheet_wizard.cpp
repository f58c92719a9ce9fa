// The wizard "从表格导入" as the user meets it: the database menu, the file and sheet, the
// guessed columns, the preview with refused cells, the likely duplicates, the summary, and
// the messages for hostile files and a failed import.
#include "../../core/sheet/SheetTestFiles.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"
#include "TestDatabase.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/util/TProcedure.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "giftbook/import/TDlgImportSheet.h"
#include "gui/menu/TMainMenuBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Drives the spreadsheet import wizard by mouse clicks over a fresh test database and compares
// what its pages show with what lands in the tables. The sheet files are written once into a
// temporary folder, while the database is rebuilt before each test function and data row with one
// friend and one record. A handler set on the dialog class stands in for the file chooser and
// returns FAnswerPath, so a test has to set that path before it clicks the browse button. Message
// boxes are counted through a recorder, which lets a test tell at which step a file or an import
// was refused.
class TestImportSheetWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void databaseMenuOpensTheWizard();
    void importsWhatThePreviewShows_data();
    void importsWhatThePreviewShows();
    void hostileFileIsRefusedWithAMessage();
    void failedImportLeavesTheBookAndStays();

private:
    // Shows the wizard with the gift sheet chosen and goes to the page of the columns.
    void openOnColumns(TDlgImportSheet &ADlg, const QString &AFile, const QStringList &ASheets);
    // Clicks the real button instead of calling the wizard's own step function, so a page can
    // refuse to be left just as it would for a user; callers check currentId() or the message
    // boxes to see whether the step succeeded.
    void next(TDlgImportSheet &ADlg) { QTest::mouseClick(ADlg.button(QWizard::NextButton), Qt::LeftButton); }
    // Lives as long as the test object and is shared by the test functions, so a test that changed
    // a file in it would affect the ones after it.
    QTemporaryDir FDir;
    std::unique_ptr<TestDatabase> FDb;
    // Read by the handler at the moment of the click, not when the handler is installed, so one
    // test can answer with several files in turn.
    QString FAnswerPath;
};

void TestImportSheetWizard::initTestCase()
{
    QVERIFY(SheetTestFiles::WriteGiftFiles(FDir.path()));
    // Apart from the document type and the entity, this sheet is just an empty sheetData, so the
    // refusal can only be about the declaration and not about bad cells.
    QVERIFY(SheetTestFiles::WriteRawXlsx(FDir.filePath("dtd.xlsx"),
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData/></worksheet>"));
}

void TestImportSheetWizard::init()
{
    FDb = std::make_unique<TestDatabase>(TestDatabase::Setup::AtStart);
    QVERIFY(FDb->IsOpen());
    QVERIFY(FDb->AddFriend(5, 1, QStringLiteral("张三")));
    // Matches the first data row of gifts.xlsx in friend, direction, reason, amount and day, which
    // is what makes that row a likely duplicate. Friend key 5 also fixes the keys 6 and 7 expected
    // for the two new friends.
    QVERIFY(FDb->AddRecord(9, 5, true, QStringLiteral("结婚"), 600, QDate(2024, 3, 5)));
    TDlgImportSheet::SetOpenFileHandler([this](QWidget *, const QString &) { return FAnswerPath; });
}

void TestImportSheetWizard::cleanup()
{
    // The handler captures this and is held by the dialog class, so it is taken out again after
    // each test instead of being left pointing at the test object.
    TDlgImportSheet::SetOpenFileHandler({});
    FDb.reset();
}

void TestImportSheetWizard::openOnColumns(TDlgImportSheet &ADlg, const QString &AFile, const QStringList &ASheets)
{
    ADlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ADlg));
    FAnswerPath = FDir.filePath(AFile);
    QTest::mouseClick(ADlg.btnBrowse, Qt::LeftButton);
    QCOMPARE(ADlg.editFile->text(), FAnswerPath);
    QStringList sheets;
    for (int i = 0; i < ADlg.cboSheet->count(); ++i)
        sheets << ADlg.cboSheet->itemText(i);
    // The names must match in number and order. A workbook lists its sheets, whereas the CSV file
    // offers a single entry, its file name without the extension.
    QCOMPARE(sheets, ASheets);
    next(ADlg);
    QCOMPARE(ADlg.currentId(), int(TDlgImportSheet::PageColumns));
}

void TestImportSheetWizard::databaseMenuOpensTheWizard()
{
    QMainWindow window;
    auto *bar = new TMainMenuBar(&window);
    window.setMenuBar(bar);
    window.show();
    QAction *item = bar->menuImportSheet;
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("从表格导入"));
    QVERIFY(bar->menuDatabaseFolder->actions().contains(item));
    // The menu is never opened here, so the signal is sent by hand to run whatever is prepared
    // before showing; the visibility check after it then reflects that state.
    emit bar->menuDatabaseFolder->aboutToShow();
    QVERIFY(item->isVisible());
    // Has to exist before trigger(), because the wizard runs modally and the call does not return
    // until the dialog has been rejected.
    ModalAnswer answer([](QDialog *ADlg) {
        QVERIFY(qobject_cast<TDlgImportSheet *>(ADlg));
        QCOMPARE(ADlg->windowTitle(), QStringLiteral("从表格导入"));
        ADlg->reject();
    });
    item->trigger();
    QVERIFY(answer.Answered());
}

void TestImportSheetWizard::importsWhatThePreviewShows_data()
{
    QTest::addColumn<bool>("tickDuplicate");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("records");
    // The book starts with one record, so 3 imported rows give 4 in the table. With the duplicate
    // ticked, 4 are imported and the table holds 5, while the count of skipped rows drops from 1
    // to 0.
    QTest::newRow("duplicate skipped") << false
                                       << "导入完成：\n导入红包记录3条\n新建亲友2位\n跳过可能重复的记录1条\n不能导入的"
                                          "行4行\n导入有误时，可以在“数据库 > 回收站”里撤销这次导入。"
                                       << 4;
    QTest::newRow("duplicate ticked") << true
                                      << "导入完成：\n导入红包记录4条\n新建亲友2位\n跳过可能重复的记录0条\n不能导入的行"
                                         "4行\n导入有误时，可以在“数据库 > 回收站”里撤销这次导入。"
                                      << 5;
}

void TestImportSheetWizard::importsWhatThePreviewShows()
{
    QFETCH(bool, tickDuplicate);
    QFETCH(QString, summary);
    QFETCH(int, records);
    MsgBoxRecorder boxes;
    // A records list on screen behind the wizard.
    TFrameRedPacketInOutGrid shown;
    shown.show();
    QVERIFY(shown.LoadRecords_All());
    QCOMPARE(shown.DataSet()->RecordCount(), 1);
    TDlgImportSheet dlg;
    openOnColumns(dlg, QStringLiteral("gifts.xlsx"), { "礼金", "备用" });
    QVERIFY(dlg.chkHeaderRow->isChecked());
    const QStringList guessed { "A列：姓名", "B列：金额", "C列：收/发", "D列：事项", "E列：日期", "F列：备注",
        "G列：分组" };
    // The combo boxes are indexed by field number, so guessed must list its captions in the same
    // order as the fields.
    for (int f = 0; f < ifFieldCount; ++f)
        QCOMPARE(dlg.cboColumns[f]->currentText(), guessed.at(f));
    dlg.cboGroup->setCurrentIndex(dlg.cboGroup->findText(QStringLiteral("男方同事")));
    // findText gives -1 when the group is not in the list, which would leave the box without a
    // selection; requiring an index above 0 catches that and the first entry as well.
    QVERIFY(dlg.cboGroup->currentIndex() > 0);
    next(dlg);
    QCOMPARE(dlg.currentId(), int(TDlgImportSheet::PagePreview));
    QCOMPARE(boxes.Count(), 0);

    // The three kinds add up to the total: 3 + 4 + 1 = 8, the same as the number of preview rows.
    QCOMPARE(dlg.lblSummary->text(),
        QStringLiteral("共8行：可导入3行，不能导入4行，可能重复1行。\n将新建亲友2位：李四、赵六"));
    QTableWidget *grid = dlg.gridPreview;
    QCOMPARE(grid->rowCount(), 8);
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("李四"));
    QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("发"));
    QCOMPARE(grid->item(3, 5)->text(), QStringLiteral("2024-06-01"));
    // The refused cells: marked, with the reason on the cell and in the last column.
    const struct
    {
        int row, column;
        QString shown, reason;
    } refused[] = {
        { 2, 2, "abc", "金额“abc”不是数字" },
        { 5, 2, "100.5", "金额“100.5”不是整数（礼金按整元记）" },
        { 6, 3, "借", "收/发“借”无法识别（应为“收”或“发”）" },
        { 7, 1, QString(51, QChar(0x540D)), "姓名超过50个字" },
    };
    for (const auto &cell : refused) {
        // Column 0 holds the row number of the sheet, not of the grid. Grid rows 2, 5, 6 and 7
        // stand for sheet rows 5, 8, 9 and 10; rows before 2 would be offset by only 2, as sheet
        // row 4 has no line in the preview.
        QCOMPARE(grid->item(cell.row, 0)->text().toInt(), cell.row + 3 - (cell.row < 2 ? 1 : 0));
        QCOMPARE(grid->item(cell.row, cell.column)->text(), cell.shown);
        QCOMPARE(grid->item(cell.row, cell.column)->toolTip(), cell.reason);
        QCOMPARE(grid->item(cell.row, cell.column)->background().color(), QColor(255, 205, 205));
        QCOMPARE(grid->item(cell.row, 8)->text(), cell.reason);
    }
    QCOMPARE(grid->item(1, 2)->toolTip(), QString());
    QCOMPARE(dlg.lstDuplicates->count(), 1);
    QCOMPARE(dlg.lstDuplicates->item(0)->text(), QStringLiteral("第2行  张三  2024-03-05  收 600元  结婚"));
    // A likely duplicate starts unticked, which means it is skipped unless the user asks for it.
    QCOMPARE(dlg.lstDuplicates->item(0)->checkState(), Qt::Unchecked);
    if (tickDuplicate)
        dlg.lstDuplicates->item(0)->setCheckState(Qt::Checked);

    QTest::mouseClick(dlg.button(QWizard::FinishButton), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, summary);
    QCOMPARE(boxes.Last().flag, int(MB_INFORMATION));
    QTRY_VERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(FDb->Count(QStringLiteral("t_006_RedPacket_InOut")), records);
    QCOMPARE(
        FDb->Scalar(QStringLiteral("select GroupID from t_006_RedPacket_Friend where FriendName='赵六'")).toInt(), 3);
    // The whole import is one entry of the recycle bin, named by the file.
    QCOMPARE(FDb->Scalar(QStringLiteral("select max(ITEMLABEL) from T_006_RECYCLE")).toString(),
        QStringLiteral("从表格导入“gifts.xlsx”"));
    // Only the friends created by the import are listed; 张三 with key 5 was already in the book.
    QCOMPARE(dlg.LastResult().FriendIDs, (QList<int> { 6, 7 }));
    // The list shows the imported records at once.
    QCOMPARE(shown.DataSet()->RecordCount(), records);
}

void TestImportSheetWizard::hostileFileIsRefusedWithAMessage()
{
    MsgBoxRecorder boxes;
    TDlgImportSheet dlg;
    dlg.show();
    FAnswerPath = FDir.filePath(QStringLiteral("dtd.xlsx"));
    QTest::mouseClick(dlg.btnBrowse, Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0); // the workbook part is harmless; the sheet is not
    next(dlg);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text,
        QStringLiteral("不能读取这个工作表：\n表格文件含有文档类型声明（DTD）或实体定义，为安全起见已拒绝读取。"));
    // The sheet is read when leaving the page, and a refusal keeps the wizard there so that
    // another file can be chosen.
    QCOMPARE(dlg.currentId(), int(TDlgImportSheet::PageFile));
    // A file that is no spreadsheet at all is refused when chosen.
    FAnswerPath = FDir.filePath(QStringLiteral("gifts_utf8.csv")) + QStringLiteral(".missing");
    QTest::mouseClick(dlg.btnBrowse, Qt::LeftButton);
    QCOMPARE(boxes.Count(), 2);
    QVERIFY2(boxes.Last().text.startsWith(QStringLiteral("不能打开这个表格文件：\n找不到文件")),
        qPrintable(boxes.Last().text));
    // The refused choice also clears the path of the file chosen before it, so the next click asks
    // for a file instead of going on with the old one.
    QCOMPARE(dlg.editFile->text(), QString());
    next(dlg);
    QCOMPARE(boxes.Last().text, QStringLiteral("请先选择要导入的表格文件。"));
    QCOMPARE(FDb->Count(QStringLiteral("t_006_RedPacket_InOut")), 1);
}

void TestImportSheetWizard::failedImportLeavesTheBookAndStays()
{
    // Makes the database itself refuse one row of the sheet in the middle of the import. "is
    // distinct from" lets records without a remark pass, where they count as different from the
    // text.
    QVERIFY(FDb->Exec(QStringLiteral(
        "alter table t_006_RedPacket_InOut add constraint chk_no_second check (Remark is distinct from '第二笔')")));
    MsgBoxRecorder boxes;
    TDlgImportSheet dlg;
    openOnColumns(dlg, QStringLiteral("gifts_gb18030.csv"), { "gifts_gb18030" });
    next(dlg);
    QTest::mouseClick(dlg.button(QWizard::FinishButton), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().flag, int(MB_ERROR));
    QVERIFY2(boxes.Last().text.startsWith(QStringLiteral("导入失败，礼簿没有任何改动。\n表格第7行：")),
        qPrintable(boxes.Last().text));
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.currentId(), int(TDlgImportSheet::PagePreview));
    // Both tables must be back at their starting count of one, so friends and records written
    // before the failing row 7 have to be undone with it.
    QCOMPARE(FDb->Count(QStringLiteral("t_006_RedPacket_InOut")), 1);
    QCOMPARE(FDb->Count(QStringLiteral("t_006_RedPacket_Friend")), 1);
}

QTEST_MAIN(TestImportSheetWizard)
#include "test_importsheet_wizard.moc"
