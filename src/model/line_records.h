#pragma once

#include "model/model_state.h"
#include "model/observer.h"

namespace qd {

// Records the length, angle and extensions of the three bisectors and every
// line for step nstep in allLines, and adds that step's row to the Info table
// for the entry the chooser shows. When the table's row count is out of step
// with nstep the table is rebuilt from allLines instead.
void AddtoAllLines(ModelState& m, ModelObserver& observer);

}  // namespace qd
