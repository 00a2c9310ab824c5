/*
 * Tests the pure, simple and general shear steps on a placed model whose box is centred at (600,
 * 300). Each test sets ex, ey and gam on the model, then calls the placed-model helper's Step with
 * one of PureT, SimpleT or GeneralT. It compares the moved points with a closed-form rule about
 * the fixed centre, or with the points from before the step. It also checks that the undeformed
 * copies and first lengths stay, and that every step adds one column to the particle paths and
 * line records and one row to the observer's table. Refused parameters, held lines, missing
 * objects and vertex counts larger than storage are covered as well.
 */
#include "model/shear_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "support/fake_observer.h"
#include "support/placed_model.h"
#include "support/polygon_area.h"

namespace qd {
namespace {

using test::MovablePoints;
using test::SetFossils;

// Non-finite values are fed to the validators and to the steps; both must refuse them.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using StepFn = void (*)(ModelState&, ModelObserver&);

// Centre (600, 300), box half side 100, a circle, the triangle, two lines and
// one fossil outline that takes part in the steps.
struct Model : test::PlacedModel {
  // Two angles give two lines, recorded as rows 4 and 5 of the line records after the three
  // triangle sides. Passing fossils = false lets a test install its own outline instead.
  explicit Model(std::vector<double> angles = {30, 90}, bool fossils = true) : PlacedModel(std::move(angles)) {
    if (fossils) SetFossils(m, {{{550, 250}, {650, 260}, {640, 380}}});
  }
};

TEST(ShearSteps, EachRuleMovesEveryObjectAboutTheFixedCentre) {
  // Shear terms for general shear with stretch s = 1 + ex: gam * (s - 1/s) / (2 ln s). With s = 2
  // and gam 0.5, 0.75 / 1.386 is about 0.541. With s = 0.5 and gam -0.3, G2 is about -0.325.
  const double G = 0.5 * (2 - 0.5) / (2 * std::log(2.0));
  const double G2 = -0.3 * (0.5 - 2) / (2 * std::log(0.5));
  struct Case {
    std::string name;
    double ex, ey, gam;
    StepFn step;
    std::function<Vertex(Vertex)> rule;  // about the centre (600, 300)
    // Traced for pure shear: x = 600 + (500 - 600) * 2 = 400 and y = 300 - (300 - 200) * 0.5 =
    // 250. For simple shear, x gains 0.5 * (300 - 200) = 50, giving 550.
    Vertex topLeftAfter;                 // box corner 1, from (500, 200)
  };
  const std::vector<Case> cases = {
      {"pure", 1, -0.5, 0, PureT,
       [](Vertex p) { return Vertex{600 + (p.x - 600) * 2, 300 - (300 - p.y) * 0.5}; },
       {400, 250}},
      {"simple", 0, 0, 0.5, SimpleT, [](Vertex p) { return Vertex{p.x + 0.5 * (300 - p.y), p.y}; },
       {550, 200}},
      {"general", 1, 0, 0.5, GeneralT,
       [G](Vertex p) { return Vertex{600 + 2 * (p.x - 600) - G * (p.y - 300), 300 + (p.y - 300) / 2}; },
       {400 + 100 * G, 250}},
      {"general shortening", -0.5, 0, -0.3, GeneralT,
       [G2](Vertex p) {
         // General shear scales y by 1 / (1 + ex), so ex = -0.5 doubles distances from y = 300.
         // Corner 1 moves from y = 200 to 100.
         return Vertex{600 + 0.5 * (p.x - 600) - G2 * (p.y - 300), 300 + (p.y - 300) / 0.5};
       },
       {550 + 100 * G2, 100}},
  };
  for (const Case& c : cases) {
    Model t;
    const auto before = MovablePoints(t.m);
    const auto initBox = t.m.InitBoxCoords;
    const auto initTri = t.m.InitTriCoords;
    const auto firstLength = t.m.firstLength;
    t.m.ex = c.ex;
    t.m.ey = c.ey;
    t.m.gam = c.gam;
    t.Step(c.step);
    const auto after = MovablePoints(t.m);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      const Vertex want = c.rule(before[i]);
      EXPECT_NEAR(after[i].x, want.x, 1e-9) << c.name << " point " << i;
      EXPECT_NEAR(after[i].y, want.y, 1e-9) << c.name << " point " << i;
    }
    EXPECT_NEAR(t.m.BoxCoords[1].x, c.topLeftAfter.x, 1e-9) << c.name;
    EXPECT_NEAR(t.m.BoxCoords[1].y, c.topLeftAfter.y, 1e-9) << c.name;
    // The centre corner is the fixed point of every rule, so it must come out exactly, not just
    // within tolerance.
    EXPECT_EQ(t.m.BoxCoords[0], (Vertex{600, 300})) << c.name;
    // The undeformed copies are never touched by a step.
    EXPECT_EQ(t.m.InitBoxCoords, initBox) << c.name;
    EXPECT_EQ(t.m.InitTriCoords, initTri) << c.name;
    EXPECT_EQ(t.m.firstLength, firstLength) << c.name;
    EXPECT_EQ(t.m.initfossil.Outline(1), (std::vector<Vertex>{{550, 250}, {650, 260}, {640, 380}}));
    // Column 1 of the particle paths holds the moved line ends.
    ASSERT_EQ(t.m.ParticlePaths.ColBound(), 1) << c.name;
    // Rows 2i - 1 and 2i of the particle paths hold the two ends of line i.
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(t.m.ParticlePaths(2 * i - 1, 1), t.m.LnCoords[i][1]) << c.name;
      EXPECT_EQ(t.m.ParticlePaths(2 * i, 1), t.m.LnCoords[i][2]) << c.name;
    }
    // One table row for step 0 and one for the step just taken.
    EXPECT_EQ(t.obs.table.size(), 2u) << c.name;
  }
}

