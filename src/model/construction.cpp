#include "model/construction.h"

#include <algorithm>
#include <cmath>

#include "model/geometry.h"
#include "model/model_limits.h"

namespace qd {

namespace {

// The program's own values of 5 degrees, 30 degrees and 60 degrees. They are
// not the exact fractions of pi: the reference objects of saved models were
// built with them, so they stay as they are.
constexpr double kCircleStep = 0.08726646259968955;
constexpr double kTriangleTilt = 0.5235;
constexpr double kTriangleApex = 1.047;

Vertex Midpoint(const Vertex& a, const Vertex& b) { return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; }

}  // namespace

void LoadCircle(ModelState& m) {
  // The angle is accumulated point by point, not index times step, so that
  // the points match the circle as it has always been built.
  double a = 0;
  for (int i = 1; i <= kCirclePoints; ++i) {
    m.circCoords[i].x = m.CircCenter.x + m.circRad * std::sin(a);
    m.circCoords[i].y = m.CircCenter.y - m.circRad * std::cos(a);
    a = a + kCircleStep;
  }
}

void LoadTri(ModelState& m) {
  const double cx = m.BoxCoords[0].x;
  const double cy = m.BoxCoords[0].y;
  auto& t = m.TriCoords;
  if (m.circle) {
    // Inscribed in the circle, apex at its lowest point.
    t[3] = {cx, m.BoxCoords[3].y};
    const double r = m.BoxCoords[3].y - cy;
    t[1] = {cx - r * std::cos(kTriangleTilt), cy - r * std::sin(kTriangleTilt)};
    t[2] = {cx + r * std::cos(kTriangleTilt), cy - r * std::sin(kTriangleTilt)};
  } else {
    // Fitted into the box with a 5 pixel margin left and right, centred
    // vertically.
    t[1].x = m.BoxCoords[1].x + 5;
    t[2].x = m.BoxCoords[2].x - 5;
    const double height = ((m.BoxCoords[2].x - 5) - t[1].x) * std::tan(kTriangleApex) * 0.5;
    const double v = (m.BoxCoords[3].y - m.BoxCoords[2].y - height) * 0.5;
    t[1].y = m.BoxCoords[1].y + v;
    t[2].y = t[1].y;
    t[3] = {cx, m.BoxCoords[3].y - v};
  }
  // Each bisector runs from a vertex to the midpoint of the opposite side.
  t[4] = t[1];
  t[5] = Midpoint(t[2], t[3]);
  t[6] = t[2];
  t[7] = Midpoint(t[1], t[3]);
  t[8] = t[3];
  t[9] = Midpoint(t[1], t[2]);
  for (int k = 1; k <= 3; ++k) m.firstTriLength[k] = SegmentLength(t[2 * k + 2], t[2 * k + 3]);
  for (int j = 1; j <= 9; ++j) m.InitTriCoords[j] = t[j];
}

void LoadLines(ModelState& m) {
  const double g = (m.BoxCoords[3].y - m.BoxCoords[1].y) * 0.5;  // half length of every line
  const int n = LineCount(m);
  m.ParticlePaths.Resize(2 * static_cast<std::int64_t>(n), std::max<std::int64_t>(m.nstep, 0));
  const double cx = m.BoxCoords[0].x;
  const double cy = m.BoxCoords[0].y;
  for (int i = 1; i <= n; ++i) {
    Vertex e1;
    Vertex e2;
    const double angle = m.Langle[i];
    if (angle == 90 || angle == -90) {
      e1 = {cx, m.BoxCoords[1].y};
      e2 = {cx, m.BoxCoords[3].y};
    } else {
      // The slope on the screen with y counted upward.
      const double slope = std::tan(angle / kDegreesPerRadian);
      if (m.circle && !m.boxLines) {
        const double phi = std::atan(slope);  // brings any angle into -90..90
        e1 = {cx + g * std::cos(phi), cy - g * std::sin(phi)};
        e2 = {cx - g * std::cos(phi), cy + g * std::sin(phi)};
      } else if (slope > -1 && slope < 1) {
        e1 = {m.BoxCoords[2].x, cy - slope * g};  // right edge
        e2 = {m.BoxCoords[1].x, cy + slope * g};  // left edge
      } else {
        e1 = {cx - g / slope, m.BoxCoords[3].y};  // bottom edge
        e2 = {cx + g / slope, m.BoxCoords[1].y};  // top edge
      }
    }
    m.LnCoords[i][1] = e1;
    m.LnCoords[i][2] = e2;
    m.firstLength[i] = SegmentLength(e1, e2);
    m.ParticlePaths(2 * i - 1, 0) = e1;
    m.ParticlePaths(2 * i, 0) = e2;
  }
  for (int i = 1; i <= n; ++i) {
    m.InitLnCoords[i][1] = m.LnCoords[i][1];
    m.InitLnCoords[i][2] = m.LnCoords[i][2];
  }
}

}  // namespace qd
