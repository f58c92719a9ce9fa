// The HTTP text GET, URL values and the popular mini-apps list against a local server.
#include "TestHttpServer.h"
#include "TestProgramFolder.h"

#include "core/config/TVendorSettings.h"
#include "core/update/TMyHttpUtils.h"
#include "core/update/TPopularMiniAppList.h"
#include "core/update/TxIdHttp.h"
#include "core/update/TxUrl.h"

#include <QElapsedTimer>
#include <QtTest>

// Runs the HTTP helpers against a TestHttpServer created inside each test that needs one, so
// replies and recorded requests start empty. The GET tests check both the return value and what
// happens to the caller's text on success, error and timeout. The URL tests work on strings alone.
// The list tests point VendorSettings at the local server, let TPopularMiniAppList fetch and parse
// its answer, and compare the entries; the last one fills the list by hand.
class TestUpdateHttp : public QObject
{
    Q_OBJECT
private slots:
    void getSendsTheFourHeaders();
    void getStatus_data();
    void getStatus();
    void getReadTimeOut();
    void getNoServer();
    void addValue_data();
    void addValue();
    void addRandIsMillisecondsSinceStart();
    void popularList_data();
    void popularList();
    void popularListFailureLeavesListAsIs();
    void findByAppIdIgnoresCaseAndBlanks();
};

