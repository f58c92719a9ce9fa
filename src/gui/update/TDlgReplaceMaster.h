#pragma once

#include "core/update/TUpFileList.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// The updater's window: waits a little over four seconds, and then as long as the old
// program still runs (a minute at the most), checks the files of the update folder, puts the
// new files in place of the old ones (TUpReplacement), undoes that on failure, and on success
// starts the updated program.
class TDlgReplaceMaster : public QDialog
{
    Q_OBJECT
public:
    // AUpdateDir: the folder of the running updater; AMasterExeName: the program file to replace.
    TDlgReplaceMaster(const QString &AUpdateDir, const QString &AMasterExeName, QWidget *parent = nullptr);
    ~TDlgReplaceMaster() override;

    QLabel *lblNow = nullptr;
    QPushButton *btnCancel = nullptr;
    QTimer *TimerReplace = nullptr;

    const TUpFileList &FileList() const { return FFileList; }
    QString MasterDir() const { return FMasterDir; }
    QString UpdateDir() const { return FUpdateDir; }
    int TimerTickCount() const { return FTimerTickCount; }

    void TimerReplaceTimer();
    void DisplayHint(const QString &AHint, int AWaitTickCount);
    bool DoUpdate_01_CheckFiles();
    bool DoUpdate_04_ReplaceFiles();

    // True for a bare file name: no folder separator and no "..".
    static bool IsPlainFileName(const QString &AName);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void ShowInUseError(const QString &AFilePath);

    int FTimerTickCount = 0;
    QString FMasterDir;
    QString FMasterExeName;
    QString FUpdateDir;
    TUpFileList FFileList;
};
