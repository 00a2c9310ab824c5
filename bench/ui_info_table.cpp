// The Info table of the main window with a long history: the refill of all
// 10 001 rows when the line chooser changes, opening a model file of 10 001
// table rows into the window against one fread of the same bytes in the same
// run (target: within 3x), and one more step on top of 10 000, which an
// animation pays on every tick. Run with QT_QPA_PLATFORM=offscreen. The
// times of what repaints are the process's CPU time, all its threads
// together.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <QTableView>

#include "app/app.h"
#include "bench_support.h"
#include "main_window/window1.h"
#include "model/info_table.h"
#include "model/model_file.h"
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
BENCHMARK(BM_RefillTable)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A model file of the long run, written once.
struct TableFile {
  std::string path = qd::bench::TempPath("qd_bench_table_rows.qndl");
  std::size_t size = 0;
  TableFile() {
    qd::ModelState m = Model();
    qd::NullObserver window;
    size = qd::WriteBinaryStream(m, window).size();
    qd::SaveModelFile(path, m, window);
  }
  ~TableFile() { std::remove(path.c_str()); }
};

TableFile& File() {
  static TableFile f;
  return f;
}

// File > Open's work for a file of 10 001 table rows: read, check, put into
// the model, refill the chooser and the table; with argument 1 also the
// window's repaint that follows (the Info tab showing).
void BM_OpenTableRowsIntoWindow(benchmark::State& state) {
  TableFile& f = File();
  qd::App app;
  app.Start();
  qd::Window1& window = app.MainWindow();
  window.TabPanel1->setCurrentIndex(2);
  window.show();
  for (auto _ : state) {
    const qd::OpenResult r = qd::OpenModelFile(f.path, app.Model(), window);
    if (r.status != qd::OpenStatus::Accepted) state.SkipWithError(r.message.c_str());
    if (state.range(0) != 0) QCoreApplication::processEvents();
  }
  state.counters["rows"] = window.Listbox1->model()->rowCount();
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.size));
}
BENCHMARK(BM_OpenTableRowsIntoWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_FreadTableRowsFile(benchmark::State& state) {
  TableFile& f = File();
  for (auto _ : state) {
    std::vector<unsigned char> buffer(f.size);
    std::FILE* in = std::fopen(f.path.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), in));
    std::fclose(in);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.size));
}
BENCHMARK(BM_FreadTableRowsFile)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_StepOnALongTable)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

QD_BENCHMARK_QT_MAIN()
