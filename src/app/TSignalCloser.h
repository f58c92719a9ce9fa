#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a kill from a terminal, Ctrl+C, the end of a session) close the
// main window as if the user had closed it, so the options are saved and the exit backup runs.
class TSignalCloser : public QObject
{
    Q_OBJECT
public:
    explicit TSignalCloser(QObject *parent = nullptr);
    ~TSignalCloser() override;

private:
    void OnSignal();
    static void Handler(int ASignal);

    QSocketNotifier *FNotifier = nullptr;
};
