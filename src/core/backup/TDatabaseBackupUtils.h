#pragma once

#include "core/db/TFirebirdConnectionParams.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// Copies of the database file: on exit, at the backup hours, and the expiry of old days.
//
// A "disk" is a text naming where backups go: "D:" is the user's home folder; any other
// text is taken as a folder path and must be absolute (drive letters such as "E:" name
// nothing on this platform and fail like a missing drive).
class TDatabaseBackupUtils
{
public:
    // The whole hours of the timed backup, in order.
    static constexpr std::array<quint16, 4> BackupHours { 8, 12, 16, 20 };
    static bool IsBackupHour(const QDateTime &ADateTime);

    static inline const QString DescTimer = QStringLiteral("定时备份");
    static inline const QString DescExit = QStringLiteral("退出时备份");
    static inline const QString ForcedDisk = QStringLiteral("D:");

    // The folder a disk stands for (no trailing separator); empty when it names none.
    static QString DiskFolder(const QString &ADisk);
    // Disk folder + "我的数据库备份/<brand>(<ChsName>)数据库备份", without a trailing separator.
    static QString GetCurrentAppBackupRootDir(const QString &ADisk);
    static QString GetCurrentAppBackupFullPath(const QString &ADisk, const QDateTime &ANow, const QString &ABackupDesc);
    // ARootDir + "/2024年03月05日/12时00分00秒 <desc>.bak".
    static QString MakeDestFilePath(const QString &ARootDir, const QDateTime &ANow, const QString &ABackupDesc);

    // A verified, consistent copy of the database at ADestFilePath; an earlier file there is
    // replaced only by a complete copy. *AError gets the reason of a failure.
    static bool BackupFile(const QString &ADestFilePath, QString *AError = nullptr);
    // BackupFile onto a disk: the disk's own folder must exist (an unplugged disk's mount
    // point is not made on the system disk); only the backup folders below it are made.
    // A failure is logged with its reason.
    static bool BackupToDisk(const QString &ADisk, const QString &ADestFilePath, QString *AError = nullptr);
    // Opens the disk's backup root folder, or the disk's folder when there is no backup yet.
    static bool OpenFolder_ByDisk(const QString &ADisk);

    static bool TryBackup_D(const QDateTime &ANow, const QString &ABackupDesc);
    static bool TryBackup_OnTimer(const QDateTime &ARightDateTime);
    // Always false; every failed disk is reported in a box owned by the main window, with the
    // reason of the failure below the destination.
    static bool TryBackup_OnExit();
    static void TryDeleteExpiredBakFiles();

    // The entries trimmed with "?" dropped; empty ones and repeats of a disk (texts naming
    // the same folder) are removed, the first occurrence kept.
    static QStringList CollectDisks(const QStringList &ADisks);

    // A book kept on a Firebird server: its backups are taken by the server's backup service
    // and checked by a restore on the server (TServerBookBackup), and the exit backup is
    // taken by one computer a day (TServerBackupDay). Without a server set here, the server
    // the program's database object is connected to counts; a local file book is the default.
    static void SetServerBook(const TFirebirdConnectionParams &AParams);
    static void ClearServerBook();
    static bool IsServerBook();
    // Where the book is, as the user is shown it: "host/port:path" on a server, else the file.
    static QString BookLocation();

    // The program clock (tests fix it through TClock).
    static QDateTime Now();
    // Tests place the home folder; an empty value restores the real one.
    static void SetHomeDirOverride(const QString &ADir);
};
