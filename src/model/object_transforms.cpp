#include "model/object_transforms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "model/finite_step.h"
#include "model/model_limits.h"

namespace qd {

namespace {

// The quarter turn of the rotation matrix's off-diagonal terms. It lies a
// little below pi / 2, so a turn through 0 still moves points by far less
// than a pixel; the value is kept so that a turn gives the very coordinates
// it always has.
constexpr double kQuarterTurn = 1.570796326794412;

// Visits every point the two commands move, in their order, each current
// point followed by its undeformed copy when `alsoInitial` is set. `Model` is
// ModelState or const ModelState: the same walk moves the points and checks
// them beforehand.
template <typename Model, typename Visit>
void WalkObjectPoints(Model& m, bool alsoInitial, const Visit& visit) {
  static_assert(std::is_same_v<std::remove_const_t<Model>, ModelState>);
  for (int i = 1; i <= 4; ++i) {
    visit(m.BoxCoords[i]);
    if (alsoInitial) visit(m.InitBoxCoords[i]);
  }

  if (m.FossilEntered) {
    // Each outline's vertices are one contiguous block, as are its copy's.
    const std::int64_t outlines = FossilCount(m);
    for (std::int64_t j = 1; j <= outlines; ++j) {
      auto* current = m.fossil.Outline(j).data();
      auto* initial = m.initfossil.Outline(j).data();
      const std::int64_t n = VertexCountOf(m, m.fossil, j);
      const std::int64_t nInitial = alsoInitial ? VertexCountOf(m, m.initfossil, j) : 0;
      const std::int64_t both = std::min(n, nInitial);
      for (std::int64_t k = 0; k < both; ++k) {
        visit(current[k]);
        visit(initial[k]);
      }
      for (std::int64_t k = both; k < n; ++k) visit(current[k]);
      for (std::int64_t k = both; k < nInitial; ++k) visit(initial[k]);
    }
  }

  for (int i = 1; i <= kCirclePoints; ++i) visit(m.circCoords[i]);

  const int lines = LineCount(m);
  if (lines >= 1) {
    for (int i = 1; i <= lines; ++i) {
      for (int e = 1; e <= 2; ++e) {
        visit(m.LnCoords[i][e]);
        if (alsoInitial) visit(m.InitLnCoords[i][e]);
      }
    }
    // Every recorded position of both ends, the undeformed one included. A
    // grid smaller than the counts say (placing ended by a plain click, so
    // no line was ever built) is visited only as far as it goes.
    const std::int64_t rows = std::min<std::int64_t>(2 * lines, m.ParticlePaths.RowBound());
    const std::int64_t cols = std::min<std::int64_t>(m.nstep, m.ParticlePaths.ColBound());
    for (std::int64_t r = 1; r <= rows; ++r)
      for (std::int64_t s = 0; s <= cols; ++s) visit(m.ParticlePaths(r, s));
  }

  for (int k = 1; k <= 9; ++k) {
    visit(m.TriCoords[k]);
    if (alsoInitial) visit(m.InitTriCoords[k]);
  }
}

// Applies `map` (new point from old) to every point of the walk, unless a
// point that is a finite number now would not be one afterwards, or, with
// `refuseCollapse`, every point off the centre would land on it (a factor so
// small that it acts as 0 and the shapes could never come back). False when
// refused; nothing has changed then.
template <typename Map>
bool MoveObjectPoints(ModelState& m, bool alsoInitial, const Map& map, bool refuseCollapse) {
  const Vertex c = m.BoxCoords[0];
  bool finite = true;
  bool offCentreBefore = false;
  bool offCentreAfter = false;
  WalkObjectPoints(static_cast<const ModelState&>(m), alsoInitial, [&](const Vertex& p) {
    const Vertex q = map(p);
    // Only a point that is a finite number now must stay one.
    finite &= finite_detail::Finite(q) || !finite_detail::Finite(p);
    offCentreBefore |= p != c;
    offCentreAfter |= q != c;
  });
  if (!finite || (refuseCollapse && offCentreBefore && !offCentreAfter)) return false;
  // The walk above has checked every point; the lines and bisectors must
  // also keep lengths that are finite numbers, or the next step, measure or
  // log entry would read infinity (the record part of the steps' check).
  if (!MapKeepsRecordsFinite(m, [&map](Vertex& p) { p = map(p); })) return false;
  WalkObjectPoints(m, alsoInitial, [&](Vertex& p) { p = map(p); });
  return true;
}

}  // namespace

bool RotateObjects(ModelState& m, double degrees, bool alsoInitial) {
  if (!std::isfinite(degrees)) return false;
  // The matrix below is a rotation only while theta is small enough for
  // kQuarterTurn - theta to keep its digits: at 1e17 degrees the box already
  // collapses onto a line. One whole turn less changes nothing, and fmod is
  // exact, so an angle below 360 in magnitude keeps its very coordinates.
  const double turned = std::fmod(degrees, 360.0);
  // The sign turns here: a positive angle turns clockwise on a canvas whose
  // y grows downward.
  const double theta = -turned / kDegreesPerRadian;
  const double m11 = std::cos(theta);
  const double m12 = std::cos(kQuarterTurn - theta);
  const double m21 = std::cos(kQuarterTurn + theta);
  const double m22 = m11;
  const double cx = m.BoxCoords[0].x;
  const double cy = m.BoxCoords[0].y;
  const auto turn = [=](const Vertex& p) {
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    return Vertex{m11 * dx + m12 * dy + cx, m21 * dx + m22 * dy + cy};
  };
  return MoveObjectPoints(m, alsoInitial, turn, false);
}

bool RescaleObjects(ModelState& m, double percent, bool alsoInitial) {
  const double f = percent / 100;
  if (!std::isfinite(f) || f == 0) return false;
  // The radius stays a length: a negative factor turns the points half way
  // round, which leaves the circle as large as the points say.
  const double radius = std::abs(f) * m.circRad;
  if (std::isfinite(m.circRad) && !std::isfinite(radius)) return false;
  const double cx = m.BoxCoords[0].x;
  const double cy = m.BoxCoords[0].y;
  const auto scale = [=](const Vertex& p) { return Vertex{cx + (p.x - cx) * f, cy + (p.y - cy) * f}; };
  if (!MoveObjectPoints(m, alsoInitial, scale, true)) return false;
  m.circRad = radius;
  return true;
}

}  // namespace qd
