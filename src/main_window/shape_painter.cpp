#include "main_window/shape_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "platform/shape_walk.h"

namespace qd {

namespace {

class PainterOutput final : public ShapeOutput {
 public:
  explicit PainterOutput(QPainter& p) : p_(p) {}

  // What the device shows, in the tree's coordinates: the walk cuts shapes
  // whose far points a step has thrown out to 1e20 to a box around it, so
  // that the stroker keeps a border's offset (a band, not a wedge).
  bool Shown(ClipBounds& area) const override {
    const QPaintDevice* device = p_.device();
    bool invertible = false;
    const QTransform toTree = p_.combinedTransform().inverted(&invertible);
    if (device == nullptr || !invertible) return false;
    const QRectF shown = toTree.mapRect(QRectF(0, 0, device->width(), device->height()));
    area = ClipBounds{shown.left(), shown.top(), shown.right(), shown.bottom()};
    return true;
  }

  void Polygon(const std::vector<PointD>& points, const ShapeLook& look) override {
    SetLook(look, Qt::SvgMiterJoin);
    p_.drawPolygon(ToPolygon(points));
  }

  void Polyline(const std::vector<PointD>& points, const ShapeLook& look) override {
    SetLook(look, Qt::RoundJoin);
    p_.drawPolyline(ToPolygon(points));
  }

  void Line(PointD from, PointD to, const ShapeLook& look) override {
    SetLook(look, Qt::SvgMiterJoin);
    p_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
  }

  void Ellipse(double left, double top, double width, double height, const ShapeLook& look) override {
    SetLook(look, Qt::SvgMiterJoin);
    p_.drawEllipse(QRectF(left, top, width, height));
  }

  void Text(const TextRun& run) override {
    QFont font(QString::fromStdString(run.fontName));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(run.size))));
    font.setBold(run.bold);
    font.setItalic(run.italic);
    p_.setFont(font);
    p_.setPen(ToQColor(run.colour, run.opacity));
    p_.setBrush(Qt::NoBrush);

    const QString text = QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\t'))) {
      p_.drawText(QPointF(run.x, run.y), text);
      return;
    }
    const QFontMetricsF fm(font, p_.device());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextDontClip |
                      Qt::TextSingleLine;
    double baseline = run.y;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      const double width = fm.boundingRect(QRectF(), flags, line).width();
      p_.drawText(QRectF(run.x, baseline - fm.ascent(), width + 1, fm.height()), flags, line);
      baseline += fm.lineSpacing();
    }
  }

 private:
  // A figure's corners are mitred as PDF and printers draw them
  // (Qt::SvgMiterJoin): the full point up to ten times the width, a bevel
  // beyond (Qt's own miter join instead cuts every long point short), so that
  // a sharp corner of a thick border ends on screen and on paper where it
  // does in the saved PDF.
  void SetLook(const ShapeLook& look, Qt::PenJoinStyle join) {
    if (look.stroked) {
      QPen pen(ToQColor(look.strokeColour, look.strokeOpacity), look.strokeWidth, Qt::SolidLine, Qt::FlatCap, join);
      pen.setMiterLimit(kMiterLimit);
      p_.setPen(pen);
    } else
      p_.setPen(Qt::NoPen);
    if (look.filled)
      p_.setBrush(ToQColor(look.fillColour, look.fillOpacity));
    else
      p_.setBrush(Qt::NoBrush);
  }

  const QPolygonF& ToPolygon(const std::vector<PointD>& points) {
    buffer_.resize(static_cast<qsizetype>(points.size()));
    QPointF* out = buffer_.data();
    for (const PointD& p : points) *out++ = QPointF(p.x, p.y);
    return buffer_;
  }

  QPainter& p_;
  QPolygonF buffer_;
};

}  // namespace

QColor ToQColor(Colour colour, double opacityPercent) {
  const double alpha = (255 - ColourTransparency(colour)) * ClampOpacity(opacityPercent) / 100;
  return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour),
                static_cast<int>(std::lround(alpha)));
}

void PaintShape(QPainter& painter, const Shape& shape) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The builders place every text run by the start of its baseline and lay
  // runs out for left-to-right advance; a canvas's painter takes a
  // right-to-left layout's direction, in which a leading minus goes to the
  // number's right ("0.5-") and a closing full stop to the sentence's left.
  painter.setLayoutDirection(Qt::LeftToRight);
  PainterOutput output(painter);
  WalkShapes(shape, output);
  painter.restore();
}

void PaintShape(QPainter& painter, const Shape& shape, const QTransform& transform) {
  painter.save();
  painter.setTransform(transform, true);
  PaintShape(painter, shape);
  painter.restore();
}

}  // namespace qd
