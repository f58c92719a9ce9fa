/*
 * Forwards progress figures, together with the stored Data, to FOnDownloading when a handler is
 * set.
 */
#include "core/update/TDownloadStatusCallback.h"

void TDownloadStatusCallback::OnProgress(
    quint32 ulProgress, quint32 ulProgressMax, quint32 ulStatusCode, const QString &szStatusText) const
{
    if (FOnDownloading)
        FOnDownloading(Data, ulProgress, ulProgressMax, ulStatusCode, szStatusText);
}
