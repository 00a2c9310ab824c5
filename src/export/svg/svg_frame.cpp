#include "export/svg/svg_frame.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "export/svg/svg_elements.h"

namespace qd::svg_Module {

namespace {

// The frame is held within half the limit, so that the points the cut makes,
// written to seven digits, stay well inside it however large a view is.
constexpr double kFrameLimit = kSvgNumberLimit / 2;

// False for a number that is not a number: such a shape goes to the element
// writers, which leave it out.
bool Beyond(double v) { return std::fabs(v) > kSvgNumberLimit; }

bool AnyBeyond(std::initializer_list<double> values) {
  return std::any_of(values.begin(), values.end(), Beyond);
}

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Whether a pair of the first `count` values (the writers' rule: an odd last
// value is not used) lies beyond the limit.
bool AnyBeyond(const double* points, std::int64_t count) {
  if (points == nullptr) return false;
  const std::int64_t n = count - count % 2;
  bool beyond = false;
  for (std::int64_t i = 0; i < n; ++i) beyond |= Beyond(points[i]);
  return beyond;
}

}  // namespace

FramedSvg::FramedSvg(std::string& t, double width, double height) : t_(t), width_(width), height_(height) {}

// The frame is the box the PDF page is cut to, around the view: the view
// grown by kClipMargin (32768 px) and ten pen widths on every side. A join
// reaches at most two pen widths from its vertex under SVG's miter limit of
// 4 (five under PDF's 10, which the margin is made for), and a cap half a
// width, so neither what is cut away nor the edges the cut adds along the
// frame can reach into the view: what lies in view draws as before, joins
// and caps near its edges included. 32768 px is also far inside the limit.
ClipBox FramedSvg::Frame(double strokeWidth) const {
  ClipBox box = PageClipBox(width_, height_, strokeWidth);
  box.minX = std::max(box.minX, -kFrameLimit);
  box.minY = std::max(box.minY, -kFrameLimit);
  box.maxX = std::min(box.maxX, kFrameLimit);
  box.maxY = std::min(box.maxY, kFrameLimit);
  return box;
}

bool FramedSvg::TakePoints(const double* points, std::int64_t count) {
  const std::int64_t n = count - count % 2;
  points_.clear();
  for (std::int64_t i = 0; i < n; i += 2) {
    if (!std::isfinite(points[i]) || !std::isfinite(points[i + 1])) return false;
    points_.push_back({points[i], points[i + 1]});
  }
  return true;
}

const double* FramedSvg::Values(const std::vector<PointD>& points) {
  values_.clear();
  for (const PointD& p : points) {
    values_.push_back(p.x);
    values_.push_back(p.y);
  }
  return values_.data();
}

void FramedSvg::Line(double x1, double y1, double x2, double y2, Colour stroke, double strokeOpacity,
                     double strokeWidth) {
  if (AnyBeyond({x1, y1, x2, y2}) && AllFinite({x1, y1, x2, y2})) {
    PointD from{x1, y1}, to{x2, y2};
    if (!ClipSegment(from, to, Frame(strokeWidth))) return;
    x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
  }
  writeSVGLine(t_, x1, y1, x2, y2, stroke, strokeOpacity, strokeWidth);
}

void FramedSvg::WritePoints(bool closed, const std::vector<PointD>& points, Colour fill, double fillOpacity,
                            Colour stroke, double strokeOpacity, double strokeWidth) {
  const auto count = 2 * static_cast<std::int64_t>(points.size());
  (closed ? writeSVGPolygon : writeSVGPolyline)(t_, Values(points), count, fill, fillOpacity, stroke, strokeOpacity,
                                                strokeWidth);
}

void FramedSvg::Polyline(const double* points, std::int64_t count, Colour fill, double fillOpacity, Colour stroke,
                         double strokeOpacity, double strokeWidth) {
  if (!AnyBeyond(points, count) || !TakePoints(points, count)) {
    writeSVGPolyline(t_, points, count, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
    return;
  }
  // Each piece an open chain of its own. A polyline's fill would close each
  // piece on itself; the document fills none (the paths' fill is clear).
  ClipPolyline(points_, Frame(strokeWidth), pieces_);
  for (const std::vector<PointD>& piece : pieces_)
    WritePoints(false, piece, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
}

void FramedSvg::Polygon(const double* points, std::int64_t count, Colour fill, double fillOpacity, Colour stroke,
                        double strokeOpacity, double strokeWidth) {
  if (!AnyBeyond(points, count) || !TakePoints(points, count)) {
    writeSVGPolygon(t_, points, count, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
    return;
  }
  ClipPolygon(points_, Frame(strokeWidth), clipped_);
  // Two points enclose nothing but still stroke their segment, as an outline
  // of two vertices does uncut.
  if (clipped_.size() >= 2) WritePoints(true, clipped_, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
}

void FramedSvg::Circle(double cx, double cy, double radius, Colour fill, double fillOpacity, Colour stroke,
                       double strokeOpacity, double strokeWidth) {
  if (!AnyBeyond({cx, cy, radius}) || !AllFinite({cx, cy, radius})) {
    writeSVGCircle(t_, cx, cy, radius, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
    return;
  }
  // A dot out beyond the frame is left out; a circle that reaches into it
  // is larger than the view by far and becomes the polygon of its part in
  // the frame, as the PDF page draws it.
  const double r = std::fabs(radius);
  const ClipBox frame = Frame(strokeWidth);
  if (!frame.Meets(ClipBounds{cx - r, cy - r, cx + r, cy + r})) return;
  ClipOval(cx, cy, r, r, frame, outline_, clipped_);
  if (clipped_.size() >= 3) WritePoints(true, clipped_, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
}

void FramedSvg::Text(std::string_view text, double x, double y, std::string_view fontFamily, double fontSize,
                     Colour fill) {
  // A text placed beyond the limit lies beyond the frame too, out of sight.
  if (AnyBeyond({x, y})) return;
  writeSVGText(t_, text, x, y, fontFamily, fontSize, fill);
}

}  // namespace qd::svg_Module
