// The drawing rules of the shape walk, checked once on a recording output:
// every output (QPainter, the PDF page) gets exactly what is recorded here.

#include "platform/shape_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/shape_fixtures.h"

namespace qd {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Call {
  std::string what;  // "polygon", "polyline", "line", "ellipse", "text"
  std::vector<PointD> points;  // ellipse: top-left corner, then (width, height)
  ShapeLook look;
  TextRun run;
};

class Recorder final : public ShapeOutput {
 public:
  std::vector<Call> calls;
  bool hasArea = false;  // says what it shows: the walk cuts to that
  ClipBounds area;

  bool Shown(ClipBounds& shown) const override {
    shown = area;
    return hasArea;
  }

  void Polygon(const std::vector<PointD>& points, const ShapeLook& look) override {
    calls.push_back({"polygon", points, look, {}});
  }
  void Polyline(const std::vector<PointD>& points, const ShapeLook& look) override {
    calls.push_back({"polyline", points, look, {}});
  }
  void Line(PointD from, PointD to, const ShapeLook& look) override {
    calls.push_back({"line", {from, to}, look, {}});
  }
  void Ellipse(double left, double top, double width, double height, const ShapeLook& look) override {
    calls.push_back({"ellipse", {{left, top}, {width, height}}, look, {}});
  }
  void Text(const TextRun& run) override { calls.push_back({"text", {}, {}, run}); }
};

std::vector<Call> Walk(const Shape& tree) {
  Recorder r;
  WalkShapes(tree, r);
  return r.calls;
}

using test::SquareFigure;

TEST(ShapeWalk, EveryKindReachesTheOutputInTreeOrderWithItsLook) {
  Shape root = Shape::Group();
  Shape fig = SquareFigure(10, 20, 30, 40);
  fig.x = 1;  // its points are relative to the position: the figure moves with it
  fig.fillColor = 0x00336699;
  fig.fillOpacity = 50;
  fig.borderColor = 0x00FF0000;
  fig.borderWidth = 2;
  root.Append(fig);
  Shape path = Shape::Polyline(0, 0);
  path.AddPoint(1, 2);
  path.AddPoint(3, 4);
  path.fillOpacity = 100;  // a polyline is never filled
  root.Append(path);
  Shape line = Shape::Curve(5, 6, 7, 8);
  line.borderColor = 0x0000FF00;
  root.Append(line);
  Shape oval = Shape::Oval(100, 50, 40, -20);  // a negative size is its extent
  root.Append(oval);
  Shape text = Shape::Text("1\nb", 15, 25, "Times", 24);
  text.italic = true;
  text.fillColor = 0x00123456;
  root.Append(text);

  const std::vector<Call> calls = Walk(root);
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].what, "polygon");
  ASSERT_EQ(calls[0].points.size(), 4u);
  EXPECT_DOUBLE_EQ(calls[0].points[2].x, 31);
  EXPECT_DOUBLE_EQ(calls[0].points[2].y, 40);
  EXPECT_TRUE(calls[0].look.filled && calls[0].look.stroked);
  EXPECT_EQ(calls[0].look.fillColour, 0x00336699u);
  EXPECT_DOUBLE_EQ(calls[0].look.fillOpacity, 50);
  EXPECT_EQ(calls[0].look.strokeColour, 0x00FF0000u);
  EXPECT_DOUBLE_EQ(calls[0].look.strokeWidth, 2);

  EXPECT_EQ(calls[1].what, "polyline");
  EXPECT_FALSE(calls[1].look.filled);
  EXPECT_TRUE(calls[1].look.stroked);

  EXPECT_EQ(calls[2].what, "line");
  EXPECT_DOUBLE_EQ(calls[2].points[1].x, 7);
  EXPECT_DOUBLE_EQ(calls[2].points[1].y, 8);
  EXPECT_FALSE(calls[2].look.filled);
  EXPECT_EQ(calls[2].look.strokeColour, 0x0000FF00u);

  // Centred box to top-left box.
  EXPECT_EQ(calls[3].what, "ellipse");
  EXPECT_DOUBLE_EQ(calls[3].points[0].x, 80);
  EXPECT_DOUBLE_EQ(calls[3].points[0].y, 40);
  EXPECT_DOUBLE_EQ(calls[3].points[1].x, 40);
  EXPECT_DOUBLE_EQ(calls[3].points[1].y, 20);
  // The default look: black, one pixel, opaque, filled.
  EXPECT_TRUE(calls[3].look.filled && calls[3].look.stroked);
  EXPECT_DOUBLE_EQ(calls[3].look.strokeWidth, 1);
  EXPECT_DOUBLE_EQ(calls[3].look.strokeOpacity, 100);

  EXPECT_EQ(calls[4].what, "text");
  EXPECT_EQ(calls[4].run.text, "1\nb");
  EXPECT_EQ(calls[4].run.fontName, "Times");
  EXPECT_DOUBLE_EQ(calls[4].run.size, 24);
  EXPECT_TRUE(calls[4].run.italic);
  EXPECT_FALSE(calls[4].run.bold);
  EXPECT_EQ(calls[4].run.colour, 0x00123456u);
  EXPECT_DOUBLE_EQ(calls[4].run.x, 15);
  EXPECT_DOUBLE_EQ(calls[4].run.y, 25);
}

