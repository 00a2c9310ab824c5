#include "main_window/canvas.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "ui_platform/pictures.h"

namespace qd {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Without a clip rectangle of the painter's own, the raster engine sends
  // the antialiased spans of every shape through its clipping blend (the
  // window's clip region); with the paint area as that rectangle most take
  // the direct way. What shows is the same: the window clips to that area
  // anyway. A printer or PDF device (a widget rendered onto paper) gets no
  // clip path.
  if (painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Raster)
    painter.setClipRect(event->rect());
  if (!groundLeft_ || !onPaint) FillGround(painter);
  if (onPaint) {
    painter.setPen(Qt::black);
    paintArea_ = event->rect();
    onPaint(painter);
    paintArea_ = QRect();
  }
}

QImage CanvasImage(QSize pixels, qreal ratio, QImage::Format format, int dpiX, int dpiY) {
  QImage image(pixels, format);
  if (image.isNull()) return image;
  SetCanvasResolution(image, ratio, dpiX, dpiY);
  image.fill(Qt::white);
  return image;
}

void SetCanvasResolution(QImage& image, qreal ratio, int dpiX, int dpiY) {
  image.setDevicePixelRatio(ratio);
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / 0.0254)));
}

void StartAsCanvas(QPainter& p, const QFont& font, Qt::LayoutDirection direction) {
  p.setFont(font);
  p.setLayoutDirection(direction);
  p.setPen(Qt::black);
}

void Canvas::FillGround(QPainter& painter) const { painter.fillRect(rect(), Qt::white); }

void Canvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  claimed_ = onMouseDown ? onMouseDown(p.x(), p.y()) : false;
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->buttons() & Qt::LeftButton) {
    if (claimed_ && onMouseDrag) onMouseDrag(p.x(), p.y());
  } else if (onMouseMove) {
    onMouseMove(p.x(), p.y());
  }
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool claimed = claimed_;
  claimed_ = false;
  const QPoint p = event->position().toPoint();
  if (claimed && onMouseUp) onMouseUp(p.x(), p.y());
}

void Canvas::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  setCursor(CrossHairCursor());
}

}  // namespace qd
