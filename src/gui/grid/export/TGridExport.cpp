/*
 * Runs one export from start to finish: opens a QSaveFile, lets the writer for the chosen format
 * fill it, and commits it only if that writer reports success. QSaveFile collects the data beside
 * the target, so the target's old content is untouched until the commit.
 */
#include "gui/grid/export/TGridExport.h"

#include "core/util/TxAtomicFile.h"
#include "gui/grid/export/TExportHtml.h"
#include "gui/grid/export/TExportRtf.h"
#include "gui/grid/export/TExportSource.h"
#include "gui/grid/export/TExportText.h"
#include "gui/grid/export/TExportXls.h"
#include "gui/grid/export/TExportXlsx.h"

#include <QSaveFile>

bool TGridExport::ExportToFile(const TExportSource &ASource, TExportFormat AFormat, const QString &AFilePath,
    const QString &ATitle, QString *AErrorText)
{
    QSaveFile file(AFilePath);
    auto fail = [&](const QString &AWhy) {
        if (AErrorText)
            *AErrorText = AWhy;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("无法创建文件：%1\n\n%2").arg(AFilePath, file.errorString()));
    bool ok = false;
    QString writerWhy; // what a writer knows better than the file
    // ATitle reaches only the xls, htm and xlsx writers. A format value outside the list leaves ok
    // false and ends as a failure.
    switch (AFormat) {
    case TExportFormat::efXls:
        ok = TExportXls::Write(ASource, &file, ATitle);
        break;
    case TExportFormat::efTxt:
        ok = TExportText::WriteTxt(ASource, &file);
        break;
    case TExportFormat::efCsv:
        ok = TExportText::WriteCsv(ASource, &file);
        break;
    case TExportFormat::efHtm:
        ok = TExportHtml::Write(ASource, &file, ATitle);
        break;
    case TExportFormat::efRtf:
        ok = TExportRtf::Write(ASource, &file);
        break;
    case TExportFormat::efXlsx:
        ok = TExportXlsx::Write(ASource, &file, ATitle, &writerWhy);
        break;
    }
    if (!ok) {
        // Read before cancelWriting, which sets an error of its own in the file. writerWhy stays
        // empty when the device failed, and then the file's own error is the reason.
        const QString why = writerWhy.isEmpty() ? file.errorString() : writerWhy;
        file.cancelWriting();
        return fail(QStringLiteral("写入文件失败：%1\n\n%2").arg(AFilePath, why));
    }
    QString why;
    if (!TxAtomicFile::Commit(file, &why))
        return fail(QStringLiteral("写入文件失败：%1\n\n%2").arg(AFilePath, why));
    return true;
}
