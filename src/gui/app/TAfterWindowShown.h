#pragma once

#include <QPointer>
#include <functional>

class QWidget;

// Runs work once a window is on the screen with what it holds so far: when its native window
// is exposed, the window is painted at once and the work follows on the next turn of the
// message loop; until then it waits for the exposure (at most AMaxWaitMs, then the work runs
// all the same, as on a platform that never reports one). A window that is not shown has
// nothing to show first: the work runs at once. Deferred work does not run when the context
// object is gone by then.
class TAfterWindowShown
{
public:
    static void Run(QWidget *AWindow, QObject *AContext, std::function<void()> AWork, int AMaxWaitMs = 1500);
    // Deferred work not yet run (or dropped): tests wait for 0 before they read what it loads.
    static int Pending();
};
