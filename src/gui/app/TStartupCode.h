#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QLockFile;
class TMainForm;

// The program's main routine: update hand-off, configuration, single instance,
// database client check, main window.
class TStartupCode
{
public:
    // main() of every program: the application object, Sub_Run, the message loop, unload.
    static int RunProgram(int argc, char *argv[], int ACompiledAppID);

    // True when the message loop should run (a main window or the replacement window exists).
    static bool Sub_Run();

    // The replacement copy of an update runs as ".../_TempUpdate/_Main".
    static bool IsUpdateReplacementPath(const QString &AExeFilePath);
    // The text after "MasterExeName=" in the first parameter, or empty.
    static QString MasterExeNameFromArgs(const QStringList &AArguments);
    // The window that replaces the program files (the online update's, or a test's stand-in).
    using ReplacementRunner = std::function<bool(const QString &AMasterExeName)>;
    static void SetReplacementRunner(ReplacementRunner ARunner);

    static QString SingleInstanceMutexName();
    // The name the single-instance lock is taken under: the mutex name and a digest of the folder.
    static QString SingleInstanceLockName();
    static bool IsDllMissing();
    static QString DllMissingText();
    // The libraries the database needs: names for the loader, or absolute file paths.
    static QStringList ClientLibraries();
    static void SetClientLibrariesForTesting(const QStringList &ALibraries);

    static TMainForm *MainForm();
    // Takes the single-instance lock: false when another live copy holds it, so this one
    // must end. Where no lock can be made at all the program runs without one.
    static bool TakeSingleInstanceLock(const QString &AName);
    // Releases the single-instance lock (program unload).
    static void ReleaseSingleInstanceMutex();
};
