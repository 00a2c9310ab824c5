#pragma once
// The retained vector-shape tree. The plot and the Mohr diagram are built as
// such trees without Qt; the screen, the printer, the clipboard and the PDF
// page all draw the same tree through one walk (platform/shape_walk.h).

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace qd {

// 0xAARRGGBB where AA is the transparency: 0 is opaque. This is the inverse
// of Qt's alpha, so converting to a QColor takes 255 - AA.
using Colour = std::uint32_t;

inline constexpr Colour RgbColour(int r, int g, int b) {
  return (static_cast<Colour>(r & 0xFF) << 16) | (static_cast<Colour>(g & 0xFF) << 8) |
         static_cast<Colour>(b & 0xFF);
}
inline constexpr int ColourRed(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }
inline constexpr int ColourGreen(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int ColourBlue(Colour c) { return static_cast<int>(c & 0xFF); }
inline constexpr int ColourTransparency(Colour c) { return static_cast<int>((c >> 24) & 0xFF); }

struct PointF {
  float x = 0;
  float y = 0;
};

// Narrows to a 32-bit float; a value beyond its range becomes infinite (the
// plain conversion of such a value is undefined), so that it reads as not
// finite afterwards.
inline float ToFloat(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax) return std::numeric_limits<float>::infinity();
  if (v < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// Polyline: an open, unfilled chain of straight segments through its points
// (relative to the position, as a figure's). One polyline draws a long path of
// equal look far faster than one curve per segment, and its joints do not
// darken where a translucent path meets itself.
enum class ShapeKind { Group, Figure, Curve, Oval, Text, Polyline };

// One node of the tree. A shape without a given look is black, 1 pixel wide,
// with border and fill opacity 100; text is neither bold nor italic. A field
// added here must be compared by IdenticalShapes: shapes.cpp names every
// field and does not compile until it is named there too.
struct Shape {
  ShapeKind kind = ShapeKind::Group;

  // Position: a figure's points are relative to it; a curve starts at it; an
  // oval is centred on it; a text's baseline starts at it.
  double x = 0;
  double y = 0;
  double scale = 1.0;

  Colour borderColor = 0;
  double borderWidth = 1.0;
  double borderOpacity = 100.0;  // percent
  double fillOpacity = 100.0;    // percent
  Colour fillColor = 0;          // also the colour of a text

  std::vector<PointF> points;  // Figure: closed polygon; Polyline: open chain; relative to (x, y)
  double x2 = 0;               // Curve: the end point, absolute
  double y2 = 0;
  double width = 0;            // Oval
  double height = 0;

  std::string text;  // Text: UTF-8
  std::string fontName;
  double fontSize = 12;
  bool bold = false;
  bool italic = false;

  std::vector<Shape> children;  // Group: drawn in order, later over earlier

  static Shape Group() { return Shape{}; }
  static Shape Figure(double x, double y);
  static Shape Curve(double x1, double y1, double x2, double y2);
  static Shape Oval(double cx, double cy, double w, double h);
  static Shape Text(std::string text, double x, double y, std::string font, double size);
  static Shape Polyline(double x, double y);

  // Figure, Polyline: appends a point given in absolute coordinates, stored
  // relative to the shape's position as 32-bit floats. Inline: the plot adds
  // some hundred thousand points at every frame of an animation.
  void AddPoint(double ax, double ay) { points.push_back(PointF{ToFloat(ax - x), ToFloat(ay - y)}); }
  void Append(Shape child) { children.push_back(std::move(child)); }
  std::size_t Count() const { return children.size(); }
};

// Whether the shape's own numbers that place it (position, scale, a curve's
// end, an oval's size, a figure's or polyline's points) are all
// finite. A group's members are not looked at. Builders leave out, and
// renderers skip, a shape for which this is false: a NaN or infinite
// coordinate has no place on a canvas.
bool HasFiniteGeometry(const Shape& s);

// Whether two trees are alike in every field, numbers bit for bit (a NaN
// matches the same NaN; 0 and -0 differ), members in order: trees that are
// alike draw alike on every output, so a picture drawn of one stands for
// the other.
bool IdenticalShapes(const Shape& a, const Shape& b);

}  // namespace qd
