// The real express helper, copied into a fresh folder with no database, with a probe
// preloaded that plays the user: the program makes its database, a shipment added through the
// fill-in dialog is in the grid under "今天", and its message is on the clipboard.
#include "TestProbedProgram.h"

#include <QDir>
#include <QDirIterator>
#include <QSettings>
#include <QtTest>

class TestExpressProgram : public QObject
{
    Q_OBJECT

private slots:
    void shipmentOnAnEmptyDatabase();
};

void TestExpressProgram::shipmentOnAnEmptyDatabase()
{
    TestProbedProgram program(QStringLiteral("MiniApps_005_WxExpress"), QStringLiteral(MINIAPPS_EXPRESS_PROBE),
        QStringLiteral("MINIAPPS_EXPRESS_PROBE_LOG"));
    QVERIFY(program.IsReady());

    QVERIFY(!QFile::exists(program.FilePath(QStringLiteral("mini005.fdb"))));
    const QStringList lines = program.Run();
    const QString log = lines.join(QLatin1Char('\n'));
    QVERIFY2(!lines.contains(QStringLiteral("ended badly")), qPrintable(log));
    QVERIFY2(lines.contains(u"tree 今天"_qs), qPrintable(log));
    QVERIFY2(lines.contains(u"dialog 顺丰微信填单 （微信PC电脑版）"_qs), qPrintable(log));
    QVERIFY2(lines.contains(QStringLiteral("rows 0")), qPrintable(log));
    QVERIFY2(lines.contains(QStringLiteral("rows 1")), qPrintable(log));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY2(lines.contains(QStringLiteral("row ") + today
                 + u"(今天);张三，北京市海淀区1号，13800000000;顺丰快递;SF1234567890123;"_qs),
        qPrintable(log));
    QVERIFY2(
        lines.contains(
            u"clipboard 【蓝橙 - 顺丰微信填单】||张三，北京市海淀区1号，13800000000||顺丰快递单号：SF1234567890123||"_qs
            u"微信填单网址：https://sf.express.example.com/service/weixin/activity/wx_b2sf_order?p1=SF1234567890123||"_qs
            u"寄件日期："_qs
            + today + QStringLiteral("|")),
        qPrintable(log));
    QVERIFY(QFile::exists(program.FilePath(QStringLiteral("mini005.fdb"))));
}

QTEST_GUILESS_MAIN(TestExpressProgram)
#include "test_express_program.moc"