// prevLength holds the lengths from before the latest step. After the first step these equal the
// first lengths; after the second they equal the length measured after the first.
TEST(ShearSteps, CalcLineLengthsKeepsTheLengthsBeforeTheStep) {
  Model t;
  t.m.ex = 1;
  t.m.ey = -0.5;
  t.Step(PureT);
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(t.m.prevLength[i], t.m.firstLength[i]) << i;
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(t.m.prevTriLength[k], t.m.firstTriLength[k]) << k;
  const double lineAfterOne = SegmentLength(t.m.LnCoords[1][1], t.m.LnCoords[1][2]);
  t.Step(PureT);
  EXPECT_EQ(t.m.prevLength[1], lineAfterOne);
}

// With ex = 0, general shear must match simple shear bit for bit, including gam = 0. This covers
// the points, paths, records and table.
TEST(ShearSteps, GeneralWithoutStretchIsExactlySimpleShear) {
  for (double gam : {0.4, 0.0}) {
    Model general;
    Model simple;
    // A circle centre off the model centre shows that both set it back.
    general.m.CircCenter = simple.m.CircCenter = Vertex{10, 20};
    general.m.ex = 0;
    general.m.gam = simple.m.gam = gam;
    general.Step(GeneralT);
    simple.Step(SimpleT);
    EXPECT_EQ(MovablePoints(general.m).size(), MovablePoints(simple.m).size());
    const auto g = MovablePoints(general.m);
    const auto s = MovablePoints(simple.m);
    for (std::size_t i = 0; i < g.size(); ++i) EXPECT_EQ(g[i], s[i]) << i;
    // Both steps put the circle centre back on the model centre, whatever it held before.
    EXPECT_EQ(general.m.CircCenter, (Vertex{600, 300}));
    EXPECT_EQ(general.m.ParticlePaths, simple.m.ParticlePaths);
    EXPECT_EQ(general.m.allLines, simple.m.allLines);
    EXPECT_EQ(general.obs.table, simple.obs.table);
  }
}

