// The extents that scale the printed plot, the strain ellipse's ink, and the
// page layout they give.

#include "display/print_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "model/object_transforms.h"
#include "platform/shape_walk.h"
#include "support/placed_model.h"

namespace qd {
namespace {

// A model placed as Model > Add Objects places it, its box, circle and
// triangle checked in the Plot menu, so that the plot draws them.
struct PlottedModel : test::PlacedModel {
  explicit PlottedModel(Vertex centre = test::Placement{}.centre, double halfSide = test::Placement{}.halfSide)
      : PlacedModel({}, centre, halfSide) {
    for (const MenuMark k : {MenuMark::PlotBox, MenuMark::PlotCircle, MenuMark::PlotTriangle}) m.marks[k] = true;
  }
};

// The printable area of an A4 page and of a US Letter page with the 10-point
// margins a printer is given by default.
constexpr PrintableArea kA4{575, 822};
constexpr PrintableArea kLetter{592, 772};
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

PrintLayout LayoutOf(const ModelState& m, const PrintableArea& page = kA4) {
  return GetPrintLayout(GetMinMax(m, 1247, 650), EllipseInk(m), page);
}

TEST(PrintLayout, Extents) {
  // Undeformed circle of radius 100 about (600, 300).
  PlottedModel p;
  PlotExtents e = GetMinMax(p.m, 1247, 650);
  EXPECT_NEAR(e.xmin, 500, 1e-9);
  EXPECT_NEAR(e.xmax, 700, 1e-9);
  EXPECT_NEAR(e.ymin, 200, 1e-9);
  EXPECT_NEAR(e.ymax, 400, 1e-9);
  PrintLayout layout = LayoutOf(p.m);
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
  EXPECT_NEAR(LayoutOf(p.m).scale, 544.0 / 300, 1e-9);
}

TEST(PrintLayout, WholeQuotientsAreNotCutShort) {
  // 544 / 7 rounds down, so 21 * (544 / 7) lies just below 1632 while
  // 21 * 544 / 7 is exactly 1632: the truncated edges and height keep it.
  PlotExtents e;
  e.xmin = 21;
  e.xmax = 28;
  e.ymin = 21;
  e.ymax = 42;
  const PrintLayout layout = GetPrintLayout(e, e, {kUnbounded, kUnbounded});
  ASSERT_TRUE(layout.printable);
  EXPECT_EQ(layout.sx, 1632);
  EXPECT_EQ(layout.sy, 1632);
  EXPECT_EQ(layout.sh, 1632);
}

TEST(PrintLayout, NothingToPrint) {
  // Nothing placed: every point and the radius are 0, so w is 0.
  ModelState empty;
  EXPECT_FALSE(LayoutOf(empty).printable);
  EXPECT_FALSE(LayoutOf(empty, {kUnbounded, kUnbounded}).printable);

  PlottedModel p;
  p.m.circCoords[3].x = std::numeric_limits<double>::quiet_NaN();
  p.m.CircCenter.x = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(LayoutOf(p.m).printable);

  // A page whose printable area cannot hold the plot's top margin and the
  // circle below it, or that is no size at all.
  PlottedModel round;
  EXPECT_FALSE(LayoutOf(round.m, {575, 100}).printable);
  EXPECT_FALSE(LayoutOf(round.m, {2, 822}).printable);
  EXPECT_FALSE(LayoutOf(round.m, {std::numeric_limits<double>::quiet_NaN(), 822}).printable);
  EXPECT_TRUE(LayoutOf(round.m, {575, 200}).printable);
}

// The outline of the ellipse's border as a stroker draws it, found
// independently of EllipseInk: for every corner of the 72-point figure the
// ends of both sides' bands, half the width to either side, and the tip
// where the two outer band edges meet, when it lies within the miter limit.
// The outer tip is the one away from the ellipse's centre.
std::vector<PointD> BorderOutline(const ModelState& m) {
  const double half = m.circleStyle.weight / 2.0;
  std::vector<PointD> out;
  double cx = 0, cy = 0;
  for (int i = 1; i <= kCirclePoints; ++i) {
    cx += m.circCoords[static_cast<std::size_t>(i)].x / kCirclePoints;
    cy += m.circCoords[static_cast<std::size_t>(i)].y / kCirclePoints;
  }
  for (int i = 1; i <= kCirclePoints; ++i) {
    const Vertex& a = m.circCoords[static_cast<std::size_t>(i == 1 ? kCirclePoints : i - 1)];
    const Vertex& p = m.circCoords[static_cast<std::size_t>(i)];
    const Vertex& b = m.circCoords[static_cast<std::size_t>(i == kCirclePoints ? 1 : i + 1)];
    const double l1 = std::hypot(p.x - a.x, p.y - a.y), l2 = std::hypot(b.x - p.x, b.y - p.y);
    const PointD d1{(p.x - a.x) / l1, (p.y - a.y) / l1}, d2{(b.x - p.x) / l2, (b.y - p.y) / l2};
    for (const double s : {-half, half}) {
      const PointD e1{p.x - d1.y * s, p.y + d1.x * s}, e2{p.x - d2.y * s, p.y + d2.x * s};
      out.push_back(e1);
      out.push_back(e2);
      // e1 + t d1 = e2 + u d2
      const double det = d1.x * d2.y - d1.y * d2.x;
      if (det == 0) continue;
      const double t = ((e2.x - e1.x) * d2.y - (e2.y - e1.y) * d2.x) / det;
      const PointD tip{e1.x + t * d1.x, e1.y + t * d1.y};
      const bool outer = std::hypot(tip.x - cx, tip.y - cy) > std::hypot(p.x - cx, p.y - cy);
      if (outer && std::hypot(tip.x - p.x, tip.y - p.y) <= kMiterLimit * half) out.push_back(tip);
    }
  }
  return out;
}

// A flat ellipse's ends are sharp corners: where the miter limit lets the
// tip stand it reaches well beyond half the border; where the corner is too
// sharp it is bevelled, and the ends reach half the border at most.
TEST(PrintLayout, EllipseInkFollowsTheBorder) {
  for (const double stretch : {1.0, 10.0, 60.0}) {
    PlottedModel p;
    if (stretch != 1) p.PureStretch(stretch);
    p.m.circleStyle.weight = 4;
    const PlotExtents ink = EllipseInk(p.m);
    PlotExtents outline{1e300, 1e300, -1e300, -1e300};
    for (const PointD& q : BorderOutline(p.m)) {
      outline.xmin = std::min(outline.xmin, q.x);
      outline.ymin = std::min(outline.ymin, q.y);
      outline.xmax = std::max(outline.xmax, q.x);
      outline.ymax = std::max(outline.ymax, q.y);
    }
    SCOPED_TRACE(stretch);
    EXPECT_NEAR(ink.xmin, outline.xmin, 1e-9);
    EXPECT_NEAR(ink.ymin, outline.ymin, 1e-9);
    EXPECT_NEAR(ink.xmax, outline.xmax, 1e-9);
    EXPECT_NEAR(ink.ymax, outline.ymax, 1e-9);
    const double rightmost = p.m.CircCenter.x + 100 * stretch;  // the point at 90 degrees
    if (stretch == 10) {
      EXPECT_GT(ink.xmax, rightmost + 2 * 4);  // the tip: 4.5 times the half width
    } else if (stretch == 60) {
      EXPECT_LE(ink.xmax, rightmost + 2 + 1e-9);
    } else {
      EXPECT_NEAR(ink.xmax, rightmost + 2, 0.01);
    }
  }

  // Without a border, the figure's points; without a finite point, nothing.
  PlottedModel p;
  p.m.circleStyle.weight = 0;
  const PlotExtents bare = EllipseInk(p.m);
  EXPECT_NEAR(bare.xmin, 500, 1e-9);
  EXPECT_NEAR(bare.ymax, 400, 1e-9);
  for (int i = 1; i <= kCirclePoints; ++i) p.m.circCoords[static_cast<std::size_t>(i)].x = std::nan("");
  EXPECT_GT(EllipseInk(p.m).xmin, EllipseInk(p.m).xmax);

  // A circle the plot leaves out leaves no ink, however wide its border:
  // Circle unchecked, the deformed objects hidden, or a point of it that is
  // not finite (the plot draws no figure through it).
  const std::function<void(ModelState&)> undrawn[] = {
      [](ModelState& m) { m.marks[MenuMark::PlotCircle] = false; },
      [](ModelState& m) { m.marks[MenuMark::PlotHideDeformedObjects] = true; },
      [](ModelState& m) { m.circCoords[7].y = std::numeric_limits<double>::quiet_NaN(); },
  };
  for (const auto& leaveOut : undrawn) {
    PlottedModel q;
    q.m.circleStyle.weight = 60;
    EXPECT_LT(EllipseInk(q.m).xmin, 500 - 29);
    leaveOut(q.m);
    const PlotExtents none = EllipseInk(q.m);
    EXPECT_GT(none.xmin, none.xmax);
    EXPECT_GT(none.ymin, none.ymax);
  }
}

// The numbers of a page that held the whole ellipse before its layout
// learned to fit it: they must not change.
struct FittingPage {
  double sh, sx, sy, areaWidth, areaHeight, logTop;
};

struct PageCase {
  const char* name;
  double halfSide;                           // of the placed square
  std::function<void(PlottedModel&)> deform;  // after placing
  PrintableArea page;
  bool keepsScale;                           // 544 / w
  std::optional<FittingPage> before;         // the page as it always was
  bool borderDrawn = true;                   // false: the plot leaves the circle out
};

// Three pure shears doubling x, the ellipse then turned to 80 degrees: steep,
// three times as tall as the page at 544 / w.
void Steep(PlottedModel& p) {
  for (int i = 0; i < 3; ++i) p.PureStretch(2);
  ASSERT_TRUE(RotateObjects(p.m, 80, true));
}

// A fossil and a simple shear, turned by -45 degrees: taller than wide.
void TurnedFossil(PlottedModel& p) {
  test::SetFossils(p.m, {{{580, 280}, {640, 290}, {610, 330}}});
  p.Simple(1);
  ASSERT_TRUE(RotateObjects(p.m, -45, true));
}

// A border 60 pixels wide, which a circle of radius 100 could not keep on
// the page at 544 / w, about a circle the plot does not draw.
void UndrawnBorder(PlottedModel& p, MenuMark mark, bool checked) {
  p.m.circleStyle.weight = 60;
  p.m.marks[mark] = checked;
}

// Every case prints all of the ellipse's border within the printable area
// and within the plot's area, its left side no more than a point in from
// the edge; the log starts below it. An ellipse that fits keeps 544 / w and
// the page it always had; one that does not is scaled down only as far as
// the page needs. A border the plot does not draw changes nothing: the page
// is the one its points alone would have, not moved in from the left.
TEST(PrintLayout, TheEllipseStaysOnThePage) {
  const PageCase cases[] = {
      {"undeformed", 100, [](PlottedModel&) {}, kA4, true, FittingPage{544, 1360, 544, 554, 744, 744}},
      {"undeformed, Letter", 100, [](PlottedModel&) {}, kLetter, true, FittingPage{544, 1360, 544, 554, 744, 744}},
      {"wide", 100, [](PlottedModel& p) { p.PureStretch(3); }, kA4, true, FittingPage{120, 272, 241, 554, 320, 320}},
      {"steep", 100, Steep, kA4, false, std::nullopt},
      {"steep, Letter", 100, Steep, kLetter, false, std::nullopt},
      {"turned fossil", 100, TurnedFossil, kA4, false, std::nullopt},
      // A border of 1 pixel about a circle of 2 is 272 points wide at 544 / w.
      {"tiny", 1, [](PlottedModel&) {}, kA4, false, std::nullopt},
      // Wider than the 10 points the plot's area leaves right of the extents.
      {"thick border", 100, [](PlottedModel& p) { p.m.circleStyle.weight = 8; }, kA4, true, std::nullopt},
      {"circle off", 100, [](PlottedModel& p) { UndrawnBorder(p, MenuMark::PlotCircle, false); }, kA4, true,
       FittingPage{544, 1360, 544, 554, 744, 744}, false},
      {"deformed objects hidden", 100,
       [](PlottedModel& p) { UndrawnBorder(p, MenuMark::PlotHideDeformedObjects, true); }, kA4, true, FittingPage{544, 1360, 544, 554, 744, 744}, false},
      {"wide, circle off", 100,
       [](PlottedModel& p) {
         p.PureStretch(3);
         UndrawnBorder(p, MenuMark::PlotCircle, false);
       },
       kA4, true, FittingPage{120, 272, 241, 554, 320, 320}, false},
      {"steep, circle off", 100,
       [](PlottedModel& p) {
         Steep(p);
         UndrawnBorder(p, MenuMark::PlotCircle, false);
       },
       kA4, false, std::nullopt, false},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlottedModel p(test::Placement{}.centre, c.halfSide);
    c.deform(p);
    const PlotExtents e = GetMinMax(p.m, 1247, 650);
    const PrintLayout l = LayoutOf(p.m, c.page);
    ASSERT_TRUE(l.printable);
    const double fullWidth = kPrintWidth / (e.xmax - e.xmin);
    if (c.keepsScale)
      EXPECT_EQ(l.scale, fullWidth);
    else
      EXPECT_LT(l.scale, fullWidth);
    if (c.before) {
      EXPECT_EQ(l.sh, c.before->sh);
      EXPECT_EQ(l.sx, c.before->sx);
      EXPECT_EQ(l.sy, c.before->sy);
      EXPECT_EQ(l.areaWidth, c.before->areaWidth);
      EXPECT_EQ(l.areaHeight, c.before->areaHeight);
      EXPECT_EQ(l.logTop, c.before->logTop);
    }
    EXPECT_EQ(l.sh, std::trunc((e.ymax - e.ymin) * l.scale));
    if (!c.borderDrawn) {
      EXPECT_EQ(l.inset, 0);
    }

    // The border on the page, in points from the printable area's top left;
    // of a circle that is not drawn, the points alone.
    ModelState drawn = p.m;
    if (!c.borderDrawn) drawn.circleStyle.weight = 0;
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (const PointD& q : BorderOutline(drawn)) {
      const double x = q.x * l.scale - l.sx + l.inset, y = q.y * l.scale - l.sy + kPlotMargin;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    EXPECT_GE(left, 0);
    EXPECT_LE(left, 1);
    EXPECT_LE(right, c.page.width);
    EXPECT_GE(top, 0);
    EXPECT_LE(bottom, c.page.height);
    EXPECT_LE(right, l.areaWidth);
    EXPECT_LE(bottom, l.areaHeight);
    EXPECT_GE(l.logTop, bottom);
    if (!c.keepsScale) {
      EXPECT_TRUE(right >= c.page.width - 4 || bottom >= c.page.height - 4) << right << " " << bottom;
    }
  }
}

}  // namespace
}  // namespace qd
