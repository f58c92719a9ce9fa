/*
 * Starts a program, notes when each expected mark appears in its output, can measure the memory of
 * its whole process tree, and then kills that tree. The process helpers read /proc, so this works
 * on Linux only. Memory is measured only after all marks were seen and while the program still
 * runs, and the kill comes last.
 */
#include "TXvfbStart.h"

#include "TColdStart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace {
constexpr int TimeoutMs = 60000;

QList<qint64> childrenOf(qint64 APid)
{
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The process name stands in parentheses and may itself hold spaces or parentheses, so
        // fields are split only after the last one. "12 (a b) S 7" leaves "S 7", and the parent is
        // field 1. Processes that ended since the listing are skipped above.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == APid)
            children << pid;
    }
    return children;
}

QList<qint64> treeOf(qint64 APid)
{
    QList<qint64> tree { APid };
    // The list grows while it's walked, so this needs an index and the size read anew each time.
    // Parents always come before their descendants.
    for (qsizetype i = 0; i < tree.size(); ++i)
        tree += childrenOf(tree.at(i));
    return tree;
}

qint64 pssKb(qint64 APid)
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(APid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // Pss divides shared pages among the processes using them, so adding it up over a tree
        // doesn't count them twice. A process that can't be read counts as 0.
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}
} // namespace

TStartTrace TXvfbStart::Run(const QString &AProgram, const QString &AHomeDir, const QProcessEnvironment &AEnv,
    const QStringList &AMarks, int AMemorySettleMs)
{
    QProcessEnvironment env = TColdStart::HomeEnvironment(AHomeDir);
    // Inserted last, so the caller's values win over the home folder's.
    env.insert(AEnv);

    TStartTrace trace;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QFileInfo(AProgram).absolutePath());
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    p.start(AProgram, {});
    QByteArray pending;
    QStringList seen;
    // AMarks must hold no duplicates: each mark is counted once, so a repeated one would keep this
    // waiting until the program ends or the time runs out.
    while (timer.elapsed() < TimeoutMs && seen.size() < AMarks.size()) {
        if (!p.waitForReadyRead(int(TimeoutMs - timer.elapsed())))
            break;
        // Taken before parsing, so lines that arrive together share one time.
        const qint64 now = timer.elapsed();
        pending += p.readAllStandardOutput();
        qsizetype end;
        // Only whole lines are read; an unfinished one waits in pending for the next chunk.
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            trace.Output += line + QLatin1Char('\n');
            const QString mark = line.section(QLatin1Char(' '), 0, 0);
            // A mark's first appearance counts, later ones don't move its time.
            if (!AMarks.contains(mark) || seen.contains(mark))
                continue;
            seen << mark;
            if (mark == QLatin1String("mapped"))
                trace.MappedMs = now;
            else if (mark == QLatin1String("painted"))
                trace.PaintedMs = now;
            else if (mark == QLatin1String("rows"))
                trace.RowsMs = now;
        }
    }
    // A negative settle time turns the memory measurement off.
    if (AMemorySettleMs >= 0 && seen.size() == AMarks.size() && p.state() == QProcess::Running) {
        QThread::msleep(ulong(AMemorySettleMs));
        const QList<qint64> tree = treeOf(p.processId());
        qint64 kb = 0;
        for (const qint64 pid : tree)
            kb += pssKb(pid);
        trace.TreeMb = double(kb) / 1024.0;
        trace.Processes = int(tree.size());
    }
    if (p.state() == QProcess::Running) {
        const QList<qint64> tree = treeOf(p.processId());
        // The tree is read again, as it may have changed during the settling, and killed from its
        // end, descendants before their parents.
        for (qsizetype i = tree.size() - 1; i >= 0; --i)
            ::kill(pid_t(tree.at(i)), SIGKILL);
    }
    p.waitForFinished(10000);
    trace.Output += QString::fromUtf8(p.readAllStandardError()).trimmed().right(400);
    return trace;
}
