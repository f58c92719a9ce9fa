/*
 * Times the number-list code on one generated memo and adds two rows to the benchmark table. The
 * memo text is built once, outside the timed parts; each timing is the fastest of several rounds.
 * A plain conversion loop runs first because both rows use its time as their baseline. Each row is
 * then checked against counts that follow from how the memo was generated, and a mismatch marks it
 * as failed.
 */
#include "BenchSum.h"

#include "TBenchTable.h"

#include "core/sum/TMemoStat.h"
#include "core/sum/TNumberList.h"
#include "core/sum/TSumFormat.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace {
constexpr int LineCount = 100000;
constexpr int Rounds = 5;

// Amounts with two decimals; every 10th line with a comment, every 50th blank, every 1000th
// not a number, as a long typed list looks.
QStringList memoLines()
{
    QStringList lines;
    lines.reserve(LineCount);
    quint32 seed = 12345;
    for (int i = 0; i < LineCount; ++i) {
        // quint32 wraps modulo 2^32, and the fixed seed gives the same memo on each run. The first
        // step gives 3554416254, hence the amount "84438.15".
        seed = seed * 1103515245u + 12345u;
        const QString amount
            = QStringLiteral("%1.%2").arg((seed >> 8) % 100000).arg((seed >> 4) % 100, 2, 10, QLatin1Char('0'));
        // Rarest case first: index 999 also meets the two conditions below, so another order would
        // leave no invalid lines.
        if (i % 1000 == 999)
            lines.append(QStringLiteral("1 000"));
        else if (i % 50 == 49)
            lines.append(QString());
        else if (i % 10 == 9)
            lines.append(amount + QStringLiteral(" // 第%1笔").arg(i + 1));
        else
            lines.append(amount);
    }
    return lines;
}

double bestMs(const std::function<void()> &AFn)
{
    qint64 best = -1;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        AFn();
        const qint64 ns = timer.nsecsElapsed();
        // -1 means no round is timed yet; without that test the minimum would stay at -1.
        best = best < 0 ? ns : std::min(best, ns);
    }
    return best / 1e6;
}
} // namespace

void BenchSum::Measure(TBenchTable &ATable)
{
    const QStringList lines = memoLines();
    const QString text = lines.join(QLatin1Char('\n'));

    double bareSum = 0;
    const double bareMs = bestMs([&] {
        double sum = 0;
        for (const QString &line : lines)
            sum += line.toDouble();
        bareSum = sum;
    });

    int count = 0;
    QString footer;
    QString errors;
    const double recalcMs = bestMs([&] {
        TMemoStat stat;
        stat.Stat_ByMemoText(text);
        count = stat.NumberCount();
        footer = QStringLiteral("共 %1 个有效数据，合计：").arg(count, 2) + TSumFormat::FormatG(stat.SumValue());
        errors = stat.IsExistError() ? stat.ErrorLineIndexs() : QString();
    });
    // Every 50th line is blank or (every 1000th) invalid.
    const int expected = LineCount - LineCount / 50;
    TBenchRow recalc = TBenchRow::Make(QStringLiteral("sum memo recalculation, %1 lines").arg(LineCount), recalcMs,
        QStringLiteral("ms"), QStringLiteral("bare QString::toDouble loop"), bareMs, TBenchRow::TTarget::RatioAtMost,
        3.0);
    // 100 invalid lines joined by a separator hold 99 separators. With no error found the text is
    // empty, the count is 0 and the row fails.
    recalc.Failed = count != expected || errors.count(QStringLiteral("、")) != LineCount / 1000 - 1;
    recalc.Note = QStringLiteral("TMemoStat over the memo text: lines split, comments cut, each line checked and read, "
                                 "the sum, the header and the error line numbers of the footer (%1 values, "
                                 "bare loop sum %2); the baseline reads the same lines, already split, with "
                                 "QString::toDouble and adds them")
                      .arg(count)
                      .arg(TSumFormat::FormatG(bareSum));
    ATable.Add(recalc);

    QString sorted;
    const double sortMs = bestMs([&] {
        TNumberList list;
        list.DoStat_ByMemoText(text);
        list.Sort_ASC();
        sorted = list.GetLineStringsText();
    });
    TBenchRow sort = TBenchRow::Make(QStringLiteral("sum memo sort, %1 lines").arg(LineCount), sortMs / 1000.0,
        QStringLiteral("s"), QStringLiteral("bare QString::toDouble loop"), bareMs / 1000.0,
        TBenchRow::TTarget::ValueBelow, 0.2);
    // Needs a line break after each value, the last included: 98000 for 98000 values.
    sort.Failed = sorted.count(QLatin1Char('\n')) != expected;
    sort.Note = QStringLiteral("what the sort dialog shows: the memo parsed into a number list, sorted ascending "
                               "by value and written back as text, one value a line");
    ATable.Add(sort);
}
