#pragma once

#include <QString>

// The server password of the book in the system keyring (never in a file of the program).
// Without a keyring service nothing is stored: the caller asks the user each start.
class TBookPasswordStore
{
public:
    enum class TResult { Done, NotFound, NoKeyring };

    static TResult Read(const QString &AKey, QString *APassword, QString *AError = nullptr);
    static TResult Write(const QString &AKey, const QString &APassword, QString *AError = nullptr);
    static TResult Remove(const QString &AKey, QString *AError = nullptr);
    // The keyring's service name of the program.
    static QString ServiceName() { return QStringLiteral("example.lancheng.MiniApps.BookServer"); }
};
