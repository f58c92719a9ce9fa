/*
 * Holds the position of a rejected line together with its full text and the part taken as the
 * number, all as copies of its own.
 */
#pragma once

#include <QString>

// One invalid line of number text.
class TError
{
public:
    TError() = default;
    TError(qint32 ALineIndex, const QString &ALineString, const QString &ANumberString)
        : FLineIndex(ALineIndex)
        , FLineString(ALineString)
        , FNumberString(ANumberString)
    { }

    qint32 LineIndex() const { return FLineIndex; } // 0-based
    const QString &LineString() const { return FLineString; }
    const QString &NumberString() const { return FNumberString; }

    qint32 FLineIndex = 0;
    QString FLineString;
    QString FNumberString;
};
