/*
 * Maps the save dialog's filter index to an export format and the format to its file extension,
 * with xls as the fallback both ways.
 */
#include "gui/grid/export/TExportFormat.h"

TExportFormat TExportFormatUtils::FromFilterIndex(int AFilterIndex)
{
    if (AFilterIndex < 1 || AFilterIndex > 6)
        return TExportFormat::efXls;
    // The cast holds because the enumerators have the values 1 to 6: index 3 gives efCsv.
    return TExportFormat(AFilterIndex);
}

QString TExportFormatUtils::Extension(TExportFormat AFormat)
{
    switch (AFormat) {
    case TExportFormat::efXls:
        return QStringLiteral("xls");
    case TExportFormat::efTxt:
        return QStringLiteral("txt");
    case TExportFormat::efCsv:
        return QStringLiteral("csv");
    case TExportFormat::efHtm:
        return QStringLiteral("htm");
    case TExportFormat::efRtf:
        return QStringLiteral("rtf");
    case TExportFormat::efXlsx:
        return QStringLiteral("xlsx");
    }
    return QStringLiteral("xls");
}
