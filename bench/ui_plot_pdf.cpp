// The plot saved as PDF by our own writer against the same shapes drawn into
// Qt's QPdfWriter, in the same run, both to bytes in memory.
//
// The model: the placed objects with 4 lines, 10 000 simple shear steps, then
// 100 fossil outlines of 1 000 vertices each (100 000 vertices); every Plot
// layer is switched on, particle paths and the undeformed objects included.
// The counter "bytes" is the size of the document. Run with
// QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "bench_support.h"
#include "export/pdf/plot_page.h"
#include "display/plot_builder.h"
#include "main_window/shape_painter.h"
#include "model/model_state.h"

namespace {

constexpr int kWidth = qd::bench::kCanvasWidth;
constexpr int kHeight = qd::bench::kCanvasHeight;

const qd::Shape& Plot() {
  static const qd::Shape plot = qd::GetMyPlot(qd::bench::BusyPlotModel());
  return plot;
}

// Ours: the page composed and the whole file made, as File > Save Plot > PDF
// does before it writes.
void BM_OurWriter(benchmark::State& state) {
  const qd::Shape& plot = Plot();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string file = qd::PlotPdf(plot, kWidth, kHeight);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OurWriter)->Unit(benchmark::kMillisecond);

// Qt's: the same tree painted by the QPainter output of the walk onto a
// QPdfWriter page of the same size in points, white ground first.
void BM_QPdfWriter(benchmark::State& state) {
  const qd::Shape& plot = Plot();
  qint64 bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&buffer);
      writer.setResolution(72);
      writer.setPageSize(QPageSize(QSizeF(kWidth, kHeight), QPageSize::Point));
      writer.setPageMargins(QMarginsF(0, 0, 0, 0));
      QPainter p(&writer);
      p.fillRect(QRectF(0, 0, kWidth, kHeight), Qt::white);
      qd::PaintShape(p, plot);
    }
    bytes = buffer.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_QPdfWriter)->Unit(benchmark::kMillisecond);

}  // namespace

QD_BENCHMARK_QT_MAIN()
