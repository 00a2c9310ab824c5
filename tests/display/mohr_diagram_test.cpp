#include "display/mohr_diagram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/shape_test_util.h"
#include "model/geometry.h"

namespace qd::test {
namespace {

constexpr int kW = 1247;
constexpr int kH = 650;

StrainEllipse Fit(double s1, double s2, double longAngle = 0) {
  StrainEllipse f;
  f.s1 = s1;
  f.s2 = s2;
  f.longAxis = 200 * s1;
  f.shortAxis = 200 * s2;
  f.longAngle = longAngle;
  f.shortAngle = longAngle - 90;
  f.lnfe1 = longAngle - 30;
  f.lnfe2 = longAngle + 30;
  return f;
}

// A model whose newest records hold the given angles and extensions: rows 1
// to 3 the bisectors, then the lines.
struct Record {
  double angle;
  double finiteExt = 0;
  double incrExt = 0;
};

// The triangle's bisectors and the lines point the same way, as after a step.
ModelState WithRecords(const std::vector<Record>& rows, int lines) {
  ModelState m;
  SetStartValues(m);
  m.nlines = lines;
  m.lines = lines > 0;
  m.box = m.circle = m.triangle = true;
  m.allLines.Resize(static_cast<std::int64_t>(rows.size()), 2);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i + 1);
    const double a = rows[i].angle / kDegreesPerRadian;
    const Vertex p{600, 300};
    const Vertex q{p.x + 100 * std::cos(a), p.y - 100 * std::sin(a)};
    if (row <= 3) {
      m.TriCoords[static_cast<std::size_t>(2 * row + 2)] = p;
      m.TriCoords[static_cast<std::size_t>(2 * row + 3)] = q;
    } else if (row - 3 <= kMaxLines) {
      m.LnCoords[static_cast<std::size_t>(row - 3)] = {Vertex{}, p, q};
    }
    LineData& d = m.allLines(row, 2);
    d.angle = SegmentAngle(p, q);
    d.finiteExt = rows[i].finiteExt;
    d.incrExt = rows[i].incrExt;
  }
  return m;
}

std::vector<std::string> Texts(const Shape& g) {
  std::vector<std::string> out;
  for (const Shape& s : g.children)
    if (s.kind == ShapeKind::Text) out.push_back(s.text);
  return out;
}

// The ovals of the diagram: [0] the circle, [1] the first centre mark, then
// the dots, and last the centre mark again.
std::vector<const Shape*> Ovals(const Shape& g) { return OfKind(g, ShapeKind::Oval); }

struct ScaleCase {
  const char* name;
  double s1, s2;
  double scale;
  double centreX;
  double rightEnd;  // pixel x of lambda'2
  double tick;      // the tick step, seen from the first horizontal label
};

TEST(MohrDiagram, ScaleRuleExamples) {
  const std::vector<ScaleCase> cases = {
      {"no strain: width rule", 1, 1, 847, 997, 997, 0.5},
      {"s1 2, s2 0.5", 2, 0.5, 120, 405, 630, 1},
      {"s1 1.1: height rule would overshoot", 1.1, 1 / 1.1, 847, 0, 1174.87, 0.5},
      {"s1 1.14: fallback applied once", 1.14, 1 / 1.14, 847, 0, 1250.76, 0.5},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ModelState m = WithRecords({}, 0);
    const MohrDiagram d = GetMyMohrCircle(m, Fit(c.s1, c.s2), kW, kH);
    EXPECT_NEAR(d.geometry.scaleFactor, c.scale, 1e-9);
    EXPECT_EQ(d.geometry.xOffset, 150);
    EXPECT_EQ(d.geometry.yOffset, 325);
    EXPECT_EQ(d.geometry.MohrCenter[2], 325);
    if (c.centreX != 0) {
      EXPECT_NEAR(d.geometry.MohrCenter[1], c.centreX, 1e-9);
    }
    const double l2 = 1 / (c.s2 * c.s2);
    EXPECT_NEAR(l2 * d.geometry.scaleFactor + 150, c.rightEnd, 0.01);
    EXPECT_EQ(Texts(d.group)[2], c.tick == 1 ? "1" : "0.5");
    EXPECT_TRUE(AllFinite(d.group));
  }
}

