/*
 * Makes, places and expires the backup copies of the current book, which is either a local
 * database file or a database on a Firebird server. A disk text from the options is turned into a
 * folder by DiskFolder, extended to a dated path by GetCurrentAppBackupFullPath, and filled by
 * BackupToDisk, which checks the disk and calls BackupFile. The timer and exit entry points run
 * this path for each disk that CollectDisks leaves over. The server parameters and the home folder
 * override are static state shared by all calls.
 */
#include "core/backup/TDatabaseBackupUtils.h"

#include "core/util/TClock.h"

#include "core/backup/TExpiredBakMan.h"
#include "core/backup/TFbServiceBackup.h"
#include "core/backup/TServerBackupDay.h"
#include "core/backup/TServerBookBackup.h"
#include "core/backup/TxBackupShell.h"
#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TFdbBackupCopy.h"
#include "core/settings/TOptions.h"
#include "core/util/TProcedure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <optional>

namespace {
QString &homeOverride()
{
    static QString dir;
    return dir;
}

// A lone "/" becomes empty, which still works for the callers, because they append a part that
// starts with "/" or add one themselves.
QString withoutTrailingSlash(QString APath)
{
    while (APath.endsWith(QLatin1Char('/')))
        APath.chop(1);
    return APath;
}

std::optional<TFirebirdConnectionParams> &serverBook()
{
    static std::optional<TFirebirdConnectionParams> params;
    return params;
}

// The server the program's database object is connected to, when it names one.
std::optional<TFirebirdConnectionParams> databaseObjectServer()
{
    const TDbConnection *c = AnyDB ? AnyDB->Connection() : nullptr;
    // A blank server name means that the connection is to no named server, so the book counts as a
    // local file.
    if (!c || c->Param(QStringLiteral("Server")).trimmed().isEmpty())
        return std::nullopt;
    bool portOk = false;
    const int port = c->Param(QStringLiteral("Port")).toInt(&portOk);
    TFirebirdConnectionParams p;
    // A port that is missing, not a number or not positive becomes 3050, the usual Firebird port.
    p.FromRemote(c->Param(QStringLiteral("Server")).trimmed(), portOk && port > 0 ? port : 3050,
        c->Param(QStringLiteral("Database")), c->Param(QStringLiteral("User_Name")),
        c->Param(QStringLiteral("Password")), c->Param(QStringLiteral("CharacterSet")));
    return p;
}

// The book's server: the one set for the backups, else the database object's.
std::optional<TFirebirdConnectionParams> currentServerBook()
{
    return serverBook() ? serverBook() : databaseObjectServer();
}

// Partial copies older than this were left by a run that died; a running copy is younger.
constexpr qint64 kStaleTemporarySecs = 3600;

// Deletes abandoned partial copies directly in AFolder, hidden ones included; subfolders and
// symbolic links are left alone.
void removeStaleTemporaryCopies(const QString &AFolder)
{
    const QFileInfoList files = QDir(AFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    const QDateTime now = QDateTime::currentDateTime();
    for (const QFileInfo &fi : files) {
        // The age must exceed one hour. A file dated in the future has a negative age and is kept.
        if (TFdbBackupCopy::IsTemporaryCopyName(fi.fileName()) && fi.lastModified().secsTo(now) > kStaleTemporarySecs)
            QFile::remove(fi.absoluteFilePath());
    }
}

// Stores the reason if the caller wants one and returns false, so that a failing method can report
// and leave in one statement.
bool failWith(QString *AError, const QString &AReason)
{
    if (AError)
        *AError = AReason;
    return false;
}

} // namespace

QDateTime TDatabaseBackupUtils::Now()
{
    return TClock::Now();
}

void TDatabaseBackupUtils::SetServerBook(const TFirebirdConnectionParams &AParams)
{
    serverBook() = AParams;
}

void TDatabaseBackupUtils::ClearServerBook()
{
    serverBook().reset();
}

bool TDatabaseBackupUtils::IsServerBook()
{
    return currentServerBook().has_value();
}

// The server's path text for a server book, else the local file path, or an empty string when
// there is no App object.
QString TDatabaseBackupUtils::BookLocation()
{
    if (const std::optional<TFirebirdConnectionParams> server = currentServerBook())
        return TFbServiceBackup::ServerPath(*server, server->AliasName);
    return App ? App->fdbFilePath : QString();
}

void TDatabaseBackupUtils::SetHomeDirOverride(const QString &ADir)
{
    homeOverride() = ADir;
}

// Compares the hour alone, so if 12 is a backup hour, every time from 12:00 to 12:59 matches. A
// caller that polls must itself prevent repeats within the hour.
bool TDatabaseBackupUtils::IsBackupHour(const QDateTime &ADateTime)
{
    const int hour = ADateTime.time().hour();
    return std::any_of(BackupHours.begin(), BackupHours.end(), [hour](quint16 h) { return h == hour; });
}

// Maps a disk text to a folder: ForcedDisk, in either case, stands for the home folder or its
// override, and an absolute path stands for itself. Other texts give an empty string, which
// callers take as "no such disk". Whether the folder exists is not checked here.
QString TDatabaseBackupUtils::DiskFolder(const QString &ADisk)
{
    const QString disk = ADisk.trimmed();
    if (disk.compare(ForcedDisk, Qt::CaseInsensitive) == 0)
        return QDir::cleanPath(homeOverride().isEmpty() ? QDir::homePath() : homeOverride());
    if (!disk.isEmpty() && QDir::isAbsolutePath(disk))
        return QDir::cleanPath(disk);
    return QString();
}

QString TDatabaseBackupUtils::GetCurrentAppBackupRootDir(const QString &ADisk)
{
    if (ADisk.trimmed().isEmpty())
        return QString();
    QString base = DiskFolder(ADisk);
    if (base.isEmpty())
        base = ADisk.trimmed(); // shown as typed; it names no folder here
    // The name is part of the folder, so backups and the expiry find each other only while brand
    // word and ChsName stay the same.
    const QString chsName = CurrentAppConfig ? CurrentAppConfig->ChsName : QString();
    return withoutTrailingSlash(base) + QStringLiteral("/我的数据库备份/")
        + QStringLiteral("%1(%2)数据库备份").arg(TVendorSettings::CurrentBrandWord(), chsName);
}

// Builds root, day folder and file name with zero-padded numbers. For 5 March 2024, 09:07:02 and
// the description "X" the result ends in "/2024年03月05日/09时07分02秒 X.bak". The time goes down to
// seconds, so two calls within one second with the same description give the same path.
QString TDatabaseBackupUtils::MakeDestFilePath(
    const QString &ARootDir, const QDateTime &ANow, const QString &ABackupDesc)
{
    const QDate d = ANow.date();
    const QTime t = ANow.time();
    const QString dateDir = QString::asprintf("%04d", d.year()) + QStringLiteral("年")
        + QString::asprintf("%02d", d.month()) + QStringLiteral("月") + QString::asprintf("%02d", d.day())
        + QStringLiteral("日");
    const QString fileName = QString::asprintf("%02d", t.hour()) + QStringLiteral("时")
        + QString::asprintf("%02d", t.minute()) + QStringLiteral("分") + QString::asprintf("%02d", t.second())
        + QStringLiteral("秒");
    return withoutTrailingSlash(ARootDir) + QLatin1Char('/') + dateDir + QLatin1Char('/')
        + QStringLiteral("%1 %2.bak").arg(fileName, ABackupDesc);
}

QString TDatabaseBackupUtils::GetCurrentAppBackupFullPath(
    const QString &ADisk, const QDateTime &ANow, const QString &ABackupDesc)
{
    return MakeDestFilePath(GetCurrentAppBackupRootDir(ADisk), ANow, ABackupDesc);
}

// Copies the book to ADestFilePath, through the server when there is one, else from the local
// file. The folder is created when missing. Failures, including standard exceptions from the copy,
// come back as false with the reason in AError.
bool TDatabaseBackupUtils::BackupFile(const QString &ADestFilePath, QString *AError)
{
    try {
        if (const std::optional<TFirebirdConnectionParams> server = currentServerBook()) {
            // Checked before mkpath, which would create a relative path below the working
            // directory.
            if (!QDir::isAbsolutePath(ADestFilePath))
                return failWith(AError, QStringLiteral("目标路径无效：%1").arg(ADestFilePath));
            const QString folder = QFileInfo(ADestFilePath).absolutePath();
            if (!QDir().mkpath(folder))
                return failWith(AError, QStringLiteral("无法创建文件夹：%1").arg(folder));
            // Old partial copies go first, which frees their space for the new one.
            removeStaleTemporaryCopies(folder);
            return TServerBookBackup::CopyTo(*server, ADestFilePath, AError);
        }
        if (!App || App->fdbFilePath.isEmpty())
            return failWith(AError, QStringLiteral("没有数据库文件"));
        if (!QDir::isAbsolutePath(ADestFilePath))
            return failWith(AError, QStringLiteral("目标路径无效：%1").arg(ADestFilePath));
        const QString folder = QFileInfo(ADestFilePath).absolutePath();
        if (!QDir().mkpath(folder))
            return failWith(AError, QStringLiteral("无法创建文件夹：%1").arg(folder));
        removeStaleTemporaryCopies(folder);
        // Without a VendorSettings object the defaults of a freshly built one are used.
        const QString user = VendorSettings ? VendorSettings->DatabaseAdminUser : TVendorSettings().DatabaseAdminUser;
        const QString password
            = VendorSettings ? VendorSettings->DatabaseAdminPassword : TVendorSettings().DatabaseAdminPassword;
        return TFdbBackupCopy::CopyTo(App->fdbFilePath, ADestFilePath, user, password, AError);
    } catch (const std::exception &e) {
        return failWith(AError, QString::fromLocal8Bit(e.what()));
    }
}

bool TDatabaseBackupUtils::BackupToDisk(const QString &ADisk, const QString &ADestFilePath, QString *AError)
{
    QString error;
    const QString folder = DiskFolder(ADisk);
    // The disk folder itself must exist already. BackupFile would otherwise create it along with
    // the subfolders and report success for a disk that is not there.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        error = QStringLiteral("磁盘不存在：%1").arg(ADisk);
    else if (BackupFile(ADestFilePath, &error))
        return true;
    // Logged here as well, since some callers pass no AError and would lose the reason.
    qWarning("database backup to %s failed: %s", qUtf8Printable(ADestFilePath), qUtf8Printable(error));
    return failWith(AError, error);
}

// Opens the backup folder of a disk, or the disk folder itself while no backup folder exists.
// False means a blank disk text; true does not promise that a folder was opened.
bool TDatabaseBackupUtils::OpenFolder_ByDisk(const QString &ADisk)
{
    if (ADisk.trimmed().isEmpty())
        return false;
    const QString root = GetCurrentAppBackupRootDir(ADisk);
    if (QDir::isAbsolutePath(root) && QFileInfo(root).isDir()) {
        TxBackupShell::OpenFolder(root);
    } else {
        const QString disk = DiskFolder(ADisk);
        if (!disk.isEmpty() && QFileInfo(disk).isDir())
            TxBackupShell::OpenFolder(disk);
    }
    return true;
}

QStringList TDatabaseBackupUtils::CollectDisks(const QStringList &ADisks)
{
    // Texts that name one folder ("d:" and "D:", the home folder typed out and "D:") are one
    // disk: two copies would go onto one file. Texts naming none compare without regard to case.
    QStringList result;
    QStringList folders;
    for (QString disk : ADisks) {
        // Question marks are dropped before trimming, so a text of nothing but "?" and blanks
        // counts as empty and is skipped.
        disk.remove(QLatin1Char('?'));
        disk = disk.trimmed();
        if (disk.isEmpty())
            continue;
        const QString folder = DiskFolder(disk);
        // The cleaned folder serves as the key: "/mnt/a" and "/mnt/a/" both give "/mnt/a", so the
        // second is dropped. The first spelling and the given order are kept.
        const QString identity = folder.isEmpty() ? disk.toUpper() : folder;
        if (folders.contains(identity))
            continue;
        folders << identity;
        result << disk;
    }
    return result;
}

bool TDatabaseBackupUtils::TryBackup_D(const QDateTime &, const QString &ABackupDesc)
{
    return BackupToDisk(ForcedDisk, GetCurrentAppBackupFullPath(ForcedDisk, Now(), ABackupDesc));
}

bool TDatabaseBackupUtils::TryBackup_OnTimer(const QDateTime &ARightDateTime)
{
    // Without options, or with the timer backup switched off, no disk is touched.
    if (!Options || !Options->DatabaseBackup || !Options->DatabaseBackup->TimerBackupUsed)
        return false;
    const TOptions_DatabaseBackup *o = Options->DatabaseBackup;
    bool result = false;
    // The given time is used for each path instead of the clock, so the copies on both disks carry
    // the same time stamp even if the first one takes long.
    for (const QString &disk : CollectDisks({ o->TimerBackupDisk1, o->TimerBackupDisk2 }))
        result = BackupToDisk(disk, GetCurrentAppBackupFullPath(disk, ARightDateTime, DescTimer));
    return result;
}

bool TDatabaseBackupUtils::TryBackup_OnExit()
{
    // Read once, so that the claim, the file names and a later Release all use the same day, even
    // when a backup runs past midnight.
    const QDateTime now = Now();
    // The forced disk is backed up on exit even with the option switched off; the option only adds
    // its two disks.
    QStringList disks { ForcedDisk };
    if (Options && Options->DatabaseBackup && Options->DatabaseBackup->ExitingBackupUsed)
        disks << Options->DatabaseBackup->ExitingBackupDisk1 << Options->DatabaseBackup->ExitingBackupDisk2;
    // Of the computers sharing a server book, the first to close the program today backs it
    // up; the others have nothing to do. When the server cannot be asked, the backups below
    // report why.
    bool claimed = false;
    const std::optional<TFirebirdConnectionParams> server = currentServerBook();
    if (server) {
        QString error;
        switch (TServerBackupDay::TryClaim(*server, now.date(), TApp::ReadComputerName(), &error)) {
        case TServerBackupDay::claimTaken:
            // Another computer has claimed today, so this one makes no copy, not even on its own
            // forced disk.
            return false;
        case TServerBackupDay::claimOurs:
            claimed = true;
            break;
        case TServerBackupDay::claimFailed:
            qWarning("the exit backup day could not be claimed: %s", qUtf8Printable(error));
            // The backups go on, but claimed stays false, so a day that was not obtained is not
            // released below.
            break;
        }
    }
    bool anyDone = false;
    for (const QString &disk : CollectDisks(disks)) {
        const QString dest = GetCurrentAppBackupFullPath(disk, now, DescExit);
        QString reason;
        // A failed disk shows a message and the loop goes on to the next one. A single good copy
        // is enough to keep the day claimed.
        if (BackupToDisk(disk, dest, &reason)) {
            anyDone = true;
            continue;
        }
        const QStringList lines { QStringLiteral("数据库备份失败！"), QString(), QStringLiteral("目标文件："), dest,
            QStringLiteral("失败原因：") + reason, QString(),
            QStringLiteral("请检查磁盘剩余空间，如果磁盘剩余空间不足，请删除一些无用的文件！") };
        TProcedure::MsgBox(nullptr, lines.join(QLatin1Char('\n')), MB_ERROR, QStringLiteral("数据备份失败"));
    }
    // Without any backup made the day stays open for the next computer that closes.
    if (claimed && !anyDone)
        TServerBackupDay::Release(*server, now.date());
    return false;
}

// Removes expired backup folders on each disk the options name, plus the forced one. The switches
// for timer and exit backup are not looked at, so old copies still expire after a backup kind is
// turned off.
void TDatabaseBackupUtils::TryDeleteExpiredBakFiles()
{
    QStringList disks { ForcedDisk };
    if (Options && Options->DatabaseBackup) {
        const TOptions_DatabaseBackup *o = Options->DatabaseBackup;
        disks << o->TimerBackupDisk1 << o->TimerBackupDisk2 << o->ExitingBackupDisk1 << o->ExitingBackupDisk2;
    }
    for (const QString &disk : CollectDisks(disks)) {
        // A new object for each disk, so one scan's findings are not carried into the next.
        // ScanDir has to run first, as it tells the object which folder to work on.
        TExpiredBakMan man;
        man.ScanDir(GetCurrentAppBackupRootDir(disk), 10);
        man.DeleteExpiredDirs();
    }
}
