#pragma once

#include "core/db/TFirebirdConnectionParams.h"

#include <QList>
#include <QString>

namespace Firebird {
class FbException;
class IAttachment;
class IMaster;
class IStatus;
} // namespace Firebird

// One attachment to a database on a Firebird server through the client library's own API,
// beside the program's connection; detached on destruction. Failures raise FbException
// (the server's message through ErrorText) or TFailure.
class TFbServerAttachment
{
public:
    struct TFailure
    {
        QString Text;
    };

    // APath is a path or alias on the server of AParams (a local path without a server).
    TFbServerAttachment(const TFirebirdConnectionParams &AParams, const QString &APath);
    ~TFbServerAttachment();
    TFbServerAttachment(const TFbServerAttachment &) = delete;
    TFbServerAttachment &operator=(const TFbServerAttachment &) = delete;

    // The database file as the server names it (an alias resolved).
    QString FileName();
    // One statement without results in a transaction of its own, waiting for no lock.
    void ExecuteAndCommit(const QString &ASql);
    void Drop();

    static QString ErrorText(const Firebird::FbException &AError);
    // The error codes (isc_arg_gds) of a failure.
    static QList<qint64> ErrorCodes(const Firebird::FbException &AError);

private:
    Firebird::IMaster *FMaster;
    Firebird::IStatus *FStatusObj;
    Firebird::IAttachment *FAttachment = nullptr;
};
