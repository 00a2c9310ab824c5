#pragma once
// What the Add Objects dialog's Okay does to the model: the chosen objects and
// line angles recorded, the Plot marks set to the choice, the step counter
// restarted, the line chooser refilled, the table emptied and placing mode on.
// The next drag on the plot canvas builds the objects (canvas_logic.h).

#include <array>
#include <string>

#include "model/model_state.h"
#include "model/observer.h"

namespace qd {

struct ObjectChoice {
  bool box = false;
  bool circle = false;
  bool triangle = false;
  bool lines = false;
  // The four angle fields as typed (UTF-8); read only when `lines` is set,
  // and an empty text is skipped. Any other text, a blank included, is a line
  // at the angle it begins with (0 when it begins with no number).
  std::array<std::string, 4> angleTexts;
};

// Records the choice in this order: the object flags; nlines and Langle from
// the filled angle fields; the marks of Plot > Triangle, Circle, Box, Lines;
// when no line was filled, two lines at 45 and -45 degrees with lines and
// boxLines set; nstep = 0; the chooser's rows with row 0 selected; the table
// emptied; draggingObjects set. Angles above the new nlines keep their
// values.
//
// An angle that does not read as a finite number ("1e999", a field of
// thousands of nines) would build lines of NaN: the choice is then refused,
// nothing changes, and the result is false.
bool AddObjects(ModelState& m, ModelObserver& observer, const ObjectChoice& choice);

// Whether every angle the choice would use reads as a finite number.
bool ObjectChoiceAnglesFinite(const ObjectChoice& choice);

}  // namespace qd
