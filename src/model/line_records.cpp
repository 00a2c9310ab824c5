#include "model/line_records.h"

#include <algorithm>

#include "model/geometry.h"
#include "model/info_table.h"
#include "model/model_limits.h"

namespace qd {

namespace {

LineData Measure(const Vertex& p, const Vertex& q) {
  LineData d;
  d.length = SegmentLength(p, q);
  d.angle = SegmentAngle(p, q);
  return d;
}

}  // namespace

LineData StepRecord(const Vertex& p, const Vertex& q, double first, double previous) {
  LineData d = Measure(p, q);
  d.finiteExt = (d.length - first) / first;
  d.incrExt = (d.length - previous) / previous;
  return d;
}

void AddtoAllLines(ModelState& m, ModelObserver& observer) {
  const int n = LineCount(m);
  const std::int64_t step = m.nstep;
  if (step < 0) return;  // no column to record; callers set nstep first

  // Same row bound from step to step, so this appends one column (amortised)
  // and cuts the columns left over from before a revert.
  m.allLines.Resize(n + 3, step);

  for (int r = 1; r <= n + 3; ++r) {
    const auto [p, q] = RecordRowEnds(r, m.TriCoords, m.LnCoords);
    m.allLines(r, step) =
        step >= 1 ? StepRecord(p, q, m.allLines(r, 0).length, m.allLines(r, step - 1).length) : Measure(p, q);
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
