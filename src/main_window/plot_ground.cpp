#include "main_window/plot_ground.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <QWidget>
#include <cmath>

#include "main_window/shape_painter.h"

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

bool PlotGround::Paint(QPainter& g, const QWidget& canvas, const Shape& originals) {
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

  if (picture_.isNull() || !(look == look_) || !IdenticalShapes(originals, shown_)) {
    // Drawn as the canvas draws itself, into an image of the target's size,
    // format and ratio with the canvas at the same place: the strokers cut
    // lines at the edges of the whole image, and where they cut decides the
    // last bit of a pixel near the canvas's edge. White ground, black pen,
    // the canvas's font and resolution.
    QImage picture(look.target, look.format);
    if (picture.isNull()) return false;
    picture.setDevicePixelRatio(ratio);
    picture.setDotsPerMeterX(static_cast<int>(std::lround(look.dpiX / 0.0254)));
    picture.setDotsPerMeterY(static_cast<int>(std::lround(look.dpiY / 0.0254)));
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.translate(offset.x() / ratio, offset.y() / ratio);
    p.setClipRect(canvas.rect());
    p.setFont(look.font);
    p.setLayoutDirection(look.direction);
    p.setPen(Qt::black);
    PaintShape(p, originals);
    p.end();
    picture_ = std::move(picture);
    look_ = look;
    shown_ = originals;
    ++draws_;
  }

  // The picture is opaque: its part under the canvas is copied, not blended.
  g.save();
  g.setClipRect(canvas.rect(), Qt::IntersectClip);
  g.setCompositionMode(QPainter::CompositionMode_Source);
  g.drawImage(QPointF(-offset.x() / ratio, -offset.y() / ratio), picture_);
  g.restore();
  return true;
}

void PlotGround::Clear() {
  picture_ = QImage();
  shown_ = Shape();
  look_ = Look();
}

}  // namespace qd
