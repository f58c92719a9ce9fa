#pragma once

#include <QList>
#include <QString>

class QTextStream;

// One line of the benchmark table: a figure, its baseline measured in the same run, their
// ratio and the target it is held to.
struct TBenchRow
{
    enum class TTarget { None, ValueAtMost, ValueBelow, ValueAtLeast, RatioAtMost };

    QString Figure;
    double Value = 0;
    QString Unit;
    QString BaselineName; // what the baseline is, printed in its cell
    double Baseline = 0;
    TTarget Target = TTarget::None;
    double Limit = 0;
    bool Failed = false; // the measurement itself did not run through
    QString Note;

    static TBenchRow Make(const QString &AFigure, double AValue, const QString &AUnit, const QString &ABaselineName,
        double ABaseline, TTarget ATarget = TTarget::None, double ALimit = 0);

    double Ratio() const { return Baseline > 0 ? Value / Baseline : 0.0; }
    QString TargetText() const;
    // "ok", "OVER", "-" without a target, "FAILED".
    QString Verdict() const;
};

class TBenchTable
{
public:
    void Add(const TBenchRow &ARow) { FRows.append(ARow); }
    const QList<TBenchRow> &Rows() const { return FRows; }
    // The table with aligned columns, then the notes of its rows.
    void Print(QTextStream &AOut) const;
    bool AllWithinTargets() const;

private:
    QList<TBenchRow> FRows;
};
