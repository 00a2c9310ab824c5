#include "model/shear_steps.h"

#include <cmath>

#include "model/finite_step.h"
#include "model/geometry.h"
#include "model/line_records.h"
#include "model/model_limits.h"

namespace qd {

namespace {

// Moves lines 1..nlines (held lines stay) and appends their end points as
// particle-path column nstep. With no lines the paths keep their shape.
template <typename Map>
void MoveLines(ModelState& m, const Map& map) {
  const int n = LineCount(m);
  if (n < 1) return;
  const std::int64_t step = m.nstep;
  if (step < 0) return;  // no column to write; callers raise nstep first
  m.ParticlePaths.Resize(2 * static_cast<std::int64_t>(n), step);
  for (int i = 1; i <= n; ++i) {
    if (m.Langle[i] != kHeldLineAngle) {
      map(m.LnCoords[i][1]);
      map(m.LnCoords[i][2]);
    }
    m.ParticlePaths(2 * i - 1, step) = m.LnCoords[i][1];
    m.ParticlePaths(2 * i, step) = m.LnCoords[i][2];
  }
}

// The fossil outlines, when they take part. The vertices of an outline are
// one contiguous block, so this is the tight loop of a step.
template <typename Map>
void MoveFossils(ModelState& m, const Map& map) {
  if (!m.FossilEntered) return;
  const std::int64_t count = FossilCount(m);
  for (std::int64_t j = 1; j <= count; ++j) {
    Vertex* p = m.fossil.Outline(j).data();
    const std::int64_t n = VertexCountOf(m, m.fossil, j);
    for (std::int64_t k = 0; k < n; ++k) map(p[k]);
  }
}

template <typename Map>
void MoveBox(ModelState& m, const Map& map) {
  for (int i = 1; i <= 4; ++i) map(m.BoxCoords[i]);
}

template <typename Map>
void MoveCircle(ModelState& m, const Map& map) {
  for (int i = 1; i <= kCirclePoints; ++i) map(m.circCoords[i]);
}

template <typename Map>
void MoveTriangle(ModelState& m, const Map& map) {
  for (int i = 1; i <= 9; ++i) map(m.TriCoords[i]);
}

// A step whose parameters would break the model (not finite, a stretch of
// 0, the logarithm of a non-positive number) still counts: the caller has
// already raised nstep, so the step is recorded with nothing moved, and the
// history, the particle paths and the Info table stay in step.
void UnchangingStep(ModelState& m, ModelObserver& observer) {
  CalcLineLengths(m);
  MoveLines(m, [](Vertex&) {});
  AddtoAllLines(m, observer);
}

bool Finite(double v) { return std::isfinite(v); }

// What a step measures before it moves a point: the lengths before the step,
// for the strain colours, and the rounding of each record row's length, for
// the records' extensions against the step before.
RowRoundings MeasureBeforeStep(ModelState& m) {
  CalcLineLengths(m);
  return RecordRoundings(m.TriCoords, m.LnCoords);
}

// The shear strain of the general step's matrix for the horizontal stretch a
// and the simple-shear strain gam.
double GeneralShearStrain(double a, double gam) {
  return gam * (a - 1 / a) / (2 * std::log(a));
}

// The point maps of the three steps, shared by the steps and by the checks
// that they keep the model finite.

auto SimpleMap(const ModelState& m, double gam) {
  const double cy = m.BoxCoords[0].y;
  return [gam, cy](Vertex& p) { p.x = p.x + gam * (cy - p.y); };
}

// About the model centre; with the circle's own centre for the circle.
auto PureMapAbout(const ModelState& m, const Vertex& from, double ex, double ey) {
  const double cx = m.BoxCoords[0].x;
  const double cy = m.BoxCoords[0].y;
  const double fx = from.x;
  const double fy = from.y;
  const double sx = 1 + ex;
  const double sy = 1 + ey;
  return [cx, cy, fx, fy, sx, sy](Vertex& p) {
    p.x = cx + (p.x - fx) * sx;
    p.y = cy - (fy - p.y) * sy;
  };
}

// F = [[a, -G], [0, 1/a]]; p' = F p + t with t = c - F c keeps the centre.
// Only for a general step that is not a simple one (1 + ex != 1).
auto GeneralMap(const ModelState& m, double ex, double gam) {
  const double a = 1 + ex;
  const double G = GeneralShearStrain(a, gam);
  const Vertex c = m.BoxCoords[0];
  const double tx = c.x - (a * c.x - G * c.y);
  const double ty = c.y - c.y / a;
  return [a, G, tx, ty](Vertex& p) {
    const double x = p.x;
    const double y = p.y;
    p.x = a * x - G * y + tx;
    p.y = y / a + ty;
  };
}

}  // namespace

void CalcLineLengths(ModelState& m) {
  const int n = LineCount(m);
  for (int i = 1; i <= n; ++i)
    if (m.Langle[i] != kHeldLineAngle) m.prevLength[i] = SegmentLength(m.LnCoords[i][1], m.LnCoords[i][2]);
  for (int k = 1; k <= 3; ++k)
    m.prevTriLength[k] = SegmentLength(m.TriCoords[2 * k + 2], m.TriCoords[2 * k + 3]);
}

bool PureShearParamsValid(double ex, double ey) {
  return Finite(ex) && Finite(ey) && 1 + ex != 0 && 1 + ey != 0;
}

bool SimpleShearParamsValid(double gam) { return Finite(gam); }

bool GeneralShearParamsValid(double ex, double gam) {
  if (!Finite(ex) || !Finite(gam)) return false;
  const double a = 1 + ex;
  if (!(a > 0)) return false;
  if (a == 1) return true;  // runs as a simple shear step
  return Finite(1 / a) && Finite(GeneralShearStrain(a, gam));
}

void SimpleT(ModelState& m, ModelObserver& observer) {
  if (!SimpleShearParamsValid(m.gam)) return UnchangingStep(m, observer);
  const RowRoundings before = MeasureBeforeStep(m);
  m.CircCenter = m.BoxCoords[0];
  const auto map = SimpleMap(m, m.gam);
  MoveBox(m, map);
  MoveCircle(m, map);
  MoveFossils(m, map);
  MoveLines(m, map);
  MoveTriangle(m, map);
  AddtoAllLines(m, observer, before);
}

void PureT(ModelState& m, ModelObserver& observer) {
  if (!PureShearParamsValid(m.ex, m.ey)) return UnchangingStep(m, observer);
  const RowRoundings before = MeasureBeforeStep(m);
  const auto map = PureMapAbout(m, m.BoxCoords[0], m.ex, m.ey);
  MoveBox(m, map);
  MoveFossils(m, map);
  // The circle is measured from its own centre and placed about the model
  // centre; once objects are placed the two are the same point.
  MoveCircle(m, PureMapAbout(m, m.CircCenter, m.ex, m.ey));
  MoveLines(m, map);
  MoveTriangle(m, map);
  AddtoAllLines(m, observer, before);
}

void GeneralT(ModelState& m, ModelObserver& observer) {
  if (!GeneralShearParamsValid(m.ex, m.gam)) return UnchangingStep(m, observer);
  // Without a stretch the logarithm below is 0: the step is a simple shear.
  if (1 + m.ex == 1) return SimpleT(m, observer);
  const RowRoundings before = MeasureBeforeStep(m);
  // The translation is taken from the centre before any point moves.
  const auto map = GeneralMap(m, m.ex, m.gam);
  MoveBox(m, map);
  MoveFossils(m, map);
  MoveCircle(m, map);
  MoveLines(m, map);
  MoveTriangle(m, map);
  AddtoAllLines(m, observer, before);
}

bool SimpleStepKeepsFinite(const ModelState& m, double gam) {
  return SimpleShearParamsValid(gam) && MapKeepsModelFinite(m, SimpleMap(m, gam));
}

bool PureStepKeepsFinite(const ModelState& m, double ex, double ey) {
  return PureShearParamsValid(ex, ey) &&
         MapKeepsModelFinite(m, PureMapAbout(m, m.BoxCoords[0], ex, ey),
                             PureMapAbout(m, m.CircCenter, ex, ey));
}

bool GeneralStepKeepsFinite(const ModelState& m, double ex, double gam) {
  if (!GeneralShearParamsValid(ex, gam)) return false;
  if (1 + ex == 1) return SimpleStepKeepsFinite(m, gam);
  return MapKeepsModelFinite(m, GeneralMap(m, ex, gam));
}

}  // namespace qd
