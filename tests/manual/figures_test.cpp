// The manual's figures: each fixture model gives a drawing with strain
// colours, and a figure drawn into a page box lands inside it.

#include <gtest/gtest.h>

#include <set>

#include "manual/figures.h"

namespace qd::manual {
namespace {

// Keeps the colours and the extent of what it is given.
class Recorder : public ShapeOutput {
 public:
  void Polygon(const std::vector<PointD>& p, const ShapeLook& look) override { Take(p, look); }
  void Polyline(const std::vector<PointD>& p, const ShapeLook& look) override { Take(p, look); }
  void Line(PointD a, PointD b, const ShapeLook& look) override { Take({a, b}, look); }
  void Ellipse(double l, double t, double w, double h, const ShapeLook& look) override {
    Take({{l, t}, {l + w, t + h}}, look);
  }
  void Text(const TextRun& run) override {
    texts.insert(run.text);
    sizes.push_back(run.size);
    Take({{run.x, run.y}}, ShapeLook{});
  }

  std::set<Colour> strokes;
  std::set<std::string> texts;
  std::vector<double> sizes;
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;

 private:
  void Take(const std::vector<PointD>& points, const ShapeLook& look) {
    if (look.stroked) strokes.insert(look.strokeColour);
    for (const PointD& p : points) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  }
};

constexpr Colour kLengthened = 0xFF0000;  // the start styles' strain colours
constexpr Colour kShortened = 0x0000FF;
constexpr Colour kAxes = 0x8000FF;

TEST(ManualFigures, EveryFixtureDrawsItsStrain) {
  for (const std::string& name : FigureNames()) {
    const auto fig = BuildFigure(name);
    ASSERT_TRUE(fig) << name;
    const Box& b = fig->bounds;
    EXPECT_GT(b.width, 100) << name;
    EXPECT_GT(b.height, 100) << name;
    EXPECT_LT(b.width, 3000) << name;
    Recorder rec;
    WalkShapes(fig->tree, rec);
    // Lines lengthened and shortened by the step show in their strain colours.
    EXPECT_TRUE(rec.strokes.count(kLengthened)) << name;
    EXPECT_TRUE(rec.strokes.count(kShortened)) << name;
    if (name.rfind("plot-", 0) == 0) {
      EXPECT_TRUE(rec.strokes.count(kAxes)) << name;
      EXPECT_TRUE(rec.texts.count("1") && rec.texts.count("2")) << name;  // line labels
    } else {
      EXPECT_TRUE(rec.texts.count("TB1")) << name;
    }
    // The bounds hold everything drawn.
    EXPECT_GE(rec.minX, b.left);
    EXPECT_GE(rec.minY, b.top);
    EXPECT_LE(rec.maxX, b.left + b.width);
    EXPECT_LE(rec.maxY, b.top + b.height);
  }
  EXPECT_FALSE(BuildFigure("plot-nothing"));
  EXPECT_FALSE(BuildFigure("table-pure"));
  EXPECT_FALSE(BuildFigure("pure"));
}

TEST(ManualFigures, AScaledFigureFillsItsBoxCentred) {
  const auto fig = BuildFigure("plot-pure");
  ASSERT_TRUE(fig);
  const Box page{100, 200, 400, 400};
  const Placement at = FitInto(fig->bounds, page);
  Recorder rec;
  WalkShapes(ScaledTree(fig->tree, at.scale), rec);
  const double w = fig->bounds.width * at.scale;
  const double h = fig->bounds.height * at.scale;
  // The plot is wider than high: it fills the width and is centred in height.
  EXPECT_NEAR(w, 400, 1e-9);
  EXPECT_LT(h, 400);
  EXPECT_GE(rec.minX + at.dx, 100);
  EXPECT_LE(rec.maxX + at.dx, 500);
  EXPECT_GE(rec.minY + at.dy, 200 + (400 - h) / 2 - 1e-9);
  EXPECT_LE(rec.maxY + at.dy, 200 + (400 + h) / 2 + 1e-9);
  // Texts shrink with the drawing.
  for (double s : rec.sizes) EXPECT_NEAR(s, 12 * at.scale, 1e-9);
}

}  // namespace
}  // namespace qd::manual
