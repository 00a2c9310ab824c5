#include "model/finite_step.h"

#include <cmath>

#include "model/geometry.h"
#include "model/line_records.h"

namespace qd {

namespace finite_detail {

bool RecordsStayFinite(const ModelState& m, const RecordedPoints& points) {
  // A record writes every angle and extension it cannot measure as
  // kUnmeasured, so only a length (the root of a sum of squares, which
  // overflows once a coordinate difference passes about 1e154) can leave the
  // record not finite.
  const int n = LineCount(m);
  for (int r = 1; r <= n + 3; ++r) {
    const auto [p, q] = RecordRowEnds(r, points.tri, points.lines);
    if (!Finite(p) || !Finite(q)) continue;  // already not finite before the step
    if (!std::isfinite(SegmentLength(p, q))) return false;
  }
  return true;
}

}  // namespace finite_detail

}  // namespace qd
