/*
 * Reads the sheet names and cells of an .xls workbook with libfreexl. Both public methods open the
 * book through openBook, which also turns down password-protected files, and leave the closing to
 * TFreeXlHandle. ReadSheet has to select the sheet before it asks for the dimensions, since the
 * library's size and cell calls work on the active sheet. Library values become cells in cellOf,
 * and rows keep their places from the sheet.
 */
#include "core/sheet/TXlsSheetReader.h"

#include <QFile>

#include <freexl.h>

namespace {
// Closes the workbook however the reading ends.
class TFreeXlHandle
{
public:
    // Runs on each return from the public methods, early ones included. As it closes FHandle, a
    // book is handed on by reference and not copied.
    ~TFreeXlHandle()
    {
        if (FHandle)
            freexl_close(FHandle);
    }
    const void *FHandle = nullptr;
};

QString openFailure(int ACode)
{
    if (ACode == FREEXL_FILE_NOT_FOUND)
        return QStringLiteral("找不到文件，或文件不能读取。");
    if (ACode == FREEXL_INSUFFICIENT_MEMORY)
        return QStringLiteral("内存不足，不能读取这个xls文件。");
    return QStringLiteral("文件已损坏或不是xls表格（错误码%1）。").arg(ACode);
}

bool openBook(const QString &APath, TFreeXlHandle &ABook, QString &AError)
{
    // libfreexl takes a path in bytes, so the name is converted to the file system's encoding; the
    // temporary array lives until the call ends.
    const int rc = freexl_open(QFile::encodeName(APath).constData(), &ABook.FHandle);
    if (rc != FREEXL_OK) {
        AError = openFailure(rc);
        return false;
    }
    unsigned int password = 0;
    if (freexl_get_info(ABook.FHandle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password != FREEXL_BIFF_PLAIN) {
        AError = QStringLiteral("这个xls文件设置了密码，请先在表格软件中取消密码后再导入。");
        return false;
    }
    return true;
}

TSheetCell cellOf(const FreeXL_CellValue &AValue)
{
    switch (AValue.type) {
    case FREEXL_CELL_INT:
        return TSheetCell::FromNumber(AValue.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return TSheetCell::FromNumber(AValue.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        // fromUtf8 makes a copy, so the cell does not depend on the workbook staying open.
        return TSheetCell::FromText(QString::fromUtf8(AValue.value.text_value));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: {
        // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS": the day is what counts here.
        const QString text = QString::fromUtf8(AValue.value.text_value);
        // "2024-03-05 10:20:30" gives the day 2024-03-05; a text that does not parse is kept as
        // text rather than lost.
        const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        return day.isValid() ? TSheetCell::FromDate(day) : TSheetCell::FromText(text);
    }
    default:
        return TSheetCell();
    }
}
} // namespace

bool TXlsSheetReader::SheetNames(const QString &APath, QStringList &ANames, QString &AError)
{
    ANames.clear();
    TFreeXlHandle book;
    if (!openBook(APath, book, AError))
        return false;
    unsigned int count = 0;
    if (freexl_get_info(book.FHandle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        AError = QStringLiteral("这个xls文件里没有工作表。");
        return false;
    }
    for (unsigned int i = 0; i < count && i < 1000; ++i) {
        const char *name = nullptr;
        // A sheet whose name cannot be read is listed under its number, counted from 1, instead of
        // being left out; leaving it out would shift the later names away from their sheet index.
        if (freexl_get_worksheet_name(book.FHandle, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name)
            ANames.append(QStringLiteral("工作表%1").arg(i + 1));
        else
            ANames.append(QString::fromUtf8(name));
    }
    return true;
}

bool TXlsSheetReader::ReadSheet(
    const QString &APath, int ASheetIndex, TSheetTable &ATable, QString &AError, const TSheetLimits &ALimits)
{
    ATable = TSheetTable();
    TFreeXlHandle book;
    if (!openBook(APath, book, AError))
        return false;
    if (ASheetIndex < 0
        || freexl_select_active_worksheet(book.FHandle, static_cast<unsigned short>(ASheetIndex)) != FREEXL_OK) {
        AError = QStringLiteral("找不到所选的工作表。");
        return false;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(book.FHandle, &rows, &columns) != FREEXL_OK) {
        AError = QStringLiteral("文件已损坏：不能读出工作表的大小。");
        return false;
    }
    // Checked before any row is allocated. 50000 rows by 100 columns pass both single limits, yet
    // their 5,000,000 cells exceed the default MaxCells of 4,000,000. The product is taken in 64
    // bits so that it cannot overflow.
    if (rows > unsigned(ALimits.MaxRows) || columns > ALimits.MaxColumns || qint64(rows) * columns > ALimits.MaxCells) {
        AError = QStringLiteral("表格太大：有%1行、%2列，最多只能导入%3行、%4列。")
                     .arg(rows)
                     .arg(columns)
                     .arg(ALimits.MaxRows)
                     .arg(ALimits.MaxColumns);
        return false;
    }
    ATable.Rows.reserve(int(rows));
    for (unsigned int r = 0; r < rows; ++r) {
        TSheetRow row;
        row.reserve(columns);
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(book.FHandle, r, c, &value) != FREEXL_OK) {
                AError = QStringLiteral("文件已损坏：第%1行第%2列的单元格不能读取。").arg(r + 1).arg(c + 1);
                ATable = TSheetTable();
                return false;
            }
            TSheetCell cell = cellOf(value);
            if (cell.Text.size() > ALimits.MaxCellChars)
                cell.Text.truncate(ALimits.MaxCellChars);
            row.append(cell);
        }
        // Trailing empty cells are dropped to save memory, and TSheetTable::Cell still answers for
        // them with an empty cell. The row itself is appended even when nothing is left, so that
        // its index stays the row number in the sheet less one.
        while (!row.isEmpty() && row.last().Kind == TSheetCell::ckEmpty)
            row.removeLast();
        ATable.Rows.append(row);
    }
    ATable.ColumnCount = columns;
    return true;
}
