#include "model/object_transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "display/plot_builder.h"
#include "model/ellipse_fit.h"
#include "model/geometry.h"
#include "platform/number_text.h"
#include "support/placed_model.h"
#include "support/state_compare.h"

namespace qd {
namespace {

using test::SetFossils;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Objects with two lines and a fossil outline, two steps taken, so that the
// particle paths hold three columns and the copies differ from the objects.
struct Model : test::PlacedModel {
  Model() : PlacedModel({30, -60}) {
    SetFossils(m, {{{550, 250}, {650, 260}, {640, 380}}, {{610, 310}, {590, 290}}});
    Pure(0.3, -0.2);
    Simple(0.4);
  }
};

// Every point the commands may move, listed here independently of the walk:
// the objects with the particle paths, or the undeformed copies.
std::vector<Vertex> Current(const ModelState& m) {
  std::vector<Vertex> out = test::MovablePoints(m);
  for (std::int64_t r = 1; r <= m.ParticlePaths.RowBound(); ++r)
    for (std::int64_t s = 0; s <= m.ParticlePaths.ColBound(); ++s) out.push_back(m.ParticlePaths(r, s));
  return out;
}

std::vector<Vertex> Copies(const ModelState& m) {
  std::vector<Vertex> out;
  for (int i = 1; i <= 4; ++i) out.push_back(m.InitBoxCoords[i]);
  for (int i = 1; i <= 9; ++i) out.push_back(m.InitTriCoords[i]);
  for (int i = 1; i <= m.nlines; ++i) {
    out.push_back(m.InitLnCoords[i][1]);
    out.push_back(m.InitLnCoords[i][2]);
  }
  for (std::int64_t j = 1; j <= m.nFossil; ++j)
    for (const Vertex& v : m.initfossil.Outline(j)) out.push_back(v);
  return out;
}

// The model `after` with the coordinate sets (and the radius) of `before`:
// equal to `before` when nothing else changed.
ModelState WithCoordinatesOf(ModelState after, const ModelState& before) {
  after.BoxCoords = before.BoxCoords;
  after.InitBoxCoords = before.InitBoxCoords;
  after.circRad = before.circRad;
  after.circCoords = before.circCoords;
  after.TriCoords = before.TriCoords;
  after.InitTriCoords = before.InitTriCoords;
  after.LnCoords = before.LnCoords;
  after.InitLnCoords = before.InitLnCoords;
  after.ParticlePaths = before.ParticlePaths;
  after.fossil = before.fossil;
  after.initfossil = before.initfossil;
  return after;
}

// Each point of `after` is `map` of the same point of `before`, within `tol`.
template <typename Map>
void ExpectMapped(const std::vector<Vertex>& before, const std::vector<Vertex>& after, const Map& map, double tol) {
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    const Vertex want = map(before[i]);
    EXPECT_NEAR(after[i].x, want.x, tol) << "point " << i;
    EXPECT_NEAR(after[i].y, want.y, tol) << "point " << i;
  }
}

// Screen-clockwise turn by `degrees` about c, written with sine and cosine.
auto Turn(Vertex c, double degrees) {
  const double phi = degrees / kDegreesPerRadian;
  return [=](const Vertex& p) {
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    return Vertex{c.x + dx * std::cos(phi) - dy * std::sin(phi), c.y + dx * std::sin(phi) + dy * std::cos(phi)};
  };
}

auto Scale(Vertex c, double f) {
  return [=](const Vertex& p) { return Vertex{c.x + (p.x - c.x) * f, c.y + (p.y - c.y) * f}; };
}

TEST(RotateObjects, TurnsEveryPointClockwiseOnScreen) {
  struct Case {
    double degrees;
    Vertex from;  // offsets from the centre
    Vertex to;
  } const cases[] = {
      {90, {100, 0}, {0, 100}},    // right of the centre to below it
      {-90, {100, 0}, {0, -100}},  // ... and to above it
      {0, {100, 0}, {100, 0}},
      {180, {30, -40}, {-30, 40}},
      {450, {0, 50}, {-50, 0}},  // a whole turn more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    Model t;
    const Vertex centre = t.m.BoxCoords[0];
    t.m.TriCoords[1] = {centre.x + c.from.x, centre.y + c.from.y};
    const ModelState before = t.m;

    ASSERT_TRUE(RotateObjects(t.m, c.degrees, true));

    EXPECT_NEAR(t.m.TriCoords[1].x, centre.x + c.to.x, 1e-9);
    EXPECT_NEAR(t.m.TriCoords[1].y, centre.y + c.to.y, 1e-9);
    ExpectMapped(Current(before), Current(t.m), Turn(centre, c.degrees), 1e-9);
    ExpectMapped(Copies(before), Copies(t.m), Turn(centre, c.degrees), 1e-9);
    // The centre, the undeformed circle, the records and the counts stay.
    EXPECT_EQ(test::FirstDifference(WithCoordinatesOf(t.m, before), before), "");
    EXPECT_EQ(t.m.BoxCoords[0], before.BoxCoords[0]);
    EXPECT_EQ(t.m.InitBoxCoords[0], before.InitBoxCoords[0]);
    EXPECT_EQ(t.m.circRad, before.circRad);
  }
}

// Whole turns count for nothing: an angle of any size turns exactly as its
// remainder of one turn does, and the box keeps its sides. Near 1e17 degrees
// and beyond, the quarter-turn matrix built from the angle itself would
// flatten every shape onto a line.
TEST(RotateObjects, AnyAngleTurnsAsItsRemainderOfOneTurn) {
  for (const double degrees : {750.0, -690.0, 1e17, -1e17, 1e308, -1e308}) {
    SCOPED_TRACE(degrees);
    const double remainder = std::fmod(degrees, 360.0);
    Model t;
    Model once;
    const ModelState before = t.m;
    ASSERT_TRUE(RotateObjects(t.m, degrees, true));
    ASSERT_TRUE(RotateObjects(once.m, remainder, true));
    EXPECT_EQ(test::FirstDifference(t.m, once.m), "");

    const Vertex centre = before.BoxCoords[0];
    ExpectMapped(Current(before), Current(t.m), Turn(centre, remainder), 1e-9);
    ExpectMapped(Copies(before), Copies(t.m), Turn(centre, remainder), 1e-9);
    for (int i = 1; i <= 4; ++i) {
      const int j = i % 4 + 1;
      EXPECT_NEAR(SegmentLength(t.m.BoxCoords[i], t.m.BoxCoords[j]),
                  SegmentLength(before.BoxCoords[i], before.BoxCoords[j]), 1e-9);
      EXPECT_NEAR(SegmentLength(t.m.InitBoxCoords[i], t.m.InitBoxCoords[j]),
                  SegmentLength(before.InitBoxCoords[i], before.InitBoxCoords[j]), 1e-9);
    }
  }
}

TEST(RotateObjects, TurningBackRestoresEveryCoordinate) {
  Model t;
  const ModelState before = t.m;
  ASSERT_TRUE(RotateObjects(t.m, 37.5, true));
  ASSERT_TRUE(RotateObjects(t.m, -37.5, true));
  const auto same = [](const Vertex& p) { return p; };
  ExpectMapped(Current(before), Current(t.m), same, 1e-9);
  ExpectMapped(Copies(before), Copies(t.m), same, 1e-9);
}

TEST(ObjectTransforms, CopiesStayWhenNotAskedYetThePathsMove) {
  for (const bool rotate : {true, false}) {
    SCOPED_TRACE(rotate ? "rotate" : "rescale");
    Model t;
    const ModelState before = t.m;
    const Vertex c = before.BoxCoords[0];
    ASSERT_TRUE(rotate ? RotateObjects(t.m, 90, false) : RescaleObjects(t.m, 50, false));

    EXPECT_EQ(t.m.InitBoxCoords, before.InitBoxCoords);
    EXPECT_EQ(t.m.InitTriCoords, before.InitTriCoords);
    EXPECT_EQ(t.m.InitLnCoords, before.InitLnCoords);
    EXPECT_EQ(t.m.initfossil, before.initfossil);
    // Column 0 of the particle paths is part of the objects' history.
    const std::function<Vertex(const Vertex&)> map =
        rotate ? std::function<Vertex(const Vertex&)>(Turn(c, 90)) : Scale(c, 0.5);
    ExpectMapped(Current(before), Current(t.m), map, 1e-9);
    EXPECT_NE(t.m.ParticlePaths(1, 0), t.m.InitLnCoords[1][1]);
    // The undeformed circle follows the radius in every case.
    EXPECT_EQ(t.m.circRad, rotate ? before.circRad : before.circRad / 2);
  }
}

TEST(RescaleObjects, ScalesEveryDistanceFromTheCentre) {
  struct Case {
    const char* text;  // as typed, read leniently
    double factor;
  } const cases[] = {{"200", 2}, {"150abc", 1.5}, {"50", 0.5}, {"100", 1}, {"-100", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Model t;
    const ModelState before = t.m;
    const Vertex centre = before.BoxCoords[0];

    ASSERT_TRUE(RescaleObjects(t.m, ParseLenient(c.text), true));

    ExpectMapped(Current(before), Current(t.m), Scale(centre, c.factor), 0);
    ExpectMapped(Copies(before), Copies(t.m), Scale(centre, c.factor), 0);
    // A negative percent turns the points half way round; the radius stays
    // a length.
    EXPECT_EQ(t.m.circRad, std::abs(c.factor) * before.circRad);
    EXPECT_EQ(test::FirstDifference(WithCoordinatesOf(t.m, before), before), "");
  }
}

TEST(RescaleObjects, LeavesTheFittedStrainAndShowsInTheNextStep) {
  Model t;
  const StrainEllipse fitted = FitStrainEllipse(t.m);
  ASSERT_TRUE(fitted.Accepted());
  ASSERT_TRUE(RescaleObjects(t.m, 250, true));
  const StrainEllipse after = FitStrainEllipse(t.m);
  EXPECT_NEAR(after.s1, fitted.s1, 1e-9);
  EXPECT_NEAR(after.s2, fitted.s2, 1e-9);
  EXPECT_NEAR(after.longAngle, fitted.longAngle, 1e-9);

  // Objects just placed, doubled, then a step that moves nothing: the stored
  // lengths kept their scale, so every record shows an extension of 1.
  test::PlacedModel placed({30, -60});
  ASSERT_TRUE(RescaleObjects(placed.m, 200, true));
  placed.Pure(0, 0);
  for (std::int64_t row = 1; row <= 3 + placed.m.nlines; ++row) {
    SCOPED_TRACE(row);
    EXPECT_NEAR(placed.m.allLines(row, 1).incrExt, 1, 1e-12);
    EXPECT_NEAR(placed.m.allLines(row, 1).finiteExt, 1, 1e-12);
  }

  // The reading the manual explains: halved, then stretched by 1.2, a
  // horizontal line records -.4 in both extensions (0.5 x 1.2 = 0.6), while
  // its colour says shortened overall but lengthened in the last step.
  test::PlacedModel halved({0});
  ASSERT_TRUE(RescaleObjects(halved.m, 50, false));
  halved.PureStretch(1.2);
  EXPECT_NEAR(halved.m.allLines(4, 1).incrExt, -0.4, 1e-12);
  EXPECT_NEAR(halved.m.allLines(4, 1).finiteExt, -0.4, 1e-12);
  halved.m.shortStyle.borderColor = 0x0000FF;
  halved.m.lengStyle.borderColor = 0x00FF00;
  halved.m.longStyle.borderColor = 0xFF0000;
  EXPECT_EQ(LineColour(halved.m, 1), 0x00FF00u);
}

TEST(ObjectTransforms, RefusedValuesChangeNothing) {
  struct Case {
    const char* what;
    bool rotate;
    double value;
  } const cases[] = {
      {"percent 0", false, 0},
      {"empty field", false, ParseLenient("")},
      {"letters", false, ParseLenient("abc")},
      {"infinite percent", false, kInf},
      {"negative infinite percent", false, -kInf},
      {"NaN percent", false, kNaN},
      {"percent that carries points beyond the doubles", false, 1.5e308},
      // Points stay finite, but the lines' lengths (roots of sums of
      // squares) would not.
      {"percent whose lengths overflow", false, 1e156},
      {"percent that collapses the objects", false, 1e-300},
      {"infinite angle", true, kInf},
      {"NaN angle", true, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model t;
    const ModelState before = t.m;
    EXPECT_FALSE(c.rotate ? RotateObjects(t.m, c.value, true) : RescaleObjects(t.m, c.value, true));
    EXPECT_EQ(test::FirstDifference(t.m, before), "");
  }

  // Just inside: lengths of about 1e152.
  Model inside;
  EXPECT_TRUE(RescaleObjects(inside.m, 1e152, true));

  // A point far out (a model file from elsewhere) that a turn would carry
  // beyond the doubles: refused before any point moves.
  Model far;
  far.m.fossil(2, 2) = {1.7e308, 1.7e308};
  const ModelState before = far.m;
  EXPECT_FALSE(RotateObjects(far.m, 45, true));
  EXPECT_EQ(test::FirstDifference(far.m, before), "");
}

TEST(ObjectTransforms, VisitOnlyWhatTakesPartAndWhatExists) {
  // Counts larger than the storage: a particle-path grid smaller than
  // 2 x nlines by nstep, more outlines and vertices counted than stored.
  Model t;
  t.m.ParticlePaths.Resize(3, 1);
  t.m.nFossil = 6;
  t.m.nVertFossil = {0, 9, 2};
  for (const bool rotate : {true, false}) {
    SCOPED_TRACE(rotate ? "rotate" : "rescale");
    const ModelState before = t.m;
    ASSERT_TRUE(rotate ? RotateObjects(t.m, 30, true) : RescaleObjects(t.m, 120, true));
    EXPECT_EQ(t.m.ParticlePaths.RowBound(), 3);
    EXPECT_EQ(t.m.ParticlePaths.ColBound(), 1);
    EXPECT_NE(t.m.ParticlePaths(3, 1), before.ParticlePaths(3, 1));
    EXPECT_NE(t.m.fossil(1, 3), before.fossil(1, 3));
  }

  // No lines, fossils switched off: what they hold stays where it is.
  Model off;
  off.m.nlines = 0;
  off.m.FossilEntered = false;
  const ModelState before = off.m;
  ASSERT_TRUE(RotateObjects(off.m, 60, true));
  ASSERT_TRUE(RescaleObjects(off.m, 300, true));
  EXPECT_EQ(off.m.LnCoords, before.LnCoords);
  EXPECT_EQ(off.m.InitLnCoords, before.InitLnCoords);
  EXPECT_EQ(off.m.ParticlePaths, before.ParticlePaths);
  EXPECT_EQ(off.m.fossil, before.fossil);
  EXPECT_EQ(off.m.initfossil, before.initfossil);
  EXPECT_NE(off.m.circCoords, before.circCoords);
}

}  // namespace
}  // namespace qd
