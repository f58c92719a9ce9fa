/*
 * Starts Xvfb on the first display number from 70 to 89 that has neither a socket nor a lock file.
 * FDisplay is set only once the socket exists and the process still runs, so it stays empty on
 * failure.
 */
#include "TestXServer.h"

#include <QFile>
#include <QtTest>

TestXServer::TestXServer()
{
    for (int n = 70; n < 90; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        FServer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FServer.start(QStringLiteral("Xvfb"),
            { QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        if (!FServer.waitForStarted(5000))
            return;
        // Another test may have taken the number between the look and the start.
        if (QTest::qWaitFor([&] { return QFile::exists(socket) || FServer.state() != QProcess::Running; }, 10000)
            && FServer.state() == QProcess::Running) {
            FDisplay = QStringLiteral(":%1").arg(n);
            return;
        }
        // FServer is used again for the next number, and QProcess refuses to start while its
        // process still runs.
        FServer.waitForFinished(1000);
    }
}

TestXServer::~TestXServer()
{
    if (FServer.state() == QProcess::NotRunning)
        return;
    FServer.terminate();
    if (!FServer.waitForFinished(5000))
        FServer.kill();
    // Collects the process after kill(); returns at once when it has already ended.
    FServer.waitForFinished(5000);
}
