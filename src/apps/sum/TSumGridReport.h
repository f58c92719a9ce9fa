#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The text report that "复制" of a sum grid puts on the clipboard: a header line ("序号" and
// the column titles), a line "[n]" with the cells for every grid row, and a last line with
// "合计" and the sum. Columns are three blanks apart; the row column is 5 wide, a left-aligned
// column as wide as its widest cell but at least 15, a right-aligned one at least 10 (display
// widths: a Chinese character counts two).
class TSumGridReport
{
public:
    struct TColumn
    {
        QString Title;
        bool RightAligned = false;
    };

    static QString Build(const QList<TColumn> &AColumns, const QList<QStringList> &ARows, const QString &ASumText);
};
