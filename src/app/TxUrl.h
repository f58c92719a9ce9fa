#pragma once

#include <QString>

// Joining addresses and adding query values.
class TxUrl
{
public:
    // S1 with exactly one "/" before S2 (S2's own leading "/" dropped).
    static QString CatUrl(const QString &S1, const QString &S2);
    // AUrl unchanged when it already holds "AName=" (any case); else "?" or "&", AName, "=", S.
    static QString AddValue(const QString &AUrl, const QString &AName, bool ANeedEncode, const QString &S);
    static QString AddValue(const QString &AUrl, const QString &AName, bool ANeedEncode, qint64 AValue);
    // The shortest general decimal form, as 1.05 or 1.
    static QString AddValue(const QString &AUrl, const QString &AName, bool ANeedEncode, double AValue);
    // "rand" with the millisecond tick count, which defeats caches.
    static QString AddRand(const QString &AUrl);
};
