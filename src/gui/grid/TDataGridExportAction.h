#pragma once

#include <QString>

class TBaseFrameDataGrid;

// "导出Excel文件" of a list: what the grid shows is written to a file that the user names in
// the save dialog (Excel, text, CSV, HTML, Word or Excel 2007 format, by the dialog's filter), then the
// user may open it at once.
class TDataGridExportAction
{
public:
    explicit TDataGridExportAction(TBaseFrameDataGrid &AFrame)
        : FFrame(AFrame)
    { }

    // AModuleName heads the file and names it ("导出记录" when empty). False only when there
    // are no rows; a cancelled dialog or a failed write still gives true.
    bool Sub_ExportToFile_ByModuleName(const QString &AModuleName);

private:
    TBaseFrameDataGrid &FFrame;
};
