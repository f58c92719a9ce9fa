#pragma once

#include <QString>
#include <functional>

// The system file browser, as the backup settings and the backup menu use it.
class TxBackupShell
{
public:
    static bool OpenFolder(const QString &AFolder);
    // Opens the file's folder with the file selected (the folder alone when that is not possible).
    static bool ShowFileInFolder(const QString &AFilePath);

    // Replaces both (tests record the path instead); an empty handler restores them.
    using THandler = std::function<bool(const QString &APath, bool ASelectFile)>;
    static void SetHandler(THandler AHandler);

    // The file manager's own showing of a selected file (over the session bus), installed by
    // the window layer; without it the folder alone is opened.
    using TShowItems = std::function<bool(const QString &AFilePath)>;
    static void SetShowItems(TShowItems AShowItems);
};
