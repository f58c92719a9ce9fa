// The size texts of the configuration ("1200x680").
#include "gui/app/TxMathString.h"

#include <QtTest>

// Checks how a size text is split into width and height, one table row for each form of the text,
// with the return value and both numbers compared.
class TestTxMathString : public QObject
{
    Q_OBJECT

private slots:
    void widthHeight_data();
    void widthHeight();
};

void TestTxMathString::widthHeight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("x") << "1200x680" << true << 1200 << 680;
    QTest::newRow("X") << "1200X680" << true << 1200 << 680;
    QTest::newRow("star") << " 800 * 600 " << true << 800 << 600;
    QTest::newRow("comma") << "800,600" << true << 800 << 600;
    // The small x wins although the big X comes first: "10X20" is no number and gives 0, "30"
    // gives 30.
    QTest::newRow("x before X") << "10X20x30" << true << 0 << 30;
    QTest::newRow("no number") << "axb" << true << 0 << 0;
    QTest::newRow("no separator") << "Tiled" << false << 0 << 0;
    QTest::newRow("empty") << "  " << false << 0 << 0;
}

void TestTxMathString::widthHeight()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(int, w);
    QFETCH(int, h);
    // Neither start value is expected in a row, so a failed call must write zeros too.
    int width = -1, height = -1;
    QCOMPARE(TxMathString::GetWidthHeight(text, &width, &height), found);
    QCOMPARE(width, w);
    QCOMPARE(height, h);
}

QTEST_GUILESS_MAIN(TestTxMathString)
#include "test_txmathstring.moc"
