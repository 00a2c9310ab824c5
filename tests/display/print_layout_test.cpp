// The extents that scale the printed plot, and the page layout they give.

#include "display/print_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "support/placed_model.h"

namespace qd {
namespace {

using test::PlacedModel;

TEST(PrintLayout, Extents) {
  // Undeformed circle of radius 100 about (600, 300).
  PlacedModel p;
  PlotExtents e = GetMinMax(p.m, 1247, 650);
  EXPECT_NEAR(e.xmin, 500, 1e-9);
  EXPECT_NEAR(e.xmax, 700, 1e-9);
  EXPECT_NEAR(e.ymin, 200, 1e-9);
  EXPECT_NEAR(e.ymax, 400, 1e-9);
  PrintLayout layout = GetPrintLayout(e);
  ASSERT_TRUE(layout.printable);
  EXPECT_NEAR(layout.scale, 2.72, 1e-9);
  EXPECT_EQ(layout.sh, 544);
  EXPECT_EQ(layout.sx, 1360);
  EXPECT_EQ(layout.areaWidth, 554);
  EXPECT_EQ(layout.areaHeight, 744);
  EXPECT_GE(layout.logTop, layout.areaHeight);  // the log never overprints the plot

  // Stretched horizontally: x from the ellipse's points, the top from the
  // ellipse's top point, the bottom from the undeformed circle's edge.
  p.Pure(0.5, 1 / 1.5 - 1);
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  GetMinMax(p.m, 1247, 650, xmin, ymin, xmax, ymax);
  double exMin = 1e9, exMax = -1e9, eyMin = 1e9;
  for (int i = 1; i <= kCirclePoints; ++i) {
    exMin = std::min(exMin, p.m.circCoords[static_cast<std::size_t>(i)].x);
    exMax = std::max(exMax, p.m.circCoords[static_cast<std::size_t>(i)].x);
    eyMin = std::min(eyMin, p.m.circCoords[static_cast<std::size_t>(i)].y);
  }
  EXPECT_EQ(xmin, exMin);
  EXPECT_EQ(xmax, exMax);
  EXPECT_EQ(ymin, eyMin);
  EXPECT_EQ(ymax, 400);
  EXPECT_NEAR(xmax - xmin, 300, 1e-6);
  EXPECT_NEAR(GetPrintLayout(GetMinMax(p.m, 1247, 650)).scale, 544.0 / 300, 1e-9);
}

TEST(PrintLayout, WholeQuotientsAreNotCutShort) {
  // 544 / 7 rounds down, so 21 * (544 / 7) lies just below 1632 while
  // 21 * 544 / 7 is exactly 1632: the truncated edges and height keep it.
  PlotExtents e;
  e.xmin = 21;
  e.xmax = 28;
  e.ymin = 21;
  e.ymax = 42;
  const PrintLayout layout = GetPrintLayout(e);
  ASSERT_TRUE(layout.printable);
  EXPECT_EQ(layout.sx, 1632);
  EXPECT_EQ(layout.sy, 1632);
  EXPECT_EQ(layout.sh, 1632);
}

TEST(PrintLayout, NothingToPrint) {
  // Nothing placed: every point and the radius are 0, so w is 0.
  ModelState empty;
  EXPECT_FALSE(GetPrintLayout(GetMinMax(empty, 1247, 650)).printable);

  PlacedModel p;
  p.m.circCoords[3].x = std::numeric_limits<double>::quiet_NaN();
  p.m.CircCenter.x = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(GetPrintLayout(GetMinMax(p.m, 1247, 650)).printable);
}

}  // namespace
}  // namespace qd
