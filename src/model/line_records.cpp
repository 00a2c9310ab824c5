#include "model/line_records.h"

#include <algorithm>

#include "model/geometry.h"
#include "model/info_table.h"
#include "model/model_limits.h"

namespace qd {

namespace {

// A segment's first or previous length, with the rounding of the
// coordinates it was measured between.
struct MeasuredLength {
  double length = 0;
  double rounding = 0;
};

LineData Measure(const Vertex& p, const Vertex& q, double rounding) {
  LineData d;
  d.length = SegmentLength(p, q);
  d.angle = DirectionMeasurable(d.length, rounding) ? SegmentAngle(p, q) : kUnmeasured;
  return d;
}

// The record a step after step 0 writes for the segment from p to q: its
// length and angle, and its extensions against the length at step 0 (finite)
// and at the step before (incremental). An angle or an extension the
// coordinates cannot measure is kUnmeasured.
LineData StepRecord(const Vertex& p, const Vertex& q, MeasuredLength first, MeasuredLength previous) {
  const double rounding = SegmentRounding(p, q);
  LineData d = Measure(p, q, rounding);
  d.finiteExt = MeasuredExtension(d.length, rounding, first.length, first.rounding);
  d.incrExt = MeasuredExtension(d.length, rounding, previous.length, previous.rounding);
  return d;
}

}  // namespace

RowRoundings RecordRoundings(const std::array<Vertex, 10>& tri,
                             const std::array<std::array<Vertex, 3>, kMaxLines + 1>& lines) {
  RowRoundings out{};
  for (int r = 1; r < static_cast<int>(out.size()); ++r) {
    const auto [p, q] = RecordRowEnds(r, tri, lines);
    out[static_cast<std::size_t>(r)] = SegmentRounding(p, q);
  }
  return out;
}

void AddtoAllLines(ModelState& m, ModelObserver& observer) {
  AddtoAllLines(m, observer, RecordRoundings(m.TriCoords, m.LnCoords));
}

void AddtoAllLines(ModelState& m, ModelObserver& observer, const RowRoundings& before) {
  const int n = LineCount(m);
  const std::int64_t step = m.nstep;
  if (step < 0) return;  // no column to record; callers set nstep first

  // Same row bound from step to step, so this appends one column (amortised)
  // and cuts the columns left over from before a revert.
  m.allLines.Resize(n + 3, step);

  // Step 0's points are the undeformed copies.
  const RowRoundings first = RecordRoundings(m.InitTriCoords, m.InitLnCoords);
  for (int r = 1; r <= n + 3; ++r) {
    const auto [p, q] = RecordRowEnds(r, m.TriCoords, m.LnCoords);
    const auto row = static_cast<std::size_t>(r);
    m.allLines(r, step) = step >= 1 ? StepRecord(p, q, {m.allLines(r, 0).length, first[row]},
                                                 {m.allLines(r, step - 1).length, before[row]})
                                    : Measure(p, q, SegmentRounding(p, q));
  }

  // The table shows one record row. An entry beyond the lines in use falls
  // back to the first one; selecting it rebuilds the whole table.
  const int chosen = observer.ChooserIndex();
  if (chosen + 1 > n + 3) {
    observer.SelectChooserRow(0);
    return;
  }
  if (observer.TableRowCount() == step) {
    observer.ShowTableRows(chosen + 1, step + 1);
  } else {
    // The table is out of step with the history (whoever reset the counter
    // did not empty it): rebuild it rather than misnumber its rows.
    RefillInfoTable(m, observer);
  }
}

}  // namespace qd
