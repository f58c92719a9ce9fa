#pragma once

#include <QString>

// The replacement copy of an update ("_TempUpdate/_Main MasterExeName=<program file>").
// The start-up routine recognises it and calls Show_DlgReplaceMaste, registered at load time.
class TxFlashUpdateForMain
{
public:
    // Creates the updater's window as the application's main window; false (the program then
    // ends) when AMasterExeName is empty, or, after telling the user that the package is
    // damaged, when it is not a plain file name.
    static bool Show_DlgReplaceMaste(const QString &AMasterExeName);

    // Before the program runs: finishes or undoes what an update cut off in the middle of
    // replacing the files left, and then starts the program anew from its files (this process
    // may be the old program or the new one). False, after telling the user, when the files
    // cannot be restored; the program then ends.
    static bool FinishInterruptedUpdate();
};
