/*
 * Sends a spreadsheet file to the reader for its format. SheetNames and ReadSheet take the same
 * path: checkFile refuses an unreadable or too large file, KindOfFile looks at its content, and
 * the matching reader does the rest and sets its own message. A position in the list from
 * SheetNames is the ASheetIndex that ReadSheet expects.
 */
#include "core/sheet/TSheetReader.h"

#include "core/sheet/TCsvSheetReader.h"
#include "core/sheet/TXlsSheetReader.h"
#include "core/sheet/TXlsxSheetReader.h"

#include <QFile>
#include <QFileInfo>

namespace {
bool checkFile(const QString &APath, QString &AError, const TSheetLimits &ALimits)
{
    const QFileInfo info(APath);
    if (!info.isFile() || !info.isReadable()) {
        AError = QStringLiteral("找不到文件，或文件不能读取：%1").arg(APath);
        return false;
    }
    if (info.size() > ALimits.MaxFileBytes) {
        AError = QStringLiteral("文件太大（超过%1 MB），不能导入。").arg(ALimits.MaxFileBytes / (1024 * 1024));
        return false;
    }
    return true;
}

bool readCsv(const QString &APath, TSheetTable &ATable, QString &AError, const TSheetLimits &ALimits)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly)) {
        AError = QStringLiteral("文件不能读取：%1").arg(file.errorString());
        return false;
    }
    // readAll takes the whole file into memory; checkFile has already compared its size with
    // MaxFileBytes.
    return TCsvSheetReader::Read(file.readAll(), ATable, AError, ALimits);
}

QString unknownKind()
{
    return QStringLiteral("不认识这种文件，请选择csv、xls或xlsx格式的表格文件。");
}
} // namespace

TSheetReader::TFileKind TSheetReader::KindOfFile(const QString &APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return fkUnknown;
    // Content goes before the suffix, so a workbook renamed to .csv is still read as a workbook. A
    // file shorter than these signatures matches neither and falls to the suffix, which is how an
    // empty .csv counts as csv.
    const QByteArray head = file.read(8);
    // A zip archive of another kind passes here as well; the xlsx reader turns it down later for
    // lack of xl/workbook.xml.
    if (head.startsWith("PK\x03\x04"))
        return fkXlsx;
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return fkXls;
    const QString suffix = QFileInfo(APath).suffix().toLower();
    if (suffix == u"csv" || suffix == u"txt" || suffix == u"tsv")
        return fkCsv;
    return fkUnknown;
}

QString TSheetReader::FileFilter()
{
    return QStringLiteral("表格文件 (*.xlsx *.xls *.csv);;所有文件 (*)");
}

bool TSheetReader::SheetNames(const QString &APath, QStringList &ANames, QString &AError, const TSheetLimits &ALimits)
{
    ANames.clear();
    if (!checkFile(APath, AError, ALimits))
        return false;
    switch (KindOfFile(APath)) {
    case fkCsv:
        // completeBaseName drops only the last suffix: sales.north.csv gives "sales.north".
        ANames.append(QFileInfo(APath).completeBaseName());
        return true;
    case fkXls:
        return TXlsSheetReader::SheetNames(APath, ANames, AError);
    case fkXlsx:
        return TXlsxSheetReader::SheetNames(APath, ANames, AError);
    default:
        AError = unknownKind();
        return false;
    }
}

bool TSheetReader::ReadSheet(
    const QString &APath, int ASheetIndex, TSheetTable &ATable, QString &AError, const TSheetLimits &ALimits)
{
    ATable = TSheetTable();
    if (!checkFile(APath, AError, ALimits))
        return false;
    switch (KindOfFile(APath)) {
    case fkCsv:
        // A csv file has a single sheet, so ASheetIndex is not looked at.
        return readCsv(APath, ATable, AError, ALimits);
    case fkXls:
        return TXlsSheetReader::ReadSheet(APath, ASheetIndex, ATable, AError, ALimits);
    case fkXlsx:
        return TXlsxSheetReader::ReadSheet(APath, ASheetIndex, ATable, AError, ALimits);
    default:
        AError = unknownKind();
        return false;
    }
}
