#pragma once

#include <QString>

// Query values appended to addresses of the vendor's servers.
class TxUrl
{
public:
    // AUrl with "AName=AValue" after "?" or "&"; unchanged when AUrl already holds "AName=" (any case).
    static QString AddValue(const QString &AUrl, const QString &AName, const QString &AValue, bool ANeedEncode);
    // AUrl with "rand" set to the milliseconds since the system started (defeats caches).
    static QString AddRand(const QString &AUrl);
    static qint64 MilliSecondsSinceSystemStart();
    // AUrl with "version" (not encoded): "%.2f" when AVersion times 100 is exactly a whole
    // number (1.0 gives "1.00", 1.5 "1.50"), "%g" otherwise (1.07 gives "1.07").
    static QString AddVersion(const QString &AUrl, double AVersion);
};
