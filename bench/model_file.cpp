// Saving and opening a large model against writing and reading the same
// number of bytes with one fwrite / fread: 10 000 steps, 4 lines, 100 000
// fossil vertices (about 7 MB).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "model/model_file.h"

namespace {

using namespace qd;

// Builds one large recorded model with fossils, keeps it with its serialised bytes and two
// temporary paths in a fixture shared by all the benchmarks, and times saving and opening it
// against raw stdio on the same byte count. The fixture saves the model file when it is built, so
// the open benchmarks always find a file, and removes both files at program exit. Every benchmark
// reports the size of the in-memory stream as its bytes processed, so the throughputs compare like
// with like.
constexpr std::int64_t kSteps = 10'000;
constexpr std::int64_t kLines = 4;
constexpr std::int64_t kOutlines = 100;
constexpr std::int64_t kVerticesPerOutline = 1'000;

ModelState BigModel() {
  double v = 0.5;
  // One counter feeds both the run and the fossils, so every value in the model differs: 0.75,
  // 1.0, 1.25 and on over about 640 000 calls (8 path rows and 7 line rows over 10 001 steps, then
  // 200 000 fossil coordinates).
  const auto next = [&v] { return v += 0.25; };
  ModelState m = bench::RecordedRun(kSteps, kLines, next);
  bench::SetFossils(m, kOutlines, kVerticesPerOutline, [&next](std::int64_t, std::int64_t) {
    return Vertex{next(), next()};
  });
  // SetFossils already copied the fossils into initfossil, so both copies are set here.
  m.fossil.bound1 = m.initfossil.bound1 = kOutlines;
  m.fossil.bound2 = m.initfossil.bound2 = kVerticesPerOutline;
  return m;
}

// Members are built in declaration order: window needs model, and bytes needs both.
struct Fixture {
  ModelState model = BigModel();
  bench::TableWindow window{model};
  std::vector<std::uint8_t> bytes = WriteBinaryStream(model, window);
  std::string modelPath = bench::TempPath("qd_bench_model.qndl");
  std::string rawPath = bench::TempPath("qd_bench_raw.bin");
  Fixture() { SaveModelFile(modelPath, model, window); }
  ~Fixture() {
    std::remove(modelPath.c_str());
    std::remove(rawPath.c_str());
  }
};

Fixture& Data() {
  // Built on first use by whichever benchmark runs first, then shared by the rest.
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
  // Arg 0 writes only; Arg 1 also flushes and syncs.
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
  bench::TableWindow window(m);
  for (auto _ : state) {
    const OpenResult r = OpenModelFile(f.modelPath, m, window);
    if (r.status != OpenStatus::Accepted) state.SkipWithError(r.message.c_str());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

// The same from memory: the reader's own share.
void BM_OpenBinaryStream(benchmark::State& state) {
  Fixture& f = Data();
  ModelState m;
  bench::TableWindow window(m);
  for (auto _ : state) {
    const OpenResult r = OpenBinaryStream(f.bytes.data(), f.bytes.size(), "x", m, window);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

void BM_FreadSameBytes(benchmark::State& state) {
  Fixture& f = Data();
  {
    // The raw file is written once, untimed, so that each timed read finds a file of the stream's
    // size.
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
    // Dropping the buffer makes each pass allocate afresh, as an open must.
    buffer = std::vector<std::uint8_t>();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.bytes.size()));
}

BENCHMARK(BM_WriteBinaryStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveModelFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteSameBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenModelFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBinaryStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
