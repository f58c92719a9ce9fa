#pragma once

#include <QObject>

// The program's end has begun (its main window closes). A wait on the network that is under
// way ends at once and no new one starts: a local event loop entered after the close would
// drop the application's pending quit, and the program would live on without a window.
class TAppShutdown : public QObject
{
    Q_OBJECT
public:
    static TAppShutdown *Instance();
    static bool IsClosing();
    static void Begin();
    // A new main window is a new run of the program.
    static void Reset();

signals:
    void Closing();

private:
    bool FClosing = false;
};
