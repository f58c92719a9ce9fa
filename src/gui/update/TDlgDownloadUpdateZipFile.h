#pragma once

#include "core/update/TDownload.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// Modal dialog that downloads the update package with a progress bar; it starts the
// download by itself once it is visible and closes with OK on success, Cancel on failure.
class TDlgDownloadUpdateZipFile : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgDownloadUpdateZipFile(QWidget *parent = nullptr);

    // Makes the target folder and removes an old file there; true when no file is left.
    bool Init(const QString &ARemoteZipUrl, const QString &ALocalZipPath);

    QLabel *lblPercent = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    TDownload Download1;
    QTimer *Timer1 = nullptr;

    void reject() override;

private:
    void Timer1Timer();
    void Download1Downloading(
        QObject *AData, quint32 ulProgress, quint32 ulProgressMax, quint32 ulStatusCode, const QString &szStatusText);

    QString FRemoteURL;
    QString FLocalFilePath;
    bool FDownloading = false;
    bool FCancelled = false;
};
