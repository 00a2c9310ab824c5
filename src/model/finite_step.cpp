#include "model/finite_step.h"

#include <cmath>

#include "model/geometry.h"

namespace qd {

AffineMap AffineAbout(double xx, double xy, double yx, double yy, const Vertex& c) {
  AffineMap f{xx, xy, yx, yy, 0, 0};
  f.tx = c.x - (xx * c.x + xy * c.y);
  f.ty = c.y - (yx * c.x + yy * c.y);
  return f;
}

namespace finite_detail {

namespace {

// Whether a length can measure an extension: an extension against a length
// of 0 (a collapsed line) or one not finite is already infinite or NaN in
// the history, so it does not count against this step.
bool Measures(double length) { return length != 0 && std::isfinite(length); }

// The record the step would write for a segment from finite end points,
// against the record of step 0 and of the step before.
bool RecordFinite(const Vertex& p, const Vertex& q, double first, double previous) {
  const double length = SegmentLength(p, q);
  if (!std::isfinite(length) || !std::isfinite(SegmentAngle(p, q))) return false;
  if (Measures(first) && !std::isfinite((length - first) / first)) return false;
  if (Measures(previous) && !std::isfinite((length - previous) / previous)) return false;
  return true;
}

}  // namespace

bool RecordsStayFinite(const ModelState& m, const RecordedPoints& points) {
  const int n = LineCount(m);
  const std::int64_t last = m.nstep;  // the step before the one being checked
  for (int r = 1; r <= n + 3; ++r) {
    const Vertex& p = r <= 3 ? points.tri[2 * r + 2] : points.lines[r - 3][1];
    const Vertex& q = r <= 3 ? points.tri[2 * r + 3] : points.lines[r - 3][2];
    if (!Finite(p) || !Finite(q)) continue;  // already not finite before the step
    if (!RecordFinite(p, q, m.allLines.At(r, 0).length, m.allLines.At(r, last).length)) return false;
  }
  return true;
}

}  // namespace finite_detail

}  // namespace qd
