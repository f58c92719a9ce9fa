#pragma once

#include "gui/grid/export/TExportFormat.h"

#include <QString>

class TExportSource;

// Writes an export file in one of the six formats. The file is replaced only when the whole
// export succeeded; on failure AErrorText (when given) tells why and an earlier file stays.
class TGridExport
{
public:
    static bool ExportToFile(const TExportSource &ASource, TExportFormat AFormat, const QString &AFilePath,
        const QString &ATitle, QString *AErrorText = nullptr);
};
