/*
 * Checks two queries over Shape trees against tables of cases, each named in its failure message.
 * HasFiniteGeometry is expected to judge only the numbers that place the shape itself.
 * IdenticalShapes is expected to find two trees equal only when every field, every member and
 * every bit of every number match, in either order.
 */
#include "platform/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace qd {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Shapes, FiniteGeometryLooksAtEveryPlacingNumberOfTheShapeItself) {
  struct Case {
    const char* name;
    std::function<Shape()> make;
    bool finite;
  };
  const std::vector<Case> cases = {
      {"plain curve", [] { return Shape::Curve(1, 2, 3, 4); }, true},
      {"curve end", [] { return Shape::Curve(1, 2, kNaN, 4); }, false},
      {"oval size", [] { return Shape::Oval(1, 2, kInf, 4); }, false},
      {"oval height", [] { return Shape::Oval(1, 2, 3, -kInf); }, false},
      {"text position", [] { return Shape::Text("a", kNaN, 0, "Helvetica", 12); }, false},
      {"scale",
       [] {
         Shape s = Shape::Group();
         s.scale = kNaN;
         return s;
       },
       false},
      {"figure point",
       [] {
         Shape s = Shape::Figure(0, 0);
         s.AddPoint(1, 1);
         s.AddPoint(kNaN, 1);
         return s;
       },
       false},
      {"polyline point beyond the float range",
       [] {
         Shape s = Shape::Polyline(0, 0);
         s.AddPoint(1, 1);
         // Points are kept as float, and 1e300 lies far beyond what a float holds, so this shape
         // is expected to count as not finite.
         s.AddPoint(1e300, 1);
         return s;
       },
       false},
      {"a group's members are not looked at",
       [] {
         // Only the group's own numbers are judged, so the NaN inside its member still leaves the
         // result true.
         Shape g = Shape::Group();
         g.Append(Shape::Curve(kNaN, 0, 0, 0));
         return g;
       },
       true},
      {"widths and opacities do not place a shape",
       [] {
         // Border width and opacity are left out of the check, so NaN and infinity there still
         // leave the curve finite.
         Shape s = Shape::Curve(0, 0, 1, 1);
         s.borderWidth = kNaN;
         s.borderOpacity = kInf;
         return s;
       },
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(HasFiniteGeometry(c.make()), c.finite) << c.name;
}

TEST(Shapes, PolylinePointsAreRelativeToItsPosition) {
  Shape p = Shape::Polyline(100, 200);
  // Each point is stored as its offset from the polyline's position: (100, 200) becomes (0, 0),
  // and (150.5, 180) becomes (50.5, -20), both exact in float.
  p.AddPoint(100, 200);
  p.AddPoint(150.5, 180);
  EXPECT_EQ(p.kind, ShapeKind::Polyline);
  ASSERT_EQ(p.points.size(), 2u);
  EXPECT_EQ(p.points[1].x, 50.5f);
  EXPECT_EQ(p.points[1].y, -20.0f);
}

// A tree with a member of each kind, a NaN among its numbers.
Shape SampleTree() {
  // Members end up as children 0 figure, 1 curve with the NaN end, 2 oval, 3 text and 4 inner
  // group holding the polyline; the cases below reach them by these indices.
  Shape g = Shape::Group();
  Shape f = Shape::Figure(10, 20);
  f.AddPoint(10, 20);
  f.AddPoint(30, 25);
  f.AddPoint(12, 40);
  g.Append(f);
  g.Append(Shape::Curve(1, 2, kNaN, 4));
  g.Append(Shape::Oval(50, 60, 20, 10));
  g.Append(Shape::Text("1", 5, 6, "Helvetica", 12));
  Shape inner = Shape::Group();
  inner.Append(Shape::Polyline(7, 8));
  // The polyline's points go in through children[0], the member as the group holds it.
  inner.children[0].AddPoint(9, 9);
  inner.children[0].AddPoint(11, 12);
  g.Append(inner);
  return g;
}

// What stands for "nothing to draw anew" must tell every field apart, down to
// the last member and the last bit of a number.
TEST(Shapes, IdenticalShapesTellsEveryFieldApart) {
  struct Case {
    const char* name;
    std::function<void(Shape&)> change;
    bool identical;
  };
  // The unchanged case passes only if a NaN matches the same NaN. The 0 against -0 case fails only
  // if the sign bit is told apart. nextafter gives the double just above 10, one bit away.
  const std::vector<Case> cases = {
      {"unchanged, a NaN against the same NaN", [](Shape&) {}, true},
      {"kind", [](Shape& s) { s.children[4].children[0].kind = ShapeKind::Figure; }, false},
      {"position", [](Shape& s) { s.children[0].x = std::nextafter(10.0, 11.0); }, false},
      {"0 against -0", [](Shape& s) { s.x = -0.0; }, false},
      {"scale", [](Shape& s) { s.children[2].scale = 2; }, false},
      {"border colour", [](Shape& s) { s.children[0].borderColor = 1; }, false},
      {"border width", [](Shape& s) { s.children[1].borderWidth = 2; }, false},
      {"border opacity", [](Shape& s) { s.borderOpacity = 20; }, false},
      {"fill opacity", [](Shape& s) { s.children[2].fillOpacity = 20; }, false},
      {"fill colour", [](Shape& s) { s.children[3].fillColor = 0xFF0000; }, false},
      {"a point", [](Shape& s) { s.children[0].points[2].y += 0.25f; }, false},
      {"a point more", [](Shape& s) { s.children[0].AddPoint(0, 0); }, false},
      {"curve end", [](Shape& s) { s.children[1].y2 = 5; }, false},
      {"oval size", [](Shape& s) { s.children[2].height = 11; }, false},
      {"text", [](Shape& s) { s.children[3].text = "2"; }, false},
      {"font", [](Shape& s) { s.children[3].fontName = "Times"; }, false},
      {"font size", [](Shape& s) { s.children[3].fontSize = 13; }, false},
      {"bold", [](Shape& s) { s.children[3].bold = true; }, false},
      {"italic", [](Shape& s) { s.children[3].italic = true; }, false},
      {"a member deep down", [](Shape& s) { s.children[4].children[0].points[1].x = 3; }, false},
      {"a member more", [](Shape& s) { s.Append(Shape::Group()); }, false},
  };
  for (const Case& c : cases) {
    // Each case gets fresh trees because the change edits b in place. Both orders are compared, so
    // the result must not depend on which side changed.
    const Shape a = SampleTree();
    Shape b = SampleTree();
    c.change(b);
    EXPECT_EQ(IdenticalShapes(a, b), c.identical) << c.name;
    EXPECT_EQ(IdenticalShapes(b, a), c.identical) << c.name;
  }
}

}  // namespace
}  // namespace qd
