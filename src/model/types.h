#pragma once
// The shared value types of the model.

#include <cmath>
#include <cstdint>

#include "platform/shapes.h"

namespace qd {

// A point in plot-canvas pixels, y growing downward.
struct Vertex {
  double x = 0;
  double y = 0;
  friend bool operator==(const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y; }
  friend bool operator!=(const Vertex& a, const Vertex& b) { return !(a == b); }
};

// A drawing style. Opacities are percent, 0 to 100.
struct Style {
  float weight = 0;
  Colour fillColor = 0;
  double fillOpacity = 0;
  Colour borderColor = 0;
  double borderOpacity = 0;
  std::int64_t linePattern = 0;  // 0 solid, 1 dashed
  friend bool operator==(const Style& a, const Style& b) {
    return a.weight == b.weight && a.fillColor == b.fillColor && a.fillOpacity == b.fillOpacity &&
           a.borderColor == b.borderColor && a.borderOpacity == b.borderOpacity &&
           a.linePattern == b.linePattern;
  }
  friend bool operator!=(const Style& a, const Style& b) { return !(a == b); }
};

// The record of one line or bisector at one step. An angle or an extension
// that the segment cannot measure holds kUnmeasured (see model/geometry.h).
struct LineData {
  double length = 0;     // pixels
  double angle = 0;      // degrees, counter-clockwise positive on the screen
  double incrExt = 0;    // against the previous step
  double finiteExt = 0;  // against step 0
  friend bool operator==(const LineData& a, const LineData& b) {
    return a.length == b.length && a.angle == b.angle && a.incrExt == b.incrExt &&
           a.finiteExt == b.finiteExt;
  }
  friend bool operator!=(const LineData& a, const LineData& b) { return !(a == b); }
};

// What a record holds in place of an angle or an extension that cannot be
// measured: the segment's direction is lost in the rounding of its
// coordinates, or its extension is taken against a length of 0 or one that
// rounding swamps. No angle (-90..90) and no extension (-1 or more) takes this
// value; unlike NaN it keeps the model finite, and a model file keeps it as
// it is.
inline constexpr double kUnmeasured = -9999;

// Whether a record's angle or extension is a measure. A model file saved
// before steps checked their records may bring NaN or an infinity there, which
// is no measure either.
inline bool Measured(double value) { return value != kUnmeasured && std::isfinite(value); }

// Degrees and radians convert with this constant throughout the program.
inline constexpr double kDegreesPerRadian = 57.2957795131;

}  // namespace qd
