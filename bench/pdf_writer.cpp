// A page of a large outline set: 1 000 000 polygon segments (10 000 closed
// outlines of 100 points), written by our PDF writer and, for comparison, by
// libharu with compression off drawing the same outlines. Both produce the
// whole file in memory. Run with --benchmark_counters_tabular=true; the
// "bytes" counter is the size of the file.

#include <benchmark/benchmark.h>
#include <hpdf.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "export/pdf/pdf_file.h"

namespace {

constexpr int kOutlines = 10000;
constexpr int kPoints = 100;  // each closed: 100 segments
constexpr float kWidth = 1247;
constexpr float kHeight = 650;

// Outlines of wobbly ellipses spread over the page, in top-left coordinates,
// x and y alternating.
const std::vector<std::vector<float>>& Outlines() {
  static const std::vector<std::vector<float>> outlines = [] {
    std::vector<std::vector<float>> all(kOutlines);
    for (int k = 0; k < kOutlines; ++k) {
      const double cx = 20 + std::fmod(k * 37.77, kWidth - 40);
      const double cy = 20 + std::fmod(k * 13.13, kHeight - 40);
      const double a = 4 + (k % 17), b = 3 + (k % 11);
      std::vector<float>& p = all[static_cast<std::size_t>(k)];
      for (int i = 0; i < kPoints; ++i) {
        const double t = 2 * M_PI * i / kPoints;
        p.push_back(static_cast<float>(cx + a * std::cos(t) * (1 + 0.05 * std::sin(7 * t))));
        p.push_back(static_cast<float>(cy + b * std::sin(t)));
      }
    }
    return all;
  }();
  return outlines;
}

void BM_OurWriter_1M_Segments(benchmark::State& state) {
  const auto& outlines = Outlines();
  std::size_t bytes = 0;
  for (auto _ : state) {
    qd::pdfFile doc(kWidth, kHeight);
    doc.penWidth = 0.5f;
    doc.foreColor = qd::RgbColour(20, 60, 160);
    std::vector<float> points;
    for (const auto& outline : outlines) {
      points.assign(1, 0.0f);  // index 0 is not used
      points.insert(points.end(), outline.begin(), outline.end());
      doc.drawPolygon(points);
    }
    const std::string file = doc.data();
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kOutlines * kPoints);
}
BENCHMARK(BM_OurWriter_1M_Segments)->Unit(benchmark::kMillisecond);

void BM_Libharu_1M_Segments(benchmark::State& state) {
  const auto& outlines = Outlines();
  std::size_t bytes = 0;
  for (auto _ : state) {
    HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_NONE);
    HPDF_Page page = HPDF_AddPage(pdf);
    HPDF_Page_SetWidth(page, kWidth);
    HPDF_Page_SetHeight(page, kHeight);
    HPDF_Page_SetLineWidth(page, 0.5f);
    HPDF_Page_SetRGBStroke(page, 20 / 255.0f, 60 / 255.0f, 160 / 255.0f);
    for (const auto& outline : outlines) {
      HPDF_Page_MoveTo(page, outline[0], kHeight - outline[1]);
      for (std::size_t i = 2; i + 1 < outline.size(); i += 2)
        HPDF_Page_LineTo(page, outline[i], kHeight - outline[i + 1]);
      HPDF_Page_ClosePathStroke(page);
    }
    HPDF_SaveToStream(pdf);
    const HPDF_UINT32 size = HPDF_GetStreamSize(pdf);
    std::string file(size, '\0');
    HPDF_UINT32 read = size;
    HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(file.data()), &read);
    bytes = read;
    benchmark::DoNotOptimize(file.data());
    HPDF_Free(pdf);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kOutlines * kPoints);
}
BENCHMARK(BM_Libharu_1M_Segments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
