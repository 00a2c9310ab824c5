#pragma once
// Length and screen angle of a segment, as the records, the log and the
// read-outs all measure them.

#include <cmath>

#include "model/types.h"

namespace qd {

inline double SegmentLength(const Vertex& p, const Vertex& q) {
  return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
}

// Degrees, counter-clockwise positive on the screen (y grows downward, hence
// the negative factor); a vertical segment is always +90.
inline double SegmentAngle(const Vertex& p, const Vertex& q) {
  if (q.x == p.x) return 90.0;
  return std::atan((q.y - p.y) / (q.x - p.x)) * -kDegreesPerRadian;
}

}  // namespace qd