TEST(MohrDiagram, TicksAxesAndTitlesForStretchTwo) {
  const MohrDiagram d = GetMyMohrCircle(WithRecords({}, 0), Fit(2, 0.5), kW, kH);
  const Shape& g = d.group;
  // Horizontal axis 50 pixels beyond both ends.
  ASSERT_EQ(g.children[0].kind, ShapeKind::Curve);
  EXPECT_EQ(g.children[0].x, 100);
  EXPECT_EQ(g.children[0].x2, 4 * 120 + 150 + 50);
  const Shape& hTitle = g.children[1];
  EXPECT_EQ(hTitle.text, "\u03BB' = 1/\u03BB");
  EXPECT_EQ(hTitle.x, 685);
  EXPECT_EQ(hTitle.y, 315);
  EXPECT_EQ(hTitle.fontName, "Times");
  EXPECT_EQ(hTitle.fontSize, 24);
  EXPECT_TRUE(hTitle.italic);
  EXPECT_EQ(g.children[2].text, "\u03B3' = \u03B3/\u03BB");
  EXPECT_EQ(g.children[2].x, 143);
  EXPECT_EQ(g.children[2].y, 80);

  // Horizontal ticks 1 to 4, then the vertical axis, then ticks at +-1.
  const std::vector<std::string> labels = {"\u03BB' = 1/\u03BB", "\u03B3' = \u03B3/\u03BB",
                                           "1", "2", "3", "4", "1", "-1"};
  std::vector<std::string> texts = Texts(g);
  texts.resize(labels.size());
  EXPECT_EQ(texts, labels);
  const Shape& tick3 = g.children[3 + 2 * 2];
  EXPECT_EQ(tick3.x, 3 * 120 + 150);
  EXPECT_EQ(tick3.y, 322);
  EXPECT_EQ(tick3.y2, 328);
  EXPECT_EQ(g.children[3 + 2 * 2 + 1].x, 515);  // label 5 right of its tick
  EXPECT_EQ(g.children[3 + 2 * 2 + 1].y, 340);
  const Shape& vAxis = g.children[11];
  EXPECT_EQ(vAxis.x, 150);
  EXPECT_EQ(vAxis.y, 100);
  EXPECT_EQ(vAxis.y2, 550);
  EXPECT_EQ(g.children[12].y, 325 - 120);    // upper tick
  EXPECT_EQ(g.children[13].x, 135);          // its label
  EXPECT_EQ(g.children[13].y, 325 - 120 + 3);
  EXPECT_EQ(g.children[14].y, 325 + 120);    // lower tick

  const std::vector<const Shape*> ovals = Ovals(g);
  ASSERT_EQ(ovals.size(), 3u);  // circle and the centre mark twice
  EXPECT_EQ(ovals[0]->x, 405);
  EXPECT_EQ(ovals[0]->width, 450);
  EXPECT_EQ(ovals[0]->fillOpacity, 0);
  EXPECT_EQ(ovals[1]->x, 406);
  EXPECT_EQ(ovals[1]->y, 326);
  EXPECT_EQ(ovals[1]->width, 7);
  EXPECT_EQ(ovals[1]->borderColor, 0xFFFFFFu);
  EXPECT_EQ(ovals[1]->borderWidth, 2);
  EXPECT_TRUE(SameShape(*ovals[1], *ovals[2]));
  EXPECT_TRUE(SameShape(*ovals[2], g.children.back()));
}

TEST(MohrDiagram, TickStepChangesAtExactlyFour) {
  const ModelState m = WithRecords({}, 0);
  EXPECT_EQ(Texts(GetMyMohrCircle(m, Fit(2, 0.5), kW, kH).group)[2], "1");
  EXPECT_EQ(Texts(GetMyMohrCircle(m, Fit(2, 0.5000001), kW, kH).group)[2], "0.5");
}

TEST(MohrDiagram, AtMostOneHundredTicksPerLoop) {
  // lambda'2 = 10000: thousands of ticks would fit along both axes.
  const MohrDiagram d = GetMyMohrCircle(WithRecords({}, 0), Fit(100, 0.01), kW, kH);
  const std::vector<std::string> texts = Texts(d.group);
  ASSERT_EQ(texts.size(), 2u + 100u + 200u);
  EXPECT_EQ(texts[101], "100");
  EXPECT_EQ(texts.back(), "-100");
}

