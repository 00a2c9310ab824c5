#pragma once

#include "model/model_state.h"
#include "model/observer.h"

namespace qd {

// Back to step 0: the objects from their undeformed copies (the circle rebuilt
// from its centre and radius), their first and previous lengths measured from
// those copies, one particle-path and record column, the table restarted, a
// new "Start of Run" entry in the log.
void RevertModel(ModelState& m, ModelObserver& observer);

}  // namespace qd
