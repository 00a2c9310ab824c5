// The Info table of the main window with a long history: the refill of all
// 10 001 rows when the line chooser changes (or a model file is opened), and
// one more step on top of 10 000, which an animation pays on every tick.
// Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include "app/app.h"
#include "bench_support.h"
#include "main_window/window1.h"
#include "model/info_table.h"
#include "model/shear_steps.h"

namespace {

constexpr int kSteps = 10000;

// Objects with 4 lines and kSteps simple shear steps behind them.
const qd::ModelState& Model() {
  static const qd::ModelState model = qd::bench::ShearedObjects(kSteps);
  return model;
}

// Choosing another line: the whole table again.
void BM_RefillTable(benchmark::State& state) {
  qd::App app;
  app.Start();
  app.Model() = Model();
  qd::Window1& window = app.MainWindow();
  window.SetChooserRows(qd::ChooserEntries(app.Model().nlines));
  int entry = 0;
  for (auto _ : state) {
    window.SelectChooserRow(entry);
    entry = (entry + 1) % 7;
    QCoreApplication::processEvents();  // the view's own updates
  }
  state.counters["rows"] = window.Listbox1->model()->rowCount();
}
BENCHMARK(BM_RefillTable)->Unit(benchmark::kMillisecond);

// One simple shear step with 10 000 rows in the table (one animation tick,
// less the repaint).
void BM_StepOnALongTable(benchmark::State& state) {
  qd::App app;
  app.Start();
  app.Model() = Model();
  qd::Window1& window = app.MainWindow();
  window.RefillFromModel();
  qd::ModelState& m = app.Model();
  for (auto _ : state) {
    ++m.nstep;
    qd::SimpleT(m, window);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = window.Listbox1->model()->rowCount();
}
BENCHMARK(BM_StepOnALongTable)->Unit(benchmark::kMicrosecond);

}  // namespace

QD_BENCHMARK_QT_MAIN()