// The reply is UTF-8, so the Chinese part also checks the decoding. The headers are looked up by
// lower-case name and compared as whole values, so any change to the text sent fails here.
void TestUpdateHttp::getSendsTheFourHeaders()
{
    TestHttpServer server;
    server.SetText(QStringLiteral("/t.txt"), QStringLiteral("新版本 ok").toUtf8());
    QString text;
    QVERIFY(TxIdHttp::HttpGet_GetResponseText(server.RootUrl() + QStringLiteral("/t.txt"), text, 5000));
    QCOMPARE(text, QStringLiteral("新版本 ok"));
    QCOMPARE(server.Requests().size(), 1);
    const auto headers = server.Requests().first().Headers;
    QCOMPARE(headers.value("accept"),
        QByteArray("image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, */*"));
    QCOMPARE(headers.value("accept-language"), QByteArray("zh-cn"));
    QCOMPARE(headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(headers.value("user-agent"),
        QByteArray("Mozilla/5.0 (Windows NT 6.2; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                   "Chrome/32.0.1667.0 Safari/537.36"));
}

// There are three outcomes: true with the body, false with an error message in the text, and false
// with the text untouched. textKept matters only when ok is false.
void TestUpdateHttp::getStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("textKept");
    QTest::newRow("200") << 200 << true << false;
    QTest::newRow("404 is an error with the client's message") << 404 << false << false;
    QTest::newRow("500") << 500 << false << false;
    // A 204 is a success without content: the call returns false, yet there is no error to report,
    // so the caller's text stays.
    QTest::newRow("204 without error leaves the text") << 204 << false << true;
}

void TestUpdateHttp::getStatus()
{
    QFETCH(int, status);
    QFETCH(bool, ok);
    QFETCH(bool, textKept);
    TestHttpServer server;
    server.SetText(QStringLiteral("/x"), "body", status);
    // Starts with a recognisable value, so that an untouched text can be told from an overwritten
    // one.
    QString text = QStringLiteral("before");
    QCOMPARE(TxIdHttp::HttpGet_GetResponseText(server.RootUrl() + QStringLiteral("/x"), text, 5000), ok);
    if (ok)
        QCOMPARE(text, QStringLiteral("body"));
    else if (textKept)
        QCOMPARE(text, QStringLiteral("before"));
    else {
        QVERIFY(text != QStringLiteral("before"));
        QVERIFY(!text.isEmpty());
        // The exact wording is checked for 404 only; for 500 any new, non-empty message passes.
        if (status == 404)
            QCOMPARE(text, QStringLiteral("服务器上没有找到所需的文件（404）"));
    }
}

void TestUpdateHttp::getReadTimeOut()
{
    TestHttpServer server;
    TestHttpServer::Reply hang;
    hang.Hang = true;
    server.SetReply(QStringLiteral("/slow"), hang);
    QString text;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!TxIdHttp::HttpGet_GetResponseText(server.RootUrl() + QStringLiteral("/slow"), text, 400));
    QVERIFY(!text.isEmpty());
    // The lower limit is a little under the 400 ms asked for, to allow for timer tolerance. The
    // upper one proves that the timeout ended the wait while leaving room for a slow machine.
    QVERIFY2(clock.elapsed() >= 350 && clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
}

void TestUpdateHttp::getNoServer()
{
    quint16 port = 0;
    {
        TestHttpServer closed; // a port that was just free and is closed again
        // The port is read while the server exists; its destruction at the end of the block frees
        // the port before the request is made.
        port = quint16(QUrl(closed.RootUrl()).port());
    }
    QString text;
    QVERIFY(!TxIdHttp::HttpGet_GetResponseText(QStringLiteral("http://127.0.0.1:%1/x").arg(port), text, 2000));
    QVERIFY(!text.isEmpty());
}

// The name is always rand in this test; only the URL, the value and the encoding vary.
void TestUpdateHttp::addValue_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("encode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first value after ?") << "http://h/p"
                                         << "7" << false << "http://h/p?rand=7";
    QTest::newRow("later value after &") << "http://h/p?a=1"
                                         << "7" << false << "http://h/p?a=1&rand=7";
    // An existing name is found without regard to case, and its old value 5 wins over the new 7.
    QTest::newRow("already there") << "http://h/p?RAND=5"
                                   << "7" << false << "http://h/p?RAND=5";
    // The value is percent-encoded as UTF-8. Left as it is, its & would start another URL value.
    QTest::newRow("encoded") << "http://h/p"
                             << "红 包&" << true << "http://h/p?rand=%E7%BA%A2%20%E5%8C%85%26";
    QTest::newRow("not encoded") << "http://h/p"
                                 << "a b" << false << "http://h/p?rand=a b";
}

void TestUpdateHttp::addValue()
{
    QFETCH(QString, url);
    QFETCH(QString, value);
    QFETCH(bool, encode);
    QFETCH(QString, expected);
    QCOMPARE(TxUrl::AddValue(url, QStringLiteral("rand"), value, encode), expected);
}

void TestUpdateHttp::addRandIsMillisecondsSinceStart()
{
    const QString url = TxUrl::AddRand(QStringLiteral("http://h/p?x=1"));
    QVERIFY(url.startsWith(QStringLiteral("http://h/p?x=1&rand=")));
    bool ok = false;
    // The 5 skips the length of "rand=", leaving only the digits to convert.
    const qint64 value = url.mid(url.indexOf(QStringLiteral("rand=")) + 5).toLongLong(&ok);
    QVERIFY(ok);
    // The clock runs on between the two calls, so the values are compared with a tolerance of 5
    // seconds instead of for equality.
    QVERIFY(qAbs(value - TxUrl::MilliSecondsSinceSystemStart()) < 5000);
    QCOMPARE(TxUrl::AddRand(QStringLiteral("http://h/p?Rand=1")), QStringLiteral("http://h/p?Rand=1"));
}

// The entries are section names of the form number_name_display name; lines below a section, such
// as x=1, are ignored. The expected texts show the number padded to three digits.
void TestUpdateHttp::popularList_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QStringList>("expected"); // AppIDName|ChsName
    QTest::newRow("order kept") << QByteArray("[001_Sum_求和计算器]\nx=1\n[006_RedPacket_红包礼金管理]\n")
                                << QStringList { "001_Sum|求和计算器", "006_RedPacket|红包礼金管理" };
    // After trimming, 6 and 006 are the same number and the names differ only in case, so the
    // later two are duplicates. The first entry keeps its spelling and display name.
    QTest::newRow("duplicates in any case with blanks")
        << QByteArray("[006_RedPacket_红包礼金管理]\n[ 6 _ redpacket _另一个]\n[006_REDPACKET_第三]\n")
        << QStringList { "006_RedPacket|红包礼金管理" };
    // Skipped are the numbers 0, abc and -5, a name with only two parts, and an empty name or
    // display name. One bad section does not stop the reading of the next.
    QTest::newRow("malformed names skipped") << QByteArray(
        "[000_Zero_零]\n[abc_Name_名字]\n[002_OnlyTwo]\n[003__空名]\n[004_Name_]\n[-5_Neg_负]\n[005_Ok_好]\n")
                                             << QStringList { "005_Ok|好" };
    QTest::newRow("display name cut at its first _")
        << QByteArray("[7_Drill_口算_练习]\n") << QStringList { "007_Drill|口算" };
    QTest::newRow("blank answer") << QByteArray("  \n ") << QStringList {};
}

