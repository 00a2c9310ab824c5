// The Info table formats a row of a step number and four numbers per step,
// and a table can be rebuilt with 10 000 steps; these measure those rows and
// the other conversions.
#include "platform/number_text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/info_table.h"

namespace {

void BM_InfoTableRebuild(benchmark::State& state) {
  const int steps = static_cast<int>(state.range(0));
  // One line's records over the steps, made once outside the timing.
  std::vector<qd::LineData> records(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const double t = i * 0.001;
    records[static_cast<std::size_t>(i)] = {150.0 + 37.3 * t, -45.0 + 12.7 * std::sin(t),
                                            0.0123 * std::cos(t), -0.3 + 1.7 * t};
  }
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i <= steps; ++i)
      for (const std::string& cell : qd::TableCells(i, records[static_cast<std::size_t>(i)]))
        total += cell.size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * (steps + 1));
}
BENCHMARK(BM_InfoTableRebuild)->Arg(10000);

void BM_NumberToText(benchmark::State& state) {
  double v = 0.123456789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qd::NumberToText(v));
    v = v * 1.37 + 0.5;
    if (v > 1e12) v = 0.123456789;
  }
}
BENCHMARK(BM_NumberToText);

void BM_ParseLenient(benchmark::State& state) {
  const std::string texts[] = {"123.4568", " -1.234568e+7", "0.25abc", "45"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qd::ParseLenient(texts[i++ & 3]));
  }
}
BENCHMARK(BM_ParseLenient);

}  // namespace

BENCHMARK_MAIN();
