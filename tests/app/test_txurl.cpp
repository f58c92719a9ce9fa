// Address joining and query values; the size texts of the configuration.
#include "app/TxMathString.h"
#include "app/TxUrl.h"

#include <QtTest>

// Qt Test calls the slot ending in _data first and then runs the slot of the same name once for
// each row it made, with QFETCH reading the columns by name. So a new case is a new row, and a
// renamed column must be renamed in both slots. The number and rand checks have no table and run
// once.
class TestTxUrl : public QObject
{
    Q_OBJECT

private slots:
    void catUrl_data();
    void catUrl();
    void addValue_data();
    void addValue();
    void addNumbers();
    void addRandOnce();
    void widthHeight_data();
    void widthHeight();
};

void TestTxUrl::catUrl_data()
{
    QTest::addColumn<QString>("s1");
    QTest::addColumn<QString>("s2");
    QTest::addColumn<QString>("joined");
    QTest::newRow("neither slash") << "http://a.cn" << "MiniApps/Home" << "http://a.cn/MiniApps/Home";
    QTest::newRow("both slashes") << "http://a.cn/" << "/MiniApps/Home" << "http://a.cn/MiniApps/Home";
    QTest::newRow("left slash") << "http://a.cn/" << "MiniApps" << "http://a.cn/MiniApps";
    QTest::newRow("right slash") << "http://a.cn" << "/MiniApps" << "http://a.cn/MiniApps";
    // One slash is taken from the right part, not all of them: the three slashes that meet here
    // become two.
    QTest::newRow("only the first slash goes") << "http://a.cn/" << "//x" << "http://a.cn//x";
    // The joining slash is added even when nothing follows it.
    QTest::newRow("empty right") << "http://a.cn" << "" << "http://a.cn/";
}

void TestTxUrl::catUrl()
{
    QFETCH(QString, s1);
    QFETCH(QString, s2);
    QFETCH(QString, joined);
    QCOMPARE(TxUrl::CatUrl(s1, s2), joined);
}

void TestTxUrl::addValue_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("encode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");
    QTest::newRow("first value") << "http://a.cn/Home" << "AppIDName" << false << "006_RedPacket"
                                 << "http://a.cn/Home?AppIDName=006_RedPacket";
    // The address already has a question mark, so the value is joined with an ampersand.
    QTest::newRow("second value") << "http://a.cn/Home?a=1" << "ver1" << false << "1.0.0" << "http://a.cn/Home?a=1&ver1=1.0.0";
    // A name that is already there wins, whatever its case: the address comes back unchanged and
    // the old value 2 stays.
    QTest::newRow("present, any case") << "http://a.cn/Home?VER1=2" << "ver1" << false << "1.0.0" << "http://a.cn/Home?VER1=2";
    // Unencoded, the ampersand and the equals sign would read as separators of the query. The
    // Chinese character becomes its three UTF-8 bytes, E4 B8 AD.
    QTest::newRow("encoded") << "http://a.cn/Top" << "hd" << true << "a b&c=中" << "http://a.cn/Top?hd=a%20b%26c%3D%E4%B8%AD";
    QTest::newRow("not encoded") << "http://a.cn/Top" << "hd" << false << "a b" << "http://a.cn/Top?hd=a b";
}

void TestTxUrl::addValue()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QFETCH(bool, encode);
    QFETCH(QString, value);
    QFETCH(QString, result);
    QCOMPARE(TxUrl::AddValue(url, name, encode, value), result);
}

void TestTxUrl::addNumbers()
{
    QCOMPARE(TxUrl::AddValue(QStringLiteral("u"), QStringLiteral("ver2"), false, 1.05), QStringLiteral("u?ver2=1.05"));
    // A whole number loses its decimal point, so 1.0 is written as 1.
    QCOMPARE(TxUrl::AddValue(QStringLiteral("u"), QStringLiteral("ver2"), false, 1.0), QStringLiteral("u?ver2=1"));
    QCOMPARE(TxUrl::AddValue(QStringLiteral("u"), QStringLiteral("n"), false, qint64(-42)), QStringLiteral("u?n=-42"));
}

void TestTxUrl::addRandOnce()
{
    const QString url = TxUrl::AddRand(QStringLiteral("http://a.cn/Top?x=1"));
    QVERIFY(url.startsWith(QStringLiteral("http://a.cn/Top?x=1&rand=")));
    bool ok = false;
    // The 5 is the length of "rand=". toLongLong sets ok only if all the remaining text is a
    // number, so this also shows that nothing follows the value.
    url.mid(url.indexOf(QStringLiteral("rand=")) + 5).toLongLong(&ok);
    QVERIFY(ok);
    // A second call finds rand present and keeps its value.
    QCOMPARE(TxUrl::AddRand(url), url);
}

void TestTxUrl::widthHeight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("x") << "1200x680" << true << 1200 << 680;
    QTest::newRow("X") << "1200X680" << true << 1200 << 680;
    QTest::newRow("star") << " 800 * 600 " << true << 800 << 600;
    QTest::newRow("comma") << "800,600" << true << 800 << 600;
    // The small x is looked for before the capital one. The text splits into "10X20", which is no
    // number and gives 0, and "30".
    QTest::newRow("x before X") << "10X20x30" << true << 0 << 30;
    // Finding a separator is enough for true; a side that is no number counts as 0.
    QTest::newRow("no number") << "axb" << true << 0 << 0;
    QTest::newRow("no separator") << "Tiled" << false << 0 << 0;
    QTest::newRow("empty") << "  " << false << 0 << 0;
}

void TestTxUrl::widthHeight()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(int, w);
    QFETCH(int, h);
    // Starting from -1 shows that the function writes both values even when it returns false,
    // since those rows expect 0.
    int width = -1, height = -1;
    QCOMPARE(TxMathString::GetWidthHeight(text, &width, &height), found);
    QCOMPARE(width, w);
    QCOMPARE(height, h);
}

QTEST_GUILESS_MAIN(TestTxUrl)
#include "test_txurl.moc"
