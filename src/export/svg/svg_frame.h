#pragma once
// The elements of one SVG document, kept to numbers a viewer draws well.
//
// A model flattened far enough throws its objects' ends out to 1e14, 1e17 and
// beyond while their middles still cross the view; a model file may hold such
// numbers too, and the Mohr diagram of a tall window reaches as far. librsvg
// works in 24.8 fixed point (a range of about 8.4 million) and other viewers
// in 32-bit floats, so from such numbers they draw half lines, or bands where
// thin lines belong. The screen, the print and the PDF cut such shapes to a
// box around what they show (platform/clip_geometry.h); the document does the
// same, with the same clipping, so that it holds no number beyond
// kSvgNumberLimit:
// - A line, polyline, polygon or circle with a written number beyond the
//   limit is cut exactly at the frame around the view (Frame below): a
//   polygon as a closed polygon (its fill stays the part in view), a
//   polyline into the pieces that stay in the frame, a line to its part in
//   the frame, and a circle into a polygon of chords that follow it to
//   within kFlatness wherever it may reach into the frame.
// - A text or a circle lying wholly beyond the frame is left out.
// - Every other element goes to the element writers as it is: a document
//   whose numbers all lie within the limit is the same, byte for byte, as
//   without the frame, and costs one comparison per number more.
// A number that is not finite is left to the element writers, which write
// nothing for it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip_geometry.h"
#include "platform/shapes.h"

namespace qd::svg_Module {

// No number of a shape in a document lies beyond this, in pixels either way:
// an eighth of librsvg's fixed-point range, and within it a 32-bit float still
// places a point to a sixteenth of a pixel.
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
  // The first `count` values (x, y pairs) of points as points_; false when
  // one of them is not finite.
  bool TakePoints(const double* points, std::int64_t count);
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
