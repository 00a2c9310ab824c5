#include "model/revert.h"

#include <algorithm>

#include "model/construction.h"
#include "model/geometry.h"
#include "model/line_records.h"
#include "model/model_limits.h"

namespace qd {

void RevertModel(ModelState& m, ModelObserver& observer) {
  for (int i = 1; i <= 4; ++i) m.BoxCoords[i] = m.InitBoxCoords[i];
  // The circle has no undeformed copy: its centre and radius describe it.
  LoadCircle(m);
  for (int k = 1; k <= 9; ++k) m.TriCoords[k] = m.InitTriCoords[k];
  // The new run starts from the objects it restores. A rescale or turn of
  // the undeformed copies has changed their lengths since the objects were
  // placed, so the first lengths (which the run's header prints and the
  // strain colours compare with) are measured afresh, as step 0's record
  // measures them; where the copies were never moved they are the very
  // numbers the placing measured.
  const auto restoredLength = [&m](int row) {
    const auto [p, q] = RecordRowEnds(row, m.InitTriCoords, m.InitLnCoords);
    return SegmentLength(p, q);
  };
  for (int k = 1; k <= 3; ++k) {
    m.firstTriLength[k] = restoredLength(k);
    m.prevTriLength[k] = m.firstTriLength[k];
  }
  if (m.lines) {
    const int n = LineCount(m);
    for (int i = 1; i <= n; ++i) {
      m.LnCoords[i][1] = m.InitLnCoords[i][1];
      m.LnCoords[i][2] = m.InitLnCoords[i][2];
      m.firstLength[i] = restoredLength(3 + i);
      m.prevLength[i] = m.firstLength[i];
    }
    // Column 0 holds the undeformed end points; later columns go.
    m.ParticlePaths.Resize(2 * static_cast<std::int64_t>(n), 0);
  }
  // Whether or not the fossils take part now, they go back with the rest.
  const std::int64_t outlines = FossilCount(m);
  for (std::int64_t j = 1; j <= outlines; ++j) {
    const std::int64_t n = std::min(VertexCountOf(m, m.fossil, j), VertexCountOf(m, m.initfossil, j));
    std::copy_n(m.initfossil.Outline(j).begin(), n, m.fossil.Outline(j).begin());
  }
  m.nstep = 0;
  observer.ClearTable();
  observer.RecordStep(LogEntryKind::StartOfRun);
  AddtoAllLines(m, observer);
}

}  // namespace qd
