// The single-step protocol, Repeat with Previous Params, and Add Objects'
// effect on the model.

#include "model/single_step.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/add_objects.h"
#include "support/fake_observer.h"
#include "support/placed_model.h"

namespace qd {
namespace {

using test::FakeObserver;
using test::PlaceObjects;

// Records the order of the observer calls the protocol makes.
class OrderObserver : public FakeObserver {
 public:
  using FakeObserver::FakeObserver;
  // Forwards to the fake first so its bookkeeping still runs, then appends a label; the other
  // overrides do the same, so calls lists the protocol's observer calls in the order they came.
  void RecordStep(LogEntryKind kind) override {
    FakeObserver::RecordStep(kind);
    calls.push_back("log " + std::string(LogEntryKindName(kind)));
  }
  void InvalidatePlot() override {
    FakeObserver::InvalidatePlot();
    calls.emplace_back("plot");
  }
  void InvalidateMohr() override {
    FakeObserver::InvalidateMohr();
    calls.emplace_back("mohr");
  }
  // Records rows - 1, so a call reporting 2 rows after the first step is logged as "row 1".
  void ShowTableRows(std::int64_t record, std::int64_t rows) override {
    FakeObserver::ShowTableRows(record, rows);
    calls.push_back("row " + std::to_string(rows - 1));
  }
  std::vector<std::string> calls;
};

struct Placed {
  ModelState m;
  // Declared after m, so m is constructed before the observer that takes it.
  OrderObserver obs{m};
  Placed() {
    test::Placement p;
    p.angles = {30, -60};
    PlaceObjects(m, obs, p);
    // Drops the placement's own calls, leaving only those of the step under test.
    obs.calls.clear();
  }
};

// A fresh Placed per kind keeps steps from piling up: each kind must count one step, keep only its
// own flag and add one particle-path column.
TEST(ApplySingleStep, CountStepFlagsLogThenRepaints) {
  const StepKind kinds[] = {StepKind::Pure, StepKind::Simple, StepKind::General};
  for (StepKind kind : kinds) {
    Placed t;
    t.m.ex = 1;
    t.m.ey = -0.5;
    t.m.gam = 0.3;
    t.m.pureShear = t.m.SimpleShear = t.m.GeneralShear = true;
    ApplySingleStep(t.m, t.obs, kind);
    EXPECT_EQ(t.m.nstep, 1);
    EXPECT_EQ(t.m.pureShear, kind == StepKind::Pure);
    EXPECT_EQ(t.m.SimpleShear, kind == StepKind::Simple);
    EXPECT_EQ(t.m.GeneralShear, kind == StepKind::General);
    // The step records its row before the entry, which reads the new state.
    EXPECT_EQ(t.obs.calls, (std::vector<std::string>{"row 1", "log Single step", "plot", "mohr"}));
    EXPECT_EQ(t.m.ParticlePaths.ColBound(), 1);
  }
}

// The pure step scales offsets from the centre by 1 + ex = 2 across and 1 + ey = 0.5 down, so a
// corner 10 right of the centre ends 20 right of it. Offsets are taken from the old centre, so the
// centre must not move either.
TEST(ApplySingleStep, PureShearStretchesTheBox) {
  Placed t;
  t.m.ex = 1;
  t.m.ey = -0.5;
  const ModelState before = t.m;
  ApplySingleStep(t.m, t.obs, StepKind::Pure);
  const Vertex c = before.BoxCoords[0];
  for (int i = 1; i <= 4; ++i) {
    EXPECT_DOUBLE_EQ(t.m.BoxCoords[i].x - c.x, 2 * (before.BoxCoords[i].x - c.x));
    EXPECT_DOUBLE_EQ(t.m.BoxCoords[i].y - c.y, 0.5 * (before.BoxCoords[i].y - c.y));
  }
}

// ex = -1 makes the horizontal stretch 1 + ex zero, which pure and general steps refuse while a
// simple step with gam = 0.5 accepts it; ex = -3, a stretch of -2, passes for pure shear but not
// for a general step.
TEST(StepParamsValid, ByKind) {
  ModelState m;
  m.ex = -1;
  m.ey = 0;
  m.gam = 0.5;
  EXPECT_FALSE(StepParamsValid(m, StepKind::Pure));
  EXPECT_TRUE(StepParamsValid(m, StepKind::Simple));
  EXPECT_FALSE(StepParamsValid(m, StepKind::General));
  m.ex = -3;  // a flip: fine for pure shear, no logarithm for a general step
  m.ey = -1.5;
  EXPECT_TRUE(StepParamsValid(m, StepKind::Pure));
  EXPECT_FALSE(StepParamsValid(m, StepKind::General));
  m.gam = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(StepParamsValid(m, StepKind::Simple));
}

// With several flags set, pure wins over simple and simple over general. The repeat must move the
// box exactly as ApplySingleStep of that kind does on a separate placement, yet leave the flags
// alone and log after both repaints rather than before.
TEST(RepeatPreviousStep, RunsTheFirstKindSetWithStoredParams) {
  struct Case {
    bool pure, simple, general;
    StepKind expected;
  } const cases[] = {
      {true, false, false, StepKind::Pure},    {false, true, false, StepKind::Simple},
      {false, false, true, StepKind::General}, {true, true, true, StepKind::Pure},
      {false, true, true, StepKind::Simple},
  };
  for (const Case& c : cases) {
    Placed t;
    t.m.ex = 0.5;
    // Stretches 1.5 and 1/1.5 multiply to 1, keeping the area.
    t.m.ey = 1 / 1.5 - 1;
    t.m.gam = 0.4;
    t.m.pureShear = c.pure;
    t.m.SimpleShear = c.simple;
    t.m.GeneralShear = c.general;

    // The same step applied through the protocol on a copy.
    Placed ref;
    ref.m.ex = t.m.ex;
    ref.m.ey = t.m.ey;
    ref.m.gam = t.m.gam;
    ApplySingleStep(ref.m, ref.obs, c.expected);

    // ASSERT, so a refused repeat ends the case before its comparisons.
    ASSERT_EQ(RepeatPreviousStep(t.m, t.obs), RepeatResult::Applied);
    EXPECT_EQ(t.m.nstep, 1);
    EXPECT_EQ(t.m.BoxCoords, ref.m.BoxCoords);
    EXPECT_EQ(t.m.pureShear, c.pure);  // flags untouched
    EXPECT_EQ(t.m.SimpleShear, c.simple);
    EXPECT_EQ(t.m.GeneralShear, c.general);
    EXPECT_EQ(t.obs.calls, (std::vector<std::string>{"row 1", "plot", "mohr", "log Single step"}));
  }
}

// A fresh placement flags no kind, so there is nothing to repeat; the two refusals after it must
// not count a step, move the box or call the observer.
TEST(RepeatPreviousStep, NothingToRepeatOrBadParamsChangeNothing) {
  Placed t;
  const ModelState before = t.m;
  EXPECT_EQ(RepeatPreviousStep(t.m, t.obs), RepeatResult::NothingToRepeat);
  EXPECT_EQ(t.m.nstep, 0);
  EXPECT_TRUE(t.obs.calls.empty());

  // As a model file may bring: a general step whose stretch is not positive.
  t.m.GeneralShear = true;
  // A stretch 1 + ex = -0.5 is not positive.
  t.m.ex = -1.5;
  EXPECT_EQ(RepeatPreviousStep(t.m, t.obs), RepeatResult::Refused);
  t.m.GeneralShear = false;
  // Pure shear alone: ex = 0 is a stretch of 1, so only the NaN ey can cause the refusal.
  t.m.pureShear = true;
  t.m.ex = 0;
  t.m.ey = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(RepeatPreviousStep(t.m, t.obs), RepeatResult::Refused);
  EXPECT_EQ(t.m.nstep, 0);
  EXPECT_EQ(t.m.BoxCoords, before.BoxCoords);
  EXPECT_TRUE(t.obs.calls.empty());
}

// --- Add Objects ----------------------------------------------------------------

TEST(AddObjects, FilledFieldsArePackedInOrder) {
  // Angles in fields 1 and 3 are packed into Langle[1] and Langle[2], so nlines counts angles
  // read, not fields. Adding objects also resets nstep from 5 to 0, starts dragging and sets the
  // marks of the chosen objects.
  ModelState m;
  FakeObserver obs(m);
  m.nstep = 5;
  m.Langle[3] = 77;
  m.Langle[4] = 88;
  obs.table.resize(6);
  ObjectChoice c;
  c.box = true;
  c.triangle = true;
  c.lines = true;
  c.angleTexts = {"30", "", "-60", ""};
  AddObjects(m, obs, c);

  EXPECT_TRUE(m.box);
  EXPECT_FALSE(m.circle);
  EXPECT_TRUE(m.triangle);
  EXPECT_TRUE(m.lines);
  EXPECT_EQ(m.nlines, 2);
  EXPECT_EQ(m.Langle[1], 30);
  EXPECT_EQ(m.Langle[2], -60);
  EXPECT_EQ(m.Langle[3], 77);  // above nlines: kept, unread
  EXPECT_EQ(m.Langle[4], 88);
  EXPECT_FALSE(m.boxLines);
  EXPECT_EQ(m.nstep, 0);
  EXPECT_TRUE(m.draggingObjects);
  EXPECT_TRUE(m.marks[MenuMark::PlotBox]);
  EXPECT_FALSE(m.marks[MenuMark::PlotCircle]);
  EXPECT_TRUE(m.marks[MenuMark::PlotTriangle]);
  EXPECT_TRUE(m.marks[MenuMark::PlotLines]);
  EXPECT_GE(obs.marksChanges, 1);
  EXPECT_EQ(obs.chooser, (std::vector<std::string>{"Triangle bisector 1", "Triangle bisector 2",
                                                   "Triangle bisector 3", "Line 1", "Line 2"}));
  EXPECT_EQ(obs.chooserIndex, 0);
  EXPECT_TRUE(obs.table.empty());  // emptied after the chooser's refill
}

// Lines ticked with nothing typed, or unticked with angles typed, both fall back to lines at 45
// and -45 with lines and boxLines set; the PlotLines mark follows the tick box, not the fallback.
TEST(AddObjects, FallbackToTwoBoxLines) {
  struct Case {
    bool lines;
    std::array<std::string, 4> texts;
    bool linesMark;
  } const cases[] = {
      {true, {"", "", "", ""}, true},       // Lines ticked, nothing typed
      {false, {"10", "20", "", ""}, false}, // Lines unticked: the fields are not read
  };
  for (const Case& c : cases) {
    ModelState m;
    FakeObserver obs(m);
    m.marks[MenuMark::PlotFossil] = true;
    ObjectChoice choice;
    choice.circle = true;
    choice.lines = c.lines;
    choice.angleTexts = c.texts;
    AddObjects(m, obs, choice);
    EXPECT_EQ(m.nlines, 2);
    EXPECT_EQ(m.Langle[1], 45);
    EXPECT_EQ(m.Langle[2], -45);
    EXPECT_TRUE(m.lines);
    EXPECT_TRUE(m.boxLines);
    EXPECT_EQ(m.marks[MenuMark::PlotLines], c.linesMark);
    EXPECT_TRUE(m.marks[MenuMark::PlotFossil]);  // untouched
    EXPECT_EQ(obs.chooser.size(), 5u);
  }
}

// A space or letters still make a line, read leniently as 0; "12.5deg" keeps its leading number
// and "-1e1" reads as -10. Typed lines do not clear a boxLines flag already set.
TEST(AddObjects, BlankAndLettersAreLinesAtZeroAndBoxLinesStays) {
  ModelState m;
  FakeObserver obs(m);
  m.boxLines = true;  // from an earlier fallback
  ObjectChoice c;
  c.lines = true;
  c.angleTexts = {" ", "abc", "12.5deg", "-1e1"};
  AddObjects(m, obs, c);
  EXPECT_EQ(m.nlines, 4);
  EXPECT_EQ(m.Langle[1], 0);
  EXPECT_EQ(m.Langle[2], 0);
  EXPECT_EQ(m.Langle[3], 12.5);
  EXPECT_EQ(m.Langle[4], -10);
  EXPECT_TRUE(m.boxLines);
  EXPECT_FALSE(m.marks[MenuMark::PlotBox]);

  // Nothing chosen at all: still two lines, so the model holds objects.
  ModelState none;
  FakeObserver obs2(none);
  AddObjects(none, obs2, ObjectChoice{});
  EXPECT_TRUE(none.HasObjects());
  EXPECT_FALSE(none.marks[MenuMark::PlotLines]);
}

}  // namespace
}  // namespace qd
