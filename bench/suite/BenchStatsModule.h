#pragma once

#include <QtGlobal>

class TBenchTable;

// The figure of the "统计" module: opening it (the year chart with its figures, painted)
// within half a second, beside one grouped query of the same sums into a dataset; the other
// charts' times in its note.
namespace BenchStatsModule {
void Measure(TBenchTable &ATable);

// The baseline: the counts and totals of both directions per year, grouped in the engine,
// into a dataset with no window; best of three.
qint64 GroupedYearSumsIntoDataSetMs(int *ARows);
} // namespace BenchStatsModule
