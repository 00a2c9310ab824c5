#pragma once
// Small helpers shared by the plot and Mohr builders.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "model/model_state.h"
#include "platform/shapes.h"

namespace qd::detail {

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
