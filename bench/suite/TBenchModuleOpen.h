#pragma once

#include "gui/app/TAfterWindowShown.h"

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

// A tab module opened as the main window opens it: made, shown, activated, its rows read after
// the first paint, and painted again. The time it took goes to AMs.
template <class TModule> std::unique_ptr<TModule> OpenBenchModule(qint64 *AMs)
{
    QElapsedTimer timer;
    timer.start();
    auto form = std::make_unique<TModule>();
    form->resize(1200, 680);
    form->show();
    form->FormActivate();
    while (TAfterWindowShown::Pending() > 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    form->repaint();
    QApplication::processEvents();
    *AMs = timer.elapsed();
    return form;
}
