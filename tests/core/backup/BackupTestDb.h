#pragma once

#include <QString>
#include <QStringList>

// Real database files for the backup tests, made by the engine's own command-line tool.
namespace BackupTestDb {

inline const QString User = QStringLiteral("SYSDBA");
inline const QString Password = QStringLiteral("pinewoods");

// Creates APath with a table T_ITEM (ID, NAME) holding ARows rows, then runs AExtraSql.
bool Create(const QString &APath, int ARows = 3, const QStringList &AExtraSql = {});
// Runs statements (each ending with ";") against an existing database; COMMIT is added.
bool Execute(const QString &APath, const QStringList &ASql);
// Rows of T_ITEM read through a connection of its own; -1 when the file does not open.
qint64 ItemCount(const QString &APath);

// Every file below ADir, as paths relative to it, sorted.
QStringList FilesUnder(const QString &ADir);

} // namespace BackupTestDb
