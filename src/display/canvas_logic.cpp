#include "display/canvas_logic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

#include "model/construction.h"
#include "model/geometry.h"
#include "model/line_records.h"
#include "platform/number_text.h"

namespace qd {

namespace {

// The sign of a displacement, 0 counting as positive.
std::int64_t Direction(std::int64_t d) { return d < 0 ? -1 : 1; }

int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

Vertex At(int x, int y) { return Vertex{static_cast<double>(x), static_cast<double>(y)}; }

// A placing drag builds the lines (LoadLines), and with them cuts the
// particle paths to the present step, only when the model has lines.
bool DragBuildsLines(const ModelState& m) { return m.nlines >= 1; }

// The columns 0..the step counter of the particle paths: all that LoadLines
// keeps of them when it fits them to the lines it builds.
Grid<Vertex> PathsUpToThisStep(const Grid<Vertex>& paths, std::int64_t nstep) {
  Grid<Vertex> kept(paths.RowBound(), std::min(paths.ColBound(), std::max<std::int64_t>(nstep, 0)));
  for (std::int64_t c = 0; c <= kept.ColBound(); ++c)
    for (std::int64_t r = 0; r <= kept.RowBound(); ++r) kept(r, c) = paths(r, c);
  return kept;
}

}  // namespace

PixelPoint ForceSquare(int initX, int initY, int x, int y) {
  const std::int64_t dx = static_cast<std::int64_t>(x) - initX;
  const std::int64_t dy = static_cast<std::int64_t>(y) - initY;
  const std::int64_t adx = dx < 0 ? -dx : dx;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  PixelPoint p{x, y};
  if (adx > ady)
    p.y = ClampToInt(initY + adx * Direction(dy));
  else
    p.x = ClampToInt(initX + ady * Direction(dx));
  return p;
}

void PlaceObjectsDrag(ModelState& m, int initX, int initY, int x, int y) {
  const PixelPoint corner = ForceSquare(initX, initY, x, y);
  const double left = std::min(initX, corner.x);
  const double right = std::max(initX, corner.x);
  const double top = std::min(initY, corner.y);
  const double bottom = std::max(initY, corner.y);

  m.BoxCoords[2] = Vertex{right, top};
  m.BoxCoords[3] = Vertex{right, bottom};
  m.BoxCoords[4] = Vertex{left, bottom};
  m.BoxCoords[1] = Vertex{left, top};
  m.BoxCoords[0] = Vertex{(m.BoxCoords[1].x + m.BoxCoords[2].x) / 2,
                          (m.BoxCoords[1].y + m.BoxCoords[3].y) / 2};
  m.CircCenter = m.BoxCoords[0];
  m.circRad = std::abs(m.BoxCoords[1].x - m.BoxCoords[2].x) / 2;

  LoadCircle(m);
  LoadTri(m);
  if (DragBuildsLines(m)) LoadLines(m);
}

bool EndPlacing(ModelState& m, ModelObserver& observer) {
  if (!m.draggingObjects) return false;
  m.draggingObjects = false;
  m.InitBoxCoords = m.BoxCoords;
  observer.RecordStep(LogEntryKind::StartOfRun);
  AddtoAllLines(m, observer);
  return true;
}

// Everything PlaceObjectsDrag writes, as it stood before the press.
struct PlacingDrag::Before {
  std::array<Vertex, 5> BoxCoords;
  Vertex CircCenter;
  double circRad;
  decltype(ModelState::circCoords) circCoords;
  decltype(ModelState::TriCoords) TriCoords;
  decltype(ModelState::InitTriCoords) InitTriCoords;
  decltype(ModelState::firstTriLength) firstTriLength;
  decltype(ModelState::LnCoords) LnCoords;
  decltype(ModelState::InitLnCoords) InitLnCoords;
  decltype(ModelState::firstLength) firstLength;
  // The particle paths are moved here rather than copied, since they can
  // hold a long history; the model keeps what the drag's LoadLines reads.
  bool pathsTaken = false;
  Grid<Vertex> ParticlePaths;
};

PlacingDrag::PlacingDrag() = default;
PlacingDrag::~PlacingDrag() = default;

void PlacingDrag::Press() {
  before_.reset();
  placed_ = false;
}

void PlacingDrag::Drag(ModelState& m, int initX, int initY, int x, int y) {
  if (!before_) {
    before_ = std::make_unique<Before>(Before{m.BoxCoords, m.CircCenter, m.circRad, m.circCoords, m.TriCoords,
                                              m.InitTriCoords, m.firstTriLength, m.LnCoords, m.InitLnCoords,
                                              m.firstLength, false, Grid<Vertex>()});
    if (DragBuildsLines(m)) {
      before_->pathsTaken = true;
      before_->ParticlePaths = std::move(m.ParticlePaths);
      m.ParticlePaths = PathsUpToThisStep(before_->ParticlePaths, m.nstep);
    }
  }
  // The forced square takes its side from the larger displacement: any
  // pointer position but the press point gives it a side.
  placed_ = x != initX || y != initY;
  PlaceObjectsDrag(m, initX, initY, x, y);
}

bool PlacingDrag::Release(ModelState& m) {
  const std::unique_ptr<Before> before = std::move(before_);
  const bool placed = placed_;
  placed_ = false;
  if (placed || !before) return placed;
  m.BoxCoords = before->BoxCoords;
  m.CircCenter = before->CircCenter;
  m.circRad = before->circRad;
  m.circCoords = before->circCoords;
  m.TriCoords = before->TriCoords;
  m.InitTriCoords = before->InitTriCoords;
  m.firstTriLength = before->firstTriLength;
  m.LnCoords = before->LnCoords;
  m.InitLnCoords = before->InitLnCoords;
  m.firstLength = before->firstLength;
  if (before->pathsTaken) m.ParticlePaths = std::move(before->ParticlePaths);
  return false;
}

std::string PositionReadout(int x, int y) {
  return "X = " + IntToText(x) + ";  Y = " + IntToText(y);
}

std::string SizeReadout(const ModelState& m) {
  return "Size = " + FormatMask(2 * m.circRad, "####.0");
}

std::string MeasureReadout(int initX, int initY, int x, int y) {
  const Vertex p = At(initX, initY);
  const Vertex q = At(x, y);
  return "Length = " + FormatMask(SegmentLength(p, q), "####.0") +
         ";     Angle = " + FormatMask(SegmentAngle(p, q), "-####.0");
}

std::string MohrPositionReadout(const MohrGeometry& geo, int x, int y) {
  return "\u03BB' = 1/\u03BB = " + FormatMask((x - geo.xOffset) / geo.scaleFactor, "-#0.000") +
         ";    \u03B3/\u03BB = " + FormatMask((geo.yOffset - y) / geo.scaleFactor, "-#0.000");
}

double MohrDragAngle(const MohrGeometry& geo, int initX, int initY, int x, int y) {
  if (x == initX) return 90;
  const double cx = geo.MohrCenter[1];
  const double cy = geo.MohrCenter[2];
  const bool fromCentre = std::hypot(initX - cx, initY - cy) < 4;
  if (fromCentre) {
    double phi;
    if (x != cx) {
      phi = std::atan((y - cy) / (x - cx)) * kDegreesPerRadian;
    } else if (y != cy) {
      phi = (y > cy) ? 90 : -90;  // the limit of the arc tangent
    } else {
      return 90;  // the pointer on the centre itself: no direction, read as vertical
    }
    if (geo.yOffset > y) {
      if (phi < 0) phi += 180;
    } else if (phi > 0) {
      phi -= 180;
    }
    return phi;
  }
  return SegmentAngle(At(initX, initY), At(x, y));
}

std::string MohrDragReadout(const MohrGeometry& geo, int initX, int initY, int x, int y) {
  const double d = SegmentLength(At(initX, initY), At(x, y)) / geo.scaleFactor;
  return "Length = " + FormatMask(d, "####.0") +
         ";     Angle = " + FormatMask(MohrDragAngle(geo, initX, initY, x, y), "-####.0");
}

}  // namespace qd
