/*
 * Walks the user through a three-page wizard that reads a spreadsheet, maps its columns to
 * gift-book fields, previews the outcome and writes the records. Control hangs on two QWizard
 * hooks: validateCurrentPage does the work of leaving a page (read the sheet, check the mapping,
 * run the import) and initializePage builds the preview on arrival. FPath feeds readSheet, which
 * fills FTable; FTable and the drop-downs, turned into a mapping, feed FImport.Prepare; the ticks
 * on the last page then steer FImport.Run. Each step relies on the one before, so the sheet must
 * be read before the drop-downs mean anything, and Prepare must come before Run.
 */
#include "giftbook/import/TDlgImportSheet.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/groups/TGroup.h"
#include "core/groups/TGroupList.h"
#include "core/recycle/TRecycleBin.h"
#include "core/sheet/TSheetReader.h"
#include "core/util/TProcedure.h"
#include "gui/recycle/TRecycleRefresh.h"
#include "gui/views/TChineseFileModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A function-local static holds the handler, so it is built on first use and shared by every
// wizard in the process. While it is empty it tests false and browse() opens the real dialog.
TDlgImportSheet::TOpenFileHandler &openFileHandler()
{
    static TDlgImportSheet::TOpenFileHandler handler;
    return handler;
}

// "A", "B", ..., "Z", "AA", ...
QString columnLetters(int AColumn)
{
    // Spreadsheet letters have no zero digit, so the loop works on a 1-based number and takes 1
    // off before each division. Column 25 gives n = 26, letter Z, then n = 0: "Z". Column 27 gives
    // n = 28, letter B, then n = 1, letter A: "AB". Letters are prepended because the last one is
    // found first.
    QString s;
    for (int n = AColumn + 1; n > 0; n = (n - 1) / 26)
        s.prepend(QChar('A' + (n - 1) % 26));
    return s;
}

// Background of a preview cell whose field has an issue.
const QColor RefusedColor(255, 205, 205);

// The busy cursor while a large sheet is read, checked or written.
class TWaitCursor
{
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one matching pop. The
    // destructor supplies it on early returns and exceptions.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { Restore(); }
    // May be called before the object goes out of scope, so that a message box appears with the
    // normal cursor. FOn makes the later call from the destructor do nothing; a second pop could
    // take away an override cursor set by someone else.
    void Restore()
    {
        if (FOn)
            QApplication::restoreOverrideCursor();
        FOn = false;
    }

private:
    bool FOn = true;
};
} // namespace

// Replaces the handler for the whole process, not for one wizard. Passing an empty function brings
// the real dialog back.
void TDlgImportSheet::SetOpenFileHandler(TOpenFileHandler AHandler)
{
    openFileHandler() = std::move(AHandler);
}

