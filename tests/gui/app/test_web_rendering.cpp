// The real program on an X server with its banner page reachable: the banner's web engine runs,
// and neither the program nor the engine's processes load a graphics driver for it.
#include "TestHttpServer.h"
#include "TestXServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QList<qint64> childrenOf(qint64 APid)
{
    QList<qint64> children;
    QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(APid));
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &pid : file.readAll().simplified().split(' '))
            if (!pid.isEmpty())
                children << pid.toLongLong();
    }
    return children;
}

QList<qint64> processTree(qint64 APid)
{
    QList<qint64> tree { APid };
    for (qsizetype i = 0; i < tree.size(); ++i)
        tree += childrenOf(tree.at(i));
    return tree;
}

// The mapped files of the process that belong to an OpenGL driver stack.
QStringList graphicsDriverFiles(qint64 APid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(APid));
    QStringList found;
    if (!maps.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
        if ((path.contains(QLatin1String("libLLVM")) || path.endsWith(QLatin1String("_dri.so"))
                || path.contains(QLatin1String("libGLX_mesa")) || path.contains(QLatin1String("libEGL_mesa")))
            && !found.contains(path))
            found << path;
    }
    return found;
}
} // namespace

class TestWebRendering : public QObject
{
    Q_OBJECT

private slots:
    void theBannerIsDrawnWithoutAGraphicsDriver();
};

void TestWebRendering::theBannerIsDrawnWithoutAGraphicsDriver()
{
    TestXServer x;
    QVERIFY2(x.IsRunning(), "Xvfb could not be started");
    TestHttpServer server;
    server.SetText(QStringLiteral("/MiniApps/Top"), "<html><body style=\"background:#c81e1e\">蓝橙</body></html>");

    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("MiniApps_006_RedPacket"));
    QVERIFY(QFile::copy(QStringLiteral(MINIAPPS_BIN_DIR "/MiniApps_006_RedPacket"), exe));
    QFile vendor(dir.filePath(QStringLiteral("Vendor.ini")));
    QVERIFY(vendor.open(QIODevice::WriteOnly));
    vendor.write(QStringLiteral("[Vendor]\nClientRootUrl=%1\n").arg(server.RootUrl()).toUtf8());
    vendor.close();
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("home"))));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), x.Display());
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    for (const char *name : { "QT_QUICK_BACKEND", "QT_XCB_GL_INTEGRATION", "QTWEBENGINE_CHROMIUM_FLAGS" })
        env.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(exe);
    QVERIFY(program.waitForStarted(10000));
    const qint64 pid = program.processId();

    // The look at the address, then the browser's own load of the page, then its drawing.
    QTRY_VERIFY_WITH_TIMEOUT(server.CountRequests(QStringLiteral("/MiniApps/Top")) >= 2, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(processTree(pid).size() > 2, 20000);
    QTest::qWait(1500); // no condition tells when the page has been composited; give it the time
    QStringList drivers;
    for (const qint64 p : processTree(pid))
        drivers += graphicsDriverFiles(p);
    QVERIFY2(program.state() == QProcess::Running, "the program ended while its banner was drawn");
    program.terminate();
    QVERIFY(program.waitForFinished(30000));
    QVERIFY2(drivers.isEmpty(), qPrintable(drivers.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(TestWebRendering)
#include "test_web_rendering.moc"
