#pragma once
// Small helpers shared by the plot and Mohr builders.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "model/model_state.h"
#include "platform/shapes.h"

namespace qd::detail {

inline constexpr Colour kWhite = 0xFFFFFF;

inline bool Marked(const ModelState& m, MenuMark mark) { return m.marks[mark]; }

// All five looks of a style: border opacity, colour and width, fill opacity
// and colour.
inline void ApplyStyle(Shape& s, const Style& st) {
  s.borderOpacity = st.borderOpacity;
  s.borderColor = st.borderColor;
  s.fillOpacity = st.fillOpacity;
  s.fillColor = st.fillColor;
  s.borderWidth = static_cast<double>(st.weight);
}

// The look of a line-like shape: border opacity, colour and width.
inline void ApplyLineStyle(Shape& s, const Style& st) {
  s.borderOpacity = st.borderOpacity;
  s.borderColor = st.borderColor;
  s.borderWidth = static_cast<double>(st.weight);
}

// A closed figure through `count` vertices from index `first`, left at
// position (0, 0) so that its points are canvas pixels.
template <typename Vertices>
Shape FigureThrough(const Vertices& vertices, std::size_t first, std::size_t count) {
  Shape f = Shape::Figure(0, 0);
  f.points.reserve(count);
  for (std::size_t k = first; k < first + count; ++k) f.AddPoint(vertices[k].x, vertices[k].y);
  return f;
}

inline Shape CurveBetween(const Vertex& p, const Vertex& q) { return Shape::Curve(p.x, p.y, q.x, q.y); }

// The dot that marks a point: an 8-pixel disc of `colour` in a white 2-pixel
// rim, both at `opacity`.
inline Shape PointDot(double x, double y, Colour colour, double opacity) {
  Shape dot = Shape::Oval(x, y, 8, 8);
  dot.fillColor = colour;
  dot.fillOpacity = opacity;
  dot.borderColor = kWhite;
  dot.borderOpacity = opacity;
  dot.borderWidth = 2;
  return dot;
}

// Appends the child unless one of its coordinates is not finite.
inline void AppendIfFinite(Shape& group, Shape&& child) {
  if (HasFiniteGeometry(child)) group.Append(std::move(child));
}

// The number of lines the model's line arrays can hold: nlines within 0..4.
// The count may come from a model file; an index past the fixed arrays must
// not be read.
inline std::int64_t LineCount(const ModelState& m) {
  return std::clamp<std::int64_t>(m.nlines, 0, kMaxLines);
}

}  // namespace qd::detail
