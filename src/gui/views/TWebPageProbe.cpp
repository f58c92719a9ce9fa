/*
 * Requests a URL and reports through a callback whether it answered without error, counting a
 * closing application as unreachable.
 */
#include "gui/views/TWebPageProbe.h"

#include "core/util/TAppShutdown.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

TWebPageProbe::TWebPageProbe(QObject *AParent)
    : QObject(AParent)
{ }

void TWebPageProbe::Start(const QUrl &AUrl, std::function<void(bool AReachable)> AOnDone)
{
    if (TAppShutdown::IsClosing()) {
        // Here the callback runs before Start returns; otherwise it comes later, from the event
        // loop.
        AOnDone(false);
        return;
    }
    if (!FManager)
        FManager = new QNetworkAccessManager(this);
    QNetworkRequest request(AUrl);
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply *reply = FManager->get(request);
    // An abort also emits finished, so the callback still runs, with false.
    connect(TAppShutdown::Instance(), &TAppShutdown::Closing, reply, &QNetworkReply::abort);
    // With the probe as context, its destruction drops the callback.
    connect(reply, &QNetworkReply::finished, this, [reply, AOnDone] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A page of the file system or the like answers without an HTTP status.
        const bool reachable
            = reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300));
        reply->deleteLater();
        AOnDone(reachable && !TAppShutdown::IsClosing());
    });
}