TEST(MohrDiagram, NoStrainPutsTheCircleAtOneAndDrawsNoVerticalTicks) {
  const ModelState m = WithRecords({{30}, {-20}, {80}, {10}}, 1);
  ModelState marked = m;
  marked.marks[MenuMark::PlotTriangle] = true;
  const MohrDiagram d = GetMyMohrCircle(marked, Fit(1, 1), kW, kH);
  EXPECT_EQ(d.geometry.MohrCenter[1], 997);
  const std::vector<std::string> texts = Texts(d.group);
  // Titles, horizontal ticks 0.5 and 1, then the four point labels.
  EXPECT_EQ(texts, (std::vector<std::string>{"\u03BB' = 1/\u03BB", "\u03B3' = \u03B3/\u03BB",
                                              "0.5", "1", "TB1", "TB2", "TB3", "1"}));
  for (const Shape* o : Ovals(d.group)) {
    EXPECT_NEAR(o->x, 997 + (o->width == 7 ? 1 : 0), 1e-9);
    EXPECT_NEAR(o->y, 325 + (o->width == 7 ? 1 : 0), 1e-9);
  }
}

constexpr double kUnchecked = 1e9;

struct PointCase {
  const char* name;
  double angle;  // record angle; the long axis lies at 10 degrees
  double lambda;  // lambda' of the point
  bool above;
  double labelDx, labelDy;
};

TEST(MohrDiagram, PointsSitByTheirDoubleAngleWithLabelsAwayFromTheCentre) {
  // s1 2, s2 0.5: lambda' from 0.25 to 4, centre 2.125, radius 1.875.
  const std::vector<PointCase> cases = {
      {"parallel to the long axis: lambda'1, level", 10, 0.25, false, -15, 15},
      {"parallel to the short axis: lambda'2", 100, 4, false, 15, kUnchecked},
      {"120 degrees counter-clockwise: below, right", 130, 2.125 + 1.875 * 0.5, false, 15, 15},
      {"60 degrees counter-clockwise: above, right", 70, 2.125 + 1.875 * 0.5, true, 15, -15},
      {"30 degrees clockwise: below, left", -20, 2.125 - 1.875 * 0.5, false, -15, 15},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    ModelState m = WithRecords({{0}, {0}, {0}, {c.angle}}, 1);
    m.marks[MenuMark::PlotLines] = true;
    // The long axis 10 degrees, as the line measures it from its points: the
    // line parallel to it then lies exactly level with the centre.
    const double longAngle = m.allLines(4, 2).angle - (c.angle - 10);
    const MohrDiagram d = GetMyMohrCircle(m, Fit(2, 0.5, longAngle), kW, kH);
    const std::vector<const Shape*> ovals = Ovals(d.group);
    ASSERT_EQ(ovals.size(), 4u);
    const Shape& dot = *ovals[2];
    EXPECT_NEAR(dot.x, c.lambda * 120 + 150, 1e-6);
    EXPECT_EQ(dot.y < 325 - 1e-6, c.above);
    EXPECT_EQ(dot.width, 8);
    EXPECT_EQ(dot.borderWidth, 2);
    EXPECT_EQ(dot.borderColor, 0xFFFFFFu);
    const Shape& label = d.group.children[d.group.Count() - 2];
    ASSERT_EQ(label.kind, ShapeKind::Text);
    EXPECT_EQ(label.text, "1");
    EXPECT_EQ(label.x, dot.x + c.labelDx);
    // Straight along the axis the point lies level with the centre only up to
    // rounding, so which side its label takes is not checked there.
    if (c.labelDy != kUnchecked) {
      EXPECT_EQ(label.y, dot.y + c.labelDy);
    }
    // The radius from the circle centre to the point.
    const Shape& radius = d.group.children[d.group.Count() - 4];
    ASSERT_EQ(radius.kind, ShapeKind::Curve);
    EXPECT_EQ(radius.x, 405);
    EXPECT_EQ(radius.x2, dot.x);
    EXPECT_EQ(radius.y2, dot.y);
  }
}

struct ColourCase {
  const char* name;
  double finiteExt, incrExt;
  Colour line, bisector;
};

