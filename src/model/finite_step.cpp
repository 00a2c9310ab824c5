#include "model/finite_step.h"

#include <cmath>

#include "model/line_records.h"

namespace qd {

namespace finite_detail {

namespace {

// Whether the record the step would write for a segment from finite end
// points is finite. An extension the step cannot measure is recorded as
// kUnmeasured, so only a length (and with it an angle) that overflows
// counts.
bool RecordFinite(const LineData& d) {
  return std::isfinite(d.length) && std::isfinite(d.angle) && std::isfinite(d.finiteExt) &&
         std::isfinite(d.incrExt);
}

}  // namespace

bool RecordsStayFinite(const ModelState& m, const RecordedPoints& points) {
  const int n = LineCount(m);
  const std::int64_t last = m.nstep;  // the step before the one being checked
  for (int r = 1; r <= n + 3; ++r) {
    const auto [p, q] = RecordRowEnds(r, points.tri, points.lines);
    if (!Finite(p) || !Finite(q)) continue;  // already not finite before the step
    // Roundings do not change whether a record is finite.
    const MeasuredLength first{m.allLines.At(r, 0).length, 0};
    const MeasuredLength previous{m.allLines.At(r, last).length, 0};
    if (!RecordFinite(StepRecord(p, q, first, previous))) return false;
  }
  return true;
}

}  // namespace finite_detail

}  // namespace qd
