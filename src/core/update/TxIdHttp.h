#pragma once

#include <QString>
#include <memory>

class TIdHttpClient;

// The program's HTTP text requests; every call makes its own client and frees it.
class TxIdHttp
{
public:
    // True with the body (UTF-8) on status 200. Another status without an error leaves
    // AResponseText as it was; an error (no connection, time-out, HTTP error status) puts
    // the client's message into AResponseText. Both give false.
    static bool HttpGet_GetResponseText(const QString &AURL, QString &AResponseText, int ATimeOutMillSeconds);

    static std::unique_ptr<TIdHttpClient> CreateIdHttp_1();
    static std::unique_ptr<TIdHttpClient> CreateIdHttp_2();
};
