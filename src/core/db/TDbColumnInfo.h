#pragma once

#include "core/db/TDbFieldType.h"

#include <QList>
#include <QString>

class QSqlRecord;

// A column of a query result as the dataset needs it.
class TDbColumnInfo
{
public:
    QString Name;
    QString OriginTable;
    TFieldType Type = TFieldType::ftUnknown;
    int Size = 0;
    bool Required = false;
    bool FixedChar = false;

    static QList<TDbColumnInfo> FromRecord(const QSqlRecord &ARecord, int ABytesPerChar);
};
