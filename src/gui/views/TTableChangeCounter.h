#pragma once

#include <QString>

// How often each table was written in this run by the program's own dialogs, lists and
// imports. A list remembers the counts of the tables it shows when it loads its rows; when
// it is shown again and a count has moved on, its rows are out of date. Table names are
// compared without regard to case.
class TTableChangeCounter
{
public:
    static void MarkChanged(const QString &ATableName);
    static quint64 Count(const QString &ATableName);
};
