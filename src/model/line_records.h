#pragma once

#include <array>
#include <utility>

#include "model/model_state.h"
#include "model/observer.h"

namespace qd {

// The ends of record row r among these triangle points and line ends: rows
// 1..3 are the triangle's bisectors, row 3 + i is line i.
inline std::pair<Vertex, Vertex> RecordRowEnds(int r, const std::array<Vertex, 10>& tri,
                                               const std::array<std::array<Vertex, 3>, kMaxLines + 1>& lines) {
  if (r <= 3) return {tri[static_cast<std::size_t>(2 * r + 2)], tri[static_cast<std::size_t>(2 * r + 3)]};
  const auto& line = lines[static_cast<std::size_t>(r - 3)];
  return {line[1], line[2]};
}

// The record a step after step 0 writes for the segment from p to q: its
// length and angle, and its extensions against the length at step 0 (finite)
// and at the step before (incremental). A zero length there gives an
// infinite or NaN extension, which the table shows as such.
LineData StepRecord(const Vertex& p, const Vertex& q, double first, double previous);

// Records the length, angle and extensions of the three bisectors and every
// line for step nstep in allLines, and adds that step's row to the Info table
// for the entry the chooser shows. When the table's row count is out of step
// with nstep the table is rebuilt from allLines instead.
void AddtoAllLines(ModelState& m, ModelObserver& observer);

}  // namespace qd
