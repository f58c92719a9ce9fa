#include "core/update/TDownload.h"

#include "core/update/TxSyncedFile.h"
#include "core/util/TAppShutdown.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

TDownload::TDownload() = default;

void TDownload::Abort()
{
    if (FReply)
        FReply->abort();
}

bool TDownload::Download(const QString &ARemoteUrl, const QString &ALocalFilePath, QObject *AData)
{
    FErrorText.clear();
    FDownloadStatusCallback.RemoteUrl = ARemoteUrl;
    FDownloadStatusCallback.LocalFilePath = ALocalFilePath;
    FDownloadStatusCallback.Data = AData;

    const QString dir = QFileInfo(ALocalFilePath).absolutePath();
    if (!QDir(dir).exists())
        QDir().mkpath(dir);
    if (!QDir(dir).exists()) {
        FErrorText = QStringLiteral("不能创建本地存储目录");
        return false;
    }

    // No cache of downloaded addresses is kept on this platform, so there is none to clear.
    // The bytes go to a file beside the target and take its name only once all of them are
    // on the disk: a file found under that name is always whole.
    const QString partPath = ALocalFilePath + QStringLiteral(".part");
    QFile file(partPath);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate);

    QNetworkAccessManager manager;
    QNetworkRequest request { QUrl(ARemoteUrl) };
    request.setTransferTimeout(ReadTimeout);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = manager.get(request);
    FReply = reply;

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray chunk = reply->readAll();
        if (written && file.write(chunk) != chunk.size())
            written = false;
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        FDownloadStatusCallback.OnProgress(quint32(received), total > 0 ? quint32(total) : 0,
            TDownloadStatusCallback::BindStatusDownloadingData, ARemoteUrl);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The program's end stops the download: a wait here must not keep a closed program alive.
    QObject::connect(TAppShutdown::Instance(), &TAppShutdown::Closing, reply, &QNetworkReply::abort);
    if (TAppShutdown::IsClosing())
        reply->abort();
    if (!reply->isFinished())
        loop.exec();

    if (written) {
        const QByteArray rest = reply->readAll();
        written = file.write(rest) == rest.size() && TxSyncedFile::Sync(file);
    }
    file.close();
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    FReply = nullptr;
    delete reply;

    if (error == QNetworkReply::NoError && httpStatus == 200 && written
        && TxSyncedFile::Replace(partPath, ALocalFilePath)) {
        TxSyncedFile::SyncFolder(dir);
        return true;
    }
    TxSyncedFile::Remove(partPath);
    const int code
        = httpStatus != 0 && httpStatus != 200 ? httpStatus : (error != QNetworkReply::NoError ? int(error) : -1);
    FErrorText = QStringLiteral("URLDownloadToFile失败%1，代码%2").arg(ALocalFilePath).arg(code);
    return false;
}
