// The Info table of the main window with a long history: the refill of all
// 10 001 rows when the line chooser changes (or a model file is opened), and
// one more step on top of 10 000, which an animation pays on every tick.
// Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>

#include "app/app.h"
#include "main_window/core/canvas_logic.h"
#include "main_window/window1.h"
#include "model/info_table.h"
#include "model/shear_steps.h"
#include "model/start_values.h"

namespace {

constexpr int kSteps = 10000;

class NullObserver : public qd::ModelObserver {
 public:
  void ClearTable() override {}
  int TableRowCount() const override { return 0; }
  void AppendTableRow(const qd::TableRowCells&) override {}
  void SetChooserRows(const std::vector<std::string>&) override {}
  int ChooserIndex() const override { return 0; }
  void SelectChooserRow(int) override {}
  void RecordStep(std::string_view) override {}
  void AppendLogText(std::string_view) override {}
  std::string LogText() const override { return {}; }
  qd::CanvasSize PlotCanvasSize() const override { return {1247, 650}; }
  void RestorePlotCanvasSize(int, int) override {}
  void InvalidatePlot() override {}
  void InvalidateMohr() override {}
  void MarksChanged() override {}
};

// Objects with 4 lines and kSteps simple shear steps behind them.
const qd::ModelState& Model() {
  static const qd::ModelState model = [] {
    qd::ModelState m;
    NullObserver obs;
    qd::ApplyStartValues(m, 1247, 650);
    m.box = m.circle = m.triangle = m.lines = true;
    m.nlines = 4;
    m.Langle = {0, 45, -45, 10, 80};
    m.draggingObjects = true;
    qd::PlaceObjectsDrag(m, 473, 175, 773, 475);
    qd::EndPlacing(m, obs);
    m.gam = 0.0001;
    for (int s = 0; s < kSteps; ++s) {
      ++m.nstep;
      qd::SimpleT(m, obs);
    }
    return m;
  }();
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
  state.counters["rows"] = window.Listbox1->rowCount();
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
  state.counters["rows"] = window.Listbox1->rowCount();
}
BENCHMARK(BM_StepOnALongTable)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
