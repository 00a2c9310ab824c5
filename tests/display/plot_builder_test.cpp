/*
 * Checks how the plot is assembled from the model and its menu marks. GetMyPlot stacks the layers
 * in a fixed order, and each child must match exactly what the layer's own builder returns. Each
 * test places a model, deforms it with Pure steps, sets marks or styles, and then compares shapes.
 * The tests cover layer choice, object styles, strain colouring of lines, bisectors and particle
 * paths, line labels, the undeformed overlay, the strain axes with the lines of no finite
 * elongation, and how points that are not numbers are dropped.
 */
#include "display/plot_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "display/shape_test_util.h"

namespace qd::test {
namespace {

// Planted in LNFE angles and particle path points to check that builders leave such values out
// instead of drawing them.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two fossil outlines, the second without a vertex.
const std::vector<std::vector<Vertex>> kTwoOutlines = {{{600, 300}, {650, 300}, {650, 350}, {600, 350}}, {}};

// --- Layers -----------------------------------------------------------------

enum Layer { Init, Box, Circle, Tri, Fossil, Lines, Axes, Paths };

// One layer scenario: the marks to set, how many Pure steps to take, and the layers expected in
// plot order. The two flags default to true and are cleared only by the cases that check a layer
// whose mark is set but whose data flag is not.
struct LayerCase {
  const char* name;
  std::vector<MenuMark> marks;
  int steps;
  std::vector<Layer> expected;
  bool fossilEntered = true;
  bool linesFlag = true;
};

// Maps each Layer to its standalone builder, so that plot child i can be compared with what that
// builder alone returns for the same model.
Shape BuildLayer(const ModelState& m, Layer l) {
  switch (l) {
    case Init: return GetInitObjectsGroup(m);
    case Box: return GetBoxShape(m);
    case Circle: return GetCircleShape(m);
    case Tri: return GetTriShape(m);
    case Fossil: return GetFossilGroup(m);
    case Lines: return GetLinesGroup(m);
    case Axes: return GetStrainAxesGroup(m);
    case Paths: return GetParticlePathsGroup(m);
  }
  return Shape{};
}

// The list is taken by value, so kPlotLayerMarks itself stays unchanged for the other cases.
std::vector<MenuMark> With(std::vector<MenuMark> v, MenuMark extra) {
  v.push_back(extra);
  return v;
}

// The expected lists fix the order Init, Box, Circle, Tri, Fossil, Lines, Axes, Paths. At step 0,
// Init, Axes and Paths are absent even when marked. Hiding deformed objects leaves only Init, and
// when Init is absent (step 0, or original objects unmarked) it leaves nothing.
TEST(PlotTest, LayersFollowMarksConditionsAndOrder) {
  const std::vector<LayerCase> cases = {
      {"nothing checked", {}, 1, {}},
      {"all at step 0: no overlays", kPlotLayerMarks, 0, {Box, Circle, Tri, Fossil, Lines}},
      {"all after a step", kPlotLayerMarks, 1, {Init, Box, Circle, Tri, Fossil, Lines, Axes, Paths}},
      {"hide deformed keeps the undeformed layer only",
       With(kPlotLayerMarks, MenuMark::PlotHideDeformedObjects), 1, {Init}},
      {"hide deformed at step 0: empty", With(kPlotLayerMarks, MenuMark::PlotHideDeformedObjects), 0, {}},
      {"hide deformed without original objects: empty",
       {MenuMark::PlotHideDeformedObjects, MenuMark::PlotBox, MenuMark::PlotCircle}, 2, {}},
      {"fossil checked but none entered", kPlotLayerMarks, 1,
       {Init, Box, Circle, Tri, Lines, Axes, Paths}, false},
      {"lines checked but the lines flag cleared", kPlotLayerMarks, 1,
       {Init, Box, Circle, Tri, Fossil, Axes, Paths}, true, false},
      {"particle paths without lines", {MenuMark::PlotParticlePaths}, 1, {Paths}},
      {"particle paths at step 0", {MenuMark::PlotParticlePaths}, 0, {}},
      {"principal axes alone", {MenuMark::PlotPrincipalAxes}, 1, {Axes}},
      {"LNFE alone", {MenuMark::PlotLNFE}, 3, {Axes}},
      {"original objects alone", {MenuMark::PlotShowOriginalObjects}, 1, {Init}},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlacedModel p({30, -60}, kCanvasCentre);
    ModelState& st = p.m;
    SetFossils(st, kTwoOutlines);
    st.FossilEntered = c.fossilEntered;
    st.lines = c.linesFlag;
    // Pure(0.2, -1/6) stretches by 1.2 and 5/6, whose product is 1. The data flags are set before
    // stepping, and the marks are set only after it.
    for (int s = 0; s < c.steps; ++s) p.Pure(0.2, -1.0 / 6);
    for (MenuMark k : c.marks) st.marks[k] = true;

    const Shape plot = GetMyPlot(st);
    ASSERT_EQ(plot.kind, ShapeKind::Group);
    // Asserted before indexing, so a missing layer fails here instead of reading past the
    // children.
    ASSERT_EQ(plot.Count(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_TRUE(SameShape(plot.children[i], BuildLayer(st, c.expected[i])));
  }
}

// The screen draws the undeformed objects from a picture and the rest of the
// plot over it: together they must be the plot, member for member.
TEST(PlotTest, PlotOverOriginalsIsThePlotLessItsFirstLayer) {
  // All four combinations of step count and hiding are checked, since both decide whether the
  // undeformed layer leads the plot.
  for (const int steps : {0, 1}) {
    for (const bool hide : {false, true}) {
      SCOPED_TRACE(std::to_string(steps) + (hide ? " steps, deformed hidden" : " steps"));
      PlacedModel p({30, -60}, kCanvasCentre);
      ModelState& st = p.m;
      SetFossils(st, kTwoOutlines);
      for (int s = 0; s < steps; ++s) p.Pure(0.2, -1.0 / 6);
      CheckAll(st);
      // Set after CheckAll, so this value for the hide mark is the one the builders see.
      st.marks[MenuMark::PlotHideDeformedObjects] = hide;
      const Shape plot = GetMyPlot(st);
      const Shape over = GetPlotOverOriginals(st);
      // When the undeformed layer is present, the over-plot must equal the plot shifted by one
      // child. When it is absent, the two match index for index.
      const bool originals = PlotLayersOf(st).originals;
      ASSERT_EQ(plot.Count(), over.Count() + (originals ? 1 : 0));
      if (originals) {
        EXPECT_TRUE(SameShape(plot.children[0], GetInitObjectsGroup(st)));
      }
      for (std::size_t i = 0; i < over.Count(); ++i) {
        EXPECT_TRUE(SameShape(plot.children[i + (originals ? 1 : 0)], over.children[i]));
      }
    }
  }
}

// With a single 45 degree line, this checks that each style field reaches the box figure: weight
// 2.5, fill 0x112233 at 40, border 0x445566 at 70.
TEST(PlotTest, DeformedObjectsTakeTheirStylesAndGeometry) {
  PlacedModel p({45}, kCanvasCentre);
  ModelState& m = p.m;
  m.boxStyle = Style{2.5f, 0x112233, 40, 0x445566, 70, 1};
  const Shape box = GetBoxShape(m);
  ASSERT_EQ(box.kind, ShapeKind::Figure);
  EXPECT_EQ(box.x, 0);
  EXPECT_EQ(box.y, 0);
  ASSERT_EQ(box.points.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    // The figure sits at 0, 0, so its points are absolute. Point k comes from BoxCoords[k + 1]
    // because the coordinate arrays count from 1.
    EXPECT_EQ(box.points[k].x, static_cast<float>(m.BoxCoords[k + 1].x));
    EXPECT_EQ(box.points[k].y, static_cast<float>(m.BoxCoords[k + 1].y));
  }
  EXPECT_EQ(box.borderWidth, 2.5);
  EXPECT_EQ(box.fillColor, 0x112233u);
  EXPECT_EQ(box.fillOpacity, 40);
  EXPECT_EQ(box.borderColor, 0x445566u);
  EXPECT_EQ(box.borderOpacity, 70);

  const Shape circle = GetCircleShape(m);
  ASSERT_EQ(circle.points.size(), 72u);
  // The 72 circle points follow the same offset: point 18 is circCoords[19].
  EXPECT_EQ(circle.points[18].x, static_cast<float>(m.circCoords[19].x));

  const Shape tri = GetTriShape(m);
  ASSERT_EQ(tri.Count(), 4u);  // the figure, then three bisectors
  EXPECT_EQ(tri.children[0].points.size(), 3u);
  EXPECT_EQ(tri.children[3].kind, ShapeKind::Curve);
  // Bisector 3 is child 3 (child 0 is the figure) and runs from TriCoords[8] to TriCoords[9].
  EXPECT_EQ(tri.children[3].x, m.TriCoords[8].x);
  EXPECT_EQ(tri.children[3].y2, m.TriCoords[9].y);
  m.TriBisectors = false;
  EXPECT_EQ(GetTriShape(m).Count(), 1u);
}

// The second outline has no vertices, so the group holds one figure for the first outline only.
TEST(PlotTest, FossilOutlineWithoutVerticesAddsNoFigure) {
  PlacedModel p({}, kCanvasCentre);
  ModelState& m = p.m;
  SetFossils(m, kTwoOutlines);
  const Shape g = GetFossilGroup(m);
  ASSERT_EQ(g.Count(), 1u);
  EXPECT_EQ(g.children[0].points.size(), 4u);
  EXPECT_EQ(g.children[0].fillColor, 0x800000u);

  // A count larger than the outline holds reads only the stored vertices.
  m.nVertFossil[1] = 400;
  // Even with the vertex count set to 400, the figure stays at the 4 stored vertices.
  EXPECT_EQ(GetFossilshape(m, 1).points.size(), 4u);
}

// --- Strain colours --------------------------------------------------------

struct ColourCase {
  const char* name;
  // Both lengths are compared with the present length, which the test fixes at 100.
  double first;     // F
  double previous;  // P
  Colour lineColour;
  Colour bisectorColour;
};

// Worked through with length 100: first 90 gives red even though the previous length of 120 was
// longer; first 110 and previous 90 give green; first 110 and previous 100 give blue. When all
// three lengths are equal, lines and paths keep their own colour and the bisector colour is 0, not
// the triangle's colour.
TEST(PlotTest, StrainColourOutcomesForLinesBisectorsAndPaths) {
  constexpr Colour kOwn = 0x123456;
  constexpr Colour kTri = 0x654321;
  const std::vector<ColourCase> cases = {
      {"longer than at first, whatever before", 90, 120, 0xFF0000, 0xFF0000},
      {"not longer than at first, lengthened last step", 110, 90, 0x00FF00, 0x00FF00},
      {"shorter than at first, not lengthened", 110, 100, 0x0000FF, 0x0000FF},
      {"as long as at first, not lengthened", 100, 100, kOwn, 0},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlacedModel p({0}, kCanvasCentre);
    ModelState& st = p.m;
    // A step with no strain, so the model is past step 0 and strain colouring applies.
    p.Pure(0, 0);
    // One horizontal line and bisector 1, each exactly 100 long.
    st.LnCoords[1][1] = {700, 300};
    st.LnCoords[1][2] = {600, 300};
    st.TriCoords[4] = {600, 400};
    st.TriCoords[5] = {600, 300};
    st.firstLength[1] = st.firstTriLength[1] = c.first;
    st.prevLength[1] = st.prevTriLength[1] = c.previous;
    st.lineStyle[1].borderColor = kOwn;
    st.triStyle.borderColor = kTri;

    EXPECT_EQ(GetLinesGroup(st).children[0].borderColor, c.lineColour);
    // Child 1 is bisector 1 because child 0 is the triangle figure.
    EXPECT_EQ(GetTriShape(st).children[1].borderColor, c.bisectorColour);
    const Shape paths = GetParticlePathsGroup(st);
    EXPECT_EQ(paths.children[0].borderColor, c.lineColour);  // the path
    EXPECT_EQ(paths.children[1].fillColor, c.lineColour);    // its end dot

    // Own colours with strain colouring switched off, and at step 0.
    st.noColorByStrain = true;
    EXPECT_EQ(GetLinesGroup(st).children[0].borderColor, kOwn);
    EXPECT_EQ(GetTriShape(st).children[1].borderColor, kTri);
    EXPECT_EQ(GetParticlePathsGroup(st).children[0].borderColor, kOwn);
    // Strain colouring is switched back on before nstep is zeroed, so step 0 alone is shown to
    // restore the own colours.
    st.noColorByStrain = false;
    st.nstep = 0;
    EXPECT_EQ(GetLinesGroup(st).children[0].borderColor, kOwn);
    EXPECT_EQ(GetTriShape(st).children[1].borderColor, kTri);
  }
}

// --- Lines and labels ------------------------------------------------------

struct LabelCase {
  const char* name;
  double x1, y1, x2, y2;
  double lx, ly;
};

// The label is always 15 from end 1. The traced cases show that its x offset is never negative,
// while its y offset takes the side of end 1 relative to end 2. For example, with end 1 at (90,
// 110) and end 2 at (110, 90), the label is at (90 + 10.61, 110 + 10.61), where 10.61 is 15
// divided by the square root of 2.
TEST(LineLabel, StandsFifteenPixelsFromEndOne) {
  const double d = 15 / std::sqrt(2.0);
  const std::vector<LabelCase> cases = {
      {"end 1 right, horizontal: beyond it", 200, 100, 100, 100, 215, 100},
      {"end 1 left, horizontal: x offset keeps its sign", 100, 100, 200, 100, 115, 100},
      {"end 1 upper right: beyond it", 110, 90, 90, 110, 110 + d, 90 - d},
      {"end 1 lower left", 90, 110, 110, 90, 90 + d, 110 + d},
      {"vertical, end 1 upper: above it", 100, 100, 100, 200, 100, 85},
      {"vertical, end 1 lower: below it", 100, 200, 100, 100, 100, 215},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Vertex at = LineLabelPosition(c.x1, c.y1, c.x2, c.y2);
    EXPECT_NEAR(at.x, c.lx, 1e-9);
    EXPECT_NEAR(at.y, c.ly, 1e-9);
    EXPECT_NEAR(std::hypot(at.x - c.x1, at.y - c.y1), 15, 1e-9);
  }
}

// Three lines at 45, 90 and -30 degrees give six children: line i is child 2i - 2 and its label is
// child 2i - 1. Each line runs from LnCoords[i][1] to LnCoords[i][2].
TEST(PlotTest, LinesGroupHoldsEachLineThenItsLabel) {
  PlacedModel p({45, 90, -30}, kCanvasCentre);
  ModelState& m = p.m;
  m.lineStyle[2] = Style{4, 0, 0, 0x00AA00, 60, 0};
  const Shape g = GetLinesGroup(m);
  ASSERT_EQ(g.Count(), 6u);
  for (int i = 1; i <= 3; ++i) {
    const Shape& line = g.children[static_cast<std::size_t>(2 * i - 2)];
    const Shape& label = g.children[static_cast<std::size_t>(2 * i - 1)];
    ASSERT_EQ(line.kind, ShapeKind::Curve);
    EXPECT_EQ(line.x, m.LnCoords[static_cast<std::size_t>(i)][1].x);
    EXPECT_EQ(line.y2, m.LnCoords[static_cast<std::size_t>(i)][2].y);
    ASSERT_EQ(label.kind, ShapeKind::Text);
    EXPECT_EQ(label.text, std::to_string(i));
    EXPECT_EQ(label.fontName, "Helvetica");
    EXPECT_EQ(label.fontSize, 12);
    EXPECT_EQ(label.fillColor, 0u);
    EXPECT_FALSE(label.bold || label.italic);
  }
  EXPECT_EQ(g.children[2].borderWidth, 4);
  EXPECT_EQ(g.children[2].borderOpacity, 60);
  EXPECT_EQ(g.children[2].borderColor, 0x00AA00u);
  // The vertical line 2 runs from the top edge: its label stands above.
  EXPECT_EQ(g.children[3].x, m.LnCoords[2][1].x);
  // Screen y grows downward, so for the vertical line whose end 1 is uppermost the label sits 15
  // pixels higher at the same x.
  EXPECT_EQ(g.children[3].y, m.LnCoords[2][1].y - 15);
}

// --- Overlays --------------------------------------------------------------

TEST(PlotTest, UndeformedOverlayIsGrayOrOwnColoursAtItsOpacity) {
  PlacedModel p({30, -30}, kCanvasCentre);
  ModelState& m = p.m;
  SetFossils(m, kTwoOutlines);
  p.Pure(0.5, -1.0 / 3);
  CheckAll(m);

  // Nine children, in the order box, circle, fossil, two lines, triangle, three bisectors. The
  // group and every child are drawn at opacity 20.
  Shape g = GetInitObjectsGroup(m);
  // box, circle, one fossil (the empty outline adds none), 2 lines, triangle, 3 bisectors
  ASSERT_EQ(g.Count(), 9u);
  EXPECT_EQ(g.borderOpacity, 20);
  EXPECT_EQ(g.fillOpacity, 20);
  const ShapeKind kinds[] = {ShapeKind::Figure, ShapeKind::Oval,  ShapeKind::Figure,
                             ShapeKind::Curve,  ShapeKind::Curve, ShapeKind::Figure,
                             ShapeKind::Curve,  ShapeKind::Curve, ShapeKind::Curve};
  for (std::size_t i = 0; i < g.Count(); ++i) {
    const Shape& s = g.children[i];
    EXPECT_EQ(s.kind, kinds[i]) << i;
    EXPECT_EQ(s.borderColor, 0x4C4C4Cu) << i;
    EXPECT_EQ(s.borderOpacity, 20) << i;
    // Curves have no fill, so fill colour and fill opacity are checked only on figures and ovals.
    if (s.kind != ShapeKind::Curve) {
      EXPECT_EQ(s.fillColor, 0x999999u) << i;
      EXPECT_EQ(s.fillOpacity, 20) << i;
    }
  }
  // The undeformed circle: an oval about the present centre, diameter 2 r.
  EXPECT_EQ(g.children[1].x, m.CircCenter.x);
  // A width of 200 is the diameter for the placed radius of 100.
  EXPECT_EQ(g.children[1].width, 200);
  EXPECT_EQ(g.children[0].points[0].x, static_cast<float>(m.InitBoxCoords[1].x));

  m.undeformedGray = false;
  m.boxStyle.borderColor = 0x010203;
  m.boxStyle.fillColor = 0x040506;
  m.lineStyle[2].borderColor = 0x070809;
  g = GetInitObjectsGroup(m);
  EXPECT_EQ(g.children[0].borderColor, 0x010203u);
  EXPECT_EQ(g.children[0].fillColor, 0x040506u);
  EXPECT_EQ(g.children[4].borderColor, 0x070809u);

  // Triangle unchecked hides the bisectors too; lines need only their mark.
  m.marks[MenuMark::PlotTriangle] = false;
  // Unmarking the triangle drops the triangle and its three bisectors, 9 - 4 = 5. Clearing the
  // lines flag drops nothing here.
  m.lines = false;
  EXPECT_EQ(GetInitObjectsGroup(m).Count(), 5u);
}

// A circle of radius 100 stretched by 2 and 0.5 gives axes 2 x 100 x 2 = 400 long and 2 x 100 x
// 0.5 = 100 long, each centred on CircCenter.
TEST(PlotTest, PureShearOfStretchTwoGivesAxesOf400And100) {
  PlacedModel p({}, kCanvasCentre, 100);
  ModelState& m = p.m;
  p.Pure(1.0, -0.5);
  m.marks[MenuMark::PlotPrincipalAxes] = true;
  m.marks[MenuMark::PlotLNFE] = true;

  const Shape g = GetStrainAxesGroup(m);
  ASSERT_EQ(g.Count(), 4u);
  const Shape& longAxis = g.children[0];
  const Shape& shortAxis = g.children[1];
  EXPECT_NEAR(CurveLength(longAxis), 400, 1e-6);
  EXPECT_NEAR(longAxis.y, longAxis.y2, 1e-6);  // horizontal
  EXPECT_NEAR(CurveLength(shortAxis), 100, 1e-6);
  EXPECT_NEAR(shortAxis.x, shortAxis.x2, 1e-6);  // vertical
  for (const Shape* axis : {&longAxis, &shortAxis}) {
    EXPECT_NEAR((axis->x + axis->x2) / 2, m.CircCenter.x, 1e-6);
    EXPECT_NEAR((axis->y + axis->y2) / 2, m.CircCenter.y, 1e-6);
    EXPECT_EQ(axis->borderWidth, 3);
    EXPECT_EQ(axis->borderColor, 0x8000FFu);
    EXPECT_EQ(axis->borderOpacity, 30);
  }
  // The LNFE: 200 long, at -26.57 and +26.57 degrees.
  const double expected[] = {-26.565, 26.565};
  for (int k = 0; k < 2; ++k) {
    const Shape& l = g.children[static_cast<std::size_t>(2 + k)];
    EXPECT_NEAR(CurveLength(l), 200, 1e-6);
    // The y difference is negated because screen y points down.
    EXPECT_NEAR(std::atan2(-(l.y2 - l.y), l.x2 - l.x) * kDegreesPerRadian, expected[k], 0.01);
    EXPECT_EQ(l.borderColor, 0x4C4C4Cu);
  }

  m.marks[MenuMark::PlotLNFE] = false;
  // Each mark alone adds exactly two shapes: the two axes, or the two LNFE.
  EXPECT_EQ(GetStrainAxesGroup(m).Count(), 2u);
  m.marks[MenuMark::PlotLNFE] = true;
  m.marks[MenuMark::PlotPrincipalAxes] = false;
  EXPECT_EQ(GetStrainAxesGroup(m).Count(), 2u);
}

// A refused fit leaves lengths and angles that belong to no ellipse; where
// the model's circle is drawn out beyond measuring, no axis and no line of
// no finite elongation is drawn from them.
TEST(PlotTest, LostEllipseDrawsNoAxes) {
  PlacedModel p({}, kCanvasCentre);
  ModelState& m = p.m;
  // Stretches of 1e8 and 1e-8 leave an ellipse that cannot be measured, so no shapes are drawn
  // even with both marks set.
  p.Pure(1e8 - 1, 1e-8 - 1);
  m.marks[MenuMark::PlotPrincipalAxes] = true;
  m.marks[MenuMark::PlotLNFE] = true;
  EXPECT_EQ(GetStrainAxesGroup(m).Count(), 0u);
}

TEST(PlotTest, LinesOfNoFiniteElongationThatAreNotNumbersAreLeftOut) {
  PlacedModel p({}, kCanvasCentre);
  ModelState& m = p.m;
  p.Pure(0, 0);  // no strain: the LNFE angles are not numbers
  CheckAll(m);
  StrainEllipse fit;
  fit.longAxis = fit.shortAxis = 200;
  fit.s1 = fit.s2 = 1;
  fit.lnfe1 = fit.lnfe2 = kNaN;
  // The fit is passed in directly, so the NaN LNFE angles reach the builder, and only the two 200
  // long axes remain.
  EXPECT_EQ(GetStrainAxesGroup(m, fit).Count(), 2u);  // the two axes only
  EXPECT_TRUE(AllFinite(GetMyPlot(m)));
}

TEST(PlotTest, ParticlePathsAfterThreeSteps) {
  PlacedModel p({30, -60}, kCanvasCentre);
  ModelState& m = p.m;
  // Three steps stretching by 1.1 and 1/1.1. The two lines give four ends, rows 1 to 4.
  for (int s = 0; s < 3; ++s) p.Pure(0.1, -1 / 1.1 + 1);
  m.lineStyle[2] = Style{2, 0, 0, 0x0A0B0C, 70, 0};

  const Shape g = GetParticlePathsGroup(m);
  ASSERT_EQ(g.Count(), 8u);  // per line end: one path, one dot
  for (std::int64_t row = 1; row <= 4; ++row) {
    const Shape& path = g.children[static_cast<std::size_t>(2 * row - 2)];
    const Shape& dot = g.children[static_cast<std::size_t>(2 * row - 1)];
    const Style& st = m.lineStyle[static_cast<std::size_t>((row + 1) / 2)];
    ASSERT_EQ(path.kind, ShapeKind::Polyline);
    ASSERT_EQ(path.points.size(), 4u);  // steps 0 to 3: three segments
    for (std::int64_t k = 0; k <= 3; ++k) {
      const Vertex& v = m.ParticlePaths(row, k);
      // Path points are stored relative to the path's x and y, so the offset is added back before
      // comparing.
      EXPECT_NEAR(path.x + path.points[static_cast<std::size_t>(k)].x, v.x, 1e-4);
      EXPECT_NEAR(path.y + path.points[static_cast<std::size_t>(k)].y, v.y, 1e-4);
    }
    EXPECT_EQ(path.borderOpacity, 50);
    EXPECT_EQ(path.borderWidth, static_cast<double>(st.weight));

    ASSERT_EQ(dot.kind, ShapeKind::Oval);
    EXPECT_EQ(dot.x, m.ParticlePaths(row, 3).x);
    EXPECT_EQ(dot.y, m.ParticlePaths(row, 3).y);
    EXPECT_EQ(dot.width, 8);
    EXPECT_EQ(dot.height, 8);
    EXPECT_EQ(dot.borderWidth, 2);
    EXPECT_EQ(dot.borderColor, 0xFFFFFFu);
    // The dot takes its fill from the path's colour, so it follows strain colouring with the path.
    EXPECT_EQ(dot.fillColor, path.borderColor);
    EXPECT_EQ(dot.borderOpacity, st.borderOpacity);
    EXPECT_EQ(dot.fillOpacity, st.borderOpacity);
  }

  m.noColorByStrain = true;
  EXPECT_EQ(GetParticlePathsGroup(m).children[4].borderColor, 0x0A0B0Cu);
}

TEST(PlotTest, ParticlePathBreaksAtAPointThatIsNotANumber) {
  PlacedModel p({0}, kCanvasCentre);
  ModelState& m = p.m;
  for (int s = 0; s < 4; ++s) p.Pure(0.1, -1 / 1.1 + 1);
  // One line and four steps give rows 1 and 2 with points 0 to 4.
  m.ParticlePaths(1, 2) = Vertex{kNaN, 10};
  const Shape g = GetParticlePathsGroup(m);
  // Row 1: steps 0-1 and 3-4 as two paths, then its dot; row 2 whole.
  ASSERT_EQ(g.Count(), 5u);
  EXPECT_EQ(g.children[0].points.size(), 2u);
  EXPECT_EQ(g.children[1].points.size(), 2u);
  EXPECT_EQ(g.children[2].kind, ShapeKind::Oval);
  EXPECT_EQ(g.children[3].points.size(), 5u);
  EXPECT_TRUE(AllFinite(g));

  // A dot on a point that is not a number is left out as well.
  m.ParticlePaths(2, 4) = Vertex{1, std::numeric_limits<double>::infinity()};
  const Shape h = GetParticlePathsGroup(m);
  // Row 2's path keeps steps 0 to 3 but loses its dot, leaving 3 + 1 = 4 children.
  EXPECT_EQ(h.Count(), 4u);
  EXPECT_TRUE(AllFinite(h));
}

}  // namespace
}  // namespace qd::test
