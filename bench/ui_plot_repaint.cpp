// The small repaints of the plot canvas that a student's every click pays:
// the canvas of a started program, still blank; the canvas with the placed
// objects (box, circle, triangle and 4 lines, placed by a drag over a square
// of 20 or 200 pixels, the argument); and one simple shear step of those
// objects with the Plot tab showing, the step's log entry, table row and
// status line included, and the repaint it asks for. Each paint goes through
// the window's backing store, as the event loop paints.
//
// The steps shear back and forth between two states, so every step costs
// the same. The times are the process's CPU time, all its threads together:
// a paint may run on a thread of Qt's pool. Target: each within 1.03 times
// what it cost at commit 1838576, before the plot's frames were painted
// through a picture on a pool thread, timed in alternate rounds with a build
// of that commit (this file copied in), both pinned to the same core
// (taskset -c N). Run with QT_QPA_PLATFORM=offscreen: the program then uses
// a 1920 x 1200 offscreen screen, on which the window shows the whole plot
// canvas (1247 x 650). So that it builds at that commit, this file uses
// nothing of bench_support.h that came later and keeps its own loop of
// steps; built there, it needs the screen set by hand:
// QT_QPA_PLATFORM=offscreen:configfile=tests/data/offscreen_large.json.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "bench_support.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"
#include "model/add_objects.h"
#include "model/single_step.h"

namespace {

#ifdef QD_BENCH_SCREEN_FILE
// The plain offscreen screen (800 x 600) shows only part of the canvas. Set
// before main, which starts the application.
const bool g_largeScreen = [] {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && std::strcmp(platform, "offscreen") == 0)
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QD_BENCH_SCREEN_FILE, 1);
  return true;
}();
#endif

// A started program with the Plot tab showing, the objects placed by a drag
// over a square of `side` pixels about the same centre, or none (0).
struct Program {
  qd::App app;
  qd::Window1* window = nullptr;

  explicit Program(int side) {
    app.Start();
    window = &app.MainWindow();
    if (side > 0) {
      qd::ObjectChoice choice;
      choice.box = choice.circle = choice.triangle = choice.lines = true;
      choice.angleTexts = {"30", "-60", "", ""};
      qd::AddObjects(app.Model(), *window, choice);
      const int half = side / 2;
      qd::PlaceObjectsDrag(app.Model(), 623 - half, 325 - half, 623 + half, 325 + half);
      qd::EndPlacing(app.Model(), *window);
    }
    window->TabPanel1->setCurrentIndex(0);
    window->show();
    QCoreApplication::processEvents();
  }
};

void Repaint(benchmark::State& state, int side) {
  Program p(side);
  for (auto _ : state) p.window->Canvas1->repaint();
  state.counters["canvas_w"] = p.window->Canvas1->width();
  state.counters["canvas_h"] = p.window->Canvas1->height();
}

void BM_RepaintBlankPlot(benchmark::State& state) { Repaint(state, 0); }
BENCHMARK(BM_RepaintBlankPlot)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_RepaintStartModel(benchmark::State& state) { Repaint(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_RepaintStartModel)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_StepOnThePlotTab(benchmark::State& state) {
  Program p(static_cast<int>(state.range(0)));
  qd::ModelState& m = p.app.Model();
  m.gam = 0.5;
  qd::ApplySingleStep(m, *p.window, qd::StepKind::Simple);
  QCoreApplication::processEvents();
  double gamma = 0.25;
  for (auto _ : state) {
    m.gam = gamma;
    gamma = -gamma;
    qd::ApplySingleStep(m, *p.window, qd::StepKind::Simple);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_StepOnThePlotTab)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

QD_BENCHMARK_QT_MAIN()