// With gam 0, x stretches by 1.7 and y shrinks by 1 / 1.7, so the box sides become 340 and about
// 117.6. Every polygon's area stays within a relative 1e-12.
TEST(ShearSteps, GeneralWithoutShearKeepsEveryArea) {
  Model t;
  const double box = test::PolygonArea<Vertex>({t.m.BoxCoords.begin() + 1, t.m.BoxCoords.end()});
  const double tri = test::PolygonArea<Vertex>({t.m.TriCoords.begin() + 1, t.m.TriCoords.begin() + 4});
  const double fossil = test::PolygonArea<Vertex>(t.m.fossil.Outline(1));
  t.m.ex = 0.7;
  t.m.gam = 0;
  t.Step(GeneralT);
  EXPECT_NEAR(test::PolygonArea<Vertex>({t.m.BoxCoords.begin() + 1, t.m.BoxCoords.end()}), box, box * 1e-12);
  EXPECT_NEAR(test::PolygonArea<Vertex>({t.m.TriCoords.begin() + 1, t.m.TriCoords.begin() + 4}), tri, tri * 1e-12);
  EXPECT_NEAR(test::PolygonArea<Vertex>(t.m.fossil.Outline(1)), fossil, fossil * 1e-12);
  EXPECT_NEAR(t.m.BoxCoords[2].x - t.m.BoxCoords[1].x, 200 * 1.7, 1e-9);
  EXPECT_NEAR(t.m.BoxCoords[4].y - t.m.BoxCoords[1].y, 200 / 1.7, 1e-9);
}

// Pure shear refuses only non-finite values or 1 + a = 0 or 1 + b = 0, so a = -1.5 passes. General
// shear needs 1 + a > 0 and a finite b, but accepts b = -1.
TEST(ShearSteps, ParameterValidation) {
  struct Case {
    double a, b;
    bool pure, general;
  };
  const std::vector<Case> cases = {
      {0, 0, true, true},       {1, -0.5, true, true},    {-0.99, 2, true, true},
      {-1, 0, false, false},    {0, -1, false, true},     {-1.5, 0.2, true, false},
      {-2, 0, true, false},     {kNaN, 0, false, false},  {0, kNaN, false, false},
      {kInf, 0, false, false},  {0, -kInf, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PureShearParamsValid(c.a, c.b), c.pure) << c.a << " " << c.b;
    EXPECT_EQ(GeneralShearParamsValid(c.a, c.b), c.general) << c.a << " " << c.b;
  }
  EXPECT_TRUE(SimpleShearParamsValid(0));
  EXPECT_TRUE(SimpleShearParamsValid(-1e12));
  EXPECT_FALSE(SimpleShearParamsValid(kNaN));
  EXPECT_FALSE(SimpleShearParamsValid(kInf));
}

// Called against the protocol with parameters the validators refuse, a step
// moves nothing and still records the step, so the history stays in step
// and no NaN reaches the model.
TEST(ShearSteps, RefusedParametersGiveAnUnchangingRecordedStep) {
  struct Case {
    std::string name;
    double ex, ey, gam;
    StepFn step;
  };
  const std::vector<Case> cases = {
      {"general 1+ex = 0", -1, 0, 0.3, GeneralT},  {"general 1+ex < 0", -2.5, 0, 0.3, GeneralT},
      {"general NaN ex", kNaN, 0, 0, GeneralT},    {"general inf gam", 0.5, 0, kInf, GeneralT},
      {"general NaN gam, ex 0", 0, 0, kNaN, GeneralT}, {"pure 1+ey = 0", 0.5, -1, 0, PureT},
      {"pure NaN", kNaN, 0, 0, PureT},             {"simple inf", 0, 0, -kInf, SimpleT},
  };
  for (const Case& c : cases) {
    Model t;
    const auto before = MovablePoints(t.m);
    const Vertex circCenter = t.m.CircCenter;
    t.m.ex = c.ex;
    t.m.ey = c.ey;
    t.m.gam = c.gam;
    t.Step(c.step);
    EXPECT_EQ(MovablePoints(t.m), before) << c.name;
    EXPECT_EQ(t.m.CircCenter, circCenter) << c.name;
    EXPECT_EQ(t.m.ParticlePaths.ColBound(), 1) << c.name;
    ASSERT_EQ(t.m.allLines.ColBound(), 1) << c.name;
    for (int r = 1; r <= 5; ++r) {
      EXPECT_EQ(t.m.allLines(r, 1).length, t.m.allLines(r, 0).length) << c.name;
      EXPECT_EQ(t.m.allLines(r, 1).incrExt, 0) << c.name;
    }
    EXPECT_EQ(t.obs.table.size(), 2u) << c.name;
  }
}