TEST(MohrDiagram, PointColoursBySignsOfTheExtensions) {
  constexpr Colour kOwn = 0x00AA00;
  const std::vector<ColourCase> cases = {
      {"longer, lengthening", 0.2, 0.1, 0xFF0000, 0xFF0000},
      {"shorter, lengthening", -0.2, 0.1, 0x00FF00, 0x00FF00},
      {"shorter, shortening", -0.2, -0.1, 0x0000FF, 0x0000FF},
      {"longer, shortening: magenta whatever the styles", 0.2, -0.1, 0xFF00FF, 0xFF00FF},
      {"step 0: own colours", 0, 0, kOwn, 0},
      {"one extension 0", 0.2, 0, kOwn, 0},
      // An extension that cannot be measured has no sign.
      {"longer, not measured against the step before", 0.2, kUnmeasured, kOwn, 0},
      {"not measured against step 0, shortening", kUnmeasured, -0.1, kOwn, 0},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    ModelState m = WithRecords({{20, c.finiteExt, c.incrExt}, {0}, {0}, {40, c.finiteExt, c.incrExt}}, 1);
    m.marks[MenuMark::PlotTriangle] = true;
    m.noColorByStrain = true;  // not read by the diagram
    m.lineStyle[1] = Style{3, 0, 0, kOwn, 60, 0};
    const Shape g = GetMyMohrCircle(m, Fit(2, 0.5), kW, kH).group;
    // Points start after the circle and the first centre mark: radius, dot, label each.
    std::size_t first = 0;
    for (std::size_t i = 0; i < g.Count(); ++i)
      if (g.children[i].kind == ShapeKind::Oval && g.children[i].width == 7) {
        first = i + 1;
        break;
      }
    const Shape& bisRadius = g.children[first];
    const Shape& lineRadius = g.children[first + 9];
    EXPECT_EQ(bisRadius.borderColor, c.bisector);
    EXPECT_EQ(bisRadius.borderWidth, 1);
    EXPECT_EQ(bisRadius.borderOpacity, 100);
    EXPECT_EQ(g.children[first + 1].fillColor, c.bisector);  // dot
    EXPECT_EQ(g.children[first + 2].fillColor, c.bisector);  // label
    EXPECT_EQ(g.children[first + 2].text, "TB1");
    EXPECT_EQ(lineRadius.borderColor, c.line);
    EXPECT_EQ(lineRadius.borderWidth, 3);
    EXPECT_EQ(lineRadius.borderOpacity, 60);
    EXPECT_EQ(g.children[first + 10].fillColor, c.line);
    EXPECT_EQ(g.children[first + 11].fillColor, c.line);
  }
}

