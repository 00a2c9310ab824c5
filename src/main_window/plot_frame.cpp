#include "main_window/plot_frame.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "main_window/canvas.h"
#include "main_window/shape_painter.h"
#include "ui_platform/paint_thread.h"

namespace qd {

namespace {

bool Whole(qreal v) { return std::isfinite(v) && v == std::round(v); }

// The image a raster painter draws into, when it draws into one (for a
// widget, the backing store it is redirected to).
const QImage* TargetImage(QPainter& g) {
  QPaintEngine* engine = g.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return nullptr;
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  return static_cast<const QImage*>(device);
}

// Where the painter puts the canvas's pixels in its image: scaled by the
// image's pixel ratio and shifted by whole device pixels (a canvas sits
// somewhere in its window's backing store), or nothing when the painter maps
// them any other way.
bool DeviceOffset(const QPainter& g, qreal ratio, QPoint& offset) {
  if (!g.worldTransform().isIdentity()) return false;
  const QTransform device = g.deviceTransform();
  if (device.type() > QTransform::TxScale || device.m11() != ratio || device.m22() != ratio ||
      !Whole(device.dx()) || !Whole(device.dy()))
    return false;
  offset = QPoint(static_cast<int>(device.dx()), static_cast<int>(device.dy()));
  return true;
}

// What a tree costs to draw, in the two ways a frame can save. Points: the
// vertices of its figures and polylines, which the engine strokes and fills
// one by one; the ground picture saves them for the undeformed objects.
// Reach: how far its strokes and fills run, the sum of every figure's,
// polyline's, oval's and line's width and height in canvas pixels: the
// engine blends a shape's antialiased spans, about one per pixel along its
// edges, in runs, and hands every run of 96 spans or more to the pool
// unless it already paints on a pool thread; a frame saves those hand-offs.
double Points(const Shape& s) {
  double n = static_cast<double>(s.points.size());
  for (const Shape& c : s.children) n += Points(c);
  return n;
}

// Adds the tree's reach to `reach`, and stops as soon as it comes to `enough`.
void AddReach(const Shape& s, double& reach, double enough) {
  switch (s.kind) {
    case ShapeKind::Group:
      for (const Shape& c : s.children) {
        if (reach >= enough) return;
        AddReach(c, reach, enough);
      }
      return;
    case ShapeKind::Figure:
    case ShapeKind::Polyline: {
      if (s.points.empty()) return;
      float x0 = s.points.front().x, x1 = x0, y0 = s.points.front().y, y1 = y0;
      for (const PointF& p : s.points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
      reach += static_cast<double>(x1 - x0) + static_cast<double>(y1 - y0);
      return;
    }
    case ShapeKind::Oval:
      reach += std::abs(s.width) + std::abs(s.height);
      return;
    case ShapeKind::Curve:
      reach += std::abs(s.x2 - s.x) + std::abs(s.y2 - s.y);
      return;
    case ShapeKind::Text:
      return;
  }
}

// Where a frame starts to pay, measured on one core, the process's time of
// every thread counted (bench/ui_plot_repaint.cpp): a frame costs a fill or
// a copy of the area, its copy onto the canvas and a hand-off to a pool
// thread, some 110 us for the whole plot canvas; the placed objects in a
// square of 100 pixels (a reach of 1 100) cost as much drawn either way, in
// one of 200 pixels (2 200) half again drawn straight, in one of 20 (220) a
// third of a frame.
constexpr double kFrameReach = 1000;
// The ground picture is copied into each frame: a copy of the whole plot
// canvas costs some 85 us there, as much as drawing five hundred points of
// filled outlines.
constexpr double kGroundPoints = 500;

}  // namespace

bool PlotFrame::Paint(QPainter& g, const QWidget& canvas, const QRect& area, const Shape& originals,
                      const Shape& over) {
  // Drawn straight onto the canvas, a light tree costs less than a frame.
  const bool withGround = Points(originals) >= kGroundPoints;
  if (!withGround) {
    double reach = 0;
    AddReach(originals, reach, kFrameReach);
    AddReach(over, reach, kFrameReach);
    if (reach < kFrameReach) {
      Clear();
      return false;
    }
  }
  const QImage* target = TargetImage(g);
  if (target == nullptr) {
    Clear();
    return false;
  }
  // The target's ratio, not the canvas's screen's: a canvas rendered into an
  // image is drawn at that image's ratio.
  const qreal ratio = target->devicePixelRatio();
  QPoint offset;
  if (!Whole(ratio) || ratio < 1 || !DeviceOffset(g, ratio, offset) || canvas.size().isEmpty()) {
    Clear();
    return false;
  }

  Look look;
  look.target = target->size();
  look.ratio = ratio;
  look.format = target->format();
  look.offset = offset;
  look.canvas = canvas.size();
  look.dpiX = canvas.logicalDpiX();
  look.dpiY = canvas.logicalDpiY();
  look.font = canvas.font();
  look.direction = canvas.layoutDirection();
  // The area the target holds of the canvas: a scrolled canvas reaches
  // beyond its window's backing store.
  const int r = static_cast<int>(ratio);
  const QRect held(QPoint(-offset.x() / r, -offset.y() / r), QSize(look.target.width() / r, look.target.height() / r));
  const QRect shown = area.intersected(canvas.rect()).intersected(held);
  if (shown.isEmpty()) return true;

  // The window waits for the frame: nothing else touches the trees or the
  // pictures meanwhile.
  bool composed = false;
  PaintOnPoolThread([&] { composed = Compose(look, shown, originals, over, withGround); });
  if (!composed) {  // no memory for the pictures
    Clear();
    return false;
  }

  // The frame is opaque: its part under the area is copied, not blended.
  g.save();
  g.setCompositionMode(QPainter::CompositionMode_Source);
  g.drawImage(QRectF(shown), frame_, QRectF(DevicePart(look, shown)));
  g.restore();
  return true;
}

QImage PlotFrame::Blank(const Look& look) {
  return CanvasImage(look.target, look.ratio, look.format, look.dpiX, look.dpiY);
}

void PlotFrame::Prepare(QPainter& p, const Look& look, const QRect& clip) {
  p.translate(look.offset.x() / look.ratio, look.offset.y() / look.ratio);
  p.setClipRect(clip);
  StartAsCanvas(p, look.font, look.direction);
}

QRect PlotFrame::DevicePart(const Look& look, const QRect& area) {
  const int r = static_cast<int>(look.ratio);
  return QRect(look.offset + area.topLeft() * r, area.size() * r);
}

bool PlotFrame::Compose(const Look& look, const QRect& area, const Shape& originals, const Shape& over,
                        bool withGround) {
  // The pictures are drawn into images of the target's size, format and
  // ratio with the canvas at the same place: the strokers cut lines at the
  // edges of the whole image, and where they cut decides the last bit of a
  // pixel near the canvas's edge; blends round as they would there.
  if (!withGround) {
    DropGround();
  } else if (ground_.isNull() || !(look == groundLook_) || !IdenticalShapes(originals, groundShown_)) {
    QImage ground = Blank(look);
    if (ground.isNull()) return false;
    QPainter p(&ground);
    Prepare(p, look, QRect(QPoint(0, 0), look.canvas));
    PaintShape(p, originals);
    p.end();
    ground_ = std::move(ground);
    groundLook_ = look;
    groundShown_ = originals;
    ++groundDraws_;
  }
  if (frame_.size() != look.target || frame_.format() != look.format) frame_ = Blank(look);
  if (frame_.isNull()) return false;
  SetCanvasResolution(frame_, look.ratio, look.dpiX, look.dpiY);
  QPainter p(&frame_);
  Prepare(p, look, area);
  if (withGround) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(area), ground_, QRectF(DevicePart(look, area)));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else {
    p.fillRect(area, Qt::white);
    PaintShape(p, originals);
  }
  PaintShape(p, over);
  ++frameDraws_;
  return true;
}

void PlotFrame::DropGround() {
  ground_ = QImage();
  groundShown_ = Shape();
  groundLook_ = Look();
}

void PlotFrame::Clear() {
  DropGround();
  frame_ = QImage();
}

}  // namespace qd
