#pragma once
// A two-dimensional model array with inclusive upper bounds (0..rows, 0..cols),
// used from index 1 as the model arrays are.
//
// Storage is column-major: the second index is the step for both arrays that
// grow during a run (allLines and ParticlePaths), so adding a step appends one
// contiguous column and, with geometric capacity growth, costs time in
// proportion to the rows only, however many steps came before.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qd {

template <typename T>
class Grid {
 public:
  Grid() : Grid(0, 0) {}
  Grid(std::int64_t rowBound, std::int64_t colBound)
      : rowBound_(std::max<std::int64_t>(rowBound, -1)),
        colBound_(std::max<std::int64_t>(colBound, -1)),
        data_(Rows() * Cols()) {}

  std::int64_t RowBound() const { return rowBound_; }
  std::int64_t ColBound() const { return colBound_; }

  T& operator()(std::int64_t r, std::int64_t c) { return data_[Index(r, c)]; }
  const T& operator()(std::int64_t r, std::int64_t c) const { return data_[Index(r, c)]; }

  bool InBounds(std::int64_t r, std::int64_t c) const {
    return r >= 0 && c >= 0 && r <= rowBound_ && c <= colBound_;
  }

  // Element (r, c), or a zero value when the index lies outside the bounds.
  T At(std::int64_t r, std::int64_t c) const { return InBounds(r, c) ? (*this)(r, c) : T{}; }

  // Keeps every element whose indices exist in both shapes, fills new ones
  // with zeros and drops those beyond a smaller bound. Bounds below 0 give an
  // empty dimension.
  void Resize(std::int64_t rowBound, std::int64_t colBound) {
    rowBound = std::max<std::int64_t>(rowBound, -1);
    colBound = std::max<std::int64_t>(colBound, -1);
    const auto newRows = static_cast<std::size_t>(rowBound + 1);
    const auto newCols = static_cast<std::size_t>(colBound + 1);
    if (rowBound == rowBound_) {
      // Same rows: columns are contiguous, so this is an append or a cut.
      const std::size_t need = newRows * newCols;
      if (need > data_.capacity()) data_.reserve(std::max(need, data_.capacity() * 2));
      data_.resize(need);  // new elements are value-initialised: zeros
    } else {
      std::vector<T> next(newRows * newCols);
      const std::size_t keepRows = std::min(newRows, Rows());
      const std::size_t keepCols = std::min(newCols, Cols());
      for (std::size_t c = 0; c < keepCols; ++c)
        for (std::size_t r = 0; r < keepRows; ++r) next[c * newRows + r] = data_[c * Rows() + r];
      data_ = std::move(next);
    }
    rowBound_ = rowBound;
    colBound_ = colBound;
  }

  std::size_t Rows() const { return static_cast<std::size_t>(rowBound_ + 1); }
  std::size_t Cols() const { return static_cast<std::size_t>(colBound_ + 1); }
  const std::vector<T>& Data() const { return data_; }

  friend bool operator==(const Grid& a, const Grid& b) {
    return a.rowBound_ == b.rowBound_ && a.colBound_ == b.colBound_ && a.data_ == b.data_;
  }
  friend bool operator!=(const Grid& a, const Grid& b) { return !(a == b); }

 private:
  std::size_t Index(std::int64_t r, std::int64_t c) const {
    return static_cast<std::size_t>(c) * Rows() + static_cast<std::size_t>(r);
  }
  std::int64_t rowBound_;
  std::int64_t colBound_;
  std::vector<T> data_;
};

}  // namespace qd