// Three steps with all parameters 0 give nstep 3, columns 0 to 3, and four table rows. The last
// row's fourth cell shows the incremental extension 0 formatted as ".0".
TEST(ShearSteps, StepsThatMoveNothingAreStillRecorded) {
  Model t;
  const auto before = MovablePoints(t.m);
  t.m.ex = t.m.ey = t.m.gam = 0;
  t.Step(SimpleT);
  t.Step(PureT);
  t.Step(GeneralT);
  EXPECT_EQ(MovablePoints(t.m), before);
  EXPECT_EQ(t.m.nstep, 3);
  EXPECT_EQ(t.m.ParticlePaths.ColBound(), 3);
  EXPECT_EQ(t.m.allLines.ColBound(), 3);
  ASSERT_EQ(t.obs.table.size(), 4u);
  EXPECT_EQ(t.obs.table[3][0], "3");
  EXPECT_EQ(t.obs.table[3][3], ".0");  // incremental extension 0
}

// The first line, placed with angle -999, does not move through three steps of different kinds,
// and its prevLength of 123 is not rewritten. Its ends still appear in every path column, and its
// record row 4 shows the first length with both extensions 0.
TEST(ShearSteps, HeldLineStaysButIsRecordedEveryStep) {
  Model t({-999, 45});
  const Vertex e1 = t.m.LnCoords[1][1];
  const Vertex e2 = t.m.LnCoords[1][2];
  const double prev = t.m.prevLength[1] = 123;  // whatever it held stays
  t.m.ex = 0.5;
  t.m.ey = 1 / 1.5 - 1;
  t.m.gam = 0.3;
  t.Step(PureT);
  t.Step(SimpleT);
  t.Step(GeneralT);
  EXPECT_EQ(t.m.LnCoords[1][1], e1);
  EXPECT_EQ(t.m.LnCoords[1][2], e2);
  EXPECT_EQ(t.m.prevLength[1], prev);
  EXPECT_NE(t.m.LnCoords[2][1], t.m.InitLnCoords[2][1]);  // the other line moved
  for (int s = 0; s <= 3; ++s) {
    EXPECT_EQ(t.m.ParticlePaths(1, s), e1) << s;
    EXPECT_EQ(t.m.ParticlePaths(2, s), e2) << s;
    EXPECT_EQ(t.m.allLines(4, s).length, t.m.firstLength[1]) << s;
    EXPECT_EQ(t.m.allLines(4, s).incrExt, 0) << s;
    EXPECT_EQ(t.m.allLines(4, s).finiteExt, 0) << s;
  }
}

// With no lines and fossils switched off, the paths and the outline stay unchanged. The records
// keep only the three triangle rows, with columns 0 to 2 after two steps.
TEST(ShearSteps, WithoutLinesOrFossilsTheirArraysAreLeftAlone) {
  Model t({}, false);
  SetFossils(t.m, {{{550, 250}, {650, 260}}});
  t.m.FossilEntered = false;
  const auto paths = t.m.ParticlePaths;
  t.m.gam = 0.5;
  t.Step(SimpleT);
  t.m.ex = 0.2;
  t.Step(GeneralT);
  EXPECT_EQ(t.m.ParticlePaths, paths);
  EXPECT_EQ(t.m.fossil.Outline(1), (std::vector<Vertex>{{550, 250}, {650, 260}}));
  EXPECT_EQ(t.m.allLines.RowBound(), 3);
  EXPECT_EQ(t.m.allLines.ColBound(), 2);
}

// A vertex count that names more vertices than an outline holds (a damaged
// model file) must not reach past the outline.
TEST(ShearSteps, FossilCountsBeyondTheStoredVerticesStayInside) {
  // Only one outline of two vertices is stored, though the counts name 5 outlines and 1000
  // vertices. Simple shear with gam 1 shifts x by 300 - y: 550 + 50 = 600 and 650 + 40 = 690.
  Model t({}, false);
  SetFossils(t.m, {{{550, 250}, {650, 260}}});
  t.m.nVertFossil[1] = 1000;
  t.m.nFossil = 5;
  t.m.gam = 1;
  t.Step(SimpleT);
  EXPECT_EQ(t.m.fossil.Outline(1), (std::vector<Vertex>{{600, 250}, {690, 260}}));
}

}  // namespace
}  // namespace qd
