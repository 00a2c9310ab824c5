// Building and painting the plot against drawing the same geometry straight
// with QPainter, into the same 1247 x 650 image: the shape tree should cost
// little beyond the drawing itself.
//
// The model: the placed objects with 4 lines, 10 000 simple shear steps, then
// 100 fossil outlines of 1 000 vertices each; every Plot layer is switched on,
// particle paths included. A last case paints the main window's plot canvas
// itself, its white ground and rubber band included. Run with
// QT_QPA_PLATFORM=offscreen. The painting times are the process's CPU time,
// all its threads together: the raster engine hands large blends to Qt's
// pool, and the canvas paints its frames on a thread of that pool.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QFont>
#include <QString>
#include <vector>

#include "app/app.h"
#include "bench_support.h"
#include "main_window/canvas.h"
#include "display/plot_builder.h"
#include "main_window/shape_painter.h"
#include "main_window/window1.h"
#include "model/model_state.h"

namespace {

constexpr int kWidth = qd::bench::kCanvasWidth;
constexpr int kHeight = qd::bench::kCanvasHeight;

const qd::ModelState& Model() {
  static const qd::ModelState model = qd::bench::BusyPlotModel();
  return model;
}

QImage& Image() {
  static QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  return image;
}

void BM_BuildAndPaintPlot(benchmark::State& state) {
  const qd::ModelState& m = Model();
  QImage& image = Image();
  std::size_t shapes = 0;
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    const qd::Shape plot = qd::GetMyPlot(m);
    qd::PaintShape(p, plot);
    shapes = plot.Count();
  }
  state.counters["layers"] = static_cast<double>(shapes);
}
BENCHMARK(BM_BuildAndPaintPlot)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The tree alone, for the share of the building in the figure above.
void BM_BuildPlotOnly(benchmark::State& state) {
  const qd::ModelState& m = Model();
  for (auto _ : state) benchmark::DoNotOptimize(qd::GetMyPlot(m));
}
BENCHMARK(BM_BuildPlotOnly)->Unit(benchmark::kMillisecond);

// The same geometry as plain QPainter calls: the plot's tree is turned into
// ready-made polygons, pens and brushes once, outside the timing, and the
// loop only draws them. This is the cost of the drawing alone.
struct DrawOp {
  qd::ShapeKind kind;
  QPolygonF points;  // figure, polyline; curve: its two ends
  QRectF box;        // oval
  QPen pen;
  QBrush brush;
  QFont font;
  QString text;
};

void Flatten(const qd::Shape& s, std::vector<DrawOp>& out) {
  if (s.kind == qd::ShapeKind::Group) {
    for (const qd::Shape& c : s.children) Flatten(c, out);
    return;
  }
  DrawOp op;
  op.kind = s.kind;
  op.pen = s.borderWidth > 0 ? QPen(qd::ToQColor(s.borderColor, s.borderOpacity), s.borderWidth,
                                    Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
                             : QPen(Qt::NoPen);
  op.brush = QBrush(qd::ToQColor(s.fillColor, s.fillOpacity));
  switch (s.kind) {
    case qd::ShapeKind::Figure:
    case qd::ShapeKind::Polyline:
      for (const qd::PointF& p : s.points) op.points << QPointF(s.x + p.x, s.y + p.y);
      break;
    case qd::ShapeKind::Curve:
      op.points << QPointF(s.x, s.y) << QPointF(s.x2, s.y2);
      break;
    case qd::ShapeKind::Oval:
      op.box = QRectF(s.x - s.width / 2, s.y - s.height / 2, s.width, s.height);
      break;
    case qd::ShapeKind::Text:
      op.font = QFont(QString::fromStdString(s.fontName));
      op.font.setPixelSize(static_cast<int>(s.fontSize));
      op.text = QString::fromStdString(s.text);
      op.points << QPointF(s.x, s.y);
      op.pen = QPen(qd::ToQColor(s.fillColor, s.fillOpacity));
      break;
    default:
      return;
  }
  out.push_back(op);
}

void BM_DirectPaint(benchmark::State& state) {
  const qd::ModelState& m = Model();
  std::vector<DrawOp> ops;
  Flatten(qd::GetMyPlot(m), ops);
  QImage& image = Image();
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const DrawOp& op : ops) {
      p.setPen(op.pen);
      switch (op.kind) {
        case qd::ShapeKind::Figure:
          p.setBrush(op.brush);
          p.drawPolygon(op.points);
          break;
        case qd::ShapeKind::Polyline:
          p.setBrush(Qt::NoBrush);
          p.drawPolyline(op.points);
          break;
        case qd::ShapeKind::Curve:
          p.drawLine(op.points[0], op.points[1]);
          break;
        case qd::ShapeKind::Oval:
          p.setBrush(op.brush);
          p.drawEllipse(op.box);
          break;
        case qd::ShapeKind::Text:
          p.setFont(op.font);
          p.drawText(op.points[0], op.text);
          break;
        default:
          break;
      }
    }
  }
  state.counters["ops"] = static_cast<double>(ops.size());
}
BENCHMARK(BM_DirectPaint)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The plot canvas of the main window painting itself into the same image.
void BM_Canvas1Paint(benchmark::State& state) {
  qd::App app;
  app.Start();
  app.Model() = Model();
  qd::Window1& window = app.MainWindow();
  window.FitPlotCanvasTo(kWidth, kHeight);
  QImage& image = Image();
  for (auto _ : state) window.Canvas1->render(&image);
  state.counters["width"] = window.Canvas1->width();
}
BENCHMARK(BM_Canvas1Paint)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

QD_BENCHMARK_QT_MAIN()
