/*
 * Copies groups, friends and gift records from an older Firebird data file into the open book,
 * table by table. Choosing a file connects FOtherDB to it and checks for the needed tables; the
 * import button checks again and runs the three copies in order. Each copy reads its source,
 * refuses a target that already has rows, and hands the work to copyRows, which commits the whole
 * table or rolls it back. Failures surface as EDbError, are caught by the import methods and end
 * in the log and a message box.
 */
#include "giftbook/import/TFormImportRedPacketData.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/config/TVendorSettings.h"
#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/util/TProcedure.h"
#include "gui/views/TChineseFileModel.h"
#include "gui/views/TTableChangeCounter.h"
#include "gui/views/TxDateTime.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shared by every form in the process and empty until SetOpenFileHandler is called, in which case
// the real dialog is used.
TFormImportRedPacketData::TOpenFileHandler &openFileHandler()
{
    static TFormImportRedPacketData::TOpenFileHandler handler;
    return handler;
}

QString runOpenFileDialog(QWidget *AOwner, const QString &ACaption, const QString &AStartPath, const QString &AFilter)
{
    // An installed handler replaces the dialog completely and gets the same caption, start path
    // and filter. Either way an empty string means cancelled.
    if (openFileHandler())
        return openFileHandler()(AOwner, ACaption, AStartPath, AFilter);
    QFileDialog dialog(AOwner, ACaption, AStartPath, AFilter);
    TChineseFileModel::Apply(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// Copies the source rows into the empty book table ATableName in one transaction.
// ACopyRow fills the appended row from the current source row. Raises EDbError.
void copyRows(TDbDataSet *ASource, const QString &ATableName,
    const std::function<void(TDbDataSet *ASrc, TDbDataSet *ADest)> &ACopyRow)
{
    TDbConnection *connection = AnyDB->Connection();
    // Checked before anything is touched, so this error leaves no transaction to undo.
    if (!connection || !connection->Connected())
        throw EDbError(QStringLiteral("数据库没有打开"));
    TDbDataSet dest;
    dest.SetConnection(connection);
    // "first 0" fetches no rows but still describes the columns, which is what appending needs.
    dest.SetSQLText(QStringLiteral("select first 0 * from %1").arg(ATableName));
    // Commits whatever is pending on the shared connection, so that the transaction started next
    // holds this table's rows alone and a rollback cannot take earlier work with it.
    if (connection->InTransaction())
        connection->Commit();
    connection->StartTransaction();
    try {
        dest.Open();
        for (ASource->First(); !ASource->Eof(); ASource->Next()) {
            dest.Append();
            ACopyRow(ASource, &dest);
            dest.Post();
        }
        // The commit comes before the change mark, so views that react to the mark find the rows
        // in place.
        connection->Commit();
        TTableChangeCounter::MarkChanged(ATableName);
    } catch (...) {
        // An error in ACopyRow or Post can leave the appended row unposted; it is dropped before
        // the rollback.
        if (dest.IsEditing())
            dest.Cancel();
        // A failing rollback is swallowed so that the rethrow below passes on the first error, the
        // one that explains why the copy stopped.
        try {
            connection->Rollback();
        } catch (const EDbError &) { }
        throw;
    }
}

// 1 when the book's table holds a row, 0 when it is empty, -1 when it cannot be read.
int bookRowsState(const QString &ATableName)
{
    // One row is enough to answer the question, so the table is not read in full. An unreadable
    // table gets its own value, -1, because taking it for empty would let the copy begin.
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet(QStringLiteral("select first 1 * from %1").arg(ATableName)));
    if (!ds || !ds->Active())
        return -1;
    return ds->IsEmpty() ? 0 : 1;
}

// A record whose day the lists do not show (none, or outside "全部") would be lost from
// sight: it stops the import of the records. Raises EDbError.
void checkListedDay(int AInOutID, const QVariant &ADay)
{
    // Called for each record from inside copyRows, so throwing here rolls back the records already
    // copied. The message gives the record's id so the user can find it in the old data.
    if (ADay.isNull())
        throw EDbError(QStringLiteral("记录（INOUTID=%1）没有日期。").arg(AInOutID));
    const QDateTime day = ADay.toDateTime();
    if (!TxDateTime::IsInAllDays(day))
        throw EDbError(QStringLiteral("记录（INOUTID=%1）的日期“%2”超出了允许的范围（%3）。")
                           .arg(AInOutID)
                           .arg(day.toString(QStringLiteral("yyyy-MM-dd")), TxDateTime::AllDaysText()));
}

void copyFields(TDbDataSet *ASrc, TDbDataSet *ADest, const QStringList &ANames)
{
    // Works by name, so each name must exist in both tables. Fields that are called differently,
    // such as the record's date, are set by the caller.
    for (const QString &name : ANames)
        ADest->FieldByName(name)->SetValue(ASrc->FieldByName(name)->Value());
}
} // namespace