// Builds the three pages empty. The sheet list is filled by LoadFile, the column and group choices
// by fillColumnChoices, and the last page by buildPreview.
TDlgImportSheet::TDlgImportSheet(QWidget *AOwner)
    : QWizard(AOwner)
{
    setObjectName(QStringLiteral("DlgImportSheet"));
    setWindowTitle(QStringLiteral("从表格导入"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    setButtonText(QWizard::BackButton, QStringLiteral("< 上一步"));
    setButtonText(QWizard::NextButton, QStringLiteral("下一步 >"));
    // The Finish button carries the import: pressing it calls validateCurrentPage on the last
    // page, which runs runImport and closes the wizard only on success.
    setButtonText(QWizard::FinishButton, QStringLiteral("导入"));
    setButtonText(QWizard::CancelButton, QStringLiteral("取消"));
    // QWizard's default order follows ascending page ids, so the order of the enum values
    // PageFile, PageColumns, PagePreview is the order the user sees.
    setPage(PageFile, makeFilePage());
    setPage(PageColumns, makeColumnsPage());
    setPage(PagePreview, makePreviewPage());
    resize(900, 620);
}

QWizardPage *TDlgImportSheet::makeFilePage()
{
    auto *page = new QWizardPage(this);
    page->setTitle(QStringLiteral("第一步：选择表格文件"));
    page->setSubTitle(QStringLiteral("可以导入xlsx、xls和csv格式的表格（csv可以是UTF-8或GB18030编码）。"));
    auto *form = new QFormLayout(page);
    auto *fileRow = new QHBoxLayout;
    editFile = new QLineEdit(page);
    editFile->setObjectName(QStringLiteral("editFile"));
    // Read-only because the text merely mirrors FPath; LoadFile sets both, and a typed path would
    // bypass its check of the file.
    editFile->setReadOnly(true);
    btnBrowse = new QToolButton(page);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setText(QStringLiteral("选择文件…"));
    fileRow->addWidget(editFile, 1);
    fileRow->addWidget(btnBrowse);
    form->addRow(QStringLiteral("表格文件"), fileRow);
    cboSheet = new QComboBox(page);
    cboSheet->setObjectName(QStringLiteral("cboSheet"));
    form->addRow(QStringLiteral("工作表"), cboSheet);
    connect(btnBrowse, &QToolButton::clicked, this, &TDlgImportSheet::browse);
    return page;
}

QWizardPage *TDlgImportSheet::makeColumnsPage()
{
    auto *page = new QWizardPage(this);
    page->setTitle(QStringLiteral("第二步：指定各列的内容"));
    page->setSubTitle(QStringLiteral("已按第一行的标题猜测了各列，请核对。姓名和金额必须有对应的列。"));
    auto *form = new QFormLayout(page);
    chkHeaderRow = new QCheckBox(QStringLiteral("第一行是标题（不导入）"), page);
    chkHeaderRow->setObjectName(QStringLiteral("chkHeaderRow"));
    form->addRow(QString(), chkHeaderRow);
    // The loop counter is the field's enum value and also the index into cboColumns, so the other
    // methods can pick a field's drop-down with, for example, cboColumns[ifMoney].
    for (int f = 0; f < ifFieldCount; ++f) {
        auto *cbo = new QComboBox(page);
        cbo->setObjectName(QStringLiteral("cboColumn%1").arg(f));
        cbo->setMinimumWidth(260);
        cboColumns[f] = cbo;
        // The date field shares its row with a date editor, used when no column holds the dates.
        if (f == ifDate) {
            auto *row = new QHBoxLayout;
            dateAll = new QDateEdit(QDate::currentDate(), page);
            dateAll->setObjectName(QStringLiteral("dateAll"));
            dateAll->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            dateAll->setCalendarPopup(true);
            row->addWidget(cbo);
            row->addWidget(dateAll);
            row->addStretch(1);
            form->addRow(T006SheetMapping::FieldCaption(T006ImportField(f)), row);
            // A negative item value means no date column is chosen, so the single date applies and
            // its editor is enabled. Choosing a real column, 0 or higher, disables it.
            connect(cbo, &QComboBox::currentIndexChanged, this,
                [this, cbo] { dateAll->setEnabled(cbo->currentData().toInt() < 0); });
        } else {
            form->addRow(T006SheetMapping::FieldCaption(T006ImportField(f)), cbo);
        }
    }
    // Stays empty until fillColumnChoices adds the groups after a sheet has been read.
    cboGroup = new QComboBox(page);
    cboGroup->setObjectName(QStringLiteral("cboGroup"));
    form->addRow(QStringLiteral("新亲友放入分组"), cboGroup);
    auto *hint = new QLabel(
        QStringLiteral("礼簿中没有的亲友会新建：表格的分组列写了礼簿中已有的分组时放入该分组，否则放入上面选的分组。"),
        page);
    hint->setWordWrap(true);
    form->addRow(QString(), hint);
    return page;
}

QWizardPage *TDlgImportSheet::makePreviewPage()
{
    auto *page = new QWizardPage(this);
    page->setTitle(QStringLiteral("第三步：预览并导入"));
    page->setSubTitle(QStringLiteral("标红的单元格不能导入，鼠标停在上面可看原因；这些行会被跳过。"));
    auto *layout = new QVBoxLayout(page);
    lblSummary = new QLabel(page);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    layout->addWidget(lblSummary);
    gridPreview = new QTableWidget(page);
    gridPreview->setObjectName(QStringLiteral("gridPreview"));
    gridPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPreview->verticalHeader()->setVisible(false);
    layout->addWidget(gridPreview, 3);
    lblDuplicates = new QLabel(page);
    lblDuplicates->setObjectName(QStringLiteral("lblDuplicates"));
    lblDuplicates->setWordWrap(true);
    layout->addWidget(lblDuplicates);
    lstDuplicates = new QListWidget(page);
    lstDuplicates->setObjectName(QStringLiteral("lstDuplicates"));
    layout->addWidget(lstDuplicates, 1);
    return page;
}

void TDlgImportSheet::browse()
{
    // Starts in the folder of the file now loaded, or in the home folder when there is none, which
    // is also the case after a failed LoadFile.
    const QString start = FPath.isEmpty() ? QDir::homePath() : QFileInfo(FPath).absolutePath();
    QString path;
    if (openFileHandler()) {
        path = openFileHandler()(this, start);
    } else {
        QFileDialog dialog(this, QStringLiteral("选择表格文件"), start, TSheetReader::FileFilter());
        TChineseFileModel::Apply(&dialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    }
    // A cancelled dialog leaves path empty, and the file loaded earlier stays in place.
    if (!path.isEmpty())
        LoadFile(path);
}

// Forgets the earlier file before trying the new one. A failure therefore leaves FPath empty, and
// readSheet refuses to leave the first page until a readable file is chosen.
bool TDlgImportSheet::LoadFile(const QString &APath)
{
    QStringList names;
    QString error;
    cboSheet->clear();
    FPath.clear();
    editFile->clear();
    if (!TSheetReader::SheetNames(APath, names, error)) {
        TProcedure::MsgBox(this, QStringLiteral("不能打开这个表格文件：\n%1").arg(error), MB_WARNING);
        return false;
    }
    // Set once the sheet names have been read, so a non-empty FPath stands for a file that could
    // be opened. The editor gets native separators for display, while FPath keeps the path as
    // given.
    FPath = APath;
    editFile->setText(QDir::toNativeSeparators(APath));
    // Sheets are added in the order SheetNames returned them, because readSheet passes the combo
    // index on as the sheet's index. Adding to the emptied combo selects the first one.
    cboSheet->addItems(names);
    return true;
}

// Runs each time the user presses Next on the first page. Going back and forward again rereads the
// file and resets the column choices to a fresh guess. Returning false keeps the wizard on the
// page.
bool TDlgImportSheet::readSheet()
{
    if (FPath.isEmpty()) {
        TProcedure::MsgBox(this, QStringLiteral("请先选择要导入的表格文件。"), MB_WARNING);
        return false;
    }
    QString error;
    TWaitCursor wait;
    const bool read = TSheetReader::ReadSheet(FPath, cboSheet->currentIndex(), FTable, error);
    // Ends the busy cursor before any of the message boxes below can open.
    wait.Restore();
    if (!read) {
        TProcedure::MsgBox(this, QStringLiteral("不能读取这个工作表：\n%1").arg(error), MB_WARNING);
        return false;
    }
    // fillColumnChoices guesses from the first row, so a sheet without rows stops here.
    if (FTable.Rows.isEmpty()) {
        TProcedure::MsgBox(this, QStringLiteral("这个工作表是空的。"), MB_WARNING);
        return false;
    }
    fillColumnChoices();
    return true;
}

// Rebuilds the second page for the sheet just read. Item values, not positions, carry the meaning:
// 0 and up is a sheet column, negative values are the special entries that come first in the list.
void TDlgImportSheet::fillColumnChoices()
{
    const T006SheetMapping guess = T006SheetMapping::Guess(FTable.Rows.value(0));
    chkHeaderRow->setChecked(guess.HasHeaderRow);
    for (int f = 0; f < ifFieldCount; ++f) {
        QComboBox *cbo = cboColumns[f];
        cbo->clear();
        // Direction has two special entries where the other fields have one, since without a
        // column the user must still say whether the rows are received or given. Mapping() tells
        // the two apart by -1 and -2.
        if (f == ifDirection) {
            cbo->addItem(QStringLiteral("（全部为收红包）"), -1);
            cbo->addItem(QStringLiteral("（全部为发红包）"), -2);
        } else if (f == ifDate) {
            cbo->addItem(QStringLiteral("（全部为右边的日期）"), -1);
        } else {
            cbo->addItem(QStringLiteral("（不导入）"), -1);
        }
        for (int c = 0; c < FTable.ColumnCount; ++c) {
            // The title is cut to 20 characters to keep the lists narrow. Without a header row the
            // first row is data, so the letters stand alone.
            const QString title = guess.HasHeaderRow ? FTable.Cell(0, c).Text.trimmed().left(20) : QString();
            cbo->addItem(title.isEmpty() ? QStringLiteral("%1列").arg(columnLetters(c))
                                         : QStringLiteral("%1列：%2").arg(columnLetters(c), title),
                c);
        }
        // Looks the guess up by value because the special entries shift positions: guessed column
        // 3 sits at index 4 for most fields but at index 5 for direction. A guess of -1 finds the
        // first entry, and qMax turns a failed lookup, also -1, into that same entry.
        const int index = cbo->findData(guess.Columns[f]);
        cbo->setCurrentIndex(qMax(0, index));
    }
    // Set directly from the final choice, because setCurrentIndex emits no signal when the index
    // does not change.
    dateAll->setEnabled(cboColumns[ifDate]->currentData().toInt() < 0);
    cboGroup->clear();
    // Value 0 stands for no group and is what Mapping() passes on as DefaultGroupID.
    cboGroup->addItem(QStringLiteral("（不分组）"), 0);
    // Without a group list the user can still import, with the ungrouped entry as the single
    // choice.
    if (GroupList) {
        for (const qint32 id : GroupList->GetOrderedGroupIDList_ByCategoryID(1))
            cboGroup->addItem(GroupList->GetFullGroupName_ByGroupID(id), id);
    }
}

// Turns the second page into a mapping on each call and stores nothing, so callers get the state
// of the widgets at that moment.
T006SheetMapping TDlgImportSheet::Mapping() const
{
    T006SheetMapping m;
    // The special value -2 exists only in the drop-downs. It is raised to -1, "no column", for the
    // mapping, and AllIn below keeps the difference: -2 gives column -1 with AllIn false, -1 gives
    // column -1 with AllIn true.
    for (int f = 0; f < ifFieldCount; ++f)
        m.Columns[f] = qMax(-1, cboColumns[f]->currentData().toInt());
    m.AllIn = cboColumns[ifDirection]->currentData().toInt() != -2;
    // Filled in even when a date column is chosen and the editor is disabled.
    m.AllDate = dateAll->date();
    m.HasHeaderRow = chkHeaderRow->isChecked();
    m.DefaultGroupID = cboGroup->currentData().toInt();
    return m;
}

// QWizard calls this when a page is reached by moving forward. The preview is thus rebuilt after
// each change of the mapping, and ticks made on an earlier visit are lost. The base call stays
// first so that the page's own initialisation still runs.
void TDlgImportSheet::initializePage(int AId)
{
    QWizard::initializePage(AId);
    if (AId == PagePreview)
        buildPreview();
}

// QWizard calls this for Next and for Finish, and false keeps the current page open. Reading and
// importing happen here because both can fail and must then hold the user back.
bool TDlgImportSheet::validateCurrentPage()
{
    switch (currentId()) {
    case PageFile:
        return readSheet();
    case PageColumns:
        // Name and amount have no fallback value, unlike direction and date, so a negative choice
        // is refused.
        if (cboColumns[ifName]->currentData().toInt() < 0 || cboColumns[ifMoney]->currentData().toInt() < 0) {
            TProcedure::MsgBox(this, QStringLiteral("请指定姓名和金额各在哪一列。"), MB_WARNING);
            return false;
        }
        return true;
    case PagePreview:
        return runImport();
    default:
        return true;
    }
}

// Checks the rows against the mapping, lets FImport compare them with the book, then fills the
// grid, the summary and the duplicates list from its records. It works on FTable as read on the
// first page and does not open the file again.
void TDlgImportSheet::buildPreview()
{
    const T006SheetMapping mapping = Mapping();
    QString error;
    TWaitCursor wait;
    if (!FImport.Prepare(AnyDB->Connection(), T006SheetRows::Check(FTable, mapping), mapping.DefaultGroupID, error)) {
        wait.Restore();
        TProcedure::MsgBox(this, error, MB_ERROR);
    }
    // A reference into FImport, not a copy; the indexes kept in the duplicates list below refer to
    // this same list.
    const QList<T006SheetRecord> &recs = FImport.Records();
    const QStringList titles { QStringLiteral("行号"), QStringLiteral("姓名"), QStringLiteral("金额"),
        QStringLiteral("收/发"), QStringLiteral("事项"), QStringLiteral("日期"), QStringLiteral("备注"),
        QStringLiteral("分组"), QStringLiteral("不能导入的原因") };
    gridPreview->clear();
    gridPreview->setColumnCount(int(titles.size()));
    gridPreview->setHorizontalHeaderLabels(titles);
    // Limits the grid alone. The counts and the duplicates list below cover the records beyond row
    // 200 too.
    const int shown = int(qMin<qsizetype>(recs.size(), PreviewRows));
    gridPreview->setRowCount(shown);
    for (int r = 0; r < shown; ++r) {
        const T006SheetRecord &rec = recs.at(r);
        // Fills one cell and, when the record has an issue for that field, colours it and puts the
        // reason in the tooltip. AField is -1 for the row number and the reasons, which belong to
        // no field. The grid takes ownership of the item.
        auto put = [&](int AColumn, const QString &AText, int AField) {
            auto *item = new QTableWidgetItem(AText);
            const QString issue = AField >= 0 ? rec.IssueOf(T006ImportField(AField)) : QString();
            if (!issue.isEmpty()) {
                item->setBackground(RefusedColor);
                item->setToolTip(issue);
            }
            gridPreview->setItem(r, AColumn, item);
        };
        // A refused cell shows what the sheet holds, a taken one what the book will hold.
        const TSheetCell &moneyCell = FTable.Cell(rec.SheetRow - 1, mapping.Column(ifMoney));
        // SheetRow counts from 1 as the user sees it, the table from 0: the record of sheet row 2
        // is read from table row 1.
        const TSheetCell &dirCell = FTable.Cell(rec.SheetRow - 1, mapping.Column(ifDirection));
        const TSheetCell &dayCell = FTable.Cell(rec.SheetRow - 1, mapping.Column(ifDate));
        put(0, QString::number(rec.SheetRow), -1);
        put(1, rec.Name, ifName);
        put(2, rec.IssueOf(ifMoney).isEmpty() ? QString::number(rec.Money) : moneyCell.Text, ifMoney);
        put(3,
            rec.IssueOf(ifDirection).isEmpty() ? (rec.IsIn ? QStringLiteral("收") : QStringLiteral("发"))
                                               : dirCell.Text,
            ifDirection);
        put(4, rec.Reason, ifReason);
        put(5, rec.IssueOf(ifDate).isEmpty() ? rec.Day.toString(QStringLiteral("yyyy-MM-dd")) : dayCell.Text, ifDate);
        put(6, rec.Remark, ifRemark);
        put(7, rec.GroupName, ifGroup);
        QStringList reasons;
        for (const T006CellIssue &issue : rec.Issues)
            reasons.append(issue.Reason);
        // Joins the reasons of all the record's issues, so a row with two refused cells explains
        // both without hovering.
        put(8, reasons.join(QStringLiteral("；")), -1);
        if (!reasons.isEmpty())
            gridPreview->item(r, 8)->setForeground(Qt::darkRed);
    }
    gridPreview->resizeColumnsToContents();
    // An over-long cell must not push the other columns out of sight.
    for (int c = 0; c < gridPreview->columnCount(); ++c)
        gridPreview->setColumnWidth(c, qMin(gridPreview->columnWidth(c), 180));
    // Comes after the widths are capped, because the height a wrapped text needs depends on its
    // column's final width.
    gridPreview->resizeRowsToContents();
    gridPreview->horizontalHeader()->setStretchLastSection(true);

    const QStringList newNames = FImport.NewFriendNames();
    // The importable count assumes the duplicates stay unticked: 120 rows with 5 refused and 3
    // duplicates show 112. Ticking a duplicate later does not update this text.
    QString summary = QStringLiteral("共%1行：可导入%2行，不能导入%3行，可能重复%4行。")
                          .arg(recs.size())
                          .arg(recs.size() - FImport.RefusedCount() - FImport.DuplicateIndexes().size())
                          .arg(FImport.RefusedCount())
                          .arg(FImport.DuplicateIndexes().size());
    if (!newNames.isEmpty())
        summary += QStringLiteral("\n将新建亲友%1位：%2%3")
                       .arg(newNames.size())
                       .arg(newNames.mid(0, 20).join(QStringLiteral("、")))
                       .arg(newNames.size() > 20 ? QStringLiteral("等") : QString());
    if (recs.size() > PreviewRows)
        summary += QStringLiteral("\n下表只列出前%1行。").arg(PreviewRows);
    lblSummary->setText(summary);

    lstDuplicates->clear();
    const QList<int> duplicates = FImport.DuplicateIndexes();
    lblDuplicates->setText(duplicates.isEmpty()
            ? QStringLiteral("没有发现与礼簿中已有记录重复的行。")
            : QStringLiteral("以下各行与礼簿中已有的记录相同（同一亲友、同一天、同为收或发、金额相同），"
                             "默认跳过；勾选的行照样导入："));
    lstDuplicates->setVisible(!duplicates.isEmpty());
    // Lists the duplicates with their boxes clear, so that skipping is what happens unless the
    // user acts.
    for (const int index : duplicates) {
        const T006SheetRecord &rec = recs.at(index);
        // Passing the list to the constructor appends the item and hands over its ownership.
        auto *item = new QListWidgetItem(QStringLiteral("第%1行  %2  %3  %4 %5元  %6")
                                             .arg(rec.SheetRow)
                                             .arg(rec.Name, rec.Day.toString(QStringLiteral("yyyy-MM-dd")),
                                                 rec.IsIn ? QStringLiteral("收") : QStringLiteral("发"))
                                             .arg(rec.Money)
                                             .arg(rec.Reason),
            lstDuplicates);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // Keeps the record's index, since the position in this list differs from it: the first
        // duplicate may be record 57. runImport uses it to reach the right record.
        item->setData(Qt::UserRole, index);
    }
}

// Runs on Finish. False leaves the wizard open with its ticks intact, so the user can change them
// or go back and try again.
bool TDlgImportSheet::runImport()
{
    for (int i = 0; i < lstDuplicates->count(); ++i) {
        const QListWidgetItem *item = lstDuplicates->item(i);
        // Passes on cleared boxes as well as ticked ones, so a tick removed after a failed attempt
        // is taken back.
        FImport.SetImportDuplicate(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    }
    // Counted after the ticks are applied, since a sheet made up of duplicates becomes importable
    // once one is ticked.
    if (FImport.ImportCount() == 0) {
        TProcedure::MsgBox(this, QStringLiteral("没有可以导入的记录。"), MB_WARNING);
        return false;
    }
    TWaitCursor wait;
    // Names the import after its file; set before Run, which creates the entry the closing message
    // refers to.
    FImport.SetRecycleLabel(QStringLiteral("从表格导入“%1”").arg(QFileInfo(FPath).fileName()));
    FResult = FImport.Run(AnyDB->Connection());
    wait.Restore();
    if (!FResult.Ok) {
        TProcedure::MsgBox(this, FResult.Message, MB_ERROR);
        return false;
    }
    // The friends list and every shown list of the two tables take the new rows at once.
    TRecycleResult changed;
    // Names the tables whose views must reload. The friends table is added when the import created
    // at least one friend; otherwise its lists have nothing new to show.
    changed.Tables = QStringList { QStringLiteral("T_006_REDPACKET_INOUT") };
    if (!FResult.FriendIDs.isEmpty())
        changed.Tables.append(QStringLiteral("T_006_REDPACKET_FRIEND"));
    TRecycleRefresh::AfterChange(changed);
    // Reports what Run did. The hint about undoing appears when the result carries a recycle item
    // id above 0.
    TProcedure::MsgBox(this,
        QStringLiteral("导入完成：\n导入红包记录%1条\n新建亲友%2位\n跳过可能重复的记录%3条\n不能导入的行%4行")
                .arg(FResult.InOutIDs.size())
                .arg(FResult.FriendIDs.size())
                .arg(FResult.SkippedDuplicates)
                .arg(FResult.RefusedRows)
            + (FResult.RecycleItemID > 0 ? QStringLiteral("\n导入有误时，可以在“数据库 > 回收站”里撤销这次导入。")
                                         : QString()),
        MB_INFORMATION);
    return true;
}

// Blocks until the wizard closes. Besides acceptance it asks for a successful result, so that true
// stands for records written.
bool TDlgImportSheet_UI::Show(QWidget *AOwner)
{
    TDlgImportSheet dlg(AOwner);
    return dlg.exec() == QDialog::Accepted && dlg.LastResult().Ok;
}
