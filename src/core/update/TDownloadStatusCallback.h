#pragma once

#include <QString>
#include <functional>

class QObject;

using TDownloadingEvent = std::function<void(
    QObject *AData, quint32 ulProgress, quint32 ulProgressMax, quint32 ulStatusCode, const QString &szStatusText)>;

// Progress of one download, handed on to the download's event.
class TDownloadStatusCallback
{
public:
    // Status codes passed with the progress.
    enum : quint32 { BindStatusDownloadingData = 5, BindStatusEndDownloadData = 6 };

    TDownloadingEvent FOnDownloading;
    QString RemoteUrl;
    QString LocalFilePath;
    QObject *Data = nullptr;

    void OnProgress(quint32 ulProgress, quint32 ulProgressMax, quint32 ulStatusCode, const QString &szStatusText) const;
};
