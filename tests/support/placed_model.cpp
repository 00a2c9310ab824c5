/*
 * Builds test models in three steps. PlaceObjects resets a ModelState to its start values and
 * places the box, circle, triangle and lines around one centre. SetFossils loads the same outlines
 * into both the current and the initial fossil sets. MovablePoints gathers box corners, circle
 * points, triangle points, line ends and fossil vertices in that fixed order. Arrays here count
 * from 1, so slot 0 is the box centre or left at zero.
 */
#include "support/placed_model.h"

#include "model/construction.h"
#include "model/info_table.h"
#include "model/line_records.h"
#include "model/start_values.h"

namespace qd::test {

void PlaceObjects(ModelState& m, FakeObserver& observer, const Placement& p) {
  ApplyStartValues(m, kDesignCanvasSize.width, kDesignCanvasSize.height);
  m.box = true;
  m.circle = p.circle;
  m.triangle = true;
  m.nlines = static_cast<std::int64_t>(p.angles.size());
  m.lines = m.nlines > 0;
  // Angles are stored from slot 1, matching the model's numbering of lines.
  for (std::size_t i = 0; i < p.angles.size(); ++i) m.Langle[i + 1] = p.angles[i];
  m.nstep = 0;
  ResetChooser(m, observer);
  observer.ClearTable();

  const double cx = p.centre.x;
  const double cy = p.centre.y;
  const double h = p.halfSide;
  // Slot 0 is the centre, then the four corners. For example, centre (623, 325) with halfSide 100
  // gives corners (523, 225), (723, 225), (723, 425) and (523, 425).
  m.BoxCoords = {Vertex{cx, cy}, Vertex{cx - h, cy - h}, Vertex{cx + h, cy - h},
                 Vertex{cx + h, cy + h}, Vertex{cx - h, cy + h}};
  m.CircCenter = m.BoxCoords[0];
  m.circRad = h;
  LoadCircle(m);
  LoadTri(m);
  if (m.nlines >= 1) LoadLines(m);
  // The initial box is saved only once every object has been loaded from it.
  m.InitBoxCoords = m.BoxCoords;
  AddtoAllLines(m, observer);
}

void SetFossils(ModelState& m, const std::vector<std::vector<Vertex>>& outlines) {
  const auto n = static_cast<std::int64_t>(outlines.size());
  m.nFossil = n;
  // n + 1 entries, so that index j holds outline j's vertex count.
  m.nVertFossil.assign(static_cast<std::size_t>(n + 1), 0);
  m.fossil.ResizeOutlines(n);
  m.initfossil.ResizeOutlines(n);
  for (std::int64_t j = 1; j <= n; ++j) {
    const auto& src = outlines[static_cast<std::size_t>(j - 1)];
    m.nVertFossil[static_cast<std::size_t>(j)] = static_cast<std::int64_t>(src.size());
    m.fossil.Outline(j) = src;
    m.initfossil.Outline(j) = src;
  }
  m.FossilEntered = true;
}

std::vector<Vertex> MovablePoints(const ModelState& m) {
  std::vector<Vertex> out;
  for (int i = 1; i <= 4; ++i) out.push_back(m.BoxCoords[i]);
  for (int i = 1; i <= kCirclePoints; ++i) out.push_back(m.circCoords[i]);
  for (int i = 1; i <= 9; ++i) out.push_back(m.TriCoords[i]);
  for (int i = 1; i <= m.nlines; ++i) {
    out.push_back(m.LnCoords[i][1]);
    out.push_back(m.LnCoords[i][2]);
  }
  for (std::int64_t j = 1; j <= m.nFossil; ++j)
    for (const Vertex& v : m.fossil.Outline(j)) out.push_back(v);
  return out;
}

}  // namespace qd::test
