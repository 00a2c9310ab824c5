#pragma once
// One tick of a running animation, without Qt: the main window's timer calls
// AnimationFrame on every tick and, when it answers anything but Running,
// switches itself off and calls FinishAnimation (after Overflow it also
// tells the user why the animation stopped early).

#include "model/model_state.h"
#include "model/observer.h"

namespace qd {

// The tab the main window shows: 0 Plot, 1 Mohrs Circle, 2 Info.
//
enum class FrameResult {
  Running,   // the frame ran; more follow
  Last,      // the frame ran and ends the animation
  Overflow,  // the frame would leave the model not finite: nothing ran
};

// One frame: nstep + 1 and kFrame + 1, a pure shear step when pureShear is
// set, else a simple shear step; the canvas of the shown tab invalidated
// (none on the Info tab, whose table has already gained its row). True when
// the animation ends with this frame: the user pressed a mouse button (or
// Esc) since the last tick, or kFrame reached nFrames. A count of 0 or less
// is never reached, so such an animation runs until a press. A frame that
// would overflow the model is not run at all (Overflow): the steps so far
// stay, and the animation ends there.
FrameResult AnimationFrame(ModelState& m, ModelObserver& observer, int shownTab, bool pressed);

// The end of an animation: its "Animation" log entry, written while kFrame
// still counts the frames run, then kFrame = 1.
void FinishAnimation(ModelState& m, ModelObserver& observer);

}  // namespace qd
