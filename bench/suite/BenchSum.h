#pragma once

class TBenchTable;

// The two figures of the sum calculator over a memo of 100,000 lines: the recalculation
// (parse, sum, footer values) and the sort of its valid lines, each beside a bare loop of
// QString::toDouble over the same lines.
namespace BenchSum {
void Measure(TBenchTable &ATable);
}
