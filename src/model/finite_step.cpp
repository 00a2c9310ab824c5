#include "model/finite_step.h"

#include <cmath>

#include "model/line_records.h"

namespace qd {

namespace finite_detail {

namespace {

// Whether a length can measure an extension: an extension against a length
// of 0 (a collapsed line) or one not finite is already infinite or NaN in
// the history, so it does not count against this step.
bool Measures(double length) { return length != 0 && std::isfinite(length); }

// Whether the record the step would write for a segment from finite end
// points is finite, against the record of step 0 and of the step before.
bool RecordFinite(const LineData& d, double first, double previous) {
  return std::isfinite(d.length) && std::isfinite(d.angle) && (!Measures(first) || std::isfinite(d.finiteExt)) &&
         (!Measures(previous) || std::isfinite(d.incrExt));
}

}  // namespace

bool RecordsStayFinite(const ModelState& m, const RecordedPoints& points) {
  const int n = LineCount(m);
  const std::int64_t last = m.nstep;  // the step before the one being checked
  for (int r = 1; r <= n + 3; ++r) {
    const auto [p, q] = RecordRowEnds(r, points.tri, points.lines);
    if (!Finite(p) || !Finite(q)) continue;  // already not finite before the step
    const double first = m.allLines.At(r, 0).length;
    const double previous = m.allLines.At(r, last).length;
    if (!RecordFinite(StepRecord(p, q, first, previous), first, previous)) return false;
  }
  return true;
}

}  // namespace finite_detail

}  // namespace qd
