/*
 * Serves one fixed page over loopback from a worker thread, so it can answer while the creating
 * thread is blocked. The constructor listens and wires the handlers first, then moves the server
 * to the thread and starts it. The destructor goes the other way: server first, then thread. The
 * request counter is shared by all instances and is atomic because it's written on the server
 * thread and read from others.
 */
#include "TBannerServer.h"

#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <memory>

namespace {
std::atomic<int> g_requests = 0;

const QByteArray Page = QByteArrayLiteral(
    "<!doctype html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0;background:#c81e1e;"
    "color:#fff;font:16px sans-serif\"><div style=\"padding:18px\">蓝橙·红包礼金管理</div></body></html>");
} // namespace

TBannerServer::TBannerServer()
{
    FThread = new QThread;
    FServer = new QTcpServer;
    // Without a port given, the system picks a free one. On failure both pointers go back to null,
    // which the destructor tests.
    if (!FServer->listen(QHostAddress::LocalHost)) {
        delete FServer;
        FServer = nullptr;
        delete FThread;
        FThread = nullptr;
        return;
    }
    FRootUrl = QStringLiteral("http://127.0.0.1:%1").arg(FServer->serverPort());
    QTcpServer *server = FServer;
    QObject::connect(server, &QTcpServer::newConnection, server, [server] {
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            // One buffer per connection, kept alive by the handler, since a request may arrive in
            // pieces; the answer waits for the blank line ending the headers.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer] {
                *buffer += socket->readAll();
                if (!buffer->contains("\r\n\r\n"))
                    return;
                ++g_requests;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
                              "Content-Length: "
                    + QByteArray::number(Page.size()) + "\r\n\r\n" + Page);
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    FServer->moveToThread(FThread);
    FThread->start();
}

TBannerServer::~TBannerServer()
{
    if (!FThread)
        return;
    // The server must be deleted in its own thread while that thread's event loop still runs, so
    // this comes before quit(). Calling it from the server thread itself would deadlock.
    QMetaObject::invokeMethod(
        FServer, [server = FServer] { delete server; }, Qt::BlockingQueuedConnection);
    FThread->quit();
    FThread->wait();
    delete FThread;
}

int TBannerServer::Requests() const
{
    return g_requests;
}