// Prepares the second connection without opening it; that waits until a file is chosen.
TFormImportRedPacketData::TFormImportRedPacketData(QWidget *AOwner)
    : TBaseDlgTopBar(AOwner)
    , FOtherDB(std::make_unique<TAnyDB_Firedac_Firebird>())
{
    setObjectName(QStringLiteral("FormImportRedPacketData"));
    setWindowTitle(QStringLiteral("FormImportRedPacketData"));
    SetClientSize(720, 480);

    btnSelectFdb = AddToolButton(QStringLiteral("btnSelectFdb"), QStringLiteral("选择data.fdb"));
    btnBeginImport = AddToolButton(QStringLiteral("btnBeginImport"), QStringLiteral("开始导入"));
    for (QToolButton *button : { btnSelectFdb, btnBeginImport })
        button->setFixedSize(109, 25);

    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(ClientArea());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Memo1, 1);

    // FormCreate
    FLastFilePath.clear();
    FOtherDB->CreateFdConnectionAndTransaction();
    ClearLog();

    connect(btnSelectFdb, &QToolButton::clicked, this, &TFormImportRedPacketData::btnSelectFdbClick);
    connect(btnBeginImport, &QToolButton::clicked, this, &TFormImportRedPacketData::btnBeginImportClick);
}

TFormImportRedPacketData::~TFormImportRedPacketData()
{
    // Closed and destroyed explicitly, in that order, before the unique_ptr releases the object
    // itself.
    FOtherDB->CloseConnection();
    FOtherDB->DestroyConnectionAndTransaction();
}

// Applies to the whole process; an empty function restores the real dialog.
void TFormImportRedPacketData::SetOpenFileHandler(TOpenFileHandler AHandler)
{
    openFileHandler() = std::move(AHandler);
}

// Builds a suggested path without checking that it exists. The brand word fills both %1 places: a
// word X gives "X软件/X红包管理/data.fdb" below the home folder.
QString TFormImportRedPacketData::DefaultFilePath()
{
    const QString home = TDatabaseBackupUtils::DiskFolder(TDatabaseBackupUtils::ForcedDisk);
    const QString brand = TVendorSettings::CurrentBrandWord();
    return QDir(home).filePath(QStringLiteral("%1软件/%1红包管理/data.fdb").arg(brand));
}

// Rewrites the whole memo from the list for each line, then moves the cursor to the end so the
// newest line is in view.
void TFormImportRedPacketData::Log(const QString &ALine)
{
    // Kept as a list: an appended empty first line would vanish in the editor's blocks.
    FLogLines << ALine;
    Memo1->setPlainText(FLogLines.join(QLatin1Char('\n')));
    Memo1->moveCursor(QTextCursor::End);
}

// List and memo are cleared together; a list left filled would bring the old lines back at the
// next Log call.
void TFormImportRedPacketData::ClearLog()
{
    FLogLines.clear();
    Memo1->clear();
}

