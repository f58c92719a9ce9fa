#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for one test, served from the test's own thread
// (the client under test blocks in a local event loop, which keeps this server running).
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Reply
    {
        int Status = 200;
        QByteArray Body;
        bool Hang = false; // accept the request and never answer
        int ChunkSize = 0; // > 0: the body goes out in pieces of this size ...
        int ChunkDelayMs = 0; // ... this far apart
    };
    struct Request
    {
        QString Path; // without the query
        QString Query;
        QHash<QByteArray, QByteArray> Headers; // names in lower case
    };

    TestHttpServer();
    ~TestHttpServer() override;

    // "http://127.0.0.1:<port>" without a trailing "/".
    QString RootUrl() const;
    void SetReply(const QString &APath, const Reply &AReply);
    void SetText(const QString &APath, const QByteArray &ABody, int AStatus = 200);
    void SetFile(const QString &APath, const QString &AFilePath);
    void Remove(const QString &APath);
    const QList<Request> &Requests() const { return FRequests; }
    int CountRequests(const QString &APath) const;

private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket *ASocket);
    void Answer(QTcpSocket *ASocket, const Reply &AReply);

    QTcpServer *FServer;
    QHash<QString, Reply> FReplies;
    QHash<QTcpSocket *, QByteArray> FPending;
    QList<Request> FRequests;
};
