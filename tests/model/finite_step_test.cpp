// Steps that would leave infinity or NaN in the model are refused before the
// step counter moves; steps just inside the range run and stay finite.

#include "model/finite_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/shear_steps.h"
#include "model/single_step.h"
#include "support/placed_model.h"
#include "support/state_compare.h"

namespace qd {
namespace {

using test::PlacedModel;

// A map p' = M p + t, M having the rows (xx, xy) and (yx, yy), built to keep
// the point c fixed: the form of a rigid turn or a scaling of the objects.
struct AffineMap {
  double xx = 1, xy = 0, yx = 0, yy = 1;
  double tx = 0, ty = 0;
  void operator()(Vertex& p) const {
    const double x = p.x;
    const double y = p.y;
    p.x = xx * x + xy * y + tx;
    p.y = yx * x + yy * y + ty;
  }
};

AffineMap AffineAbout(double xx, double xy, double yx, double yy, const Vertex& c) {
  AffineMap f{xx, xy, yx, yy, 0, 0};
  f.tx = c.x - (xx * c.x + xy * c.y);
  f.ty = c.y - (yx * c.x + yy * c.y);
  return f;
}

bool AllFinite(const ModelState& m) {
  for (const Vertex& p : test::MovablePoints(m))
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  for (const LineData& d : m.allLines.Data())
    if (!std::isfinite(d.length) || !std::isfinite(d.angle) || !std::isfinite(d.incrExt) ||
        !std::isfinite(d.finiteExt))
      return false;
  return true;
}

// The default placement: a 200-pixel square, so coordinate differences are
// about 200 and a length overflows once a difference passes about 1.3e154.
struct StepCase {
  const char* name;
  StepKind kind;
  double ex, ey, gam;
  bool finite;
};

const StepCase kStepCases[] = {
    {"simple inside", StepKind::Simple, 0, 0, 1e150, true},
    {"simple outside (lengths overflow)", StepKind::Simple, 0, 0, 1e153, false},
    {"simple 1e308 (points overflow)", StepKind::Simple, 0, 0, 1e308, false},
    {"simple -1e308", StepKind::Simple, 0, 0, -1e308, false},
    {"pure inside", StepKind::Pure, 1e150, -0.5, 0, true},
    {"pure outside", StepKind::Pure, 1e153, 0, 0, false},
    {"pure outside by y", StepKind::Pure, 0, 1e153, 0, false},
    {"general inside", StepKind::General, 1, 0, 1e150, true},
    {"general outside by shear", StepKind::General, 1, 0, 1e153, false},
    {"general outside by stretch", StepKind::General, 1e153, 0, 0, false},
    {"general as simple outside", StepKind::General, 0, 0, 1e308, false},
};

TEST(FiniteStep, SheetAndRepeatStepsJustInsideAndOutside) {
  for (const StepCase& c : kStepCases) {
    SCOPED_TRACE(c.name);
    PlacedModel t({30, -999});  // line 2 held in place
    t.m.ex = c.ex;
    t.m.ey = c.ey;
    t.m.gam = c.gam;
    ASSERT_TRUE(StepParamsValid(t.m, c.kind));
    EXPECT_EQ(StepKeepsFinite(t.m, c.kind), c.finite);

    // Repeat runs the recorded kind with the stored parameters.
    t.m.pureShear = c.kind == StepKind::Pure;
    t.m.SimpleShear = c.kind == StepKind::Simple;
    t.m.GeneralShear = c.kind == StepKind::General;
    const ModelState before = t.m;
    const auto rows = t.obs.table.size();
    const RepeatResult r = RepeatPreviousStep(t.m, t.obs);
    if (c.finite) {
      EXPECT_EQ(r, RepeatResult::Applied);
      EXPECT_EQ(t.m.nstep, 1);
      EXPECT_TRUE(AllFinite(t.m));
    } else {
      EXPECT_EQ(r, RepeatResult::Overflow);
      EXPECT_EQ(test::FirstDifference(t.m, before), "");
      EXPECT_EQ(t.obs.table.size(), rows);
      EXPECT_TRUE(t.obs.log.empty());
    }
  }
}

TEST(FiniteStep, RepeatedStretchIsRefusedWhenItWouldOverflow) {
  PlacedModel t;
  t.m.ex = 1e100 - 1;
  t.m.ey = 0;
  ASSERT_TRUE(StepKeepsFinite(t.m, StepKind::Pure));
  ApplySingleStep(t.m, t.obs, StepKind::Pure);  // lengths now about 1e102
  ASSERT_TRUE(AllFinite(t.m));
  // A second stretch would make lengths of 1e202, whose squares overflow.
  const ModelState before = t.m;
  EXPECT_EQ(RepeatPreviousStep(t.m, t.obs), RepeatResult::Overflow);
  EXPECT_EQ(test::FirstDifference(t.m, before), "");
}

TEST(FiniteStep, FossilVerticesCount) {
  PlacedModel t;
  test::SetFossils(t.m, {{{600, 300}, {1e308, 300}, {600, 310}}});
  EXPECT_TRUE(PureStepKeepsFinite(t.m, 0, 0));
  EXPECT_FALSE(PureStepKeepsFinite(t.m, 1, 0));  // the far vertex doubles to infinity
  t.m.FossilEntered = false;                      // fossils that take no part do not count
  EXPECT_TRUE(PureStepKeepsFinite(t.m, 1, 0));
}

TEST(FiniteStep, AffineMapsForObjectTransforms) {
  PlacedModel t;
  const Vertex c = t.m.BoxCoords[0];
  const double a = 0.5;
  // A rotation about the centre keeps the centre and the model finite.
  const AffineMap turn = AffineAbout(std::cos(a), std::sin(a), -std::sin(a), std::cos(a), c);
  Vertex centre = c;
  turn(centre);
  EXPECT_NEAR(centre.x, c.x, 1e-9);
  EXPECT_NEAR(centre.y, c.y, 1e-9);
  EXPECT_TRUE(MapKeepsModelFinite(t.m, turn));
  EXPECT_TRUE(MapKeepsModelFinite(t.m, AffineAbout(1e150, 0, 0, 1e150, c)));
  EXPECT_FALSE(MapKeepsModelFinite(t.m, AffineAbout(1e153, 0, 0, 1e153, c)));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(MapKeepsModelFinite(t.m, AffineAbout(nan, 0, 0, 1, c)));
  // A per-point map works the same way.
  EXPECT_FALSE(MapKeepsModelFinite(t.m, [](Vertex& p) { p.y = p.y * 1e308 * 10; }));
}

TEST(FiniteStep, WhatIsAlreadyNotFiniteDoesNotBlockSteps) {
  // A line of length 0 at step 0 already has infinite extensions in every
  // record; that is the history, not this step.
  PlacedModel t({30, 60});
  t.m.allLines(4, 0).length = 0;
  EXPECT_TRUE(SimpleStepKeepsFinite(t.m, 0.5));
  // A model file saved after an overflow: one line and its record already
  // infinite. Steps that keep the rest finite still run.
  const double inf = std::numeric_limits<double>::infinity();
  t.m.LnCoords[2][1].x = inf;
  t.m.allLines(5, 0).length = inf;
  EXPECT_TRUE(SimpleStepKeepsFinite(t.m, 0.5));
  EXPECT_FALSE(SimpleStepKeepsFinite(t.m, 1e153));
}

}  // namespace
}  // namespace qd
