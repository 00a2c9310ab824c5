#include "display/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/log_entry.h"
#include "model/single_step.h"
#include "model/strain_measures.h"
#include "support/fake_observer.h"
#include "support/placed_model.h"
#include "support/state_compare.h"

namespace qd {
namespace {

using test::FakeObserver;

struct Animated : test::PlacedModel {
  explicit Animated(const AnimationSetup& setup) : PlacedModel({30}) {
    ApplyAnimationSetup(m, setup);
    obs.recordedKinds.clear();
    obs.plotInvalidations = obs.mohrInvalidations = 0;
  }
  // Ticks until a frame ends the animation (at most `limit`); the frames run.
  int Run(int limit, int tab = 0, int pressAt = -1) {
    for (int i = 1; i <= limit; ++i) {
      if (AnimationFrame(m, obs, tab, i == pressAt) != FrameResult::Running) {
        FinishAnimation(m, obs);
        return i;
      }
    }
    return limit;
  }
};

TEST(Animation, RunsItsFramesThenLogsOnce) {
  Animated a(PureShearAnimation(5, 0.1));
  a.m.nstep = 0;
  EXPECT_EQ(a.Run(100), 5);
  EXPECT_EQ(a.m.nstep, 5);
  EXPECT_EQ(a.m.kFrame, 1);
  EXPECT_EQ(a.obs.table.size(), 6u);  // step 0 and five frames
  EXPECT_EQ(a.obs.recordedKinds, (std::vector<std::string>{"Animation"}));
  EXPECT_EQ(a.obs.plotInvalidations, 5);
  EXPECT_EQ(a.obs.mohrInvalidations, 0);
  EXPECT_NEAR(a.m.BoxCoords[2].x - a.m.BoxCoords[1].x, 200 * std::pow(1.1, 5), 1e-9);
}

TEST(Animation, EntryReadsTheFrameCountBeforeItIsReset) {
  struct Spy : FakeObserver {
    using FakeObserver::FakeObserver;
    const ModelState* state = nullptr;
    std::int64_t kFrameSeen = -1;
    void RecordStep(LogEntryKind kind) override {
      FakeObserver::RecordStep(kind);
      kFrameSeen = state->kFrame;
    }
  };
  ModelState m;
  Spy spy(m);
  spy.state = &m;
  ApplyAnimationSetup(m, SimpleShearAnimation(3, 10));
  int frames = 0;
  while (AnimationFrame(m, spy, 2, false) == FrameResult::Running) ++frames;
  FinishAnimation(m, spy);
  EXPECT_EQ(frames + 1, 3);
  EXPECT_EQ(spy.kFrameSeen, 3);
  EXPECT_EQ(m.kFrame, 1);
  EXPECT_EQ(spy.plotInvalidations + spy.mohrInvalidations, 0);  // Info tab: no canvas
}

TEST(Animation, PressStopsAfterItsFrameAndNonPositiveCountRunsOn) {
  Animated a(SimpleShearAnimation(0, 5));
  EXPECT_EQ(a.Run(40, 1), 40);  // 0 frames: never reached
  EXPECT_EQ(a.obs.recordedKinds.size(), 0u);
  EXPECT_EQ(a.obs.mohrInvalidations, 40);

  Animated b(SimpleShearAnimation(-3, 5));
  EXPECT_EQ(b.Run(50, 0, 7), 7);  // the pressed tick's frame still counts
  EXPECT_EQ(b.m.nstep, 7);
  EXPECT_EQ(b.obs.recordedKinds, (std::vector<std::string>{"Animation"}));

  Animated c(PureShearAnimation(10, 0.1));
  EXPECT_EQ(c.Run(50, 0, 1), 1);
}

TEST(Animation, FrameThatWouldOverflowStopsTheAnimationBeforeIt) {
  // Each frame stretches by about 1e15: lengths of 200 reach 2e152 after
  // ten frames, and an eleventh would square to beyond the largest double.
  Animated a(PureShearAnimation(100, 1e15));
  for (int i = 1; i <= 10; ++i) ASSERT_EQ(AnimationFrame(a.m, a.obs, 0, false), FrameResult::Running);
  const ModelState before = a.m;
  EXPECT_EQ(AnimationFrame(a.m, a.obs, 0, false), FrameResult::Overflow);
  EXPECT_EQ(a.m.nstep, before.nstep);
  EXPECT_EQ(a.m.kFrame, 10);
  EXPECT_EQ(a.m.BoxCoords, before.BoxCoords);
  EXPECT_EQ(a.obs.table.size(), 11u);
  FinishAnimation(a.m, a.obs);
  EXPECT_EQ(a.obs.recordedKinds, (std::vector<std::string>{"Animation"}));
  for (const LineData& d : a.m.allLines.Data()) EXPECT_TRUE(std::isfinite(d.length));
}

// Repeat with Previous Params after an animation is one more frame of it,
// whatever kind of single step came before: the animation's set-up records
// its kind as a single step's Okay does. Among the cases the one that used to
// go wrong: a general shear, then simple-shear frames, and Repeat applied the
// general shear again.
TEST(Animation, RepeatAfterAnAnimationIsOneMoreFrame) {
  struct Single {
    const char* name;
    StepKind kind;
    double ex, ey, gam;
  } const singles[] = {
      {"pure", StepKind::Pure, 0.5, 1 / 1.5 - 1, 0.4},
      {"simple", StepKind::Simple, 0.2, 1 / 1.2 - 1, 0.3},
      {"general", StepKind::General, 0.5, 1 / 1.5 - 1, 0.5},  // stretch 1.5, gamma 0.5
  };
  struct Frames {
    AnimationSetup setup;
    const char* entry;  // how the animation's log entry begins
    const char* step;   // how Repeat's single-step entry names its step
  } const animations[] = {
      {PureShearAnimation(4, 0.1), "\nPure shear animation:  4 frames",
       "Pure shear:   extension parallel to Horizontal-axis = 10.0 %"},
      {SimpleShearAnimation(10, 3), "\nSimple shear animation:  10 frames",
       "Simple shear:   incremental psi = 3.0\u00B0"},
  };
  for (const Single& single : singles) {
    for (const Frames& frames : animations) {
      SCOPED_TRACE(std::string(single.name) + " step, then " + frames.entry);
      test::PlacedModel t({30, -60});
      t.m.ex = single.ex;
      t.m.ey = single.ey;
      t.m.gam = single.gam;
      ApplySingleStep(t.m, t.obs, single.kind);

      ApplyAnimationSetup(t.m, frames.setup);
      EXPECT_EQ(t.m.pureShear, frames.setup.pure);
      EXPECT_EQ(t.m.SimpleShear, !frames.setup.pure);
      EXPECT_FALSE(t.m.GeneralShear);
      while (AnimationFrame(t.m, t.obs, 0, false) == FrameResult::Running) {
      }
      // The entry as FinishAnimation has it written, while kFrame counts the frames.
      EXPECT_EQ(BuildLogEntry(t.m, LogEntryKind::Animation, "d", "t").text.rfind(frames.entry, 0), 0u);
      FinishAnimation(t.m, t.obs);
      EXPECT_EQ(t.m.nstep, 1 + frames.setup.nFrames);

      // One more frame, on a copy.
      ModelState next = t.m;
      FakeObserver nextObs(next);
      nextObs.table = t.obs.table;
      ASSERT_NE(AnimationFrame(next, nextObs, 0, false), FrameResult::Overflow);

      ASSERT_EQ(RepeatPreviousStep(t.m, t.obs), RepeatResult::Applied);
      next.kFrame = t.m.kFrame;  // the frame counts itself; Repeat is no frame
      EXPECT_EQ(test::FirstDifference(t.m, next), "");
      EXPECT_EQ(t.obs.table, nextObs.table);
      const std::string entry = BuildLogEntry(t.m, LogEntryKind::SingleStep, "d", "t").text;
      EXPECT_EQ(entry.rfind("\n" + std::to_string(t.m.nstep) + ".  " + frames.step, 0), 0u) << entry;
    }
  }
}

}  // namespace
}  // namespace qd
