#include "platform/clip_geometry.h"

#include <algorithm>
#include <cmath>

namespace qd {

namespace {

double NonNegative(double v) { return v > 0 && std::isfinite(v) ? v : 0; }

// a + b as the unevaluated sum hi + lo, exactly (Knuth's two-sum).
struct TwoDoubles {
  double hi, lo;
};
TwoDoubles ExactSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// ko + (co - ko) * (at - k) / (c - k): where the line through (k, ko) and
// (c, co) reaches `at`, in double-double arithmetic. Between two ends of 1e20
// the terms are 1e20 and cancel to a coordinate near the page; in plain
// doubles that would leave an error of 1e4, here it is far below a point.
double CrossingCoordinate(double k, double ko, double c, double co, double at) {
  const TwoDoubles d = ExactSum(co, -ko);
  const TwoDoubles n = ExactSum(at, -k);
  const TwoDoubles q = ExactSum(c, -k);
  // The ratio n / q as r1 + r2.
  const double r1 = n.hi / q.hi;
  const double p = r1 * q.hi;
  const double r2 = (((n.hi - p) - std::fma(r1, q.hi, -p)) + n.lo - r1 * q.lo) / q.hi;
  // The product d * (r1 + r2) as ph + pl, then ko added.
  const double ph = d.hi * r1;
  const double pl = std::fma(d.hi, r1, -ph) + d.hi * r2 + d.lo * r1;
  const TwoDoubles sum = ExactSum(ko, ph);
  return sum.hi + (sum.lo + pl);
}

// One side of the box: the half-plane on which coordinate `axis` (0 x, 1 y)
// is at least (or, for an upper side, at most) `at`.
struct Side {
  int axis;
  double at;
  bool upper;

  bool Keeps(const PointD& p) const {
    const double v = axis == 0 ? p.x : p.y;
    return upper ? v <= at : v >= at;
  }

  // Where the segment from a point kept to one cut away crosses the side.
  PointD Crossing(const PointD& kept, const PointD& cut) const {
    const double k = axis == 0 ? kept.x : kept.y, c = axis == 0 ? cut.x : cut.y;
    const double ko = axis == 0 ? kept.y : kept.x, co = axis == 0 ? cut.y : cut.x;
    double other = CrossingCoordinate(k, ko, c, co, at);
    // Ends so far apart that their difference overflows: the kept end's
    // coordinate stands in; the remaining sides bring it into the box.
    if (!std::isfinite(other)) other = ko;
    return axis == 0 ? PointD{at, other} : PointD{other, at};
  }
};

void Sides(const ClipBox& box, Side (&sides)[4]) {
  sides[0] = {0, box.minX, false};
  sides[1] = {0, box.maxX, true};
  sides[2] = {1, box.minY, false};
  sides[3] = {1, box.maxY, true};
}

PointD Mid(const PointD& a, const PointD& b) { return {a.x / 2 + b.x / 2, a.y / 2 + b.y / 2}; }

// The distance of p from the line through a and b (from a when they meet).
double DistanceFromLine(const PointD& p, const PointD& a, const PointD& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return std::hypot(p.x - a.x, p.y - a.y);
  return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / length;
}

// An arc of at most a quarter of the ellipse about (cx, cy) with semi-axes
// rx and ry, from angle `from` to `to` (radians), as a piece for
// FlattenInBox.
struct ArcPiece {
  double cx, cy, rx, ry, from, to;