TEST(ShapeWalk, GroupOpacityIsNotMultipliedIntoItsMembers) {
  Shape g = Shape::Group();
  g.fillOpacity = 20;
  g.borderOpacity = 20;
  Shape member = SquareFigure(0, 0, 10, 10);
  member.fillOpacity = 20;
  member.borderOpacity = 20;
  g.Append(member);
  const std::vector<Call> calls = Walk(g);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_DOUBLE_EQ(calls[0].look.fillOpacity, 20);
  EXPECT_DOUBLE_EQ(calls[0].look.strokeOpacity, 20);
}

TEST(ShapeWalk, ShapesThatCannotBePlacedAreSkippedAndTheRestDraws) {
  Shape g = Shape::Group();
  Shape bad = SquareFigure(10, 10, 90, 90);
  bad.points[2].x = static_cast<float>(kNaN);
  g.Append(bad);
  g.Append(Shape::Curve(0, 50, kNaN, 50));
  Shape far = SquareFigure(10, 10, 90, 90);
  far.x = kInf;
  g.Append(far);
  Shape badGroup = Shape::Group();
  badGroup.y = kNaN;
  badGroup.Append(SquareFigure(10, 10, 90, 90));
  g.Append(badGroup);
  Shape hugeScales = Shape::Group();  // each scale finite, their product not
  hugeScales.scale = 1e200;
  Shape inner = Shape::Group();
  inner.scale = 1e200;
  inner.Append(SquareFigure(1, 1, 2, 2));
  hugeScales.Append(inner);
  g.Append(hugeScales);
  Shape onePoint = Shape::Figure(0, 0);
  onePoint.AddPoint(5, 5);
  g.Append(onePoint);
  Shape onePointPath = Shape::Polyline(0, 0);
  onePointPath.AddPoint(5, 5);
  g.Append(onePointPath);
  g.Append(Shape::Text("", 1, 1, "Helvetica", 12));
  g.Append(Shape::Text("x", 1, 1, "Helvetica", 0));
  g.Append(Shape::Text("x", 1, 1, "Helvetica", -3));
  g.Append(Shape::Text("x", 1, 1, "Helvetica", kNaN));
  g.Append(SquareFigure(80, 80, 95, 95));  // a good member after them still draws

  const std::vector<Call> calls = Walk(g);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_DOUBLE_EQ(calls[0].points[0].x, 80);
}

