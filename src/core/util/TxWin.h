#pragma once

#include <QString>
#include <functional>

class QLockFile;

// The named mutex of a single-instance rule is a lock file in the user's runtime folder.
// "Exists" means a live process holds it; the lock of a process that died does not count.
using TMutexHandle = QLockFile *;

class TxWin
{
public:
    static bool ExistsMutex(const QString &sMutexName);
    // Nothing when another live process already holds the name (AHeldByOther then true) or
    // when no lock can be made at all (AHeldByOther false).
    static TMutexHandle CreateMutex(const QString &sMutexName, bool *AHeldByOther = nullptr);
    static bool DestroyMutex(TMutexHandle hMutex);
    static QString MutexFilePath(const QString &sMutexName);

    // Opens the address in the user's default browser.
    static bool Shell_OpenUrl_WithDefaultBrowser(const QString &url);
    // Replaces the browser hand-off (tests record the address instead); empty restores it.
    static void SetUrlOpener(std::function<bool(const QString &url)> AOpener);
};
