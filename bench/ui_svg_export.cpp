// The SVG export against Qt's own SVG generator drawing the same plot.
//
// The model: the placed objects with 4 lines over 10 000 simple shear steps
// (so 8 particle paths of 10 001 points each), and 100 fossil outlines of
// 1 000 vertices each (100 000 vertices, written twice: undeformed and
// deformed). Every Plot layer is on. Our writer builds the whole document
// from the model; QSvgGenerator paints the plot's shape tree, built once
// outside the timing, through QPainter into a memory buffer, as the
// clipboard copy does. Both report the
// document's size in bytes. Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <cstdio>
#include <string>

#include "app/file_commands.h"
#include "bench_support.h"
#include "export/svg/svg_export.h"
#include "display/plot_builder.h"

namespace {

constexpr int kSteps = 10000;
constexpr int kOutlines = 100;
constexpr int kVerticesPerOutline = 1000;

const qd::ModelState& Model() {
  static const qd::ModelState model = [] {
    qd::ModelState m = qd::bench::ShearedObjects(kSteps);
    qd::bench::SetWavyFossils(m, kOutlines, kVerticesPerOutline);
    for (std::size_t i = 0; i < static_cast<std::size_t>(qd::MenuMark::WindowsPlotTab); ++i)
      m.marks.checked[i] = true;
    m.marks[qd::MenuMark::PlotHideDeformedObjects] = false;
    return m;
  }();
  return model;
}

qd::SvgWindowState Window() {
  qd::SvgWindowState w;
  w.plotWidth = qd::bench::kCanvasWidth;
  w.plotHeight = qd::bench::kCanvasHeight;
  w.mohrWidth = w.plotWidth;
  w.mohrHeight = w.plotHeight;
  return w;
}

void BM_OurSvgDocument(benchmark::State& state) {
  const qd::ModelState& m = Model();
  const qd::SvgWindowState w = Window();
  std::string t;
  std::array<double, 3> centre{};
  for (auto _ : state) {
    qd::WriteSVGDocument(m, w, t, centre);
    benchmark::DoNotOptimize(t.data());
  }
  state.counters["bytes"] = static_cast<double>(t.size());
}
BENCHMARK(BM_OurSvgDocument)->Unit(benchmark::kMillisecond);

// The same and the atomic write to a file (temporary file, fsync, rename).
void BM_OurSvgSave(benchmark::State& state) {
  const qd::ModelState& m = Model();
  const qd::SvgWindowState w = Window();
  std::array<double, 3> centre{};
  const std::string path = qd::bench::TempPath("qd_bench_svg_export.svg");
  for (auto _ : state) {
    const std::string failure = qd::SaveSVG(path, m, w, centre);
    if (!failure.empty()) state.SkipWithError(failure.c_str());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_OurSvgSave)->Unit(benchmark::kMillisecond);

void BM_QSvgGenerator(benchmark::State& state) {
  const qd::Shape plot = qd::GetMyPlot(Model());
  const QSize size(qd::bench::kCanvasWidth, qd::bench::kCanvasHeight);
  qint64 bytes = 0;
  for (auto _ : state) bytes = qd::PlotSvg(plot, size).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_QSvgGenerator)->Unit(benchmark::kMillisecond);

}  // namespace

QD_BENCHMARK_QT_MAIN()
