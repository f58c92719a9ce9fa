#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One start of a program on an X server (Xvfb), timed from outside: the milliseconds from
// starting it to each line it prints (the marks of bench/startup: "mapped", "painted", "rows"),
// and the memory of it and every process it started, taken a while after the last mark.
struct TStartTrace
{
    qint64 MappedMs = -1;
    qint64 PaintedMs = -1;
    qint64 RowsMs = -1;
    double TreeMb = -1; // proportional set size of the process tree
    int Processes = 0; // in that tree
    QString Output;
};

class TXvfbStart
{
public:
    // AEnv is added to the environment (DISPLAY, the platform, a preloaded probe); HOME and the
    // XDG folders point into AHomeDir. Waits until every mark of AMarks was printed; with
    // AMemorySettleMs >= 0 the tree's memory is taken that long after it. The tree is killed.
    static TStartTrace Run(const QString &AProgram, const QString &AHomeDir, const QProcessEnvironment &AEnv,
        const QStringList &AMarks, int AMemorySettleMs = -1);
};
