// Network failures reach the user in Chinese, naming the server.
#include "core/update/TIdHttpClient.h"

#include "TestHttpServer.h"

#include <QTcpServer>
#include <QtTest>

// Provokes four failures, a missing page, a refused connection, an unknown host and a silent
// server, and checks that each yields an unfinished result with the expected message.
class TestNetworkErrors : public QObject
{
    Q_OBJECT

private slots:
    void failuresAreWordedInChinese();
};

void TestNetworkErrors::failuresAreWordedInChinese()
{
    TestHttpServer server;
    TestHttpServer::Reply hang;
    hang.Hang = true;
    server.SetReply(QStringLiteral("/slow"), hang);
    quint16 closedPort = 0;
    {
        // Listening without a port number lets the system pick a free one. Leaving the block
        // closes the socket, so a later connection to that port is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const struct
    {
        QString Url;
        QString Expected;
    } cases[] = {
        { server.RootUrl() + QStringLiteral("/missing.txt"), QStringLiteral("服务器上没有找到所需的文件（404）") },
        { QStringLiteral("http://127.0.0.1:%1/a.txt").arg(closedPort), QStringLiteral("服务器 127.0.0.1 拒绝连接") },
        { QStringLiteral("http://nowhere.invalid/a.txt"),
            QStringLiteral("找不到服务器 nowhere.invalid，请检查网络连接") },
        { server.RootUrl() + QStringLiteral("/slow"), QStringLiteral("网络请求已取消或超时") },
    };
    for (const auto &c : cases) {
        TIdHttpClient client;
        // Ends the wait for /slow, which never answers. A new client per case keeps one failure
        // from influencing the next.
        client.ReadTimeout = 500;
        const TIdHttpClient::TResult answer = client.Get(c.Url);
        QVERIFY2(!answer.Finished, qPrintable(c.Url));
        QCOMPARE(answer.ErrorText, c.Expected);
    }
}

QTEST_GUILESS_MAIN(TestNetworkErrors)
#include "tst_network_errors.moc"
