#pragma once
// Fossil outlines, kept ragged: each outline holds only its own vertices, so a
// set of one long outline and many short ones costs no more memory than its
// vertices. Indexes follow the model's arrays: outline j = 1.., vertex k = 1...
//
// The model file stores the two upper bounds that the array would have in a
// rectangular form; they are kept here as numbers so that a file read and
// written again comes back byte for byte.

#include <cstdint>
#include <vector>

#include "model/types.h"

namespace qd {

class Outlines {
 public:
  // Outline bound: outlines 0..OutlineBound() exist (outline 0 stays empty).
  std::int64_t OutlineBound() const { return static_cast<std::int64_t>(rows_.size()) - 1; }
  void ResizeOutlines(std::int64_t bound) {
    rows_.resize(static_cast<std::size_t>(bound < 0 ? 0 : bound + 1));
  }

  // Vertices 1..VertexCount(j) of outline j; 0 for an outline that does not exist.
  std::int64_t VertexCount(std::int64_t j) const {
    return Has(j) ? static_cast<std::int64_t>(rows_[static_cast<std::size_t>(j)].size()) : 0;
  }
  // Keeps the vertices already stored, fills new ones with zeros.
  void SetVertexCount(std::int64_t j, std::int64_t n) {
    rows_[static_cast<std::size_t>(j)].resize(static_cast<std::size_t>(n < 0 ? 0 : n));
  }

  Vertex& operator()(std::int64_t j, std::int64_t k) {
    return rows_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k - 1)];
  }
  const Vertex& operator()(std::int64_t j, std::int64_t k) const {
    return rows_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k - 1)];
  }
  // Vertex (j, k), or (0, 0) outside what is stored.
  Vertex At(std::int64_t j, std::int64_t k) const {
    return (Has(j) && k >= 1 && k <= VertexCount(j)) ? (*this)(j, k) : Vertex{};
  }

  // The outline's vertices as one contiguous block (vertex k at index k - 1).
  std::vector<Vertex>& Outline(std::int64_t j) { return rows_[static_cast<std::size_t>(j)]; }
  const std::vector<Vertex>& Outline(std::int64_t j) const {
    return rows_[static_cast<std::size_t>(j)];
  }

  // The rectangular bounds of the stored form (model file fields 17 and 18).
  std::int64_t bound1 = 1;
  std::int64_t bound2 = 400;

  friend bool operator==(const Outlines& a, const Outlines& b) {
    return a.rows_ == b.rows_ && a.bound1 == b.bound1 && a.bound2 == b.bound2;
  }
  friend bool operator!=(const Outlines& a, const Outlines& b) { return !(a == b); }

 private:
  bool Has(std::int64_t j) const { return j >= 0 && j < static_cast<std::int64_t>(rows_.size()); }

  std::vector<std::vector<Vertex>> rows_ = std::vector<std::vector<Vertex>>(2);
};

}  // namespace qd
