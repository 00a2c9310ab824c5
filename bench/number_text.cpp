// The Info table formats four numbers per step, and a table can be rebuilt
// with 10 000 steps; these measure that row and the other conversions.
#include "platform/number_text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

void BM_InfoTableRebuild(benchmark::State& state) {
  const int steps = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i <= steps; ++i) {
      const double t = i * 0.001;
      total += qd::IntToText(i).size();
      total += qd::FormatMask(150.0 + 37.3 * t, "#####.0").size();
      total += qd::FormatMask(-45.0 + 12.7 * std::sin(t), "-##.0").size();
      total += qd::FormatMask(0.0123 * std::cos(t), "-##.0#####").size();
      total += qd::FormatMask(-0.3 + 1.7 * t, "-##.0#####").size();
    }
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
