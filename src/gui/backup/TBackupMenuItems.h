#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QMenu;

// The entries of the database menu that open the backup root folder of each disk in use.
// The main menu calls BuildMenuItems_BackupDirs each time that menu opens, passing its
// invisible template entry and end marker.
class TBackupMenuItems
{
public:
    static inline const QString CaptionPrefix = QStringLiteral("打开备份文件夹");

    // Removes the entries between ATemplate and AEnd, then puts one entry per disk before AEnd
    // (caption "打开备份文件夹 <root folder>", the template's icon, opening that folder).
    static void BuildMenuItems_BackupDirs(QMenu *AMenu, QAction *ATemplate, QAction *AEnd);
    // "D:", the timed disks when timed backups are on, the exit disks when exit backups are on; sorted.
    static QStringList BackupDisks();
    // Opens the folder named in the entry's caption, or its nearest existing parent.
    static void Action_OpenBackupFolderExecute(QAction *ASender);
};
