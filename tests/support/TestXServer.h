#pragma once

#include <QProcess>
#include <QString>

// An X server of the test's own (Xvfb) on a free display number, stopped with the object.
class TestXServer
{
public:
    TestXServer();
    ~TestXServer();

    bool IsRunning() const { return !FDisplay.isEmpty(); }
    // ":N", empty when no server could be started.
    QString Display() const { return FDisplay; }

private:
    QProcess FServer;
    QString FDisplay;
};
