#pragma once

#include <QDateTime>

// Copies of the database file: on exit, at the backup hours, and the expiry of old days.
class TDatabaseBackupUtils
{
public:
    static bool TryBackup_OnExit();
    static bool TryBackup_OnTimer(const QDateTime &ARightDateTime);
    static void TryDeleteExpiredBakFiles();
};
