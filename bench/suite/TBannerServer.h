#pragma once

#include <QString>

class QThread;
class QTcpServer;

// A web server on 127.0.0.1 in a thread of its own, answering every request with a small page:
// the banner of the program's start, while the benchmark itself blocks on the program.
class TBannerServer
{
public:
    TBannerServer();
    ~TBannerServer();
    // "http://127.0.0.1:<port>", or empty when it could not listen.
    QString RootUrl() const { return FRootUrl; }
    int Requests() const;

private:
    QThread *FThread = nullptr;
    QTcpServer *FServer = nullptr;
    QString FRootUrl;
};
