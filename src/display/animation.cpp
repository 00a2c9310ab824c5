#include "display/animation.h"

#include "model/shear_steps.h"
#include "model/single_step.h"

namespace qd {

FrameResult AnimationFrame(ModelState& m, ModelObserver& observer, int shownTab, bool pressed) {
  // Each frame multiplies (pure shear) or adds to (simple shear) the
  // deformation, so a long animation can overflow however small its step.
  if (!StepKeepsFinite(m, m.pureShear ? StepKind::Pure : StepKind::Simple)) return FrameResult::Overflow;
  m.nstep = m.nstep + 1;
  m.kFrame = m.kFrame + 1;
  if (m.pureShear)
    PureT(m, observer);
  else
    SimpleT(m, observer);
  if (shownTab == 0)
    observer.InvalidatePlot();
  else if (shownTab == 1)
    observer.InvalidateMohr();
  return (pressed || m.kFrame == m.nFrames) ? FrameResult::Last : FrameResult::Running;
}

void FinishAnimation(ModelState& m, ModelObserver& observer) {
  observer.RecordStep(LogEntryKind::Animation);
  m.kFrame = 1;
}

}  // namespace qd
