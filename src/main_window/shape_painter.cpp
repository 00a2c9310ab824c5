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
#include <limits>
#include <vector>

#include "platform/clip_geometry.h"
#include "platform/shape_walk.h"

namespace qd {

namespace {

// PDF's default miter limit, which the saved plot leaves in force.
constexpr double kPdfMiterLimit = 10;

// What the painter's device shows, in the tree's coordinates; everything
// when the painter's transformation cannot be undone.
ClipBounds DrawingArea(const QPainter& p) {
  constexpr double kAll = std::numeric_limits<double>::infinity();
  const QPaintDevice* device = p.device();
  bool invertible = false;
  const QTransform toTree = p.combinedTransform().inverted(&invertible);
  if (device == nullptr || !invertible) return {-kAll, -kAll, kAll, kAll};
  const QRectF area = toTree.mapRect(QRectF(0, 0, device->width(), device->height()));
  return {area.left(), area.top(), area.right(), area.bottom()};
}

// Shapes whose far points a step has thrown out to 1e20 are cut to a box
// around what the device shows before they are drawn: the stroker would lose
// a border's offset in the rounding of such points and draw a band as a
// wedge. What the device shows is drawn as without the cut, as in the PDF
// (platform/clip_geometry.h).
class PainterOutput final : public ShapeOutput {
 public:
  explicit PainterOutput(QPainter& p) : p_(p), area_(DrawingArea(p)) {}

  void Polygon(const std::vector<PointD>& points, const ShapeLook& look) override {
    SetLook(look, Qt::SvgMiterJoin);
    const ClipBox box = BoxFor(look);
    if (Inside(points, box)) {
      p_.drawPolygon(ToPolygon(points));
      return;
    }
    ClipPolygon(points, box, clipped_);
    if (clipped_.size() >= 2) p_.drawPolygon(ToPolygon(clipped_));
  }

  void Polyline(const std::vector<PointD>& points, const ShapeLook& look) override {
    SetLook(look, Qt::RoundJoin);
    const ClipBox box = BoxFor(look);
    if (Inside(points, box)) {
      p_.drawPolyline(ToPolygon(points));
      return;
    }
    ClipPolyline(points, box, pieces_);
    for (const std::vector<PointD>& piece : pieces_) p_.drawPolyline(ToPolygon(piece));
  }

  void Line(PointD from, PointD to, const ShapeLook& look) override {
    SetLook(look, Qt::SvgMiterJoin);
    if (!ClipSegment(from, to, BoxFor(look))) return;
    p_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
  }

  void Ellipse(double left, double top, double width, double height, const ShapeLook& look) override {
    // One that cannot reach what the device shows is left out.
    if (!BoxFor(look).Meets(ClipBounds{left, top, left + width, top + height})) return;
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
      pen.setMiterLimit(kPdfMiterLimit);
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

  ClipBox BoxFor(const ShapeLook& look) const { return AreaClipBox(area_, look.stroked ? look.strokeWidth : 0); }

  static bool Inside(const std::vector<PointD>& points, const ClipBox& box) {
    return std::all_of(points.begin(), points.end(), [&box](const PointD& p) { return box.Contains(p.x, p.y); });
  }

  QPainter& p_;
  const ClipBounds area_;
  QPolygonF buffer_;
  std::vector<PointD> clipped_;
  std::vector<std::vector<PointD>> pieces_;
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
