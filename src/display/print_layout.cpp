#include "display/print_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "display/plot_builder.h"
#include "platform/clip_geometry.h"
#include "platform/shape_walk.h"
#include "platform/shapes.h"

namespace qd {

void GetMinMax(const ModelState& m, int canvasWidth, int canvasHeight, double& xmin, double& ymin,
               double& xmax, double& ymax) {
  xmin = canvasWidth;
  ymin = canvasHeight;
  xmax = 0;
  ymax = 0;
  for (int i = 1; i <= kCirclePoints; ++i) {
    const Vertex& p = m.circCoords[static_cast<std::size_t>(i)];
    if (p.x < xmin) xmin = p.x;
    if (p.y < ymin) ymin = p.y;
    if (p.x > xmax) xmax = p.x;
    if (p.y > ymax) ymax = p.y;
  }
  if (m.CircCenter.x + m.circRad > xmax) xmax = m.CircCenter.x + m.circRad;
  if (m.CircCenter.y + m.circRad > ymax) ymax = m.CircCenter.y + m.circRad;
}

PlotExtents GetMinMax(const ModelState& m, int canvasWidth, int canvasHeight) {
  PlotExtents e;
  GetMinMax(m, canvasWidth, canvasHeight, e.xmin, e.ymin, e.xmax, e.ymax);
  return e;
}

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

void Widen(PlotExtents& box, const PointD& p) {
  box.xmin = std::min(box.xmin, p.x);
  box.ymin = std::min(box.ymin, p.y);
  box.xmax = std::max(box.xmax, p.x);
  box.ymax = std::max(box.ymax, p.y);
}

PointD Along(const PointD& p, double dx, double dy, double length) { return {p.x + dx * length, p.y + dy * length}; }

}  // namespace

PlotExtents EllipseInk(const ModelState& m) {
  PlotExtents ink{kInfinity, kInfinity, -kInfinity, -kInfinity};
  // Only a circle the plot draws may move the page: one whose layer the
  // Plot menu shows, and which the builder keeps (it leaves out a figure
  // with a point that is not finite). A border that is not drawn would
  // otherwise shrink the print and push it in from the left for nothing.
  if (!PlotLayersOf(m).circle || !HasFiniteGeometry(GetCircleShape(m))) return ink;
  std::vector<PointD> points;
  points.reserve(kCirclePoints);
  for (int i = 1; i <= kCirclePoints; ++i) {
    const Vertex& v = m.circCoords[static_cast<std::size_t>(i)];
    // A point on top of the last one makes no side and no corner.
    if (points.empty() || v.x != points.back().x || v.y != points.back().y) points.push_back({v.x, v.y});
  }
  while (points.size() > 1 && points.back().x == points.front().x && points.back().y == points.front().y)
    points.pop_back();
  const double weight = static_cast<double>(m.circleStyle.weight);
  const double half = std::isfinite(weight) && weight > 0 ? weight / 2 : 0;
  if (points.size() < 2) {
    for (const PointD& p : points) {
      Widen(ink, {p.x - half, p.y - half});
      Widen(ink, {p.x + half, p.y + half});
    }
    return ink;
  }

  // Each side's border is a band half the width to either side of it; a
  // corner adds its miter's tip on the outside of the turn, up to the miter
  // limit, and is bevelled (adding nothing beyond the bands) past it.
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const PointD& before = points[(i + n - 1) % n];
    const PointD& p = points[i];
    const PointD& after = points[(i + 1) % n];
    const double in = std::hypot(p.x - before.x, p.y - before.y);
    const double out = std::hypot(after.x - p.x, after.y - p.y);
    const double ix = (p.x - before.x) / in, iy = (p.y - before.y) / in;
    const double ox = (after.x - p.x) / out, oy = (after.y - p.y) / out;
    Widen(ink, Along(p, -iy, ix, half));
    Widen(ink, Along(p, iy, -ix, half));
    Widen(ink, Along(p, -oy, ox, half));
    Widen(ink, Along(p, oy, -ox, half));
    const double turn = ix * oy - iy * ox;
    if (turn == 0) continue;
    // The outward normals of both sides meet half way in the corner's
    // bisector; the tip lies half / cos(a / 2) out along it, a the turn.
    const double side = turn > 0 ? 1 : -1;
    const double bx = side * (iy + oy), by = -side * (ix + ox);
    const double cosHalfTurn = std::sqrt(std::max(0.0, (1 + ix * ox + iy * oy) / 2));
    if (cosHalfTurn * kMiterLimit < 1) continue;
    const double length = std::hypot(bx, by);
    Widen(ink, Along(p, bx / length, by / length, half / cosHalfTurn));
  }
  return ink;
}

