/*
 * Answers the HTTP requests of a test with replies prepared per path and keeps each request for
 * later checks. Incoming bytes gather in FPending until the header is complete; then the request
 * is parsed, recorded, looked up in FReplies and answered. The connection closes after the answer,
 * unless the reply is set to hang. All of this is driven by signals, so it moves on only while the
 * thread's event loop runs.
 */
#include "TestHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {
// Clients go by the number, so a code outside this list just gets a placeholder phrase.
QByteArray reasonOf(int AStatus)
{
    switch (AStatus) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
} // namespace

TestHttpServer::TestHttpServer()
    : FServer(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, which RootUrl reads back.
    FServer->listen(QHostAddress::LocalHost, 0);
    connect(FServer, &QTcpServer::newConnection, this, &TestHttpServer::OnNewConnection);
}

TestHttpServer::~TestHttpServer() = default;

QString TestHttpServer::RootUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(FServer->serverPort());
}

// An earlier reply for the same path is replaced, so a test can change the answer between two
// requests.
void TestHttpServer::SetReply(const QString &APath, const Reply &AReply)
{
    FReplies.insert(APath, AReply);
}

void TestHttpServer::SetText(const QString &APath, const QByteArray &ABody, int AStatus)
{
    Reply r;
    r.Status = AStatus;
    r.Body = ABody;
    SetReply(APath, r);
}

void TestHttpServer::SetFile(const QString &APath, const QString &AFilePath)
{
    QFile f(AFilePath);
    f.open(QIODevice::ReadOnly);
    SetText(APath, f.readAll());
}

void TestHttpServer::Remove(const QString &APath)
{
    FReplies.remove(APath);
}

int TestHttpServer::CountRequests(const QString &APath) const
{
    int n = 0;
    for (const Request &r : FRequests)
        n += r.Path == APath ? 1 : 0;
    return n;
}

void TestHttpServer::OnNewConnection()
{
    // One signal can stand for several waiting connections, hence the loop until there is none
    // left.
    while (QTcpSocket *socket = FServer->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The map is keyed by address: without this a later socket at the same address would
        // inherit old bytes.
        connect(socket, &QObject::destroyed, this, [this, socket] { FPending.remove(socket); });
    }
}

void TestHttpServer::OnReadyRead(QTcpSocket *ASocket)
{
    // The first read creates an empty buffer. A header split over several packets is collected
    // here until its blank line arrives.
    QByteArray &buffer = FPending[ASocket];
    buffer += ASocket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.clear();
    // "GET /a/b?x=1 HTTP/1.1" gives the target /a/b?x=1, so Path is /a/b and Query is x=1. value()
    // yields an empty text where a part is absent.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QUrl target(QString::fromLatin1(first.value(1)));
    Request request;
    request.Path = target.path();
    request.Query = target.query();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.Headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // Recorded before the lookup, so requests that end in a 404 or hang are counted too.
    FRequests.append(request);
    Reply reply;
    if (FReplies.contains(request.Path)) {
        reply = FReplies.value(request.Path);
    } else {
        reply.Status = 404;
        reply.Body = "not found";
    }
    Answer(ASocket, reply);
}

void TestHttpServer::Answer(QTcpSocket *ASocket, const Reply &AReply)
{
    if (AReply.Hang)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(AReply.Status) + ' ' + reasonOf(AReply.Status) + "\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    // HTTP allows neither a length nor a body with status 204.
    if (AReply.Status != 204)
        head += "Content-Length: " + QByteArray::number(AReply.Body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    ASocket->write(head);
    if (AReply.ChunkSize <= 0 || AReply.Status == 204) {
        if (AReply.Status != 204)
            ASocket->write(AReply.Body);
        // Closes only after the bytes written so far have been sent.
        ASocket->disconnectFromHost();
        return;
    }
    // The body in pieces, so that the client sees its progress grow.
    QPointer<QTcpSocket> socket(ASocket);
    // Captured copies are const inside the lambda, so the position is kept on the heap, shared by
    // the ticks.
    auto offset = std::make_shared<qsizetype>(0);
    auto timer = new QTimer(this);
    timer->setInterval(AReply.ChunkDelayMs);
    // A body of 10 bytes in pieces of 4 goes out as 4, 4 and 2; after the third tick the offset is
    // 12, which ends the reply. AReply is captured by value because the caller's object is gone by
    // then.
    connect(timer, &QTimer::timeout, this, [socket, offset, timer, AReply] {
        // The client may hang up between two ticks; once the socket is deleted, the timer removes
        // itself.
        if (!socket) {
            timer->deleteLater();
            return;
        }
        socket->write(AReply.Body.mid(*offset, AReply.ChunkSize));
        *offset += AReply.ChunkSize;
        if (*offset >= AReply.Body.size()) {
            socket->disconnectFromHost();
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}