void TestUpdateHttp::popularList()
{
    QFETCH(QByteArray, response);
    QFETCH(QStringList, expected);
    TestProgramFolder folder;
    // Has to run before the global VendorSettings is used below.
    folder.CreateGlobals();
    TestHttpServer server;
    // The root ends with a slash here, and the request must still arrive at the path registered in
    // the next line.
    VendorSettings->ClientRootUrl = server.RootUrl() + QStringLiteral("/");
    server.SetText(QStringLiteral("/MiniApps/GetPopularMiniAppsString"), response);

    TPopularMiniAppList list;
    list.ReadFromWeb();
    QStringList got;
    for (int i = 0; i < list.Count(); ++i)
        got << list.Items(i)->AppIDName() + QLatin1Char('|') + list.Items(i)->ChsName;
    QCOMPARE(got, expected);
    QCOMPARE(server.Requests().size(), 1);
    // The random value has to be the first one in the query, and the request count above shows
    // that one read makes one request.
    QVERIFY(server.Requests().first().Query.startsWith(QStringLiteral("rand=")));
}

// No reply is registered, so the server answers 404. A failed read must return false and keep the
// entry added before it, while the text helper reports the same failure as an empty string.
void TestUpdateHttp::popularListFailureLeavesListAsIs()
{
    TestProgramFolder folder;
    folder.CreateGlobals();
    TestHttpServer server;
    VendorSettings->ClientRootUrl = server.RootUrl();
    TPopularMiniAppList list;
    list.AddOne(1, QStringLiteral("Sum"), QStringLiteral("求和"));
    QVERIFY(!list.ReadFromWeb()); // 404
    QCOMPARE(list.Count(), 1);
    QCOMPARE(TMyHttpUtils::DoHttp_GetPopularMiniAppsString(), QString());
}

void TestUpdateHttp::findByAppIdIgnoresCaseAndBlanks()
{
    TPopularMiniAppList list;
    // AddOne trims both names when storing them, and the returned pointer is the entry that later
    // searches must find.
    TPopularMiniApp *first = list.AddOne(6, QStringLiteral(" RedPacket "), QStringLiteral(" 红包 "));
    QCOMPARE(first->AppName, QStringLiteral("RedPacket"));
    QCOMPARE(first->ChsName, QStringLiteral("红包"));
    QCOMPARE(list.Find_ByAppID(6, QStringLiteral("redpacket ")), first);
    QCOMPARE(list.Find_ByAppID(7, QStringLiteral("RedPacket")), nullptr);
    // Number and name together identify an app. The same pair in other case is refused with
    // nullptr and adds nothing, while number 6 with another name is a new entry, which makes 2 in
    // the end.
    QCOMPARE(list.AddOne_NoRepeat(6, QStringLiteral("REDPACKET"), QStringLiteral("x")), nullptr);
    QVERIFY(list.AddOne_NoRepeat(6, QStringLiteral("Other"), QStringLiteral("x")) != nullptr);
    QCOMPARE(list.Count(), 2);
}

QTEST_GUILESS_MAIN(TestUpdateHttp)
#include "tst_update_http.moc"
