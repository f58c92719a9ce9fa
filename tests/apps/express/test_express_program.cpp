// The real express helper, copied into a fresh folder with no database, with a probe
// preloaded that plays the user: the program makes its database, a shipment added through the
// fill-in dialog is in the grid under "今天", and its message is on the clipboard.
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class TestExpressProgram : public QObject
{
    Q_OBJECT

private slots:
    void shipmentOnAnEmptyDatabase();

private:
    QString FFolder;
    QString FLog;
    QStringList logLines() const;
    // Runs the program until the probe is done, then ends it as a terminal would; the log.
    QStringList run();
};

QStringList TestExpressProgram::logLines() const
{
    return QString::fromUtf8(TestFiles::ReadAll(FLog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList TestExpressProgram::run()
{
    QFile::remove(FLog);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), FFolder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FFolder + QStringLiteral("/run"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MINIAPPS_EXPRESS_PROBE));
    env.insert(QStringLiteral("MINIAPPS_EXPRESS_PROBE_LOG"), FLog);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(FFolder);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(FFolder + QStringLiteral("/MiniApps_005_WxExpress"), {});
    if (!program.waitForStarted(10000))
        return { QStringLiteral("not started") };
    const bool done = QTest::qWaitFor(
        [&] { return logLines().contains(QStringLiteral("done")) || program.state() != QProcess::Running; }, 60000);
    ::kill(pid_t(program.processId()), SIGTERM);
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished(5000);
        return { QStringLiteral("did not end") };
    }
    QStringList lines = logLines();
    if (!done || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        lines << QStringLiteral("ended badly");
    return lines;
}

void TestExpressProgram::shipmentOnAnEmptyDatabase()
{
    QTemporaryDir dir;
    FFolder = QFileInfo(dir.path()).canonicalFilePath();
    FLog = FFolder + QStringLiteral("/probe.log");
    QVERIFY(QFile::copy(QStringLiteral(MINIAPPS_BIN_DIR "/MiniApps_005_WxExpress"),
        FFolder + QStringLiteral("/MiniApps_005_WxExpress")));
    for (const char *sub : { "home", "run" })
        QVERIFY(QDir(FFolder).mkpath(QLatin1String(sub)));
    QFile::setPermissions(FFolder + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The update check and the banner ask nobody outside.
    TestFiles::WriteAll(FFolder + QStringLiteral("/Vendor.ini"),
        "[Vendor]\nFilesRootUrl=http://127.0.0.1:9\nClientRootUrl=http://127.0.0.1:9\n");

    QVERIFY(!QFile::exists(FFolder + QStringLiteral("/mini005.fdb")));
    const QStringList lines = run();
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
    QVERIFY(QFile::exists(FFolder + QStringLiteral("/mini005.fdb")));
}

QTEST_GUILESS_MAIN(TestExpressProgram)
#include "test_express_program.moc"
