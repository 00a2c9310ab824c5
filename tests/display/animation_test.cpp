#include "display/animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/strain_measures.h"
#include "support/fake_observer.h"
#include "support/placed_model.h"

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

}  // namespace
}  // namespace qd
