#include "backup/TDatabaseBackupUtils.h"

// Placeholder bodies until the backup engine lands.
bool TDatabaseBackupUtils::TryBackup_OnExit() { return false; }
bool TDatabaseBackupUtils::TryBackup_OnTimer(const QDateTime &) { return false; }
void TDatabaseBackupUtils::TryDeleteExpiredBakFiles() {}
