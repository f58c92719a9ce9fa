#pragma once

#include <QString>

class TMiniAppUtils
{
public:
    // The mini-app number compiled into the running program (6 for the gift-money book).
    static qint32 GetAppID_ByComplier();
    // Called once by each program's main() with its compiled number.
    static void SetCompiledAppID(qint32 AAppID);

    static QString MakeAppID00N(qint32 AAppID);
    static QString MakeAppIDName(qint32 AAppID, const QString &AAppName);
};