  PointD At(double a) const { return {cx + rx * std::cos(a), cy + ry * std::sin(a)}; }
  PointD End() const { return At(to); }
  // The arc lies in the triangle of its ends and the point where the
  // tangents at its ends meet.
  ClipBounds Hull() const {
    const double half = (to - from) / 2, mid = from + half, out = 1 / std::cos(half);
    ClipBounds b = ClipBounds::Of(At(from));
    b.Add(End());
    b.Add({cx + rx * std::cos(mid) * out, cy + ry * std::sin(mid) * out});
    return b;
  }
  // The sagitta of the circle of the larger semi-axis over the same angle,
  // as 2 sin^2 rather than 1 - cos, which cancels to 0 for tiny angles.
  double Deviation() const {
    const double s = std::sin((to - from) / 4);
    return std::max(std::fabs(rx), std::fabs(ry)) * 2 * s * s;
  }
  std::pair<ArcPiece, ArcPiece> Split() const {
    const double mid = from + (to - from) / 2;
    return {ArcPiece{cx, cy, rx, ry, from, mid}, ArcPiece{cx, cy, rx, ry, mid, to}};
  }
};

}  // namespace

void ClipOval(double cx, double cy, double rx, double ry, const ClipBox& box, std::vector<PointD>& outline,
              std::vector<PointD>& out) {
  outline.assign(1, PointD{cx + rx, cy});
  for (int quarter = 0; quarter < 4; ++quarter)
    FlattenInBox(ArcPiece{cx, cy, rx, ry, quarter * kPi / 2, (quarter + 1) * kPi / 2}, box, kFlatness, outline);
  outline.pop_back();  // back at the start: the polygon closes by itself
  ClipPolygon(outline, box, out);
}

ClipBox PageClipBox(double width, double height, double penWidth) {
  return AreaClipBox({0, 0, NonNegative(width), NonNegative(height)}, penWidth);
}

ClipBox AreaClipBox(const ClipBounds& area, double penWidth) {
  const double margin = kClipMargin + 10 * std::min(NonNegative(penWidth), kClipLimit);
  // NaN fails every comparison: the fallbacks take the far side.
  const auto low = [margin](double v) { return v - margin > -kClipLimit ? v - margin : -kClipLimit; };
  const auto high = [margin](double v) { return v + margin < kClipLimit ? v + margin : kClipLimit; };
  ClipBox box;
  box.minX = low(area.minX);
  box.minY = low(area.minY);
  box.maxX = high(area.maxX);
  box.maxY = high(area.maxY);
  return box;
}

bool ContainsAll(const ClipBox& box, const std::vector<PointD>& points) {
  return std::all_of(points.begin(), points.end(), [&box](const PointD& p) { return box.Contains(p.x, p.y); });
}

void ClipPolygon(const std::vector<PointD>& points, const ClipBox& box, std::vector<PointD>& out) {
  Side sides[4];
  Sides(box, sides);
  std::vector<PointD> from(points);
  for (const Side& side : sides) {
    out.clear();
    if (from.empty()) break;
    PointD previous = from.back();
    bool previousKept = side.Keeps(previous);
    for (const PointD& p : from) {
      const bool kept = side.Keeps(p);
      if (kept != previousKept) out.push_back(kept ? side.Crossing(p, previous) : side.Crossing(previous, p));
      if (kept) out.push_back(p);
      previous = p;
      previousKept = kept;
    }
    from.swap(out);
  }
  out.swap(from);
}

bool ClipSegment(PointD& from, PointD& to, const ClipBox& box) {
  Side sides[4];
  Sides(box, sides);
  for (const Side& side : sides) {
    const bool fromKept = side.Keeps(from), toKept = side.Keeps(to);
    if (!fromKept && !toKept) return false;
    if (!fromKept) from = side.Crossing(to, from);
    else if (!toKept) to = side.Crossing(from, to);
  }
  return true;
}

void ClipPolyline(const std::vector<PointD>& points, const ClipBox& box,
                  std::vector<std::vector<PointD>>& pieces) {
  pieces.clear();
  bool joined = false;  // whether the last piece ends at the current point, uncut
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    PointD from = points[i], to = points[i + 1];
    if (!ClipSegment(from, to, box)) {
      joined = false;
      continue;
    }
    const bool fromUncut = from.x == points[i].x && from.y == points[i].y;
    if (!joined || !fromUncut) pieces.push_back({from});
    pieces.back().push_back(to);
    joined = to.x == points[i + 1].x && to.y == points[i + 1].y;
  }
}

double CubicPiece::Deviation() const {
  return std::max(DistanceFromLine(p1, p0, p3), DistanceFromLine(p2, p0, p3));
}

ClipBounds CubicPiece::Hull() const {
  ClipBounds b = ClipBounds::Of(p0);
  b.Add(p1);
  b.Add(p2);
  b.Add(p3);
  return b;
}

std::pair<CubicPiece, CubicPiece> CubicPiece::Split() const {
  const PointD a = Mid(p0, p1), b = Mid(p1, p2), c = Mid(p2, p3);
  const PointD d = Mid(a, b), e = Mid(b, c);
  const PointD m = Mid(d, e);
  return {CubicPiece{p0, a, d, m}, CubicPiece{m, e, c, p3}};
}

}  // namespace qd
