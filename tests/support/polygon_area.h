#pragma once
// The area of a closed polygon by the shoelace formula, for tests that check
// what a step or a cut keeps of a shape's area. Any point type with x and y.

#include <cmath>
#include <cstddef>
#include <vector>

namespace qd::test {

template <typename Point>
double PolygonArea(const std::vector<Point>& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

}  // namespace qd::test
