/*
 * Makes spreadsheet fixtures by running outside programs and waiting for them to end. The Python
 * sources sit here as raw string literals and reach the interpreter through -c, with paths and
 * counts as arguments; the three Write functions go through RunPython, while ConvertWithCalc
 * starts LibreOffice itself. WriteRawXlsx first puts its XML into files beside the target, because
 * its script reads the parts from disk. Failures come back as false or an empty path, so callers
 * must check the result before they use a file.
 */
#include "SheetTestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
// The system's interpreter, which has the system's openpyxl.
const QString Python = QStringLiteral("/usr/bin/python3");

// The rows must stay in step, position by position, with giftTexts() in test_sheet_readers.cpp.
// "2024/6/1" is a Python string, so it gets no date format and stays text in the workbooks. H1 and
// H2 are set after the rows and only in the workbooks, so the csv files have seven columns.
const char *giftScript = R"PY(
import sys, datetime, csv, openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904
out = sys.argv[1]
header = ["姓名", "金额", "收/发", "事项", "日期", "备注", "分组"]
D = datetime.date
rows = [
    ["张三", 600, "收", "结婚", D(2024, 3, 5), "表哥", "男方亲戚"],
    ["李四", 200, "发", "乔迁", D(2024, 4, 18), None, "女方朋友"],
    [None, None, None, None, None, None, None],
    ["王五", "abc", "收", "满月", D(2024, 5, 1), None, None],
    ["赵六", 300, "收", "生日", "2024/6/1", None, None],
    ["李四", 500, "收", "升学", D(2024, 7, 1), "第二笔", "女方朋友"],
    ["孙八", 100.5, "发", "结婚", D(2024, 8, 8), None, None],
    ["周九", 800, "借", "结婚", D(2024, 9, 9), None, None],
    ["名" * 51, 100, "收", "结婚", D(2024, 10, 1), None, None],
]
def book(epoch=None):
    wb = openpyxl.Workbook()
    if epoch is not None:
        wb.epoch = epoch
    ws = wb.active
    ws.title = "礼金"
    ws.append(header)
    for r in rows:
        ws.append(r)
    for row in ws.iter_rows(min_row=2):
        if isinstance(row[4].value, datetime.date):
            row[4].number_format = "yyyy-mm-dd"
    ws["H1"] = "已回礼"
    ws["H2"] = True
    wb.create_sheet("备用")["A1"] = "空"
    return wb
book().save(out + "/gifts.xlsx")
book(CALENDAR_MAC_1904).save(out + "/gifts_1904.xlsx")
def text(v):
    if v is None: return ""
    if isinstance(v, datetime.date): return v.strftime("%Y-%m-%d")
    return str(v)
for name, enc in (("gifts_utf8.csv", "utf-8"), ("gifts_gb18030.csv", "gb18030")):
    with open(out + "/" + name, "w", encoding=enc, newline="") as f:
        w = csv.writer(f)
        w.writerow(header)
        for r in rows:
            w.writerow([text(v) for v in r])
)PY";

// Write-only mode streams the rows out instead of keeping the cells in memory, and such a workbook
// starts without a sheet, hence create_sheet. The values follow from the index alone, so runs
// repeat: i = 7 gives 亲友7, 200 + 7 * 100 = 900, 收, 乔迁 and 2017-01-08.
const char *largeScript = R"PY(
import sys, datetime, openpyxl
wb = openpyxl.Workbook(write_only=True)
ws = wb.create_sheet("礼金")
ws.append(["姓名", "金额", "收/发", "事项", "日期", "备注"])
start = datetime.date(2017, 1, 1)
reasons = ["结婚", "满月", "乔迁", "生日", "升学"]
for i in range(int(sys.argv[2])):
    ws.append(["亲友%d" % (i % 5000), 200 + (i % 50) * 100, "收" if i % 2 else "发", reasons[i % 5],
               start + datetime.timedelta(days=i % 3000), "第%d笔" % i])
