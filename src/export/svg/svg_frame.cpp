#include "export/svg/svg_frame.h"

#include <algorithm>
#include <cmath>

#include "export/svg/svg_elements.h"

namespace qd::svg_Module {

namespace {

// The frame is held within half the limit, so that the points the cut makes,
// written to seven digits, stay well inside it however large a view or pen.
constexpr double kFrameLimit = kSvgNumberLimit / 2;

}  // namespace

FramedSvg::FramedSvg(std::string& t, double width, double height) : t_(t), width_(width), height_(height) {}

// The frame is the box the PDF page is cut to, around the view: the view
// grown by kClipMargin (32768 px) and ten pen widths on every side. A join
// reaches at most two pen widths from its vertex under SVG's miter limit of
// 4 (five under PDF's 10, which the margin is made for), and a cap half a
// width, so neither what is cut away nor the edges the cut adds along the
// frame can reach into the view: what lies in view draws as before, joins
// and caps near its edges included. With the program's widest pen (1000 px)
// a shape within the frame of a view some thousand pixels wide spans under
// 1e5 px either way, well within what librsvg draws right.
ClipBox FramedSvg::Frame(double strokeWidth) const {
  ClipBox box = PageClipBox(width_, height_, strokeWidth);
  box.minX = std::max(box.minX, -kFrameLimit);
  box.minY = std::max(box.minY, -kFrameLimit);
  box.maxX = std::min(box.maxX, kFrameLimit);
  box.maxY = std::min(box.maxY, kFrameLimit);
  return box;
}

bool FramedSvg::TakeToCut(const double* points, std::int64_t count, const ClipBox& frame) {
  if (points == nullptr) return false;
  const std::int64_t n = PointValueCount(count);
  std::int64_t i = 0;
  while (i < n && frame.Contains(points[i], points[i + 1])) i += 2;
  if (i == n) return false;  // all within the frame, the usual case: nothing copied
  points_.clear();
  for (i = 0; i < n; i += 2) {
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
  const ClipBox frame = Frame(strokeWidth);
  if (!(frame.Contains(x1, y1) && frame.Contains(x2, y2)) && AllFinite({x1, y1, x2, y2})) {
    PointD from{x1, y1}, to{x2, y2};
    if (!ClipSegment(from, to, frame)) return;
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

void FramedSvg::Points(bool closed, const double* points, std::int64_t count, Colour fill, double fillOpacity,
                       Colour stroke, double strokeOpacity, double strokeWidth) {
  const ClipBox frame = Frame(strokeWidth);
  if (!TakeToCut(points, count, frame)) {
    (closed ? writeSVGPolygon : writeSVGPolyline)(t_, points, count, fill, fillOpacity, stroke, strokeOpacity,
                                                  strokeWidth);
    return;
  }
  if (closed) {
    // As in the shape walk, a cut polygon is written with three points or
    // more left. A cut never leaves one or two (a polygon of two points comes
    // out as three, its crossing twice), so only what has nothing in the
    // frame is left out, in the document as on the screen and in the PDF.
    ClipPolygon(points_, frame, clipped_);
    if (clipped_.size() >= 3) WritePoints(true, clipped_, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
    return;
  }
  // Each piece an open chain of its own. A polyline's fill would close each
  // piece on itself; the document fills none (the paths' fill is clear).
  ClipPolyline(points_, frame, pieces_);
  for (const std::vector<PointD>& piece : pieces_)
    WritePoints(false, piece, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
}

void FramedSvg::Polyline(const double* points, std::int64_t count, Colour fill, double fillOpacity, Colour stroke,
                         double strokeOpacity, double strokeWidth) {
  Points(false, points, count, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
}

void FramedSvg::Polygon(const double* points, std::int64_t count, Colour fill, double fillOpacity, Colour stroke,
                        double strokeOpacity, double strokeWidth) {
  Points(true, points, count, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
}

void FramedSvg::Circle(double cx, double cy, double radius, Colour fill, double fillOpacity, Colour stroke,
                       double strokeOpacity, double strokeWidth) {
  const double r = std::fabs(radius);
  const ClipBounds bounds{cx - r, cy - r, cx + r, cy + r};
  const ClipBox frame = Frame(strokeWidth);
  if (frame.Contains(bounds) || !AllFinite({cx, cy, radius})) {
    writeSVGCircle(t_, cx, cy, radius, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
    return;
  }
  // A dot out beyond the frame is left out; a circle that reaches into it
  // becomes the polygon of its part in the frame, as the PDF page draws it.
  if (!frame.Meets(bounds)) return;
  ClipOval(cx, cy, r, r, frame, outline_, clipped_);
  if (clipped_.size() >= 3) WritePoints(true, clipped_, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
}

void FramedSvg::Text(std::string_view text, double x, double y, std::string_view fontFamily, double fontSize,
                     Colour fill) {
  // Out of sight; an anchor that is not a number fails too, and the writer
  // would leave such a text out all the same.
  if (!Frame(0).Contains(x, y)) return;
  writeSVGText(t_, text, x, y, fontFamily, fontSize, fill);
}

}  // namespace qd::svg_Module
