#include "platform/shapes.h"

#include <gtest/gtest.h>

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
         s.AddPoint(1e300, 1);
         return s;
       },
       false},
      {"a group's members are not looked at",
       [] {
         Shape g = Shape::Group();
         g.Append(Shape::Curve(kNaN, 0, 0, 0));
         return g;
       },
       true},
      {"widths and opacities do not place a shape",
       [] {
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
  p.AddPoint(100, 200);
  p.AddPoint(150.5, 180);
  EXPECT_EQ(p.kind, ShapeKind::Polyline);
  ASSERT_EQ(p.points.size(), 2u);
  EXPECT_EQ(p.points[1].x, 50.5f);
  EXPECT_EQ(p.points[1].y, -20.0f);
}

}  // namespace
}  // namespace qd
