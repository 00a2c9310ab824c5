#pragma once
// Small helpers shared by the plot and Mohr builders.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "model/model_limits.h"
#include "model/model_state.h"
#include "platform/shapes.h"

namespace qd::detail {

inline constexpr Colour kWhite = 0xFFFFFF;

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

// The closed figure of fossil outline j of `outlines` (the deformed or the
// undeformed set), through the vertices that are both stated and stored; a
// figure without points for an outline with none, or for a j that names no
// stated outline at all.
inline Shape OutlineFigure(const ModelState& m, const Outlines& outlines, std::int64_t j) {
  if (j < 0 || static_cast<std::size_t>(j) >= m.nVertFossil.size()) return Shape::Figure(0, 0);
  const std::int64_t count = VertexCountOf(m, outlines, j);
  if (count <= 0) return Shape::Figure(0, 0);
  return FigureThrough(outlines.Outline(j), 0, static_cast<std::size_t>(count));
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

}  // namespace qd::detail
