/*
 * Keeps one menu entry per backup disk and opens the folder an entry stands for. The folder
 * travels only inside the entry's caption: BuildMenuItems_BackupDirs writes it after
 * CaptionPrefix, and Action_OpenBackupFolderExecute reads it back, so the two must agree on the
 * prefix and on the doubled ampersands.
 */
#include "gui/backup/TBackupMenuItems.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/backup/TxBackupShell.h"
#include "core/settings/TOptions.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

QStringList TBackupMenuItems::BackupDisks()
{
    QStringList disks { TDatabaseBackupUtils::ForcedDisk };
    if (Options && Options->DatabaseBackup) {
        const TOptions_DatabaseBackup *o = Options->DatabaseBackup;
        if (o->TimerBackupUsed)
            disks << o->TimerBackupDisk1 << o->TimerBackupDisk2;
        if (o->ExitingBackupUsed)
            disks << o->ExitingBackupDisk1 << o->ExitingBackupDisk2;
    }
    disks = TDatabaseBackupUtils::CollectDisks(disks);
    disks.sort();
    return disks;
}

void TBackupMenuItems::BuildMenuItems_BackupDirs(QMenu *AMenu, QAction *ATemplate, QAction *AEnd)
{
    if (!AMenu || !ATemplate || !AEnd)
        return;
    // A copy of the menu's list, so the indexes hold while entries are removed below.
    const QList<QAction *> actions = AMenu->actions();
    const qsizetype from = actions.indexOf(ATemplate);
    const qsizetype to = actions.indexOf(AEnd);
    if (from < 0 || to <= from)
        return;
    for (qsizetype i = from + 1; i < to; ++i) {
        QAction *old = actions.at(i);
        AMenu->removeAction(old);
        // An action owned by something else is only taken off the menu, as its owner still has to
        // delete it.
        if (old->parent() == AMenu)
            delete old;
    }
    for (const QString &disk : BackupDisks()) {
        const QString folder = TDatabaseBackupUtils::GetCurrentAppBackupRootDir(disk);
        QString caption = QStringLiteral("%1 %2").arg(CaptionPrefix, folder);
        caption.replace(QLatin1Char('&'), QLatin1String("&&")); // a folder name is no mnemonic
        auto *action = new QAction(ATemplate->icon(), caption, AMenu);
        QObject::connect(action, &QAction::triggered, action, [action] { Action_OpenBackupFolderExecute(action); });
        AMenu->insertAction(AEnd, action);
    }
}

void TBackupMenuItems::Action_OpenBackupFolderExecute(QAction *ASender)
{
    if (!ASender)
        return;
    QString caption = ASender->text();
    caption.replace(QLatin1String("&&"), QLatin1String("&"));
    const qsizetype at = caption.indexOf(CaptionPrefix);
    if (at < 0)
        return;
    const QString folder = caption.mid(at + CaptionPrefix.size()).trimmed();
    // Only absolute folders: a relative text would resolve against the working folder.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return;
    // Climbs until a folder exists: if /mnt/a/b and /mnt/a are missing but /mnt is there, /mnt
    // opens. The root is its own parent, which ends the loop.
    QString path = QDir::cleanPath(folder);
    for (;;) {
        if (QFileInfo(path).isDir()) {
            TxBackupShell::OpenFolder(path);
            return;
        }
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return;
        path = parent;
    }
}
