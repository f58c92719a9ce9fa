/*
 * Runs one blocking GET: the header fields become a request, a local event loop waits for the
 * reply, and status, body or error text are copied into the result. Each call has its own network
 * manager, so no connection or cookie carries over to the next call.
 */
#include "core/update/TIdHttpClient.h"

#include "core/update/TNetworkErrorText.h"
#include "core/util/TAppShutdown.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

TIdHttpClient::TResult TIdHttpClient::Get(const QString &AURL) const
{
    TResult result;
    if (TAppShutdown::IsClosing()) {
        result.ErrorText = QStringLiteral("程序正在退出，已取消网络请求。");
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request { QUrl(AURL) };
    request.setRawHeader("Accept", Accept.toUtf8());
    request.setRawHeader("Accept-Language", AcceptLanguage.toUtf8());
    request.setRawHeader("Content-Type", ContentType.toUtf8());
    request.setRawHeader("User-Agent", UserAgent.toUtf8());
    request.setTransferTimeout(ReadTimeout);

    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(TAppShutdown::Instance(), &TAppShutdown::Closing, reply, &QNetworkReply::abort);
    // A reply that has already finished would not emit the signal again, and the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Read before the error test, so that an answer such as 404 keeps its code beside the error
    // text; without any HTTP answer it is 0.
    result.StatusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        result.ErrorText = TNetworkErrorText::Of(reply);
    } else {
        result.Finished = true;
        result.Body = reply->readAll();
    }
    delete reply;
    return result;
}
