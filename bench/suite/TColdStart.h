#pragma once

#include <QProcessEnvironment>
#include <QString>

// Starts a program that prints "painted <ms>" at its first paint (see bench/startup) and
// measures, from outside, the time from starting it to that line.
class TColdStart
{
public:
    // The program's folder is its working folder; HOME and the XDG folders point into AHomeDir.
    // -1 when the program ended or fell silent without painting; *AOutput gets what it printed.
    static qint64 TimeToFirstPaintMs(const QString &AProgram, const QString &AHomeDir, QString *AOutput);
    // This process's environment with HOME and the XDG folders in AHomeDir (made when missing).
    static QProcessEnvironment HomeEnvironment(const QString &AHomeDir);
};
