// Cost of one shear step: with many fossil vertices against a plain loop that
// applies the same map to as many points, and early in a run against late in
// a run (the history must grow by amortised appends, so step 10 000 costs
// what step 10 costs).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench_support.h"
#include "model/construction.h"
#include "model/line_records.h"
#include "model/model_state.h"
#include "model/object_transforms.h"
#include "model/observer.h"
#include "model/shear_steps.h"
#include "model/start_values.h"

namespace {

using namespace qd;

using bench::CountingObserver;

constexpr int kOutlines = 100;
constexpr int kVerticesPerOutline = 1000;  // 100 000 fossil vertices in all

// Box, circle, triangle and four lines placed about the canvas centre, step 0
// recorded, and optionally 100 000 fossil vertices that take part.
void BuildModel(ModelState& m, CountingObserver& obs, bool fossils) {
  ApplyStartValues(m, bench::kCanvasWidth, bench::kCanvasHeight);
  m.box = m.circle = m.triangle = m.lines = true;
  m.nlines = 4;
  m.Langle = {0, 30, -45, 90, 120};
  const Vertex c = m.BoxCoords[0];
  const double h = 150;
  m.BoxCoords = {c, Vertex{c.x - h, c.y - h}, Vertex{c.x + h, c.y - h}, Vertex{c.x + h, c.y + h},
                 Vertex{c.x - h, c.y + h}};
  m.CircCenter = c;
  m.circRad = h;
  LoadCircle(m);
  LoadTri(m);
  LoadLines(m);
  m.InitBoxCoords = m.BoxCoords;
  if (fossils) {
    // Ellipses on a grid, vertex 1 at angle 0.
    bench::SetFossils(m, kOutlines, kVerticesPerOutline, [c](std::int64_t j, std::int64_t k) {
      const double a = (k - 1) * 6.283185307179586 / kVerticesPerOutline;
      return Vertex{c.x + (j % 10) * 10 + 20 * std::cos(a), c.y + (j / 10) * 10 + 15 * std::sin(a)};
    });
  }
  m.nstep = 0;
  AddtoAllLines(m, obs);
}

// Alternating stretches keep the objects the same size over any number of
// steps.
constexpr double kStretch = 1.01;

void OnePureStep(ModelState& m, CountingObserver& obs) {
  const bool even = m.nstep % 2 == 0;
  m.ex = (even ? kStretch : 1 / kStretch) - 1;
  m.ey = (even ? 1 / kStretch : kStretch) - 1;
  ++m.nstep;
  PureT(m, obs);
}

std::size_t MovedPoints(const ModelState& m) {
  std::size_t n = 4 + kCirclePoints + 9 + 2 * static_cast<std::size_t>(m.nlines);
  for (std::int64_t j = 1; j <= m.nFossil; ++j) n += m.fossil.Outline(j).size();
  return n;
}

// One PureT step on the model with 100 000 fossil vertices, continuing the run.
void BM_PureTStep_100kVertices(benchmark::State& state) {
  ModelState m;
  CountingObserver obs;
  BuildModel(m, obs, true);
  for (auto _ : state) OnePureStep(m, obs);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(MovedPoints(m)));
}
BENCHMARK(BM_PureTStep_100kVertices)->Unit(benchmark::kMicrosecond);

// The check that runs before every step and animation tick (that the step
// keeps the model finite), on the same model: it reads every point the step
// moves, and costs about twice the step, which runs its map vectorised.
template <typename Check>
void StepCheck(benchmark::State& state, const Check& check) {
  ModelState m;
  CountingObserver obs;
  BuildModel(m, obs, true);
  for (auto _ : state) benchmark::DoNotOptimize(check(m));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(MovedPoints(m)));
}
void BM_PureStepCheck_100kVertices(benchmark::State& state) {
  StepCheck(state, [](const ModelState& m) { return PureStepKeepsFinite(m, kStretch - 1, 1 / kStretch - 1); });
}
void BM_SimpleStepCheck_100kVertices(benchmark::State& state) {
  StepCheck(state, [](const ModelState& m) { return SimpleStepKeepsFinite(m, 0.01); });
}
BENCHMARK(BM_PureStepCheck_100kVertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimpleStepCheck_100kVertices)->Unit(benchmark::kMicrosecond);