TEST(ShapeWalk, WidthsAndOpacitiesAreClampedWhenDrawn) {
  struct Case {
    const char* name;
    double width, borderOpacity, fillOpacity;
    bool stroked;
    double drawnWidth, drawnBorder;
    bool filled;
    double drawnFill;
  };
  const Case cases[] = {
      {"plain", 3, 40, 60, true, 3, 40, true, 60},
      {"zero width: no border, fill stays", 0, 100, 100, false, 0, 0, true, 100},
      {"negative width", -4, 100, 100, false, 0, 0, true, 100},
      {"NaN width", kNaN, 100, 100, false, 0, 0, true, 100},
      {"infinite width", kInf, 100, 100, false, 0, 0, true, 100},
      {"huge width is capped", 1e30, 100, 100, true, kMaxStrokeWidth, 100, true, 100},
      {"opacities above 100", 1, 250, 1e9, true, 1, 100, true, 100},
      {"opacities below 0 hide", 1, -30, -1, false, 0, 0, false, 0},
      {"NaN opacities count as 100", 1, kNaN, kNaN, true, 1, 100, true, 100},
  };
  for (const Case& c : cases) {
    Shape f = SquareFigure(0, 0, 10, 10);
    f.borderWidth = c.width;
    f.borderOpacity = c.borderOpacity;
    f.fillOpacity = c.fillOpacity;
    const std::vector<Call> calls = Walk(f);
    if (!c.stroked && !c.filled) {
      EXPECT_TRUE(calls.empty()) << c.name;  // nothing to show: not handed on
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << c.name;
    const ShapeLook& look = calls[0].look;
    EXPECT_EQ(look.stroked, c.stroked) << c.name;
    EXPECT_EQ(look.filled, c.filled) << c.name;
    if (c.stroked) {
      EXPECT_DOUBLE_EQ(look.strokeWidth, c.drawnWidth) << c.name;
      EXPECT_DOUBLE_EQ(look.strokeOpacity, c.drawnBorder) << c.name;
    }
    if (c.filled) {
      EXPECT_DOUBLE_EQ(look.fillOpacity, c.drawnFill) << c.name;
    }
  }

  // A line without a border shows nothing at all; so does an invisible text.
  Shape line = Shape::Curve(0, 0, 10, 10);
  line.borderWidth = 0;
  EXPECT_TRUE(Walk(line).empty());
  Shape text = Shape::Text("a", 0, 0, "Helvetica", 12);
  text.fillOpacity = 0;
  EXPECT_TRUE(Walk(text).empty());
}

TEST(ShapeWalk, TransparencyByteFoldsIntoTheOpacity) {
  Shape f = SquareFigure(0, 0, 10, 10);
  f.fillColor = 0x80FF0000;  // transparency 128 of 255
  f.fillOpacity = 50;
  f.borderColor = 0xFF00FF00;  // fully transparent border: not drawn
  const std::vector<Call> calls = Walk(f);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].look.fillColour, 0x00FF0000u);
  EXPECT_NEAR(calls[0].look.fillOpacity, 50.0 * 127 / 255, 1e-9);
  EXPECT_FALSE(calls[0].look.stroked);
}

TEST(ShapeWalk, ScalesActAboutTheShapesPositionAndNest) {
  // A group scaled 2 about (10, 10) holding a figure scaled 3 about (20, 20).
  Shape g = Shape::Group();
  g.x = 10;
  g.y = 10;
  g.scale = 2;
  Shape f = Shape::Figure(20, 20);
  f.AddPoint(21, 20);
  f.AddPoint(21, 22);
  f.scale = 3;
  f.borderWidth = 1.5;
  g.Append(f);
  Shape label = Shape::Text("a", 30, 10, "Helvetica", 12);
  g.Append(label);
  Shape dot = Shape::Oval(10, 10, 8, 4);
  g.Append(dot);

  const std::vector<Call> calls = Walk(g);
  ASSERT_EQ(calls.size(), 3u);
  // (21, 20) -> figure scale: (23, 20) -> group scale about (10, 10): (36, 30).
  EXPECT_DOUBLE_EQ(calls[0].points[0].x, 36);
  EXPECT_DOUBLE_EQ(calls[0].points[0].y, 30);
  // (21, 22) -> (23, 26) -> (36, 42).
  EXPECT_DOUBLE_EQ(calls[0].points[1].x, 36);
  EXPECT_DOUBLE_EQ(calls[0].points[1].y, 42);
  EXPECT_DOUBLE_EQ(calls[0].look.strokeWidth, 9);  // 1.5 x 3 x 2
  EXPECT_DOUBLE_EQ(calls[1].run.x, 50);
  EXPECT_DOUBLE_EQ(calls[1].run.y, 10);
  EXPECT_DOUBLE_EQ(calls[1].run.size, 24);
  // The oval stays centred on the group's position, twice the size.
  EXPECT_DOUBLE_EQ(calls[2].points[0].x, 2);
  EXPECT_DOUBLE_EQ(calls[2].points[0].y, 6);
  EXPECT_DOUBLE_EQ(calls[2].points[1].x, 16);
  EXPECT_DOUBLE_EQ(calls[2].points[1].y, 8);
}

