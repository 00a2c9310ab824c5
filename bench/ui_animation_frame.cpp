// One frame of an animation through the real main window: the animation
// timer's tick (one simple shear step of the whole model, the plot canvas
// invalidated) and the canvas's own paint through the window's backing store.
// Beside it, the same plot painted into an image of the canvas's size, on
// this thread and on a thread of Qt's pool. The times are the process's CPU
// time, all its threads on the one core together.
//
// The model: the busy plot of the drawing benchmarks (10 000 steps of the
// placed objects with 4 lines, 100 fossil outlines of 1 000 vertices each,
// every Plot layer on, the undeformed objects included), in a 1366 x 768
// window whose plot canvas is 1322 x 662. A smooth animation needs a frame
// within 16.7 ms.
//
// Painting is pinned to one core: on several cores Qt's pooled paint threads
// and the task switching between them make the same paint slower, and the
// figures of a shared machine wander. The core is the one taskset allowed
// (taskset -c 5 ...) or, when several are allowed, the first of them; the
// benchmark reports it. Run with QT_QPA_PLATFORM=offscreen: the program then
// uses a 1920 x 1200 offscreen screen, for the window to fit.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QTimerEvent>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/app.h"
#include "bench_support.h"
#include "display/plot_builder.h"
#include "main_window/canvas.h"
#include "main_window/shape_painter.h"
#include "main_window/window1.h"
#include "model/model_state.h"
#include "ui_platform/paint_thread.h"

namespace {

constexpr int kWindowWidth = 1366;
constexpr int kWindowHeight = 768;
constexpr int kFrameCanvasWidth = 1322;
constexpr int kFrameCanvasHeight = 662;

int g_core = -1;

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The program with the busy model in a window of 1366 x 768, its plot canvas
// 1322 x 662, and an animation of simple shear running that never ends by
// itself (no frame count) and whose timer never fires by itself: the
// benchmark delivers every tick.
struct Program {
  qd::App app;
  qd::Window1* window = nullptr;

  Program() {
    app.Start();
    window = &app.MainWindow();
    window->show();
    window->resize(kWindowWidth, kWindowHeight);
    QCoreApplication::processEvents();
    app.Model() = qd::bench::BusyPlotModel();
    qd::ModelState& m = app.Model();
    m.pureShear = false;
    m.gam = 0.0001;
    m.nFrames = 0;
    m.kFrame = 0;
    window->Timer1->setInterval(24 * 3600 * 1000);
    window->StartAnimation();
    window->Canvas1->repaint();
    QCoreApplication::processEvents();
  }
  ~Program() { window->StopAnimation(); }

  // One tick of the animation timer, as its timeout delivers it.
  void Tick() {
    QTimerEvent tick(window->Timer1->timerId());
    QCoreApplication::sendEvent(window->Timer1, &tick);
  }
};

void Describe(benchmark::State& state, const Program& p) {
  if (p.window->Canvas1->size() != QSize(kFrameCanvasWidth, kFrameCanvasHeight))
    state.SkipWithError("the plot canvas is not 1322 x 662");
  state.counters["core"] = g_core;
  state.counters["window_w"] = p.window->width();
  state.counters["window_h"] = p.window->height();
  state.counters["canvas_w"] = p.window->Canvas1->width();
  state.counters["canvas_h"] = p.window->Canvas1->height();
  state.counters["ground_draws"] = p.window->PlotGroundDraws();
}

// One frame: the tick, then the paint it asked for, painted now through the
// window's backing store as the event loop would.
void BM_AnimationFrame(benchmark::State& state) {
  Program p;
  PaintCounter counter;
  p.window->Canvas1->installEventFilter(&counter);
  for (auto _ : state) {
    p.Tick();
    p.window->Canvas1->repaint();
    QCoreApplication::processEvents();
  }
  p.window->Canvas1->removeEventFilter(&counter);
  Describe(state, p);
  state.counters["paints_per_frame"] =
      benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
  if (!p.window->AnimationRunning()) state.SkipWithError("the animation stopped");
}
BENCHMARK(BM_AnimationFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The tick alone: with the Info tab in front no canvas is invalidated, the
// step and the table's row are all a tick does.
void BM_AnimationTickOnly(benchmark::State& state) {
  Program p;
  p.window->TabPanel1->setCurrentIndex(2);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    p.Tick();
    QCoreApplication::processEvents();
  }
  Describe(state, p);
}
BENCHMARK(BM_AnimationTickOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The canvas's paint alone, no step before it: what a frame's paint costs.
void BM_AnimationFramePaintOnly(benchmark::State& state) {
  Program p;
  p.Tick();
  for (auto _ : state) p.window->Canvas1->repaint();
  Describe(state, p);
}
BENCHMARK(BM_AnimationFramePaintOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same plot, built and painted into an image of the canvas's size on a
// white ground, in the same process: on this thread, or through
// PaintOnPoolThread, where the raster engine blends inline rather than
// handing its blends to the pool (the drawing's own cost).
void PlotIntoImage(benchmark::State& state, bool onPoolThread) {
  Program p;
  p.Tick();
  QImage image(p.window->Canvas1->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const qd::Shape plot = qd::GetMyPlot(p.app.Model());
    const auto paint = [&] {
      image.fill(Qt::white);
      QPainter painter(&image);
      qd::PaintShape(painter, plot);
    };
    if (onPoolThread)
      qd::PaintOnPoolThread(paint);
    else
      paint();
  }
  Describe(state, p);
}

void BM_PlotIntoImage(benchmark::State& state) { PlotIntoImage(state, false); }
BENCHMARK(BM_PlotIntoImage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_PlotIntoImageOnPoolThread(benchmark::State& state) { PlotIntoImage(state, true); }
BENCHMARK(BM_PlotIntoImageOnPoolThread)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  g_core = qd::bench::PinToOneCore();
  // The plain offscreen screen (800 x 600) is smaller than the window.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && std::strcmp(platform, "offscreen") == 0)
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QD_BENCH_SCREEN_FILE, 1);
  qd::test::OwnUserFolders ownFolders;
  QApplication app(argc, argv);
  qd::bench::ReportCores(g_core);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
