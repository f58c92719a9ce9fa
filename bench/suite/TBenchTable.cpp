/*
 * Turns measured rows into an aligned text table and an overall pass or fail. Each row judges
 * itself from its value, baseline and target, and the table uses that verdict both for its last
 * column and for the overall result. Printing takes two passes, because column widths are known
 * only once each cell has been made into text.
 */
#include "TBenchTable.h"

#include <QTextStream>

#include <algorithm>

namespace {
QString number(double AValue, const QString &AUnit)
{
    // 0.2 s prints as "0.200 s", 12.34 ms as "12.3 ms" and 345.6 ms as "346 ms". An empty unit
    // leaves a trailing space, which trimmed() removes.
    const int decimals = AUnit == QLatin1String("s") ? 3 : (std::abs(AValue) >= 100 ? 0 : 1);
    return QStringLiteral("%1 %2").arg(AValue, 0, 'f', decimals).arg(AUnit).trimmed();
}

// Width on a terminal: CJK characters take two columns.
int displayWidth(const QString &AText)
{
    int width = 0;
    // Counts UTF-16 units, so "ms 合计" is 3 + 4 = 7 columns.
    for (const QChar c : AText)
        width += c.unicode() >= 0x2E80 ? 2 : 1;
    return width;
}

QString padded(const QString &AText, int AWidth)
{
    // Pads by display width, as padding by character count would shift the columns after Chinese
    // text. Text that is already too wide stays whole.
    return AText + QString(std::max(0, AWidth - displayWidth(AText)), QLatin1Char(' '));
}
} // namespace

TBenchRow TBenchRow::Make(const QString &AFigure, double AValue, const QString &AUnit, const QString &ABaselineName,
    double ABaseline, TTarget ATarget, double ALimit)
{
    // Failed and Note keep their defaults; callers set them on the returned row.
    TBenchRow r;
    r.Figure = AFigure;
    r.Value = AValue;
    r.Unit = AUnit;
    r.BaselineName = ABaselineName;
    r.Baseline = ABaseline;
    r.Target = ATarget;
    r.Limit = ALimit;
    return r;
}

QString TBenchRow::TargetText() const
{
    switch (Target) {
    case TTarget::None:
        return QStringLiteral("-");
    case TTarget::ValueAtMost:
        return QStringLiteral("<= ") + number(Limit, Unit);
    case TTarget::ValueBelow:
        return QStringLiteral("< ") + number(Limit, Unit);
    case TTarget::ValueAtLeast:
        return QStringLiteral(">= ") + number(Limit, Unit);
    case TTarget::RatioAtMost:
        return QStringLiteral("<= %1x").arg(Limit, 0, 'f', 1);
    }
    return QString();
}

QString TBenchRow::Verdict() const
{
    // A failed measurement comes first, so a good-looking value or a missing target can't hide it.
    if (Failed)
        return QStringLiteral("FAILED");
    bool ok = true;
    switch (Target) {
    case TTarget::None:
        return QStringLiteral("-");
    case TTarget::ValueAtMost:
        ok = Value <= Limit;
        break;
    case TTarget::ValueBelow:
        ok = Value < Limit;
        break;
    case TTarget::ValueAtLeast:
        ok = Value >= Limit;
        break;
    case TTarget::RatioAtMost:
        // Ratio() gives 0 without a baseline, which would pass any positive limit, so the baseline
        // is tested too. 30 against 12 is 2.5 and meets a limit of 3.
        ok = Baseline > 0 && Ratio() <= Limit;
        break;
    }
    return ok ? QStringLiteral("ok") : QStringLiteral("OVER");
}

void TBenchTable::Print(QTextStream &AOut) const
{
    QList<QStringList> lines;
    lines.append({ QStringLiteral("figure"), QStringLiteral("value"), QStringLiteral("baseline"),
        QStringLiteral("ratio"), QStringLiteral("target"), QStringLiteral("ok/OVER") });
    for (const TBenchRow &r : FRows) {
        const QString baseline = r.BaselineName.isEmpty()
            ? QStringLiteral("-")
            : QStringLiteral("%1 (%2)").arg(number(r.Baseline, r.Unit), r.BaselineName);
        const QString ratio
            = r.Baseline > 0 && !r.Failed ? QStringLiteral("%1x").arg(r.Ratio(), 0, 'f', 2) : QStringLiteral("-");
        lines.append({ r.Figure, r.Failed ? QStringLiteral("-") : number(r.Value, r.Unit), baseline, ratio,
            r.TargetText(), r.Verdict() });
    }
    // The 6 here and in the loops below must match the number of cells in each line above; a new
    // column means changing them all.
    QList<int> widths(6, 0);
    for (const QStringList &l : lines)
        for (int c = 0; c < 6; ++c)
            widths[c] = std::max(widths[c], displayWidth(l.at(c)));
    auto printLine = [&](const QStringList &ACells) {
        QString text;
        // The last cell isn't padded, which avoids trailing spaces.
        for (int c = 0; c < 6; ++c)
            text += (c ? QStringLiteral(" | ") : QString()) + (c == 5 ? ACells.at(c) : padded(ACells.at(c), widths[c]));
        AOut << text << "\n";
    };
    printLine(lines.first());
    QString rule;
    // "-+-" is as wide as " | ", so the crosses fall under the bars.
    for (int c = 0; c < 6; ++c)
        rule += (c ? QStringLiteral("-+-") : QString()) + QString(widths[c], QLatin1Char('-'));
    AOut << rule << "\n";
    for (int i = 1; i < lines.size(); ++i)
        printLine(lines.at(i));
    bool firstNote = true;
    for (const TBenchRow &r : FRows) {
        if (r.Note.isEmpty())
            continue;
        // One blank line parts the table from the notes, and only if there is a note.
        if (firstNote)
            AOut << "\n";
        firstNote = false;
        AOut << r.Figure << ": " << r.Note << "\n";
    }
    AOut.flush();
}

bool TBenchTable::AllWithinTargets() const
{
    // "OVER" and "FAILED" both fail the table; an empty table passes.
    return std::all_of(FRows.cbegin(), FRows.cend(), [](const TBenchRow &r) {
        const QString v = r.Verdict();
        return v == QLatin1String("ok") || v == QLatin1String("-");
    });
}