wb.save(sys.argv[1])
)PY";

// The sheet bytes are copied without parsing, so malformed XML lands in the package as given.
// Deflate matters for the oversized case, where 40 MB of blanks shrink to a small file. An empty
// third argument leaves the shared strings part out.
const char *rawScript = R"PY(
import sys, zipfile
path, sheet, shared = sys.argv[1], open(sys.argv[2], "rb").read(), sys.argv[3]
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>')
    z.writestr("xl/workbook.xml", '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="表一" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr("xl/worksheets/sheet1.xml", sheet)
    if shared:
        z.writestr("xl/sharedStrings.xml", open(shared, "rb").read())
)PY";
} // namespace

bool SheetTestFiles::RunPython(const QString &AScript, const QStringList &AArgs)
{
    QProcess p;
    p.start(Python, QStringList { QStringLiteral("-c"), AScript } + AArgs);
    // Covers a failed start, a run of over two minutes, a crash and an uncaught Python exception,
    // which ends in exit code 1. The exit status comes before the exit code because the code means
    // nothing after a crash.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << "python failed:" << p.readAllStandardError();
        return false;
    }
    return true;
}

QString SheetTestFiles::ConvertWithCalc(
    const QString &ASource, const QString &AFilter, const QString &AOutDir, const QString &ASuffix)
{
    // Declared before the process, so the folder is removed only after the process object is gone.
    // With the user's own profile, a LibreOffice that is already open could take over the request.
    QTemporaryDir profile;
    QDir().mkpath(AOutDir);
    QProcess p;
    p.start(QStringLiteral("soffice"),
        { QStringLiteral("--headless"), QStringLiteral("--norestore"),
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
            QStringLiteral("--convert-to"), AFilter, QStringLiteral("--outdir"), AOutDir, ASource });
    if (!p.waitForFinished(180000) || p.exitCode() != 0) {
        qWarning() << "soffice failed:" << p.readAllStandardError();
        return QString();
    }
    // LibreOffice picks the output name itself: gifts.xlsx with the suffix xls becomes gifts.xls
    // in AOutDir. The file is looked for because exit code 0 alone does not prove that a
    // conversion took place.
    const QString made = QDir(AOutDir).filePath(QFileInfo(ASource).completeBaseName() + QLatin1Char('.') + ASuffix);
    return QFileInfo::exists(made) ? made : QString();
}

bool SheetTestFiles::WriteGiftFiles(const QString &ADir)
{
    return RunPython(QString::fromUtf8(giftScript), { ADir });
}

bool SheetTestFiles::WriteLargeGiftXlsx(const QString &APath, int ARowCount)
{
    return RunPython(QString::fromUtf8(largeScript), { APath, QString::number(ARowCount) });
}

bool SheetTestFiles::WriteRawXlsx(
    const QString &APath, const QByteArray &ASheetXml, const QByteArray &ASharedStringsXml)
{
    // The XML travels in files because it can be tens of megabytes, more than a command line can
    // carry.
    const QString sheet = APath + QStringLiteral(".sheet.xml");
    const QString shared = APath + QStringLiteral(".shared.xml");
    QFile f(sheet);
    if (!f.open(QIODevice::WriteOnly) || f.write(ASheetXml) != ASheetXml.size())
        return false;
    // Flushes the buffered bytes before Python opens the file; the shared strings file is closed
    // by leaving its block.
    f.close();
    if (!ASharedStringsXml.isEmpty()) {
        QFile s(shared);
        if (!s.open(QIODevice::WriteOnly) || s.write(ASharedStringsXml) != ASharedStringsXml.size())
            return false;
    }
    const bool ok
        = RunPython(QString::fromUtf8(rawScript), { APath, sheet, ASharedStringsXml.isEmpty() ? QString() : shared });
    QFile::remove(sheet);
    // When no shared strings were written this just returns false, which is ignored.
    QFile::remove(shared);
    return ok;
}
