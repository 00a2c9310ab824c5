#pragma once
// The undeformed reference objects inside the square box: the circle as 72
// points, the triangle with its three bisectors, and the lines.

#include "model/model_state.h"

namespace qd {

// The 72 circle points from CircCenter and circRad, the first at the top,
// clockwise on the screen, five degrees apart (accumulated point by point).
void LoadCircle(ModelState& m);

// The triangle, apex down, inscribed in the circle (circle set) or fitted into
// the box; its bisectors, their first lengths and its undeformed copy.
void LoadTri(ModelState& m);

// Lines 1..nlines at the angles of Langle across the circle or the box, their
// first lengths, particle-path column 0 and their undeformed copies.
void LoadLines(ModelState& m);

}  // namespace qd
