/*
 * Sets up HTTP clients with fixed browser-like headers and runs a GET that hands back the body as
 * text. CreateIdHttp_2 starts from CreateIdHttp_1 and changes only the user agent, so a header
 * altered in the first reaches both. HttpGet_GetResponseText uses the first and keeps nothing
 * between calls.
 */
#include "core/update/TxIdHttp.h"

#include "core/update/TIdHttpClient.h"

std::unique_ptr<TIdHttpClient> TxIdHttp::CreateIdHttp_1()
{
    auto client = std::make_unique<TIdHttpClient>();
    client->ReadTimeout = 10000;
    client->Accept
        = QStringLiteral("image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, */*");
    client->AcceptLanguage = QStringLiteral("zh-cn");
    client->ContentType = QStringLiteral("application/x-www-form-urlencoded");
    client->UserAgent = QStringLiteral("Mozilla/5.0 (Windows NT 6.2; Win64; x64) AppleWebKit/537.36 "
                                       "(KHTML, like Gecko) Chrome/32.0.1667.0 Safari/537.36");
    return client;
}

std::unique_ptr<TIdHttpClient> TxIdHttp::CreateIdHttp_2()
{
    auto client = CreateIdHttp_1();
    client->UserAgent
        = QStringLiteral("Mozilla/5.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; Maxthon; .NET CLR 1.1.4322)");
    return client;
}

bool TxIdHttp::HttpGet_GetResponseText(const QString &AURL, QString &AResponseText, int ATimeOutMillSeconds)
{
    const std::unique_ptr<TIdHttpClient> client = CreateIdHttp_1();
    // Takes the place of the 10000 ms that CreateIdHttp_1 set, so it must come before Get.
    client->ReadTimeout = ATimeOutMillSeconds;
    const TIdHttpClient::TResult answer = client->Get(AURL);
    if (!answer.Finished) {
        AResponseText = answer.ErrorText;
        return false;
    }
    // A finished answer with status 204, say, ends here without a message, so callers must go by
    // the return value and not by the text.
    if (answer.StatusCode != 200)
        return false;
    AResponseText = QString::fromUtf8(answer.Body);
    return true;
}
