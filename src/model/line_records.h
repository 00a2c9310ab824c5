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

// The rounding (SegmentRounding) of the length of every record row, indexed
// by row 1..3 + kMaxLines, for these triangle points and line ends.
using RowRoundings = std::array<double, 4 + kMaxLines>;
RowRoundings RecordRoundings(const std::array<Vertex, 10>& tri,
                             const std::array<std::array<Vertex, 3>, kMaxLines + 1>& lines);

// Records the length, angle and extensions of the three bisectors and every
// line for step nstep in allLines, and adds that step's row to the Info table
// for the entry the chooser shows. When the table's row count is out of step
// with nstep the table is rebuilt from allLines instead.
//
// `before` is the rounding of each row's length at the step before, which a
// step takes before it moves the points; without it the present points stand
// for those of the step before (nothing moved since, or step 0).
void AddtoAllLines(ModelState& m, ModelObserver& observer);
void AddtoAllLines(ModelState& m, ModelObserver& observer, const RowRoundings& before);

}  // namespace qd
