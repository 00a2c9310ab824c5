#pragma once
// Clipping to a box around the drawing area (a page, a canvas), so that an
// output only ever gets coordinates near what it shows.
//
// A step of the model can throw a shape's far points out to 1e20 and beyond
// while its middle still crosses the area. Handed on as they are, such
// coordinates break a PDF file (its numbers end at 2147483647) and throw off
// a painter's stroker (a border offset by a few pixels from points at 1e20
// is lost in their rounding, and a band turns into a wedge). So the part of a
// shape beyond the box is cut away first, in double precision, and only what
// is left is drawn.
//
// The box is the area grown on every side by kClipMargin plus ten pen widths.
// A mitred corner reaches at most five pen widths from its vertex under a
// miter limit of ten (PDF's default, which the screen follows), so no stroke
// of what is cut away, and no edge the cut adds along the box, can reach the
// area: what lies in it is drawn exactly as it would be without clipping,
// joins near its edge included. Within the box a 32-bit float still resolves
// a few thousandths of a unit, so the points the cut makes land where they
// belong.
//
// Polygons are clipped as polygons (a fill stays a fill, Sutherland-Hodgman);
// open chains and lines as lines, in as many pieces as leave and re-enter the
// box. Curves are cut into chords where they may reach into the box and kept
// as one chord where they cannot (FlattenInBox).

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/math_constants.h"

namespace qd {

struct PointD {
  double x = 0;
  double y = 0;
};

// The margin of the clip box around the area, in output units (pixels, points).
inline constexpr double kClipMargin = 32768.0;
// The box never reaches beyond this, whatever the page and the pen.
inline constexpr double kClipLimit = 1073741824.0;  // 2^30, half a 32-bit integer's range
// The furthest a chord may stray from the curve it stands for, in output
// units: a twentieth of a pixel at one point a pixel.
inline constexpr double kFlatness = 0.05;

struct ClipBounds {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;

  static ClipBounds Of(const PointD& p) { return {p.x, p.y, p.x, p.y}; }
  void Add(const PointD& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
};

struct ClipBox : ClipBounds {
  // False for a coordinate that is not a number.
  bool Contains(double x, double y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
  bool Contains(const ClipBounds& b) const { return Contains(b.minX, b.minY) && Contains(b.maxX, b.maxY); }
  // Whether the bounds reach into the box at all.
  bool Meets(const ClipBounds& b) const {
    return b.minX <= maxX && b.maxX >= minX && b.minY <= maxY && b.maxY >= minY;
  }
};

// The box of an area width x height from the origin (either way up: the box
// lies the same around a page in top-left and in PDF coordinates) for a pen
// penWidth wide; a size or width that is not a positive number counts as 0.
ClipBox PageClipBox(double width, double height, double penWidth);
// The same for an area with any corners; a side that is not a finite number
// lies as far out as a box goes.
ClipBox AreaClipBox(const ClipBounds& area, double penWidth);

// The part of the closed polygon inside the box, again a closed polygon;
// fewer than three points when nothing of its area is left. Where the cut
// runs along the box it adds edges on the box's border.
void ClipPolygon(const std::vector<PointD>& points, const ClipBox& box, std::vector<PointD>& out);

// The parts of the open chain inside the box, each a chain of at least two
// points, in order along the chain.
void ClipPolyline(const std::vector<PointD>& points, const ClipBox& box,
                  std::vector<std::vector<PointD>>& pieces);

// Cuts the segment to the box; false when none of it lies inside.
bool ClipSegment(PointD& from, PointD& to, const ClipBox& box);

// Whether every point lies in the box (so that nothing needs cutting).
bool ContainsAll(const ClipBox& box, const std::vector<PointD>& points);

// The part of the ellipse about (cx, cy) with semi-axes rx and ry that lies
// inside the box, as a closed polygon into out (fewer than three points when
// nothing of it is left): an ellipse larger than the area by far, whose
// chords follow the curve to within kFlatness only where it may reach into
// the box (FlattenInBox), so that however large it is, it takes no more
// points than the part that shows needs. `outline` is working space.
void ClipOval(double cx, double cy, double rx, double ry, const ClipBox& box, std::vector<PointD>& outline,
              std::vector<PointD>& out);

// A cubic Bezier segment, as a piece for FlattenInBox.
struct CubicPiece {
  PointD p0, p1, p2, p3;
  PointD End() const { return p3; }
  ClipBounds Hull() const;
  // How far the curve may stray from its chord.
  double Deviation() const;
  std::pair<CubicPiece, CubicPiece> Split() const;
};

// Appends to out the end points of chords that follow the curve piece to
// within tolerance wherever it may reach into the box; where it lies wholly
// outside, one chord stands for it (the area between them lies outside too,
// so a fill clipped afterwards is the same). The start point is the caller's.
// A Piece has End(), Hull() (bounds holding the whole piece), Deviation()
// (from its chord) and Split() (into two halves).
template <class Piece>
void FlattenInBox(const Piece& piece, const ClipBox& box, double tolerance, std::vector<PointD>& out,
                  int depth = 0) {
  // Deep enough to follow a curve of radius 1e25 to the tolerance; beyond,
  // double precision cannot place such a curve near the page anyway.
  constexpr int kMaxDepth = 48;
  const ClipBounds hull = piece.Hull();
  const bool finite = std::isfinite(hull.minX) && std::isfinite(hull.minY) && std::isfinite(hull.maxX) &&
                      std::isfinite(hull.maxY);
  if (depth >= kMaxDepth || !finite || !box.Meets(hull) || !(piece.Deviation() > tolerance)) {
    out.push_back(piece.End());
    return;
  }
  const auto halves = piece.Split();
  FlattenInBox(halves.first, box, tolerance, out, depth + 1);
  FlattenInBox(halves.second, box, tolerance, out, depth + 1);
}

}  // namespace qd
