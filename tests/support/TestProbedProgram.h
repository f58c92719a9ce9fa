#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A built program copied into a fresh folder (its data there, its home in home/, its runtime
// folder in run/, the vendor's site unreachable), run with a probe preloaded that plays the user
// and writes what it sees to a log.
class TestProbedProgram
{
public:
    // AExeName: a program of the build; AProbe: the probe library; ALogVariable: the variable
    // that tells the probe where its log goes.
    TestProbedProgram(const QString &AExeName, const QString &AProbe, const QString &ALogVariable);

    bool IsReady() const { return FReady; }
    QString Folder() const { return FFolder; }
    QString FilePath(const QString &AName) const { return FFolder + QLatin1Char('/') + AName; }
    QStringList LogLines() const;

    // Starts it with AEnv added, waits until its log has the line AWaitFor (or it ended), lets
    // it settle ASettleMs, then ends it as a terminal would (SIGTERM). The log, with "not
    // started", "did not end" or "ended badly" added when the run went wrong.
    QStringList Run(
        const QMap<QString, QString> &AEnv = {}, const QString &AWaitFor = QStringLiteral("done"), int ASettleMs = 0);
    static bool RanWell(const QStringList &ALog);

private:
    QTemporaryDir FDir;
    QString FFolder;
    QString FExe;
    QString FProbe;
    QString FLogVariable;
    QString FLog;
    bool FReady = false;
};
