#pragma once
// Length and screen angle of a segment, as the records, the log and the
// read-outs all measure them, and whether the rounding of its coordinates
// still lets them measure its direction and its extensions.

#include <algorithm>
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

// A length measured between points whose largest coordinate is X carries
// their rounding, about X * 2^-52 (the spacing of doubles there): a step
// that stretches the model 5 times along x and shrinks it 5 times along y
// leaves a short upright side between corners whose x grows without end,
// until the side's tilt is below the spacing of those x values. A length of
// fewer than kResolvedSpacings such spacings is lost in the rounding: its
// direction is not measured, and neither is the short axis of the strain
// ellipse (model/ellipse_fit). A thousandth of a radian is about the tenth
// of a degree that angles are shown to.
inline constexpr double kResolvedSpacings = 1000;

// Multiplied by 2^-52 rather than through ldexp: the product is the same
// number, and the records ask this for every row at every step, where an
// out-of-line ldexp call costs a third of their time.
inline constexpr double kSpacingPerUnit = 0x1p-52;

inline double RoundingAt(double largestCoordinate) { return largestCoordinate * kSpacingPerUnit; }

// The rounding of the length between p and q.
inline double SegmentRounding(const Vertex& p, const Vertex& q) {
  return RoundingAt(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(q.x), std::fabs(q.y)}));
}

// Whether a segment of this length, measured between points of this
// rounding, has a direction held by the coordinates rather than made by
// their rounding. Points that coincide have no direction.
inline bool DirectionMeasurable(double length, double rounding) {
  return length > 0 && std::isfinite(length) && length >= kResolvedSpacings * rounding;
}

inline bool DirectionMeasurable(const Vertex& p, const Vertex& q) {
  return DirectionMeasurable(SegmentLength(p, q), SegmentRounding(p, q));
}

// Half a unit of the last digit the Info table shows of an extension: a
// millionth.
inline constexpr double kExtensionHalfDigit = 5e-7;

// The extension (length - reference) / reference of a segment, or kUnmeasured
// where it cannot be measured: against a reference of 0 (a collapsed
// segment) or one that is no length, and wherever the rounding of the two
// lengths could reach the last digit the table shows, the millionth (for an
// extension beyond 1, its sixth significant digit). A segment shrunk towards
// nothing keeps a finite extension of about -1 against its first length,
// which its rounding cannot change, while its extension against the step
// before compares two lengths made of rounding.
inline double MeasuredExtension(double length, double lengthRounding, double reference,
                                double referenceRounding) {
  if (!(reference > 0) || !std::isfinite(reference) || !std::isfinite(length)) return kUnmeasured;
  const double extension = (length - reference) / reference;
  if (!std::isfinite(extension)) return kUnmeasured;
  const double uncertainty = (lengthRounding + length / reference * referenceRounding) / reference;
  if (!(uncertainty <= kExtensionHalfDigit * std::max(1.0, std::fabs(extension)))) return kUnmeasured;
  return extension;
}

}  // namespace qd
