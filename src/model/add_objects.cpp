#include "model/add_objects.h"

#include <cmath>

#include "model/info_table.h"
#include "platform/number_text.h"

namespace qd {

bool ObjectChoiceAnglesFinite(const ObjectChoice& choice) {
  if (!choice.lines) return true;
  for (const std::string& text : choice.angleTexts)
    if (!text.empty() && !std::isfinite(ParseLenient(text))) return false;
  return true;
}

bool AddObjects(ModelState& m, ModelObserver& observer, const ObjectChoice& choice) {
  if (!ObjectChoiceAnglesFinite(choice)) return false;
  m.box = choice.box;
  m.circle = choice.circle;
  m.triangle = choice.triangle;
  m.lines = choice.lines;

  // Filled fields are packed into Langle[1], [2], ... in field order; there
  // are four fields, so nlines never passes the bound of the line arrays.
  m.nlines = 0;
  if (m.lines) {
    for (const std::string& text : choice.angleTexts) {
      if (text.empty()) continue;
      m.nlines = m.nlines + 1;
      m.Langle[static_cast<std::size_t>(m.nlines)] = ParseLenient(text);
    }
  }

  m.marks[MenuMark::PlotTriangle] = m.triangle;
  m.marks[MenuMark::PlotCircle] = m.circle;
  m.marks[MenuMark::PlotBox] = m.box;
  m.marks[MenuMark::PlotLines] = m.lines;
  observer.MarksChanged();

  // Without a line the model still gets two, on the diagonals of the box;
  // the Lines mark keeps the choice, so they may be measured but not drawn.
  if (m.nlines == 0) {
    m.nlines = 2;
    m.Langle[1] = 45;
    m.Langle[2] = -45;
    m.lines = true;
    m.boxLines = true;
  }

  m.nstep = 0;
  ResetChooser(m, observer);
  // After the chooser: selecting its row refills the table, which must be
  // empty until the release records step 0.
  observer.ClearTable();
  m.draggingObjects = true;
  return true;
}

}  // namespace qd
