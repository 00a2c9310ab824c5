#pragma once
// What the benchmarks share: stand-ins for the main window, the fossil
// outlines and the long simple shear run several of them measure, and main()
// for the ones that need a QApplication. Plain core, no Qt.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "display/canvas_logic.h"
#include "model/info_table.h"
#include "model/model_state.h"
#include "model/observer.h"
#include "model/shear_steps.h"
#include "model/start_values.h"
#include "support/own_user_folders.h"

namespace qd::bench {

// Pins the process to the first core it may run on, before Qt starts a
// thread: on several cores the raster engine hands its fills to a pool of
// threads, and the same paint takes about twice the wall time, varying from
// run to run. The core, or -1 where it could not pin.
inline int PinToOneCore() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (!CPU_ISSET(c, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(c, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0 ? c : -1;
  }
  return -1;
}

// Says where the figures come from: the core the run is pinned to, or the
// cores it may use where it is not pinned.
inline void ReportCores(int core) {
  if (core >= 0)
    std::printf("Pinned to core %d\n", core);
  else
    std::printf("Not pinned: running on %ld cores\n", sysconf(_SC_NPROCESSORS_ONLN));
}

// The plot canvas at its designed size.
constexpr int kCanvasWidth = kDesignCanvasSize.width;
constexpr int kCanvasHeight = kDesignCanvasSize.height;

// A file `name` in the system's temporary folder ($TMPDIR, else /tmp), its
// name made this process's own so that two runs never write one file.
inline std::string TempPath(const char* name) {
  const std::string own = std::to_string(::getpid()) + "_" + name;
  return (std::filesystem::temp_directory_path() / own).string();
}

// The main window reduced to nothing is the model's NullObserver, whose
// default plot canvas has the designed size above.

// The main window reduced to what the steps touch: a table that counts its
// rows, so that every step adds one row rather than showing the table anew.
class CountingObserver : public NullObserver {
 public:
  void ClearTable() override { rows_ = 0; }
  int TableRowCount() const override { return rows_; }
  void ShowTableRows(std::int64_t, std::int64_t rows) override { rows_ = static_cast<int>(rows); }

 private:
  int rows_ = 0;
};

// The window's part of opening a file or importing: a table that shows rows
// of a record as the main window's does (formatting only the rows in sight,
// here the first screenful), refilled when the chooser's row is selected.
// Its log holds the start of a run.
class TableWindow : public NullObserver {
 public:
  explicit TableWindow(const ModelState& m) : m_(m) {}
  void ClearTable() override { rows_ = 0; }
  int TableRowCount() const override { return static_cast<int>(rows_); }
  void ShowTableRows(std::int64_t record, std::int64_t rows) override {
    rows_ = rows;
    for (std::int64_t s = 0; s < std::min<std::int64_t>(rows, kRowsInSight); ++s)
      benchmark::DoNotOptimize(TableCells(s, m_.allLines.At(record, s)));
  }
  int ChooserIndex() const override { return index_; }
  void SelectChooserRow(int index) override {
    index_ = index;
    RefillInfoTable(m_, *this);
  }
  std::string LogText() const override { return "Start of Run\n"; }

 private:
  static constexpr std::int64_t kRowsInSight = 40;
  const ModelState& m_;
  std::int64_t rows_ = 0;
  int index_ = 0;
};

// `outlines` fossil outlines of `vertices` vertices each, vertex k of outline
// j (both from 1) at vertexAt(j, k), called in that order; the fossils are
// switched on and their undeformed copy is the same.
template <typename VertexAt>
void SetFossils(ModelState& m, std::int64_t outlines, std::int64_t vertices, VertexAt vertexAt) {
  m.nFossil = outlines;
  m.nVertFossil.assign(static_cast<std::size_t>(outlines + 1), vertices);
  m.nVertFossil[0] = 0;
  m.fossil.ResizeOutlines(outlines);
  for (std::int64_t j = 1; j <= outlines; ++j) {
    m.fossil.SetVertexCount(j, vertices);
    for (std::int64_t k = 1; k <= vertices; ++k) m.fossil(j, k) = vertexAt(j, k);
  }
  m.initfossil = m.fossil;
  m.FossilEntered = true;
}

// `outlines` wavy rings of `vertices` vertices each on a grid over the plot
// canvas, ten to a row: busy outlines that cost what real ones cost to draw.
inline void SetWavyFossils(ModelState& m, std::int64_t outlines, std::int64_t vertices) {
  SetFossils(m, outlines, vertices, [vertices](std::int64_t j, std::int64_t k) {
    const double cx = 60 + static_cast<double>((j - 1) % 10) * 115.0;
    const double cy = 50 + static_cast<double>((j - 1) / 10) * 60.0;
    const double a = 2 * 3.141592653589793 * static_cast<double>(k) / static_cast<double>(vertices);
    const double r = 25 + 4 * std::sin(23 * a);
    return Vertex{cx + r * std::cos(a), cy + r * std::sin(a)};
  });
}

// A model as a model file holds it after `steps` steps with `lines` lines:
// every particle-path position and line record filled with distinct numbers
// from `next`, the box, circle, triangle and lines switched on.
template <typename Next>
ModelState RecordedRun(std::int64_t steps, std::int64_t lines, Next next) {
  ModelState m;
  m.nlines = lines;
  m.nstep = steps;
  m.lines = m.box = m.circle = m.triangle = true;
  m.ParticlePaths.Resize(2 * lines, steps);
  for (std::int64_t s = 0; s <= steps; ++s)
    for (std::int64_t r = 1; r <= 2 * lines; ++r) m.ParticlePaths(r, s) = {next(), next()};
  m.allLines.Resize(lines + 3, steps);
  for (std::int64_t s = 0; s <= steps; ++s)
    for (std::int64_t r = 1; r <= lines + 3; ++r) m.allLines(r, s) = {next(), next(), next(), next()};
  return m;
}

// Box, circle, triangle and 4 lines placed by a drag on the plot canvas, then
// `steps` simple shear steps of a small strain each.
inline ModelState ShearedObjects(int steps) {
  ModelState m;
  CountingObserver obs;
  ApplyStartValues(m, kCanvasWidth, kCanvasHeight);
  m.box = m.circle = m.triangle = m.lines = true;
  m.nlines = 4;
  m.Langle = {0, 45, -45, 10, 80};
  m.draggingObjects = true;
  PlaceObjectsDrag(m, 473, 175, 773, 475);
  EndPlacing(m, obs);
  m.gam = 0.0001;
  for (int s = 0; s < steps; ++s) {
    ++m.nstep;
    SimpleT(m, obs);
  }
  return m;
}

// The busy plot of the drawing benchmarks: ShearedObjects(10 000) with 100
// wavy fossil rings of 1 000 vertices each (SetWavyFossils), laid on after the steps
// (the drawing cost is the same, the set-up far quicker), and every Plot
// layer switched on, particle paths and the undeformed objects included.
inline constexpr int kBusyPlotSteps = 10000;
inline constexpr int kBusyPlotOutlines = 100;
inline constexpr int kBusyPlotVerticesPerOutline = 1000;

inline ModelState BusyPlotModel() {
  ModelState m = ShearedObjects(kBusyPlotSteps);
  m.SimpleShear = true;
  SetWavyFossils(m, kBusyPlotOutlines, kBusyPlotVerticesPerOutline);
  for (MenuMark k : {MenuMark::PlotBox, MenuMark::PlotCircle, MenuMark::PlotTriangle, MenuMark::PlotLines,
                     MenuMark::PlotFossil, MenuMark::PlotPrincipalAxes, MenuMark::PlotLNFE,
                     MenuMark::PlotParticlePaths, MenuMark::PlotShowOriginalObjects})
    m.marks[k] = true;
  return m;
}

}  // namespace qd::bench

// main() for a benchmark of the Qt layer: pinned to one core (above), a
// QApplication (include <QApplication>) stands for the whole run, with
// runtime, configuration, data and cache folders of its own that go with
// it, as the tests have.
#define QD_BENCHMARK_QT_MAIN()                  \
  int main(int argc, char** argv) {             \
    const int core = qd::bench::PinToOneCore(); \
    qd::bench::ReportCores(core);               \
    qd::test::OwnUserFolders ownFolders;        \
    QApplication app(argc, argv);               \
    benchmark::Initialize(&argc, argv);         \
    benchmark::RunSpecifiedBenchmarks();        \
    benchmark::Shutdown();                      \
    return 0;                                   \
  }