void TFormImportRedPacketData::btnSelectFdbClick()
{
    if (FLastFilePath.isEmpty())
        FLastFilePath = DefaultFilePath();
    const QString filter
        = QStringLiteral("fdb数据文件(%1);;全部文件(%2)").arg(QStringLiteral("*.fdb"), QStringLiteral("*.*"));
    const QString chosen = runOpenFileDialog(this, QStringLiteral("请选择数据文件data.fdb"), FLastFilePath, filter);
    // Stored even when the dialog was cancelled. The path is then empty, so the next click starts
    // from the default path again.
    FLastFilePath = chosen;
    if (chosen.isEmpty())
        return;
    // A handler or a typed name can return something that is not a file, so this is checked before
    // the present connection is given up.
    if (!QFileInfo(chosen).isFile()) {
        TProcedure::MsgBox(this, QStringLiteral("文件不存在：") + chosen, MB_ERROR);
        return;
    }
    // The earlier file's connection is closed before its parameters are replaced.
    FOtherDB->CloseConnection();
    FOtherDB->SetConnectionParams_Local_UTF8(chosen);
    if (!FOtherDB->OpenConnection(true))
        return;
    // NeededTables lists the friend and record tables. The groups table is not among them; trouble
    // reading it is reported by ImportGroup.
    if (TDatabaseUpdateUtils::IsExistTables(FOtherDB->Connection(), NeededTables)) {
        Log(QString());
        Log(QStringLiteral("已经选择fdb数据库文件：") + chosen);
        Log(QString());
        Log(QStringLiteral("请点击【开始导入】"));
        Log(QString());
    } else {
        TProcedure::MsgBox(this, QStringLiteral("不是蓝橙旧版软件的fdb文件！"), MB_ERROR);
    }
}

void TFormImportRedPacketData::btnBeginImportClick()
{
    // Repeats the table check because a file refused in btnSelectFdbClick stays connected; being
    // connected alone does not show that it fits.
    if (!FOtherDB->IsConnected() || !TDatabaseUpdateUtils::IsExistTables(FOtherDB->Connection(), NeededTables)) {
        TProcedure::MsgBox(this, QStringLiteral("请先点击【选择data.fdb】，选择蓝橙旧版软件的数据文件。"), MB_WARNING);
        return;
    }
    Sub_Import();
}

// Groups go first, then friends, then records, because friends refer to groups by GroupID and
// records to friends by FRIENDID. The results are not combined: a table that is skipped or fails
// does not stop the next one, and tables already committed stay.
void TFormImportRedPacketData::Sub_Import()
{
    ImportGroup();
    ImportFriend();
    ImportInOut();
}

// Writes the failure to the log and shows it in a message box. The import methods also use it when
// a table could not be read, before any row was copied.
void TFormImportRedPacketData::ReportFailure(const QString &ATableName, const QString &AMessage)
{
    const QString text = QStringLiteral("%1导入失败，本表已导入的数据已全部撤销。").arg(ATableName);
    Log(text);
    Log(AMessage);
    TProcedure::MsgBox(this, text + QStringLiteral("#13#10#13#10") + AMessage, MB_ERROR);
}

// Has its own emptiness test in place of ImportIntoEmptyTable, because the book's group table
// holds several categories and only category 1 matters here. Groups in other categories do not
// block the import.
bool TFormImportRedPacketData::ImportGroup()
{
    const QString table = QStringLiteral("t_006_Group");
    // Takes only the source groups of kind 3, in order of their id.
    std::unique_ptr<TDbDataSet> source(
        FOtherDB->DoSelect_DataSet(QStringLiteral("select * from t_Group where GroupKind=:GroupKind order by GroupID"),
            QStringLiteral("GroupKind"), 3));
    if (!source || !source->Active()) {
        ReportFailure(table, FOtherDB->LastExceptionMessage);
        return false;
    }
    std::unique_ptr<TDbDataSet> existing(
        AnyDB->DoSelect_DataSet(QStringLiteral("select * from t_006_Group where CategoryID=1")));
    if (!existing || !existing->Active()) {
        ReportFailure(table, AnyDB->LastExceptionMessage);
        return false;
    }
    // Existing groups are a reason to skip, not an error, so this goes to the log without a
    // message box.
    if (!existing->IsEmpty()) {
        Log(QStringLiteral("t_006_Group已经有数据，不能导入"));
        return false;
    }
    try {
        copyRows(source.get(), table, [](TDbDataSet *ASrc, TDbDataSet *ADest) {
            // The ids are copied unchanged, which keeps ParentGroupID and the friends' GroupID
            // pointing at the right groups.
            copyFields(ASrc, ADest,
                { QStringLiteral("GroupID"), QStringLiteral("GroupName"), QStringLiteral("ParentGroupID") });
            // Not taken from the source; it puts the new rows in the same category that was tested
            // above, so a second run finds them and stops.
            ADest->FieldByName(QStringLiteral("CategoryID"))->SetValue(1);
        });
    } catch (const EDbError &e) {
        ReportFailure(table, e.Message());
        return false;
    }
    return true;
}

