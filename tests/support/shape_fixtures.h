#pragma once
// Small shapes for the tests of the drawing code.

#include "platform/shapes.h"

namespace qd::test {

// The square (or rectangle) from (x0, y0) to (x1, y1) as a figure at the
// origin, corners in drawing order, in the default look.
inline Shape SquareFigure(double x0, double y0, double x1, double y1) {
  Shape f = Shape::Figure(0, 0);
  f.AddPoint(x0, y0);
  f.AddPoint(x1, y0);
  f.AddPoint(x1, y1);
  f.AddPoint(x0, y1);
  return f;
}

}  // namespace qd::test
