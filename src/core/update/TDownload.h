#pragma once

#include "core/update/TDownloadStatusCallback.h"

#include <QString>

class QNetworkReply;

// Downloads one address into a file, blocking the caller while the message loop keeps
// running between progress notifications.
class TDownload
{
public:
    TDownload();

    // Milliseconds without data after which the download is given up (like the system's
    // download call, which gives up a silent connection after a minute).
    int ReadTimeout = 60000;

    bool Download(const QString &ARemoteUrl, const QString &ALocalFilePath, QObject *AData);
    // Ends a running download; it then fails.
    void Abort();

    QString ErrorText() const { return FErrorText; }
    void SetOnDownloading(TDownloadingEvent AEvent) { FDownloadStatusCallback.FOnDownloading = std::move(AEvent); }

private:
    TDownloadStatusCallback FDownloadStatusCallback;
    QString FErrorText;
    QNetworkReply *FReply = nullptr;
};
