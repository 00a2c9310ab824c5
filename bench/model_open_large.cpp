// Opening a model of 1 000 000 steps (4 lines, no fossils: about 350 MB)
// against reading the same bytes with one fread, in the same run; and the
// peak memory of the open, measured in a fresh process of this program (so
// that the model built here to write the file does not count) with
// getrusage's maxrss before and after, against the file's size.
//
// Counters: file_MB, peak_MB (the growth of maxrss during one open) and
// peak_per_file (the target is at most 2). Time targets: open within 3x the
// fread.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "model/model_file.h"

namespace {

using namespace qd;

constexpr std::int64_t kSteps = 1'000'000;
constexpr std::int64_t kLines = 4;
constexpr const char* kMeasureFlag = "--measure-open=";

// The file is written once per run; the model that wrote it is dropped.
struct LargeFile {
  std::string path = bench::TempPath("qd_bench_million.qndl");
  std::uint64_t size = 0;
  LargeFile() {
    double v = 0.5;
    const ModelState m = bench::RecordedRun(kSteps, kLines, [&v] { return v += 0.25; });
    bench::TableWindow window(m);
    const SaveResult r = SaveModelFile(path, m, window);
    if (!r.ok) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), r.message.c_str());
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      std::fseek(f, 0, SEEK_END);
      size = static_cast<std::uint64_t>(std::ftell(f));
      std::fclose(f);
    }
  }
  ~LargeFile() { std::remove(path.c_str()); }
};

LargeFile& File() {
  static LargeFile f;
  return f;
}

long MaxRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// In the fresh process: one open, and the growth of the peak resident size
// in KiB on stdout.
int MeasureOpen(const char* path) {
  ModelState m;
  bench::TableWindow window(m);
  const long before = MaxRssKiB();
  const OpenResult r = OpenModelFile(path, m, window);
  if (r.status != OpenStatus::Accepted) return 1;
  std::printf("%ld\n", MaxRssKiB() - before);
  return 0;
}

// Runs this program again to open the file; the growth of its peak in KiB,
// or -1.
long PeakOfOpenInFreshProcess(const std::string& path) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    const std::string flag = kMeasureFlag + path;
    execl("/proc/self/exe", "bench_model_open_large", flag.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char text[64] = {};
  const ssize_t got = read(fds[0], text, sizeof text - 1);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::strtol(text, nullptr, 10);
}

void BM_OpenMillionSteps(benchmark::State& state) {
  LargeFile& f = File();
  for (auto _ : state) {
    ModelState m;
    bench::TableWindow window(m);
    const OpenResult r = OpenModelFile(f.path, m, window);
    if (r.status != OpenStatus::Accepted) state.SkipWithError(r.message.c_str());
    benchmark::DoNotOptimize(m.allLines.Data().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.size));
  const long peak = PeakOfOpenInFreshProcess(f.path);
  const double fileMB = static_cast<double>(f.size) / (1024.0 * 1024.0);
  state.counters["file_MB"] = fileMB;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  state.counters["peak_per_file"] = static_cast<double>(peak) / 1024.0 / fileMB;
}

void BM_FreadMillionSteps(benchmark::State& state) {
  LargeFile& f = File();
  for (auto _ : state) {
    std::vector<std::uint8_t> buffer(f.size);
    std::FILE* in = std::fopen(f.path.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), in));
    std::fclose(in);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.size));
}

BENCHMARK(BM_FreadMillionSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMillionSteps)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], kMeasureFlag, std::strlen(kMeasureFlag)) == 0)
    return MeasureOpen(argv[1] + std::strlen(kMeasureFlag));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
