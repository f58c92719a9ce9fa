#pragma once

#include <QtGlobal>

class TBenchTable;

// The figure of the "人情往来" module: opening it (the group tree, all friends' sums listed
// with their footers, the group totals in the tree, painted) beside one grouped query of the
// same sums into a dataset.
namespace BenchRelationsModule {
void Measure(TBenchTable &ATable);

// The baseline: the counts and totals of both directions per friend, grouped in the engine,
// into a dataset with no grid; best of three.
qint64 GroupedSumsIntoDataSetMs(int *ARows);
} // namespace BenchRelationsModule
