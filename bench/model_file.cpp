// Saving and opening a large model against writing and reading the same
// number of bytes with one fwrite / fread: 10 000 steps, 4 lines, 100 000
// fossil vertices (about 7 MB).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/info_table.h"
#include "model/model_file.h"

namespace {

using namespace qd;

constexpr std::int64_t kSteps = 10'000;
constexpr std::int64_t kLines = 4;
constexpr std::int64_t kOutlines = 100;
constexpr std::int64_t kVerticesPerOutline = 1'000;

ModelState BigModel() {
  ModelState m;
  double v = 0.5;
  const auto next = [&v] { return v += 0.25; };
  m.nlines = kLines;
  m.nstep = kSteps;
  m.lines = m.box = m.circle = m.triangle = m.FossilEntered = true;
  m.ParticlePaths.Resize(2 * kLines, kSteps);
  for (std::int64_t s = 0; s <= kSteps; ++s)
    for (std::int64_t r = 1; r <= 2 * kLines; ++r) m.ParticlePaths(r, s) = {next(), next()};
  m.allLines.Resize(kLines + 3, kSteps);
  for (std::int64_t s = 0; s <= kSteps; ++s)
    for (std::int64_t r = 1; r <= kLines + 3; ++r) m.allLines(r, s) = {next(), next(), next(), next()};
  m.nFossil = kOutlines;
  m.nVertFossil.assign(kOutlines + 1, kVerticesPerOutline);
  m.nVertFossil[0] = 0;
  m.fossil.ResizeOutlines(kOutlines);
  for (std::int64_t j = 1; j <= kOutlines; ++j) {
    m.fossil.SetVertexCount(j, kVerticesPerOutline);
    for (auto& p : m.fossil.Outline(j)) p = {next(), next()};
  }
  m.fossil.bound1 = kOutlines;
  m.fossil.bound2 = kVerticesPerOutline;
  m.initfossil = m.fossil;
  return m;
}

// The window's part of opening: keeps the rows the table would show, and
// refills them when the chooser's row is selected, as the main window does.
// Without fillTable it leaves the table out, to show the reader's own share.
class BenchWindow : public ModelObserver {
 public:
  explicit BenchWindow(const ModelState& m, bool fillTable = true) : m_(m), fill_(fillTable) {}
  void ClearTable() override { rows_.clear(); }
  int TableRowCount() const override {
    return fill_ ? static_cast<int>(rows_.size()) : static_cast<int>(m_.nstep + 1);
  }
  void AppendTableRow(const TableRowCells& cells) override { rows_.push_back(cells); }
  void SetChooserRows(const std::vector<std::string>& rows) override { chooser_ = rows; }
  int ChooserIndex() const override { return index_; }
  void SelectChooserRow(int index) override {
    index_ = index;
    if (fill_) RefillInfoTable(m_, *this);
  }
  void RecordStep(std::string_view) override {}
  void AppendLogText(std::string_view) override {}
  std::string LogText() const override { return "Start of Run\n"; }
  CanvasSize PlotCanvasSize() const override { return {1247, 650}; }
  void RestorePlotCanvasSize(int, int) override {}
  void InvalidatePlot() override {}
  void InvalidateMohr() override {}
  void MarksChanged() override {}

 private:
  const ModelState& m_;
  bool fill_;
  std::vector<TableRowCells> rows_;
  std::vector<std::string> chooser_;
  int index_ = 0;
};

std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

struct Fixture {
  ModelState model = BigModel();
  BenchWindow window{model};
  std::vector<std::uint8_t> bytes = WriteBinaryStream(model, window);
  std::string modelPath = TempPath("qd_bench_model.qndl");
  std::string rawPath = TempPath("qd_bench_raw.bin");
  Fixture() { SaveModelFile(modelPath, model, window); }
  ~Fixture() {
    std::remove(modelPath.c_str());
    std::remove(rawPath.c_str());
  }
};

Fixture& Data() {
  static Fixture f;
  return f;
}

void BM_WriteBinaryStream(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) benchmark::DoNotOptimize(WriteBinaryStream(f.model, f.window));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

void BM_SaveModelFile(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    const SaveResult r = SaveModelFile(f.modelPath, f.model, f.window);
    if (!r.ok) state.SkipWithError(r.message.c_str());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

// Baseline: the same bytes in one fwrite, optionally flushed to the disk as
// the atomic save does.
void BM_FwriteSameBytes(benchmark::State& state) {
  Fixture& f = Data();
  const bool sync = state.range(0) != 0;
  for (auto _ : state) {
    std::FILE* out = std::fopen(f.rawPath.c_str(), "wb");
    std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
    if (sync) {
      std::fflush(out);
      ::fsync(fileno(out));
    }
    std::fclose(out);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

void BM_OpenModelFile(benchmark::State& state) {
  Fixture& f = Data();
  ModelState m;
  BenchWindow window(m);
  for (auto _ : state) {
    const OpenResult r = OpenModelFile(f.modelPath, m, window);
    if (r.status != OpenStatus::Accepted) state.SkipWithError(r.message.c_str());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

// Opening without the Info table's text: reading the file, checking it and
// putting it into the model.
void BM_OpenModelFileWithoutTable(benchmark::State& state) {
  Fixture& f = Data();
  ModelState m;
  BenchWindow window(m, false);
  for (auto _ : state) {
    const OpenResult r = OpenModelFile(f.modelPath, m, window);
    if (r.status != OpenStatus::Accepted) state.SkipWithError(r.message.c_str());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

// The same from memory: the reader's own share.
void BM_OpenBinaryStreamWithoutTable(benchmark::State& state) {
  Fixture& f = Data();
  ModelState m;
  BenchWindow window(m, false);
  for (auto _ : state) {
    const OpenResult r = OpenBinaryStream(f.bytes.data(), f.bytes.size(), "x", m, window);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

void BM_FreadSameBytes(benchmark::State& state) {
  Fixture& f = Data();
  {
    std::FILE* out = std::fopen(f.rawPath.c_str(), "wb");
    std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
    std::fclose(out);
  }
  std::vector<std::uint8_t> buffer;
  for (auto _ : state) {
    std::FILE* in = std::fopen(f.rawPath.c_str(), "rb");
    buffer.resize(f.bytes.size());
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), in));
    std::fclose(in);
    buffer = std::vector<std::uint8_t>();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

BENCHMARK(BM_WriteBinaryStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveModelFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteSameBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenModelFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenModelFileWithoutTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBinaryStreamWithoutTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
