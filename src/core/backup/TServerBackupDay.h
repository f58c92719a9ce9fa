#pragma once

#include "core/db/TFirebirdConnectionParams.h"

#include <QDate>
#include <QString>

// The exit backup of a book on a server is taken by one computer a day: the first to close
// the program that day claims the day with a row in the book's own database (the primary
// key is the day, so of two computers claiming at once exactly one succeeds), and the others
// skip it. A computer whose backups all failed gives the day back.
class TServerBackupDay
{
public:
    enum TClaim {
        claimOurs, // this computer takes the backup
        claimTaken, // another computer took it that day
        claimFailed // the server could not be asked
    };

    static inline const QString TableName = QStringLiteral("T_EXIT_BACKUP_DAY");

    static TClaim TryClaim(const TFirebirdConnectionParams &AParams, const QDate &ADay, const QString &AComputerName,
        QString *AError = nullptr);
    static bool Release(const TFirebirdConnectionParams &AParams, const QDate &ADay, QString *AError = nullptr);
};
