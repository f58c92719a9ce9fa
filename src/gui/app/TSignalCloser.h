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

    // Takes the signals (back) over. The database engine installs handlers of its own when it
    // starts, which end every connection, so this runs again once the database is open.
    void InstallHandlers();

private:
    void OnSignal();
    static void Handler(int ASignal);

    QSocketNotifier *FNotifier = nullptr;
};
