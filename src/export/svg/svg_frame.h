#pragma once
// The elements of one SVG document, cut to a frame around the view so that a
// viewer draws them as the screen, the print and the PDF do.
//
// A model flattened far throws its objects' ends hundreds of thousands of
// pixels out, and on to 1e14 and beyond, while their middles still cross the
// view, slanted once the objects are turned; a model file may hold such
// numbers too, and the Mohr diagram of a tall window reaches as far.
// Viewers do not draw such shapes well: librsvg misdraws a line, polyline
// or polygon whose bounding box is larger than about 3.5e10 px² (1.9e5 px
// square) even when every number is far below a million (a slanted line
// comes out level or vanishes, a thin band becomes a wide wedge), and beyond
// that its fixed point and other viewers' 32-bit floats lose the points
// themselves. The screen, the print
// and the PDF cut their shapes to a box around what they show
// (platform/clip_geometry.h); the document is cut to the same box, the frame
// (Frame below), with the same clipping:
// - A line, polyline or polygon with a point beyond the frame is cut at it: a
//   polygon as a closed polygon (its fill stays the part in view), a polyline
//   into the pieces that stay in the frame, a line to its part in the frame.
//   What leaves nothing in the frame (a polygon: fewer than three points, as
//   the shape walk has it) is left out.
// - A circle reaching beyond the frame becomes the polygon of its part in the
//   frame, of chords that follow it to within kFlatness wherever it may reach
//   into the frame; one that cannot reach into the frame is left out.
// - A text whose anchor lies beyond the frame is left out: the few words the
//   document writes reach nowhere near across the frame's margin.
// - Every other element goes to the element writers as it is: a document
//   whose shapes all lie within the frame is the same, byte for byte, as
//   without it, and costs a few comparisons per point more.
// A shape with a number that is not finite is left to the element writers,
// which write nothing for it. So no number of a shape in a document lies
// beyond kSvgNumberLimit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip_geometry.h"
#include "platform/shapes.h"

namespace qd::svg_Module {

// No number of a shape in a document lies beyond this, in pixels either way:
// an eighth of librsvg's fixed-point range, and within it a 32-bit float still
// places a point to a sixteenth of a pixel. The frame lies well inside it.
inline constexpr double kSvgNumberLimit = 1e6;

class FramedSvg {
 public:
  // Elements appended to t, for a view of width x height pixels from the
  // origin (the document's view box).
  FramedSvg(std::string& t, double width, double height);

  // As the element writers of svg_elements.h, into the document.
  void Line(double x1, double y1, double x2, double y2, Colour stroke, double strokeOpacity, double strokeWidth);
  void Polyline(const double* points, std::int64_t count, Colour fill, double fillOpacity, Colour stroke,
                double strokeOpacity, double strokeWidth);
  void Polygon(const double* points, std::int64_t count, Colour fill, double fillOpacity, Colour stroke,
               double strokeOpacity, double strokeWidth);
  void Circle(double cx, double cy, double radius, Colour fill, double fillOpacity, Colour stroke,
              double strokeOpacity, double strokeWidth);
  void Text(std::string_view text, double x, double y, std::string_view fontFamily, double fontSize, Colour fill);

  // The frame a shape drawn with a pen strokeWidth wide is cut to.
  ClipBox Frame(double strokeWidth) const;

 private:
  // Polyline (closed false) and Polygon: the array as it is where it lies
  // within the frame, else its cut.
  void Points(bool closed, const double* points, std::int64_t count, Colour fill, double fillOpacity,
              Colour stroke, double strokeOpacity, double strokeWidth);
  // Whether the point array (the values the writers take of it) is to be
  // cut at the frame: a point lies beyond it and every value is finite. If
  // so, the points are in points_.
  bool TakeToCut(const double* points, std::int64_t count, const ClipBox& frame);
  // The points as a polygon (closed) or a polyline.
  void WritePoints(bool closed, const std::vector<PointD>& points, Colour fill, double fillOpacity, Colour stroke,
                   double strokeOpacity, double strokeWidth);
  // The points as x, y values for the element writers.
  const double* Values(const std::vector<PointD>& points);

  std::string& t_;
  double width_;
  double height_;
  std::vector<PointD> points_;
  std::vector<PointD> clipped_;
  std::vector<PointD> outline_;
  std::vector<std::vector<PointD>> pieces_;
  std::vector<double> values_;
};

}  // namespace qd::svg_Module
