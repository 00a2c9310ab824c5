#pragma once
// The one walk of a vector-shape tree. Every output (the screen, the band
// picture, the clipboard and the printed page through QPainter; the PDF page)
// draws a tree by walking it here, so the rules of how a tree looks live in
// one place and an output only turns finished primitives into its own calls.
//
// The rules:
// - A group draws its members in order, later over earlier. Its own border
//   and fill opacities are NOT applied to its members: each member draws at
//   its own opacities, so a faint group of equally faint members shows at
//   that opacity once, not at its square.
// - A shape's scale scales it about its own position: a group's scale scales
//   all its members about the group's position (the canvas origin for every
//   tree the program builds, as printing expects); a leaf's scale scales its
//   points, size, border width and font size about its position. The walk
//   applies the scales itself: an output gets final coordinates.
// - A shape with a coordinate, size or scale that is not finite is skipped,
//   with everything inside it; so is a figure or polyline of fewer than two
//   points and a text that is empty or whose size is not positive.
// - The tree keeps its values; they are clamped when drawn. A border width
//   that is zero, negative or not finite draws no border (never a one-pixel
//   hairline); a finite width is held to kMaxStrokeWidth, so that a damaged
//   or absurd width cannot make an output stroke for minutes. An opacity is
//   held within 0..100 percent, a NaN opacity counting as 100.
// - Colours are 0xAARRGGBB with AA the transparency. The walk folds the
//   transparency into the opacity it hands on, so an output gets an opaque
//   colour (AA = 0) and one opacity in percent.
// - What shows neither border nor fill is not handed on at all.
// - Where an output says what it shows (Shown), shapes are cut to the clip
//   box around that area for their border's width (clip_geometry.h) before
//   they are handed on: a polygon as a polygon, a polyline in the pieces that
//   stay in the box, a line to its part in the box; a polygon with fewer than
//   three points left, and an oval that cannot reach the box, are not handed
//   on. A step can throw a shape's far points out to 1e20, which no output
//   draws well (a stroker loses a border's offset in their rounding, a PDF
//   number ends at 2147483647); what the area shows is drawn as without the
//   cut.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/clip_geometry.h"
#include "platform/shapes.h"

namespace qd {

// The widest border any output draws, in output units (pixels, points).
inline constexpr double kMaxStrokeWidth = 1000.0;

// How far a figure's mitred corner may reach, as the length of the miter over
// the border's width; a sharper corner is bevelled. PDF's default, which the
// saved plot leaves in force and the painter outputs draw with, so that a
// corner ends in the same place on screen, on paper and in the file.
inline constexpr double kMiterLimit = 10.0;

// How a primitive shows. An output draws the fill first, then the border.
struct ShapeLook {
  bool filled = false;
  Colour fillColour = 0;       // opaque 0x00RRGGBB
  double fillOpacity = 100;    // percent, within (0, 100]
  bool stroked = false;
  Colour strokeColour = 0;     // opaque 0x00RRGGBB
  double strokeOpacity = 100;  // percent, within (0, 100]
  double strokeWidth = 0;      // within (0, kMaxStrokeWidth]
};

// One text shape, ready to draw: the first line's baseline starts at (x, y);
// a line feed starts a new line one line spacing lower (the output's own
// spacing); the colour is the text's, at its opacity.
struct TextRun {
  std::string text;  // UTF-8, not empty
  double x = 0;
  double y = 0;
  std::string fontName;
  double size = 0;  // positive and finite
  bool bold = false;
  bool italic = false;
  Colour colour = 0;       // opaque
  double opacity = 100;    // percent, within (0, 100]
};

class ShapeOutput {
 public:
  virtual ~ShapeOutput() = default;

  // A closed polygon of straight segments (at least two points), filled
  // and/or bordered.
  virtual void Polygon(const std::vector<PointD>& points, const ShapeLook& look) = 0;
  // An open chain of straight segments (at least two points), stroked only.
  virtual void Polyline(const std::vector<PointD>& points, const ShapeLook& look) = 0;
  // One straight segment, stroked only.
  virtual void Line(PointD from, PointD to, const ShapeLook& look) = 0;
  // The ellipse inscribed in the box with top-left corner (left, top) and the
  // given width and height (neither negative), filled and/or bordered.
  virtual void Ellipse(double left, double top, double width, double height,
                       const ShapeLook& look) = 0;
  virtual void Text(const TextRun& run) = 0;

  // The area the output shows, in the coordinates it is handed; false (the
  // default) for an output that takes every shape whole.
  virtual bool Shown(ClipBounds& area) const {
    (void)area;
    return false;
  }
};

// Draws the tree into the output by the rules above.
void WalkShapes(const Shape& root, ShapeOutput& output);

// An opacity in percent as drawn: within 0..100, NaN counting as 100.
double ClampOpacity(double percent);

}  // namespace qd