TEST(MohrDiagram, WhichRowsArePointedByTheTriangleAndLinesMarks) {
  struct Case {
    bool triangle, lines;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {
      {false, true, {"1", "2"}},
      {false, false, {}},
      {true, false, {"TB1", "TB2", "TB3", "1", "2"}},
      {true, true, {"TB1", "TB2", "TB3", "1", "2"}},
  };
  for (const Case& c : cases) {
    ModelState m = WithRecords({{0}, {10}, {20}, {30}, {40}}, 2);
    m.marks[MenuMark::PlotTriangle] = c.triangle;
    m.marks[MenuMark::PlotLines] = c.lines;
    std::vector<std::string> texts = Texts(GetMyMohrCircle(m, Fit(2, 0.5), kW, kH).group);
    // Drop the titles and the tick labels: 2 titles, 4 + 2 ticks.
    texts.erase(texts.begin(), texts.begin() + 8);
    EXPECT_EQ(texts, c.labels) << c.triangle << c.lines;
  }
}

// A line whose direction its ends no longer hold (they met), and a record
// row the objects lack whose newest angle could not be measured, get no
// point: their labels are missing, the others stay.
TEST(MohrDiagram, DirectionsThatCannotBeMeasuredGetNoPoint) {
  ModelState m = WithRecords({{0}, {10}, {20}, {30}, {40}, {50}}, 2);
  m.marks[MenuMark::PlotTriangle] = true;
  m.LnCoords[2][2] = m.LnCoords[2][1];
  m.allLines(6, 2).angle = kUnmeasured;  // row 6: beyond the two lines in use
  std::vector<std::string> texts = Texts(GetMyMohrCircle(m, Fit(2, 0.5), kW, kH).group);
  texts.erase(texts.begin(), texts.begin() + 8);
  EXPECT_EQ(texts, (std::vector<std::string>{"TB1", "TB2", "TB3", "1"}));
}

TEST(MohrDiagram, LnfeRadiiEndAtLambdaOne) {
  ModelState m = WithRecords({}, 0);
  m.marks[MenuMark::PlotLNFE] = true;
  m.LNFEstyle = Style{5, 0, 0, 0x111111, 45, 0};
  const Shape g = GetMyMohrCircle(m, Fit(2, 0.5), kW, kH).group;
  const Shape& r1 = g.children[g.Count() - 3];
  const Shape& r2 = g.children[g.Count() - 2];
  for (const Shape* r : {&r1, &r2}) {
    ASSERT_EQ(r->kind, ShapeKind::Curve);
    EXPECT_EQ(r->x, 405);
    EXPECT_EQ(r->y, 325);
    EXPECT_EQ(r->x2, 1 * 120 + 150);
    EXPECT_EQ(r->borderColor, 0x111111u);
    EXPECT_EQ(r->borderOpacity, 45);
    EXPECT_EQ(r->borderWidth, 1);  // the style's weight is not used here
  }
  // lnfe -30 and +30 about the long axis: below and above the axis.
  EXPECT_NEAR(r1.y2, 325 + 1.875 * std::sin(60 / kDegreesPerRadian) * 120, 1e-6);
  EXPECT_NEAR(r2.y2, 325 - 1.875 * std::sin(60 / kDegreesPerRadian) * 120, 1e-6);
}

TEST(MohrDiagram, RejectedFitOrTinyCanvasDrawsOnlyAxesAndTitles) {
  struct Case {
    const char* name;
    StrainEllipse fit;
    int w, h;
    double scale;
  };
  StrainEllipse rejected = Fit(2, 0.5);
  rejected.s1 = 0;
  StrainEllipse notNumbers = Fit(2, 0.5);
  notNumbers.s2 = std::nan("");
  const std::vector<Case> cases = {
      {"rejected fit", rejected, kW, kH, 847},
      {"fit that is not a number", notNumbers, kW, kH, 847},
      {"canvas too low", Fit(2, 0.5), kW, 150, 1},
      {"canvas exactly 200 high", Fit(1, 1), kW, 200, 1},
      {"canvas too narrow for the width rule", Fit(1, 1), 300, kH, 1},
      {"rejected fit on the smallest window", rejected, 64, 64, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelState m = WithRecords({{0}, {10}, {20}, {30}}, 1);
    CheckAll(m);
    const MohrDiagram d = GetMyMohrCircle(m, c.fit, c.w, c.h);
    EXPECT_EQ(d.geometry.scaleFactor, c.scale);
    ASSERT_EQ(d.group.Count(), 4u);  // axis, two titles, axis
    EXPECT_EQ(d.group.children[0].kind, ShapeKind::Curve);
    EXPECT_EQ(d.group.children[3].kind, ShapeKind::Curve);
    EXPECT_TRUE(AllFinite(d.group));
    EXPECT_TRUE(std::isfinite(d.geometry.MohrCenter[1]));
  }
}

// A circle drawn out beyond what its points resolve has no Mohr circle: the
// diagram keeps its axes and titles and says why there is nothing more,
// rather than standing blank.
TEST(MohrDiagram, LostEllipseIsSaid) {
  PlacedModel p({30}, kCanvasCentre, 100);
  ModelState& m = p.m;
  p.Pure(1e8 - 1, 1e-8 - 1);
  CheckAll(m);
  const MohrDiagram d = GetMyMohrCircle(m, kW, kH);
  EXPECT_EQ(Texts(d.group), (std::vector<std::string>{"\u03BB' = 1/\u03BB", "\u03B3' = \u03B3/\u03BB",
                                                      "The strain ellipse cannot be measured any more."}));
  EXPECT_TRUE(OfKind(d.group, ShapeKind::Oval).empty());
  EXPECT_TRUE(AllFinite(d.group));
}

TEST(MohrDiagram, BuiltFromTheModelsOwnFit) {
  PlacedModel p({30}, kCanvasCentre, 100);
  ModelState& m = p.m;
  p.Pure(1, -0.5);
  CheckAll(m);
  const MohrDiagram d = GetMyMohrCircle(m, kW, kH);
  EXPECT_NEAR(d.geometry.scaleFactor, 120, 1e-6);
  EXPECT_NEAR(d.geometry.MohrCenter[1], 405, 1e-6);
  EXPECT_TRUE(AllFinite(d.group));
}

}  // namespace
}  // namespace qd::test
