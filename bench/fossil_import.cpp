// Importing fossil outlines: 1, 2 and 4 million vertices, to show that the
// time grows in proportion to the input.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "model/fossil_import.h"

namespace {

using namespace qd;

// Outlines of 1000 vertices each, "x\ty" with three decimals, an empty line
// between outlines.
std::string OutlineText(std::int64_t vertices) {
  std::string text;
  text.reserve(static_cast<std::size_t>(vertices) * 20);
  char line[64];
  for (std::int64_t k = 0; k < vertices; ++k) {
    if (k > 0 && k % 1000 == 0) text += '\n';
    const int n = std::snprintf(line, sizeof line, "%.3f\t%.3f\n", 1000.0 + (k % 977) * 1.25,
                                -500.0 + (k % 613) * 0.75);
    text.append(line, static_cast<std::size_t>(n));
  }
  return text;
}

void BM_ImportFossilText(benchmark::State& state) {
  const std::int64_t vertices = state.range(0) * 1'000'000;
  const std::string text = OutlineText(vertices);
  ModelState m;
  bench::TableWindow window(m);
  for (auto _ : state) {
    const ImportResult r = ImportFossilText(text, m, window);
    if (!r.ok) state.SkipWithError(r.message.c_str());
  }
  state.SetItemsProcessed(state.iterations() * vertices);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_ImportFossilText)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
