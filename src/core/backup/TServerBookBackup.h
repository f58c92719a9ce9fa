#pragma once

#include "core/db/TFirebirdConnectionParams.h"

#include <QString>

// A backup of a book kept on a Firebird server, taken by the server's backup service (gbak
// format) and written on this computer. The stream is written under a hidden temporary name
// beside the destination and synced; it is then checked by a restore into a temporary
// database on the server, whose row counts must equal the book's, and that database is
// dropped. Only a checked file takes the destination's name; on any failure the destination
// is untouched and the temporary file is gone.
class TServerBookBackup
{
public:
    // The destination's folder must exist. *AError gets the reason of a failure as the user is shown it.
    static bool CopyTo(
        const TFirebirdConnectionParams &AParams, const QString &ADestFilePath, QString *AError = nullptr);

    // The temporary database a check restores into: beside the book on the server, hidden.
    static QString VerifyDatabasePath(const QString &AServerFileName, const QString &ATag);
};
