#pragma once
// One deformation step as the dialogs and Repeat with Previous Params apply
// it: the counter raised, the step run, the kind recorded, the log entry
// written after the step (it reads the new state), both canvases repainted.
//
// Callers check the parameters first (StepParamsValid): a refused step must
// leave nstep and everything else untouched.

#include "model/model_state.h"
#include "model/observer.h"

namespace qd {

enum class StepKind { Pure, Simple, General };

// Whether the model's parameters give a sound step of this kind (finite, no
// stretch of 0; a general step also needs 1 + ex > 0).
bool StepParamsValid(const ModelState& m, StepKind kind);

// Whether the step of this kind with the model's parameters is sound and
// keeps the model finite (shear_steps.h).
bool StepKeepsFinite(const ModelState& m, StepKind kind);

// The Okay of a single-step dialog, with the parameters already in the model:
// nstep + 1, the step, the kind flags (this kind only), "Single Step" logged,
// the plot and then the Mohr canvas invalidated.
void ApplySingleStep(ModelState& m, ModelObserver& observer, StepKind kind);

// The kind Repeat with Previous Params runs: the first of pureShear,
// SimpleShear, GeneralShear that is set; false when none is.
bool PreviousStepKind(const ModelState& m, StepKind& kind);

enum class RepeatResult {
  NothingToRepeat,  // no kind recorded: nothing changed
  Refused,          // the stored parameters give no sound step: nothing changed
  Overflow,         // the step would leave the model not finite: nothing changed
  Applied,
};

// Repeat with Previous Params: the step of the recorded kind with the stored
// parameters; the flags stay as they are; both canvases invalidated, then
// "Single step" logged.
RepeatResult RepeatPreviousStep(ModelState& m, ModelObserver& observer);

}  // namespace qd
