#pragma once

#include "core/db/TFirebirdConnectionParams.h"

#include <QString>

// The backup service of a Firebird server (its services manager running gbak inside the
// server), reached through the client library. The backup stream travels over the
// connection, so the backup file is written on this computer and a restore reads it from
// here; only the databases live on the server.
//
// Every operation returns false on failure with the reason in *AError: the server's own
// message, or what could not be done on this computer with the system's reason.
class TFbServiceBackup
{
public:
    // "host/port:" + APath, the form the client library takes for a server's database or
    // its services manager ("service_mgr").
    static QString ServerPath(const TFirebirdConnectionParams &AParams, const QString &APath);

    // Writes the gbak backup of the book into the open file AFd (ADestPath names it in messages).
    static bool BackupToFd(
        const TFirebirdConnectionParams &AParams, int AFd, const QString &ADestPath, QString *AError = nullptr);
    // Restores the local gbak file into a new database at AServerDbPath (a path on the server).
    static bool RestoreFromFile(const TFirebirdConnectionParams &AParams, const QString &ABackupFile,
        const QString &AServerDbPath, QString *AError = nullptr);

    // The book's file path as the server knows it (the alias resolved).
    static bool ServerFileName(const TFirebirdConnectionParams &AParams, QString *AFileName, QString *AError = nullptr);
    // Drops the database at AServerDbPath, bringing it online first when a failed restore left it shut down.
    static bool DropDatabase(
        const TFirebirdConnectionParams &AParams, const QString &AServerDbPath, QString *AError = nullptr);
};
