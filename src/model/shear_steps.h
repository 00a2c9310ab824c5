#pragma once
// The three shear steps about the model centre BoxCoords[0].
//
// Calling protocol: set the parameters (gam; ex and ey; or ex and gam), raise
// nstep by 1, call the step; then, as the caller's business, set the kind of
// the last step, write the log entry and repaint. A step records its own
// history (particle paths, line records, the Info table row).
//
// A step called with parameters its validator refuses moves nothing but is
// still recorded like any other step (nstep has already been raised), so the
// history and the table stay in step and no NaN or infinity reaches a point.

#include "model/model_state.h"
#include "model/observer.h"

namespace qd {

// Stores the present line and bisector lengths as the lengths before the step.
void CalcLineLengths(ModelState& m);

void PureT(ModelState& m, ModelObserver& observer);     // stretches 1 + ex, 1 + ey
void SimpleT(ModelState& m, ModelObserver& observer);   // horizontal shear strain gam
void GeneralT(ModelState& m, ModelObserver& observer);  // stretch 1 + ex with shear gam

// Whether the parameters give a sound step. Callers check before they raise
// nstep, so that a refused step changes nothing.
bool PureShearParamsValid(double ex, double ey);      // finite, no stretch of 0
bool SimpleShearParamsValid(double gam);              // finite
// Finite, 1 + ex > 0 (the step takes its logarithm), and a finite shear term.
bool GeneralShearParamsValid(double ex, double gam);

// Whether one step with these parameters is sound (as above) and keeps every
// point and every line record of the model finite (model/finite_step.h).
// Every caller asks before it raises nstep and refuses the step otherwise.
bool PureStepKeepsFinite(const ModelState& m, double ex, double ey);
bool SimpleStepKeepsFinite(const ModelState& m, double gam);
bool GeneralStepKeepsFinite(const ModelState& m, double ex, double gam);

}  // namespace qd
