#include "main_window/plot_frame.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <QWidget>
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

}  // namespace

bool PlotFrame::Paint(QPainter& g, const QWidget& canvas, const QRect& area, const Shape& originals,
                      const Shape& over) {
  const QImage* target = TargetImage(g);
  if (target == nullptr) return false;
  // The target's ratio, not the canvas's screen's: a canvas rendered into an
  // image is drawn at that image's ratio.
  const qreal ratio = target->devicePixelRatio();
  QPoint offset;
  if (!Whole(ratio) || ratio < 1 || !DeviceOffset(g, ratio, offset) || canvas.size().isEmpty()) return false;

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
  const QRect shown = area.intersected(canvas.rect());
  if (shown.isEmpty()) return true;

  // The window waits for the frame: nothing else touches the trees or the
  // pictures meanwhile.
  bool composed = false;
  PaintOnPoolThread([&] { composed = Compose(look, shown, originals, over); });
  if (!composed) return false;  // no memory for the pictures

  // The frame is opaque: its part under the area is copied, not blended.
  g.save();
  g.setClipRect(shown, Qt::IntersectClip);
  g.setCompositionMode(QPainter::CompositionMode_Source);
  g.drawImage(QPointF(-offset.x() / ratio, -offset.y() / ratio), frame_);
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

bool PlotFrame::Compose(const Look& look, const QRect& area, const Shape& originals, const Shape& over) {
  // The pictures are drawn into images of the target's size, format and
  // ratio with the canvas at the same place: the strokers cut lines at the
  // edges of the whole image, and where they cut decides the last bit of a
  // pixel near the canvas's edge; blends round as they would there.
  if (ground_.isNull() || !(look == groundLook_) || !IdenticalShapes(originals, groundShown_)) {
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
  frame_.setDevicePixelRatio(look.ratio);
  frame_.setDotsPerMeterX(ground_.dotsPerMeterX());
  frame_.setDotsPerMeterY(ground_.dotsPerMeterY());
  QPainter p(&frame_);
  Prepare(p, look, area);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QPointF(-look.offset.x() / look.ratio, -look.offset.y() / look.ratio), ground_);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  PaintShape(p, over);
  return true;
}

void PlotFrame::Clear() {
  ground_ = QImage();
  groundShown_ = Shape();
  groundLook_ = Look();
  frame_ = QImage();
}

}  // namespace qd
