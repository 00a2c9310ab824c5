#pragma once
// Loop bounds taken from counts in the model state. The counts can come from
// a model file, so every loop over lines or fossil vertices stays within the
// storage that actually exists, whatever the counts say.

#include <algorithm>
#include <cstdint>

#include "model/model_state.h"

namespace qd {

// Lines 1..LineCount(m): nlines kept within 0..kMaxLines.
inline int LineCount(const ModelState& m) {
  return static_cast<int>(std::clamp<std::int64_t>(m.nlines, 0, kMaxLines));
}

// Outlines 1..FossilCount(m) exist in both fossil and initfossil and have a
// vertex count.
inline std::int64_t FossilCount(const ModelState& m) {
  std::int64_t n = std::min(m.nFossil, static_cast<std::int64_t>(m.nVertFossil.size()) - 1);
  n = std::min({n, m.fossil.OutlineBound(), m.initfossil.OutlineBound()});
  return std::max<std::int64_t>(n, 0);
}

// Vertices 1..n of outline j (1..FossilCount(m)) of `outlines`: nVertFossil(j)
// kept within what is stored.
inline std::int64_t VertexCountOf(const ModelState& m, const Outlines& outlines, std::int64_t j) {
  return std::clamp<std::int64_t>(m.nVertFossil[static_cast<std::size_t>(j)], 0,
                                  outlines.VertexCount(j));
}

}  // namespace qd
