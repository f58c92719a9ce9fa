#pragma once

#include "core/backup/TDatabaseBackupUtils.h"

#include <QTemporaryDir>

// A temporary folder standing in for the user's home (where the forced backup goes) while it lives.
class BackupTestHome : public QTemporaryDir
{
public:
    BackupTestHome() { TDatabaseBackupUtils::SetHomeDirOverride(path()); }
    ~BackupTestHome() { TDatabaseBackupUtils::SetHomeDirOverride(QString()); }
    BackupTestHome(const BackupTestHome &) = delete;
    BackupTestHome &operator=(const BackupTestHome &) = delete;
};
