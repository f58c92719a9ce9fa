/*
 * Turns a Qt network error into a message for the user. The overload for a reply gathers error,
 * host and HTTP status and hands them to the other one, which chooses by error first, then by HTTP
 * status, and last shows the bare error number. No state is kept.
 */
#include "core/update/TNetworkErrorText.h"

#include <QUrl>

QString TNetworkErrorText::Of(const QNetworkReply *AReply)
{
    if (!AReply)
        return QStringLiteral("网络请求失败");
    // When no HTTP answer arrived the attribute is invalid and converts to 0, which the other
    // overload takes as "no status".
    return Of(
        AReply->error(), AReply->url().host(), AReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
}

QString TNetworkErrorText::Of(QNetworkReply::NetworkError AError, const QString &AHost, int AHttpStatus)
{
    switch (AError) {
    case QNetworkReply::NoError:
        return QString();
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("找不到服务器 %1，请检查网络连接").arg(AHost);
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("服务器 %1 拒绝连接").arg(AHost);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("服务器 %1 中断了连接").arg(AHost);
    case QNetworkReply::TimeoutError:
        return QStringLiteral("连接服务器 %1 超时").arg(AHost);
    // Qt aborts a request whose transfer time-out has passed and reports it with this code too, so
    // the text has to name both causes.
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("网络请求已取消或超时");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("与服务器 %1 的安全连接失败").arg(AHost);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("网络不可用，请检查网络连接");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return QStringLiteral("代理服务器连接失败");
    case QNetworkReply::ContentNotFoundError:
        // The real status is shown when there is one; 404 only fills in when the error came
        // without an HTTP status.
        return QStringLiteral("服务器上没有找到所需的文件（%1）").arg(AHttpStatus > 0 ? AHttpStatus : 404);
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::AuthenticationRequiredError:
        // Two errors share this text, so a 401 answer still shows 401, and 403 appears only
        // without a status.
        return QStringLiteral("服务器拒绝访问（%1）").arg(AHttpStatus > 0 ? AHttpStatus : 403);
    default:
        break;
    }
    // Errors without a case of their own end here: status 500 is shown as 500, while status 0
    // falls through to Qt's error number.
    if (AHttpStatus > 0)
        return QStringLiteral("服务器返回错误（%1）").arg(AHttpStatus);
    return QStringLiteral("网络请求失败（错误码 %1）").arg(int(AError));
}
