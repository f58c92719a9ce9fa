#pragma once

#include <QDate>
#include <QString>

// The database operation log: off for the whole process, and nothing switches it on.
extern bool AnyDBLogEnabled;

class TAnyDBLog
{
public:
    // One entry "【computer】【time】label" + line break + text, appended to
    // Log/AnyDB/<yyyy-mm-dd>.log in the data folder. Nothing happens while the log is off.
    static void Write(const QString &AText, const QString &ALabel = QString());
    static QString LogFilePath(const QDate &ADay);
};
