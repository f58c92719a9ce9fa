/*
 * Translates the fields of a Qt SQL record into the column descriptions used by the dataset, in
 * the same order. Qt's value type selects the field type, and Firebird's type code settles cases
 * where one Qt type stands for several column kinds.
 */
#include "core/db/TDbColumnInfo.h"

#include <QSqlField>
#include <QSqlRecord>

namespace {
// Firebird's SQL type codes (without the NULL flag bit).
constexpr int SqlText = 452;
constexpr int SqlShort = 500;
constexpr int SqlBlob = 520;
}

QList<TDbColumnInfo> TDbColumnInfo::FromRecord(const QSqlRecord &ARecord, int ABytesPerChar)
{
    QList<TDbColumnInfo> list;
    for (int i = 0; i < ARecord.count(); ++i) {
        const QSqlField f = ARecord.field(i);
        TDbColumnInfo c;
        c.Name = f.name();
        c.OriginTable = f.tableName();
        c.Required = f.requiredStatus() == QSqlField::Required;
        // Clears the NULL flag in the lowest bit, so a nullable 501 and a plain 500 both match
        // SqlShort.
        const int sqlType = f.typeID() & ~1;
        switch (f.metaType().id()) {
        case QMetaType::Int:
            c.Type = sqlType == SqlShort ? TFieldType::ftSmallint : TFieldType::ftInteger;
            break;
        case QMetaType::LongLong:
            c.Type = TFieldType::ftLargeint;
            break;
        case QMetaType::Double:
            // A positive precision() also becomes the Size: 2 gives ftBCD with Size 2, while 0
            // gives ftFloat with Size 0.
            c.Type = f.precision() > 0 ? TFieldType::ftBCD : TFieldType::ftFloat;
            c.Size = f.precision() > 0 ? f.precision() : 0;
            break;
        case QMetaType::Bool:
            c.Type = TFieldType::ftBoolean;
            break;
        case QMetaType::QDate:
            c.Type = TFieldType::ftDate;
            break;
        case QMetaType::QTime:
            c.Type = TFieldType::ftTime;
            break;
        case QMetaType::QDateTime:
            c.Type = TFieldType::ftDateTime;
            break;
        case QMetaType::QByteArray:
            // A text BLOB carries its character set where a binary one carries none.
            c.Type = (sqlType == SqlBlob && f.precision() > 0) ? TFieldType::ftMemo : TFieldType::ftBlob;
            break;
        default: {
            c.Type = TFieldType::ftString;
            const int bytes = f.length();
            // Turns a byte length into characters: 40 bytes at 4 per character give 10. A length
            // that does not divide evenly is kept unchanged.
            c.Size = (ABytesPerChar > 1 && bytes % ABytesPerChar == 0) ? bytes / ABytesPerChar : bytes;
            c.FixedChar = sqlType == SqlText;
            break;
        }
        }
        list.append(c);
    }
    return list;
}
