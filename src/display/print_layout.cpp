#include "display/print_layout.h"

#include <cmath>

namespace qd {

void GetMinMax(const ModelState& m, int canvasWidth, int canvasHeight, double& xmin, double& ymin,
               double& xmax, double& ymax) {
  xmin = canvasWidth;
  ymin = canvasHeight;
  xmax = 0;
  ymax = 0;
  for (int i = 1; i <= kCirclePoints; ++i) {
    const Vertex& p = m.circCoords[static_cast<std::size_t>(i)];
    if (p.x < xmin) xmin = p.x;
    if (p.y < ymin) ymin = p.y;
    if (p.x > xmax) xmax = p.x;
    if (p.y > ymax) ymax = p.y;
  }
  if (m.CircCenter.x + m.circRad > xmax) xmax = m.CircCenter.x + m.circRad;
  if (m.CircCenter.y + m.circRad > ymax) ymax = m.CircCenter.y + m.circRad;
}

PlotExtents GetMinMax(const ModelState& m, int canvasWidth, int canvasHeight) {
  PlotExtents e;
  GetMinMax(m, canvasWidth, canvasHeight, e.xmin, e.ymin, e.xmax, e.ymax);
  return e;
}

PrintLayout GetPrintLayout(const PlotExtents& e) {
  PrintLayout layout;
  const double w = e.xmax - e.xmin;
  const double h = e.ymax - e.ymin;
  layout.scale = kPrintWidth / w;
  // Multiplied before dividing, so that a quotient that comes out whole is
  // not truncated one point short by the rounding of 544 / w.
  layout.sh = std::trunc(h * kPrintWidth / w);
  layout.sx = std::trunc(e.xmin * kPrintWidth / w);
  layout.sy = std::trunc(e.ymin * kPrintWidth / w);
  layout.areaWidth = kPrintAreaWidth;
  layout.areaHeight = layout.sh + 2 * kPlotMargin;
  layout.logTop = layout.areaHeight;
  // A page far beyond any paper (a circle squeezed to a sliver) is no
  // picture of the plot either.
  constexpr double kLargest = 1e7;
  layout.printable = w > 0 && std::isfinite(w) && std::isfinite(h) && std::isfinite(layout.scale) && std::isfinite(layout.sh) &&
                     std::isfinite(layout.sx) && std::isfinite(layout.sy) && layout.sh >= 0 &&
                     layout.sh < kLargest && std::fabs(layout.sx) < kLargest && std::fabs(layout.sy) < kLargest;
  return layout;
}

}  // namespace qd
