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
};
