// Clipping to the box around a page or canvas: what lies inside stays exactly as it
// was, crossings land on the shape even when its far points are at 1e20, a
// fill stays a fill, a chain falls into the pieces that show, and curves are
// followed closely only where they may show.

#include "platform/clip_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/polygon_area.h"

namespace qd {
namespace {

// The box of a page 1000 x 500 for a hairline: (-32768, -32768) to (33768, 33268).
const ClipBox kBox = PageClipBox(1000, 500, 0);

TEST(ClipGeometry, TheBoxIsThePageWithAMarginBeyondAnyStroke) {
  EXPECT_EQ(kBox.minX, -kClipMargin);
  EXPECT_EQ(kBox.minY, -kClipMargin);
  EXPECT_EQ(kBox.maxX, 1000 + kClipMargin);
  EXPECT_EQ(kBox.maxY, 500 + kClipMargin);
  // Ten pen widths more: twice the reach of a mitred corner.
  const ClipBox thick = PageClipBox(1000, 500, 1000);
  EXPECT_EQ(thick.minX, -kClipMargin - 10000);
  EXPECT_EQ(thick.maxY, 500 + kClipMargin + 10000);
  // Whatever the page and pen, far inside the number range; nonsense sizes count 0.
  const ClipBox huge = PageClipBox(1e30, std::numeric_limits<double>::quiet_NaN(), 1e30);
  EXPECT_EQ(huge.maxX, kClipLimit);
  EXPECT_EQ(huge.minX, -kClipLimit);
  EXPECT_EQ(huge.maxY, kClipLimit);
  EXPECT_LT(kClipLimit, 2147483647.0 / 2 + 1);  // far inside a 32-bit integer
  const ClipBox nonsense = PageClipBox(-5, std::numeric_limits<double>::infinity(), -3);
  EXPECT_EQ(nonsense.maxX, kClipMargin);
  EXPECT_EQ(nonsense.maxY, kClipMargin);
}

TEST(ClipGeometry, Segments) {
  const struct {
    PointD from, to;
    bool shows;
    PointD cutFrom, cutTo;
  } cases[] = {
      {{10.25, 20}, {900, 400}, true, {10.25, 20}, {900, 400}},           // inside: untouched
      {{500, 250}, {1e5 + 500, 250}, true, {500, 250}, {33768, 250}},     // leaves on the right
      {{-1e5, 100}, {1e5, 100}, true, {-32768, 100}, {33768, 100}},       // through the box
      {{500, -1e5}, {500, 1e5}, true, {500, -32768}, {500, 33268}},
      {{-40000, 0}, {0, -40000}, true, {-32768, -7232}, {-7232, -32768}},  // across a corner
      {{-1e5, -1e5}, {-1e5, 1e5}, false, {}, {}},                          // beside it
      {{-1e5, 30000}, {30000, -1e5}, false, {}, {}},                       // past a corner
  };
  for (const auto& c : cases) {
    PointD from = c.from, to = c.to;
    ASSERT_EQ(ClipSegment(from, to, kBox), c.shows) << c.from.x << " " << c.from.y;
    if (!c.shows) continue;
    EXPECT_EQ(from.x, c.cutFrom.x);
    EXPECT_EQ(from.y, c.cutFrom.y);
    EXPECT_EQ(to.x, c.cutTo.x);
    EXPECT_EQ(to.y, c.cutTo.y);
  }
}

TEST(ClipGeometry, CrossingsOfFarPointsStayOnTheLine) {
  // Lines y = slope * x + offset whose ends lie 1e18 to 1e21 away, given
  // exactly: where they cross the box, the cuts keep them on the line to far
  // below a point, though the ends' coordinates cancel to the page's small
  // numbers (in plain doubles the error would be some 1e4).
  const struct {
    double slope, offset, fromX, toX;
  } lines[] = {
      {1, 0, -1e20, 1e20},                              // the diagonal
      {0.375, 8192, -0x1p66, 0x1p66},                   // above the origin
      {-1.25, 0, 3 * 0x1p67, -0x1p60},                  // ends unevenly far, steep
      {0.0009765625, 256, -0x1p70, 0x1p70},             // nearly level, across the page
  };
  for (const auto& line : lines) {
    PointD from{line.fromX, line.slope * line.fromX + line.offset};
    PointD to{line.toX, line.slope * line.toX + line.offset};
    ASSERT_TRUE(ClipSegment(from, to, kBox)) << line.slope;
    for (const PointD& p : {from, to}) {
      EXPECT_TRUE(kBox.Contains(p.x, p.y)) << p.x << " " << p.y;
      EXPECT_NEAR(p.y, line.slope * p.x + line.offset, 1e-6) << line.slope << ": at " << p.x;
    }
  }
  // Ends so far apart that their difference overflows still give a point in the box.
  PointD a{-1.7e308, 10}, b{1.7e308, -1.7e308};
  if (ClipSegment(a, b, kBox)) {
    EXPECT_TRUE(kBox.Contains(a.x, a.y)) << a.x << " " << a.y;
    EXPECT_TRUE(kBox.Contains(b.x, b.y)) << b.x << " " << b.y;
  }
}

TEST(ClipGeometry, PolygonsKeepTheirAreaInsideTheBox) {
  // Wholly inside: the same points in the same order.
  const std::vector<PointD> inside{{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
  std::vector<PointD> out;
  ClipPolygon(inside, kBox, out);
  ASSERT_EQ(out.size(), inside.size());
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(out[i].x == inside[i].x && out[i].y == inside[i].y);

  // A triangle of 1e20 that covers the box becomes the box.
  ClipPolygon({{-1e20, -1e20}, {1e20, -1e20}, {0, 1e20}}, kBox, out);
  EXPECT_DOUBLE_EQ(test::PolygonArea(out), (kBox.maxX - kBox.minX) * (kBox.maxY - kBox.minY));
  for (const PointD& p : out) EXPECT_TRUE(kBox.Contains(p.x, p.y));

  // A long, thin strip through the page keeps its width where it shows.
  ClipPolygon({{-1e23, 299}, {1e23, 299}, {1e23, 301}, {-1e23, 301}}, kBox, out);
  EXPECT_DOUBLE_EQ(test::PolygonArea(out), 2 * (kBox.maxX - kBox.minX));

  // A U whose arms leave the box: both arms and the bottom remain, joined
  // along the box's border.
  const std::vector<PointD> u{{0, 0}, {300, 0}, {300, 1e6}, {200, 1e6}, {200, 100}, {100, 100}, {100, 1e6}, {0, 1e6}};
  ClipPolygon(u, kBox, out);
  EXPECT_DOUBLE_EQ(test::PolygonArea(out), 300 * 100 + 2 * 100 * (kBox.maxY - 100));

  // Wholly outside: nothing of its area.
  ClipPolygon({{-1e6, 0}, {-5e5, 0}, {-5e5, 10}}, kBox, out);
  EXPECT_LT(out.size(), 3u);
}

TEST(ClipGeometry, ChainsFallIntoThePiecesThatShow) {
  std::vector<std::vector<PointD>> pieces;
  // Inside: one piece, the chain itself.
  ClipPolyline({{0, 0}, {10, 10}, {20, 0}}, kBox, pieces);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].size(), 3u);
  // Out to the right and back: two pieces, cut at the box's right side.
  ClipPolyline({{0, 0}, {100, 0}, {1e6, 10}, {200, 20}, {300, 20}}, kBox, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  ASSERT_EQ(pieces[0].size(), 3u);
  EXPECT_EQ(pieces[0][2].x, kBox.maxX);
  ASSERT_EQ(pieces[1].size(), 3u);
  EXPECT_EQ(pieces[1][0].x, kBox.maxX);
  EXPECT_EQ(pieces[1][2].x, 300);
  // Wholly outside: nothing.
  ClipPolyline({{-1e6, 0}, {-2e6, 5}}, kBox, pieces);
  EXPECT_TRUE(pieces.empty());
}

TEST(ClipGeometry, CurvesAreFollowedWhereTheyMayShow) {
  // A quarter circle of radius 100 inside the box: every chord within the
  // tolerance, checked at chord midpoints against the curve's own points.
  const double k = 0.5522847498 * 100;
  const CubicPiece quarter{{100, 0}, {100, k}, {k, 100}, {0, 100}};
  std::vector<PointD> points{quarter.p0};
  FlattenInBox(quarter, kBox, kFlatness, points);
  ASSERT_GT(points.size(), 8u);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const PointD mid{(points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2};
    EXPECT_NEAR(std::hypot(mid.x, mid.y), 100, kFlatness + 0.03);  // the cubic is within 0.03 of the circle
  }
  EXPECT_EQ(points.back().x, 0);
  EXPECT_EQ(points.back().y, 100);

  // The same curve far beyond the box: one chord.
  const CubicPiece far{{1e6 + 100, 0}, {1e6 + 100, k}, {1e6 + k, 100}, {1e6, 100}};
  points.assign(1, far.p0);
  FlattenInBox(far, kBox, kFlatness, points);
  EXPECT_EQ(points.size(), 2u);

  // A quarter of a circle of radius 1e6 whose top touches the page: fine
  // chords where it runs through the box, a few long ones elsewhere.
  const double r = 1e6, kr = 0.5522847498 * r;
  const CubicPiece huge{{r + 500, -r}, {r + 500, -r + kr}, {kr + 500, 0}, {500, 0}};
  points.assign(1, huge.p0);
  FlattenInBox(huge, kBox, kFlatness, points);
  EXPECT_LT(points.size(), 300u);
  int inBox = 0;
  for (const PointD& p : points) inBox += kBox.Contains(p.x, p.y);
  EXPECT_GT(inBox, 20);
}

}  // namespace
}  // namespace qd
