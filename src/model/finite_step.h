#pragma once
// Whether moving the model's points by a map keeps the model finite: every
// point it moves, and every line and bisector record the step would write
// (length, angle, incremental and finite extension), stays a finite number.
//
// Only what the step itself would make not finite counts: a value that is
// already infinite or NaN (a model file saved by a version that let steps
// overflow) does not block every further step; Revert mends such a model.
//
// A finite parameter can still overflow: a shear strain of 1e308 moves every
// point to infinity, and a length is the root of a sum of squares, so it
// overflows once a coordinate difference passes about 1e154. Every caller
// that moves the model (the step sheets, Repeat, the animation tick, the
// object transforms) asks first and refuses the step before raising nstep,
// so a refused step leaves the model exactly as it was.
//
// The check maps a copy of each point, so it never writes the model. It moves
// the same points as the steps: the box corners 1..4, the circle points
// 1..72, the triangle points 1..9, the lines 1..nlines that are not held in
// place, and the fossil vertices when fossils take part.

#include <array>
#include <cmath>
#include <cstdint>

#include "model/model_limits.h"
#include "model/model_state.h"
#include "model/types.h"

namespace qd {

// The message every refused step shows (a sheet adds what to do instead).
inline constexpr const char* kStepOverflowMessage =
    "That step cannot be applied: it would move the objects beyond the range of numbers the program "
    "can hold.";

namespace finite_detail {

inline bool Finite(const Vertex& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Puts `from` moved by `map` into `to`: false when a finite point would leave
// the range.
template <typename Map>
bool MoveStaysFinite(const Vertex& from, Vertex& to, const Map& map) {
  to = from;
  map(to);
  // A finite point stays finite: to is at least as finite as from. Compared,
  // not joined with ||, so the loops below run without a branch.
  return Finite(to) >= Finite(from);
}

// Whether `map` keeps every finite point of p[0..n) finite. The points are
// only read, and a block is checked whole, with no branch out of its loop.
template <typename Map>
bool PointsStayFinite(const Vertex* p, std::int64_t n, const Map& map) {
  bool ok = true;
  Vertex q;
  for (std::int64_t k = 0; k < n; ++k) ok &= MoveStaysFinite(p[k], q, map);
  return ok;
}

// The triangle and line end points after the step, as the records read them.
struct RecordedPoints {
  std::array<Vertex, 10> tri{};
  std::array<std::array<Vertex, 3>, kMaxLines + 1> lines{};
};

// Whether the records of step nstep + 1 from these points stay finite.
bool RecordsStayFinite(const ModelState& m, const RecordedPoints& points);

}  // namespace finite_detail

// Whether `map` keeps the triangle points 1..9 and the ends of the lines that
// are not held in place finite, and with them every line and bisector record
// the step would write. The part of the check that looks beyond the points.
template <typename Map>
bool MapKeepsRecordsFinite(const ModelState& m, const Map& map) {
  using finite_detail::MoveStaysFinite;
  finite_detail::RecordedPoints points;
  bool ok = true;
  for (int i = 1; i <= 9; ++i) ok &= MoveStaysFinite(m.TriCoords[i], points.tri[i], map);
  const int n = LineCount(m);
  for (int i = 1; i <= n; ++i) {
    for (int e = 1; e <= 2; ++e) {
      // A held line stays where it is.
      if (m.Langle[i] == kHeldLineAngle)
        points.lines[i][e] = m.LnCoords[i][e];
      else
        ok &= MoveStaysFinite(m.LnCoords[i][e], points.lines[i][e], map);
    }
  }
  return ok && finite_detail::RecordsStayFinite(m, points);
}

// Whether moving the model by `map` (a callable taking Vertex&) keeps it
// finite. `circleMap` moves the circle points, which a pure shear step
// measures from the circle's own centre.
template <typename Map, typename CircleMap>
bool MapKeepsModelFinite(const ModelState& m, const Map& map, const CircleMap& circleMap) {
  using finite_detail::PointsStayFinite;
  if (!PointsStayFinite(m.BoxCoords.data() + 1, 4, map)) return false;
  if (!PointsStayFinite(m.circCoords.data() + 1, kCirclePoints, circleMap)) return false;
  if (m.FossilEntered) {
    const std::int64_t count = FossilCount(m);
    for (std::int64_t j = 1; j <= count; ++j)
      if (!PointsStayFinite(m.fossil.Outline(j).data(), VertexCountOf(m, m.fossil, j), map)) return false;
  }
  return MapKeepsRecordsFinite(m, map);
}

template <typename Map>
bool MapKeepsModelFinite(const ModelState& m, const Map& map) {
  return MapKeepsModelFinite(m, map, map);
}

}  // namespace qd
