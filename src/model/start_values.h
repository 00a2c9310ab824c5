#pragma once

#include "model/model_state.h"

namespace qd {

// The state every run starts from: counts, parameters, flags, the model centre
// at the centre of the plot canvas, the default styles and only the Plot Tab
// mark checked. Applied once at start-up; nothing restores it later.
void ApplyStartValues(ModelState& m, double canvasWidth, double canvasHeight);

}  // namespace qd