// Shared path for friends and records: open the source, test the target, copy. The source is read
// first, so an unreadable file is reported even when the target already has rows. ACopyRow decides
// which fields are carried over.
bool TFormImportRedPacketData::ImportIntoEmptyTable(const QString &ATableName, const QString &ASourceSql,
    const std::function<void(TDbDataSet *ASrc, TDbDataSet *ADest)> &ACopyRow)
{
    std::unique_ptr<TDbDataSet> source(FOtherDB->DoSelect_DataSet(ASourceSql));
    if (!source || !source->Active()) {
        ReportFailure(ATableName, FOtherDB->LastExceptionMessage);
        return false;
    }
    // Three outcomes: below 0 is a read error and is reported, above 0 means the table has rows
    // and is merely logged, and 0 lets the copy go on.
    const int rows = bookRowsState(ATableName);
    if (rows < 0) {
        ReportFailure(ATableName, AnyDB->LastExceptionMessage);
        return false;
    }
    if (rows > 0) {
        Log(ATableName + QStringLiteral("已经有数据，不能导入"));
        return false;
    }
    try {
        // copyRows has already rolled back by the time its EDbError arrives here, so the handler
        // just has to report it.
        copyRows(source.get(), ATableName, ACopyRow);
    } catch (const EDbError &e) {
        ReportFailure(ATableName, e.Message());
        return false;
    }
    return true;
}

// FriendID is copied as it stands, because the records imported next refer to it.
bool TFormImportRedPacketData::ImportFriend()
{
    return ImportIntoEmptyTable(QStringLiteral("t_006_RedPacket_Friend"),
        QStringLiteral("select * from t_RedPacket_Friend order by FriendID"), [](TDbDataSet *ASrc, TDbDataSet *ADest) {
            copyFields(ASrc, ADest,
                { QStringLiteral("FriendID"), QStringLiteral("GroupID"), QStringLiteral("FriendName"),
                    QStringLiteral("FriendAddress"), QStringLiteral("FRIENDPHONENUMBERS"), QStringLiteral("REMARK") });
        });
}

// One record with a missing or out-of-range day makes the whole table fail, so either all records
// arrive or none. Friends copied before it remain.
bool TFormImportRedPacketData::ImportInOut()
{
    return ImportIntoEmptyTable(QStringLiteral("t_006_RedPacket_InOut"),
        QStringLiteral("select * from t_RedPacket_InOut order by InOutID"), [](TDbDataSet *ASrc, TDbDataSet *ADest) {
            copyFields(ASrc, ADest,
                { QStringLiteral("INOUTID"), QStringLiteral("FRIENDID"), QStringLiteral("ISIN"),
                    QStringLiteral("REASON"), QStringLiteral("MONEY"), QStringLiteral("REMARK") });
            // The date is left out of copyFields because its column has another name in the book.
            // It is checked before being set and then stored unchanged.
            const QVariant day = ASrc->FieldByName(QStringLiteral("OCCURRENCEDATETIME"))->Value();
            checkListedDay(ASrc->FieldByName(QStringLiteral("INOUTID"))->AsInteger(), day);
            ADest->FieldByName(QStringLiteral("BusinessDateTime"))->SetValue(day);
        });
}

void TFormImportRedPacketData_UI::Show(QWidget *AOwner)
{
    // Lives on the stack, so closing the dialog also runs the destructor and releases the old data
    // file.
    TFormImportRedPacketData form(AOwner);
    form.exec();
}
