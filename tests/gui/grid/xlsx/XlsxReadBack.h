#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Reads an exported workbook back by programs that have nothing to do with the writer:
// openpyxl for what the file stores, LibreOffice Calc for what a spreadsheet shows.
class XlsxReadBack
{
public:
    // {"sheets": [{"name", "freeze", "widths", "rows": [[[type, value, format, bold], ...]]}]}
    static QJsonObject Stored(const QString &AFile, QString *AError);
    // The first sheet's cells as Calc shows them, row by row; AWorkDir holds Calc's profile.
    static QJsonArray Shown(const QString &AFile, const QString &AWorkDir, QString *AError);
    // The pixels a column of stored width AWidth takes in a spreadsheet (a digit 7 pixels wide).
    static int Pixels(double AWidth);
};
