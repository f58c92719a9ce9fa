/*
 * Exports the grid's contents to a file chosen by the user. The steps run in order: check for
 * rows, propose a name, ask for the target, settle format and extension, write through
 * TGridExportSource, then offer to open the result. Each failure ends the run with its own
 * message, while a cancelled dialog ends it silently.
 */
#include "gui/grid/TDataGridExportAction.h"

#include "core/util/TProcedure.h"
#include "core/util/TxProgramLauncher.h"
#include "gui/grid/TBaseFrameDataGrid.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/grid/TGridExportSource.h"
#include "gui/grid/TGridLayoutUtils.h"
#include "gui/grid/TxSaveDialog.h"
#include "gui/grid/export/TGridExport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

bool TDataGridExportAction::Sub_ExportToFile_ByModuleName(const QString &AModuleName)
{
    TDBGrid *grid = FFrame.Grid1;
    if (TDBGridHelper::Grid_Check_IsNoRecords(grid)) {
        TProcedure::ShowHintText(grid, TDBGridHelper::NoRecordsText, 1500, MB_ERROR);
        return false;
    }
    const QString module = AModuleName.isEmpty() ? QStringLiteral("导出记录") : AModuleName;
    // The time stamp gives each second its own proposal, for example "导出记录_20240131_154500.xls".
    const QString proposed = QStringLiteral("%1_%2.xls")
                                 .arg(module, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));

    QWidget *owner = TGridLayoutUtils::FindOwnerFormOrWindow(&FFrame);
    const TDbDataSet *ds = FFrame.DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) {
        TProcedure::MsgBox(owner, QStringLiteral("一条记录也没有，导出失败！"), MB_ERROR, QStringLiteral("失败"));
        return true;
    }
    TSaveDialogRequest request;
    request.Owner = owner;
    request.Filter = QStringLiteral("Excel 文件 (*.xls)|*.xls|纯文本文件(*.txt)|*.txt|纯文本表格文件 (*.csv)|*.CSV|"
                                    "HTML网页格式文件(*.htm)|*.htm|Word格式文件(*.rtf)|*.rtf|"
                                    "Excel 2007 工作簿 (*.xlsx)|*.xlsx");
    request.FilterIndex = 1;
    request.DefaultExt = QStringLiteral("xls");
    request.FileName = proposed;
    // A plain file name has the path ".", which is passed as an empty folder. Only a module name
    // that contains a path sets a starting folder.
    request.InitialDir = QFileInfo(proposed).path() == QLatin1String(".") ? QString() : QFileInfo(proposed).path();
    request.OverwritePrompt = true;
    const TSaveDialogResult answer = TxSaveDialog::Execute(request);
    if (!answer.Accepted)
        return true;

    QString fileName = answer.FileName.trimmed();
    // The chosen filter decides the format, not the extension the user typed.
    const TExportFormat format = TExportFormatUtils::FromFilterIndex(answer.FilterIndex);
    const QString ext = TExportFormatUtils::Extension(format);
    // The comparison ignores case: for "xls", "list" becomes "list.xls" while "list.XLS" stays as
    // typed.
    if (fileName.right(ext.size()).toUpper() != ext.toUpper())
        fileName += QLatin1Char('.') + ext;

    QString error;
    const TGridExportSource source(grid);
    if (!TGridExport::ExportToFile(source, format, fileName, module, &error)) {
        TProcedure::MsgBox(owner, error, MB_ERROR, QStringLiteral("错误"));
        return true;
    }
    // Native separators are for the message only; the URL below is built from the path with Qt's
    // forward slashes.
    const QString path = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    if (TProcedure::MsgBox(owner, QStringLiteral("导出成功！目标文件：%1\n\n立即打开查看吗？").arg(path),
            MB_INFORMATION | 4, QStringLiteral("导出成功！"))
        == ID_YES)
        TxProgramLauncher::OpenUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    return true;
}