// The floor: the same map over as many points in one plain loop.
struct PlainLoop {
  std::vector<Vertex> pts;
  bool even = true;
  explicit PlainLoop(std::size_t n) : pts(n) {
    for (std::size_t i = 0; i < n; ++i)
      pts[i] = {600 + static_cast<double>(i % 300), 300 + static_cast<double>(i % 200)};
  }
  void Run() {
    const double cx = 623.5;
    const double cy = 325.0;
    const double sx = even ? kStretch : 1 / kStretch;
    const double sy = even ? 1 / kStretch : kStretch;
    even = !even;
    for (Vertex& p : pts) {
      p.x = cx + (p.x - cx) * sx;
      p.y = cy - (cy - p.y) * sy;
    }
    benchmark::DoNotOptimize(pts.data());
    benchmark::ClobberMemory();
  }
};

void BM_PlainAffineLoop_SamePoints(benchmark::State& state) {
  ModelState m;
  CountingObserver obs;
  BuildModel(m, obs, true);
  PlainLoop loop(MovedPoints(m));
  for (auto _ : state) loop.Run();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(loop.pts.size()));
}
BENCHMARK(BM_PlainAffineLoop_SamePoints)->Unit(benchmark::kMicrosecond);

// The step and the plain loop taken in turns, so that a shared machine's
// drifts hit both alike; the time reported is the step's, the counter
// step_over_loop the ratio of the two medians.
void BM_PureTStepOverPlainLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  ModelState m;
  CountingObserver obs;
  BuildModel(m, obs, true);
  PlainLoop loop(MovedPoints(m));
  std::vector<double> step;
  std::vector<double> plain;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    OnePureStep(m, obs);
    const auto t1 = Clock::now();
    loop.Run();
    const auto t2 = Clock::now();
    step.push_back(std::chrono::duration<double>(t1 - t0).count());
    plain.push_back(std::chrono::duration<double>(t2 - t1).count());
    state.SetIterationTime(step.back());
  }
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["step_us"] = median(step) * 1e6;
  state.counters["loop_us"] = median(plain) * 1e6;
  state.counters["step_over_loop"] = state.counters["step_us"] / state.counters["loop_us"];
}
BENCHMARK(BM_PureTStepOverPlainLoop)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

// A step early in a run against a step late in it: the run is first taken to
// step k - 1 (not timed), then the next steps are timed (100 with the
// fossils, 2000 without, where a step is short).
void StepsFrom(benchmark::State& state, bool fossils) {
  ModelState m;
  CountingObserver obs;
  BuildModel(m, obs, fossils);
  while (m.nstep < state.range(0) - 1) OnePureStep(m, obs);
  for (auto _ : state) OnePureStep(m, obs);
  state.counters["last_step"] = static_cast<double>(m.nstep);
}
void BM_PureTStepFrom_100kVertices(benchmark::State& state) { StepsFrom(state, true); }
void BM_PureTStepFrom_NoFossils(benchmark::State& state) { StepsFrom(state, false); }
BENCHMARK(BM_PureTStepFrom_100kVertices)
    ->Arg(10)->Arg(10000)->Iterations(100)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PureTStepFrom_NoFossils)
    ->Arg(10)->Arg(10000)->Arg(100000)->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// 10 000 successive steps from step 0: the mean step including every growth
// of the history.
void BM_PureT10000Steps_100kVertices(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ModelState m;
    CountingObserver obs;
    BuildModel(m, obs, true);
    state.ResumeTiming();
    for (int s = 0; s < 10000; ++s) OnePureStep(m, obs);
  }
  state.counters["per_step_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 10000 * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PureT10000Steps_100kVertices)->Iterations(1)->Unit(benchmark::kMillisecond);

// Rotate Objects and Rescale Objects on the model with 100 000 fossil
// vertices, their undeformed copies and 1000 recorded steps of particle
// paths: every point is checked, then moved, so one call should cost about
// twice the map over as many points. Turns and scales alternate back and
// forth so that the model keeps its size.
void TransformObjects(benchmark::State& state, bool rotate) {
  ModelState m;
  CountingObserver obs;
  BuildModel(m, obs, true);
  while (m.nstep < 1000) OnePureStep(m, obs);
  bool forth = true;
  for (auto _ : state) {
    const bool done = rotate ? RotateObjects(m, forth ? 10 : -10, true)
                             : RescaleObjects(m, forth ? 110 : 100 / 1.1, true);
    benchmark::DoNotOptimize(done);
    forth = !forth;
  }
  const std::size_t points = 2 * MovedPoints(m) - kCirclePoints +
                             static_cast<std::size_t>(2 * m.nlines * (m.nstep + 1));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points));
}
void BM_RotateObjects_100kVertices(benchmark::State& state) { TransformObjects(state, true); }
void BM_RescaleObjects_100kVertices(benchmark::State& state) { TransformObjects(state, false); }
BENCHMARK(BM_RotateObjects_100kVertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RescaleObjects_100kVertices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
