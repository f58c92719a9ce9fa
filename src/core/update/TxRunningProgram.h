#pragma once

#include <QString>

// Whether a program file is running.
class TxRunningProgram
{
public:
    // True while a process other than this one runs the executable AExeFilePath (as far as
    // this user may see; a process that has ended but is not yet reaped does not count).
    static bool IsRunning(const QString &AExeFilePath);
};