// An output that says what it shows gets shapes cut to the box around it:
// what lies inside untouched, far points brought in, far ovals left out; an
// output that does not say takes every shape whole.
TEST(ShapeWalk, ShapesAreCutToTheBoxAroundWhatTheOutputShows) {
  constexpr double far = 1e20;
  Shape root = Shape::Group();
  root.Append(SquareFigure(10, 20, 30, 40));  // inside
  Shape band = SquareFigure(-far, 49, far, 51);
  band.borderWidth = 100;  // a wider border widens the box by ten widths
  root.Append(band);
  Shape path = Shape::Polyline(0, 0);
  for (const PointD& p : {PointD{-far, 10}, PointD{50, 10}, PointD{far, 10}, PointD{far, 90}, PointD{50, 90}})
    path.AddPoint(p.x, p.y);
  root.Append(path);
  root.Append(Shape::Curve(50, -far, 50, far));
  root.Append(Shape::Oval(far, far, 10, 10));  // cannot reach the box
  root.Append(Shape::Oval(50, 50, 10, 10));

  EXPECT_EQ(Walk(root).size(), 6u);

  Recorder r;
  r.hasArea = true;
  r.area = ClipBounds{0, 0, 100, 100};
  WalkShapes(root, r);
  const ClipBox hairline = AreaClipBox(r.area, 1);
  const ClipBox wide = AreaClipBox(r.area, 100);
  ASSERT_EQ(r.calls.size(), 6u);  // the square, the band, two pieces of the path, the line, one oval
  EXPECT_EQ(r.calls[0].points.size(), 4u);
  EXPECT_EQ(r.calls[0].points[0].x, 10);
  EXPECT_EQ(r.calls[0].points[2].y, 40);
  ClipBounds reach = ClipBounds::Of(r.calls[1].points.front());
  for (const PointD& p : r.calls[1].points) reach.Add(p);
  EXPECT_EQ(reach.minX, wide.minX);  // across the whole box, and no further
  EXPECT_EQ(reach.maxX, wide.maxX);
  EXPECT_EQ(reach.minY, 49);
  EXPECT_EQ(reach.maxY, 51);
  EXPECT_EQ(r.calls[2].what, "polyline");
  EXPECT_EQ(r.calls[3].what, "polyline");
  EXPECT_EQ(r.calls[2].points.front().x, hairline.minX);  // in from the left ...
  EXPECT_EQ(r.calls[2].points[1].x, 50);
  EXPECT_EQ(r.calls[2].points.back().x, hairline.maxX);   // ... out on the right
  EXPECT_EQ(r.calls[3].points.front().x, hairline.maxX);  // and back in
  EXPECT_EQ(r.calls[3].points.back().x, 50);
  EXPECT_EQ(r.calls[4].what, "line");
  EXPECT_EQ(r.calls[4].points[0].y, hairline.minY);
  EXPECT_EQ(r.calls[4].points[1].y, hairline.maxY);
  EXPECT_EQ(r.calls[5].what, "ellipse");
  EXPECT_EQ(r.calls[5].points[0].x, 45);
}

}  // namespace
}  // namespace qd
