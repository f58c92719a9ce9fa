#pragma once

#include "core/update/TUpdateParamRecord.h"

#include <QString>

class QTimer;
class QWidget;

// The update flow of the running program: check, ask, download, verify, extract, hand over
// to the updater ("_TempUpdate/_Main"), and the clean-up of the update folder at the next start.
class TxFlashUpdateForMaster2019
{
public:
    // Silent check: acts only when a rule of the server names the running version.
    static bool Update_Auto(const TUpdateParamRecord &R);
    // Reporting check: every outcome is shown, and the user is always asked first.
    static bool Update_Manual(const TUpdateParamRecord &R);
    static bool DownloadZip_UnZip_WinExec(const TUpdateParamRecord &R);
    // The download dialog, modal; true when it closed with OK.
    static bool DownloadZipFile(const QString &ARemoteUrl, const QString &ALocalPath);
    // Verifies the package against "<package>.sig", extracts it, checks "_Main", and hands over.
    static bool UnZip_WinExec(const QString &AZipFilePath, const QString &AZipPassword);
    // Starts the updater; false when it could not be started.
    static bool WinExec_TempUpdateMain();
    // One attempt to delete the update folder; true when it is gone.
    static bool DeleteUpdateDir();
    // One tick of the start-up clean-up (interval 500 ms; the count of ticks is kept in the
    // timer's property "Tag"): the timer stops once the folder is gone or after 11 ticks.
    static bool DeleteUpdateDir_WithTimer(QTimer *ATimer);

    // "<program folder>/_TempUpdate/".
    static QString UpdateDir();
    static QString UpdaterFilePath();
    // The running program's file name, which the updater replaces.
    static QString MasterExeName();

    // Question box of an offered version; true for Yes.
    static bool AskForNewVersion(const QString &AVersion, int AFlag);

private:
    static QWidget *MainWindow();
};
