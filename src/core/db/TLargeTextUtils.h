#pragma once

#include <QString>

// Named long texts in t_<app>_LargeText of the running mini-app (t_006_LargeText), through
// the global database object. Nothing here commits.
class TLargeTextUtils
{
public:
    static QString TableName();
    static QString ReadFromDB(qint32 ALargeID);
    static bool SaveToDB(qint32 ALargeID, const QString &ALargeText);
    static bool SaveToDB(qint32 ALargeID, const QString &ALargeName, const QString &ALargeText);

private:
    static bool Save(qint32 ALargeID, const QString *ALargeName, const QString &ALargeText);
};
