/*
 * Steps an animation one frame at a time, shearing the model and repainting the shown tab, then
 * logs the finished animation and resets its frame count.
 */
#include "main_window/core/animation.h"

#include "model/shear_steps.h"

namespace qd {

bool AnimationFrame(ModelState& m, ModelObserver& observer, int shownTab, bool pressed) {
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
  // True ends the animation: a press stops it, or the last frame was reached.
  return pressed || m.kFrame == m.nFrames;
}

void FinishAnimation(ModelState& m, ModelObserver& observer) {
  observer.RecordStep(LogEntryKind::Animation);
  m.kFrame = 1;
}

}  // namespace qd