namespace {

// Where the ink box lands on the page at a given layout, in points.
struct PageBox {
  double left, top, right, bottom;
};

PageBox Place(const PlotExtents& box, const PrintLayout& l) {
  return {box.xmin * l.scale - l.sx + l.inset, box.ymin * l.scale - l.sy + kPlotMargin,
          box.xmax * l.scale - l.sx + l.inset, box.ymax * l.scale - l.sy + kPlotMargin};
}

// The area at `layout`'s scale and edges: the plot moved in from its left
// edge by the border that would stick out past it, the area grown where the
// border does not fit the room it always had, and the log below it.
void PlaceArea(PrintLayout& layout, const PlotExtents& box) {
  layout.inset = std::max(0.0, std::ceil(layout.sx - box.xmin * layout.scale));
  layout.areaWidth = std::max(kPrintAreaWidth, std::ceil(box.xmax * layout.scale - layout.sx + layout.inset));
  layout.areaHeight = std::max(layout.sh + 2 * kPlotMargin, std::ceil(box.ymax * layout.scale - layout.sy + kPlotMargin));
  layout.logTop = layout.areaHeight;
}

}  // namespace

PrintLayout GetPrintLayout(const PlotExtents& e, const PlotExtents& ink, const PrintableArea& page) {
  PrintLayout layout;
  const double w = e.xmax - e.xmin;
  const double h = e.ymax - e.ymin;
  layout.scale = kPrintWidth / w;
  // Multiplied before dividing, so that a quotient that comes out whole is
  // not truncated one point short by the rounding of 544 / w.
  layout.sh = std::trunc(h * kPrintWidth / w);
  layout.sx = std::trunc(e.xmin * kPrintWidth / w);
  layout.sy = std::trunc(e.ymin * kPrintWidth / w);
  // A page far beyond any paper (a circle squeezed to a sliver) is no
  // picture of the plot either.
  constexpr double kLargest = 1e7;
  layout.printable = w > 0 && std::isfinite(w) && std::isfinite(h) && std::isfinite(layout.scale) && std::isfinite(layout.sh) &&
                     std::isfinite(layout.sx) && std::isfinite(layout.sy) && layout.sh >= 0 &&
                     layout.sh < kLargest && std::fabs(layout.sx) < kLargest && std::fabs(layout.sy) < kLargest;
  if (!layout.printable) return layout;
  if (!(page.width > 0) || !(page.height > 0)) {
    layout.printable = false;
    return layout;
  }

  // Everything that has to be on the page: the extents the layout is made
  // from, and the ellipse's ink.
  const PlotExtents box{std::min(e.xmin, ink.xmin), std::min(e.ymin, ink.ymin), std::max(e.xmax, ink.xmax),
                        std::max(e.ymax, ink.ymax)};
  PlaceArea(layout, box);
  const PageBox placed = Place(box, layout);
  if (placed.right <= page.width && placed.top >= 0 && placed.bottom <= page.height) return layout;

  // The largest scale at which the box fits with its edges truncated and its
  // left side moved in to whole points, each of which may cost a point; two
  // are kept to spare.
  constexpr double kSpare = 2;
  double scale = std::min(layout.scale, (page.width - kSpare) / (box.xmax - box.xmin));
  if (box.ymax > e.ymin) scale = std::min(scale, (page.height - kPlotMargin - kSpare) / (box.ymax - e.ymin));
  if (box.ymin < e.ymin) scale = std::min(scale, (kPlotMargin - kSpare) / (e.ymin - box.ymin));
  if (!(scale > 0) || !std::isfinite(scale)) {
    layout.printable = false;  // a page too small for the plot's top margin and a border
    return layout;
  }
  layout.scale = scale;
  layout.sh = std::trunc(h * scale);
  layout.sx = std::trunc(e.xmin * scale);
  layout.sy = std::trunc(e.ymin * scale);
  PlaceArea(layout, box);
  return layout;
}

}  // namespace qd
