#include "platform/shapes.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace qd {

Shape Shape::Figure(double x, double y) {
  Shape s;
  s.kind = ShapeKind::Figure;
  s.x = x;
  s.y = y;
  return s;
}

Shape Shape::Curve(double x1, double y1, double x2, double y2) {
  Shape s;
  s.kind = ShapeKind::Curve;
  s.x = x1;
  s.y = y1;
  s.x2 = x2;
  s.y2 = y2;
  return s;
}

Shape Shape::Oval(double cx, double cy, double w, double h) {
  Shape s;
  s.kind = ShapeKind::Oval;
  s.x = cx;
  s.y = cy;
  s.width = w;
  s.height = h;
  return s;
}

Shape Shape::Text(std::string text, double x, double y, std::string font, double size) {
  Shape s;
  s.kind = ShapeKind::Text;
  s.text = std::move(text);
  s.x = x;
  s.y = y;
  s.fontName = std::move(font);
  s.fontSize = size;
  return s;
}

Shape Shape::Polyline(double x, double y) {
  Shape s = Figure(x, y);
  s.kind = ShapeKind::Polyline;
  return s;
}

bool HasFiniteGeometry(const Shape& s) {
  if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.scale)) return false;
  switch (s.kind) {
    case ShapeKind::Curve:
      return std::isfinite(s.x2) && std::isfinite(s.y2);
    case ShapeKind::Oval:
      return std::isfinite(s.width) && std::isfinite(s.height);
    case ShapeKind::Figure:
    case ShapeKind::Polyline:
      for (const PointF& p : s.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
      return true;
    case ShapeKind::Group:
    case ShapeKind::Text:
      return true;
  }
  return true;
}

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field of Shape, named in order. IdenticalShapes below compares each
// of them, and a picture drawn of one tree stands for another only while it
// does: a field added to Shape makes this binding fail to compile, until the
// field is compared there and named here.
[[maybe_unused]] void NameEveryField(const Shape& s) {
  [[maybe_unused]] const auto& [kind, x, y, scale, borderColor, borderWidth, borderOpacity, fillOpacity, fillColor,
                                points, x2, y2, width, height, text, fontName, fontSize, bold, italic, children] = s;
}

}  // namespace

bool IdenticalShapes(const Shape& a, const Shape& b) {
  if (a.kind != b.kind || !SameBits(a.x, b.x) || !SameBits(a.y, b.y) || !SameBits(a.scale, b.scale) ||
      a.borderColor != b.borderColor || !SameBits(a.borderWidth, b.borderWidth) ||
      !SameBits(a.borderOpacity, b.borderOpacity) || !SameBits(a.fillOpacity, b.fillOpacity) ||
      a.fillColor != b.fillColor || !SameBits(a.x2, b.x2) || !SameBits(a.y2, b.y2) ||
      !SameBits(a.width, b.width) || !SameBits(a.height, b.height) || a.text != b.text ||
      a.fontName != b.fontName || !SameBits(a.fontSize, b.fontSize) || a.bold != b.bold ||
      a.italic != b.italic || a.points.size() != b.points.size() || a.children.size() != b.children.size())
    return false;
  // Two floats a point, no padding: the points compare as one block.
  static_assert(sizeof(PointF) == 2 * sizeof(float));
  if (!a.points.empty() && std::memcmp(a.points.data(), b.points.data(), a.points.size() * sizeof(PointF)) != 0)
    return false;
  for (std::size_t i = 0; i < a.children.size(); ++i)
    if (!IdenticalShapes(a.children[i], b.children[i])) return false;
  return true;
}

}  // namespace qd
