// The small repaints of the plot canvas that a student's every click pays:
// the canvas of a started program, still blank; the canvas with the placed
// objects (box, circle, triangle and 4 lines, placed by a drag over a square
// of 20 to 200 pixels, the argument); and one simple shear step of those
// objects with the Plot tab showing, the step's log entry, table row and
// status line included, and the repaint it asks for. Each paint goes through
// the window's backing store, as the event loop paints.
//
// Some cases sit just either side of a point where the canvas changes how it
// paints (main_window/plot_frame.cpp). There the two ways cost most nearly
// the same, so a switch set in the wrong place shows first in these cases:
// - whether a frame pays, decided by the reach of the plot's strokes (the sum
//   of every shape's width and height), 1 000 pixels: the placed objects of a
//   square of 84 pixels reach 936 at the start, of 100 pixels 1 115; a shear
//   stretches them, so the steps take 76 pixels (909 and 978 in the two
//   states they shear between) and 84 (1 004 and 1 080);
// - whether the undeformed objects are kept in a ground picture, decided by
//   their points, 500: with Plot > Show Original Objects on, the objects of
//   200 pixels and 20 fossil rings of 24 or 25 vertices (the argument) give
//   the undeformed layer 487 or 507 points, box and triangle included. Both
//   reach far beyond 1 000, so the ground picture is all that differs.
//
// And one repaint while Qt's pool is busy with other work: the plot of the
// objects of 200 pixels after a pure shear step of 20 %, every thread of the
// pool running tasks of 30 to 80 ms with one more queued behind each
// (ui_support/busy_pool.h). The tasks sleep, so they take no core from the
// paint, and what the repaint costs is how long it waits for the pool: that
// case is timed in real time, the wait a user sees. Pinned to one core, the
// pool has one thread.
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
// steps; built there, it needs tests/ui_support/busy_pool.h copied in too,
// and the screen set by hand:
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
#include "ui_support/busy_pool.h"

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
// over a square of `side` pixels about the same centre, or none (0). With
// `ringVertices`, 20 wavy fossil rings of that many vertices each over the
// top of the canvas, and Plot > Fossil and Show Original Objects switched on
// by their commands; the undeformed objects show once a step has been taken.
struct Program {
  qd::App app;
  qd::Window1* window = nullptr;

  explicit Program(int side, int ringVertices = 0) {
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
    if (ringVertices > 0) {
      qd::bench::SetWavyFossils(app.Model(), 20, ringVertices);
      app.Plotfossil_Action();
      app.PlotShowOriginalObjects_Action();
    }
    window->TabPanel1->setCurrentIndex(0);
    window->show();
    QCoreApplication::processEvents();
  }

  // A simple shear step of `gamma` as the Single Step dialog applies it, and
  // the paints it asks for.
  void Step(double gamma) {
    app.Model().gam = gamma;
    qd::ApplySingleStep(app.Model(), *window, qd::StepKind::Simple);
    QCoreApplication::processEvents();
  }
};

void Repaint(benchmark::State& state, Program& p) {
  for (auto _ : state) p.window->Canvas1->repaint();
  state.counters["canvas_w"] = p.window->Canvas1->width();
  state.counters["canvas_h"] = p.window->Canvas1->height();
}

// Steps between a shear of 0.5 and one of 0.75.
void Steps(benchmark::State& state, Program& p) {
  p.Step(0.5);
  double gamma = 0.25;
  for (auto _ : state) {
    p.Step(gamma);
    gamma = -gamma;
  }
}

void BM_RepaintBlankPlot(benchmark::State& state) {
  Program p(0);
  Repaint(state, p);
}
BENCHMARK(BM_RepaintBlankPlot)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_RepaintStartModel(benchmark::State& state) {
  Program p(static_cast<int>(state.range(0)));
  Repaint(state, p);
}
BENCHMARK(BM_RepaintStartModel)
    ->Arg(20)
    ->Arg(84)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

void BM_StepOnThePlotTab(benchmark::State& state) {
  Program p(static_cast<int>(state.range(0)));
  Steps(state, p);
}
BENCHMARK(BM_StepOnThePlotTab)
    ->Arg(20)
    ->Arg(76)
    ->Arg(84)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

void BM_RepaintUndeformedShown(benchmark::State& state) {
  Program p(200, static_cast<int>(state.range(0)));
  p.Step(0.5);
  Repaint(state, p);
}
BENCHMARK(BM_RepaintUndeformedShown)->Arg(24)->Arg(25)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_StepUndeformedShown(benchmark::State& state) {
  Program p(200, static_cast<int>(state.range(0)));
  Steps(state, p);
}
BENCHMARK(BM_StepUndeformedShown)->Arg(24)->Arg(25)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_RepaintWhileThePoolIsBusy(benchmark::State& state) {
  Program p(200);
  qd::ModelState& m = p.app.Model();
  m.ex = 0.2;
  m.ey = 1 / 1.2 - 1;
  qd::ApplySingleStep(m, *p.window, qd::StepKind::Pure);
  QCoreApplication::processEvents();
  const qd::test::BusyPool load(30, 80, 1);
  Repaint(state, p);
}
BENCHMARK(BM_RepaintWhileThePoolIsBusy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

QD_BENCHMARK_QT_MAIN()
