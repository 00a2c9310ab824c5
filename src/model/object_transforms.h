#pragma once
// Rotate Objects and Rescale Objects: every object of the model turned or
// scaled as one rigid whole about the model centre BoxCoords[0].
//
// Neither is a deformation step: the step counter, the per-step records, the
// stored lengths, the entered line angles, CircCenter and the centre itself
// stay as they are, and nothing is logged or added to the Info table. The
// caller repaints the plot canvas.
//
// Both move the same points in the same order: the box corners, the fossil
// outlines (while they take part), the 72 circle points, the line ends and
// every recorded particle-path position (column 0 included), the triangle
// with its bisectors. With `alsoInitial` each point's undeformed copy, where
// the model keeps one, moves right after it; the particle paths move in every
// case. Only the storage that exists is visited, whatever the counts say.
//
// A value that would break the model is refused and nothing changes: the
// functions then return false.

#include "model/model_state.h"

namespace qd {

// Turns the objects by `degrees`, clockwise positive as seen on the screen
// (y grows downward); whole turns count for nothing, however many. Refused
// when the angle is not finite, or when a turned point would no longer be a
// finite number.
bool RotateObjects(ModelState& m, double degrees, bool alsoInitial);

// Scales every distance from the centre by percent / 100; circRad becomes
// |percent| / 100 times its value, whatever `alsoInitial` says. A negative
// percent also turns the points half way round the centre. Refused when the
// factor is 0 or not finite, when a point or the radius would no longer be a
// finite number, or when every point off the centre would land on it (a
// factor so small that it acts as 0: the shapes could never come back).
bool RescaleObjects(ModelState& m, double percent, bool alsoInitial);

}  // namespace qd
