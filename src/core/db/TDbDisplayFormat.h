#pragma once

#include "core/db/TDbFieldType.h"

#include <QString>
#include <QVariant>

// Field values as text, by the classic display formats: dates with y, m, d, h, n (minute),
// s and z; numbers with "0", "#", "," (thousands) and "." (decimals).
class TDbDisplayFormat
{
public:
    static QString Format(TFieldType AType, const QVariant &AValue, const QString &AFormat);
    // The classic date format as a Qt date-time format ("yyyy-mm-dd hh:nn" -> "yyyy-MM-dd HH:mm").
    static QString ToQtDateTimeFormat(const QString &AFormat);
    static QString FormatNumber(double AValue, const QString &AFormat);
};
