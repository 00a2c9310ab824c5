#pragma once
// The printed page: the plot scaled so that the circle's horizontal extent
// spans 544 points, in an area 554 points wide at the page's top left, and
// the log's plain text below it at size 9 from x = 10. Page units are points
// (1/72 inch), so the page looks the same on every printer.

#include "model/model_state.h"

namespace qd {

struct PlotExtents {
  double xmin = 0;
  double ymin = 0;
  double xmax = 0;
  double ymax = 0;
};

// The extents of the deformed circle's 72 points, starting from the canvas
// size (xmin, ymin) and 0 (xmax, ymax), widened on the right and at the
// bottom to the undeformed circle's edges. No other object counts.
void GetMinMax(const ModelState& m, int canvasWidth, int canvasHeight, double& xmin, double& ymin,
               double& xmax, double& ymax);
PlotExtents GetMinMax(const ModelState& m, int canvasWidth, int canvasHeight);

struct PrintLayout {
  // False when there is nothing to scale: no circle placed (w = 0) or
  // extents that are not finite. Nothing is printed then.
  bool printable = false;
  double scale = 0;       // 544 / w
  double sh = 0;          // scaled height, truncated
  double sx = 0;          // scaled left edge, truncated
  double sy = 0;          // scaled top edge, truncated
  // The plot's area, from the page's top left: the scaled extents stand
  // kPlotMargin below its top, with as much room below them.
  double areaWidth = 0;   // 554
  double areaHeight = 0;  // sh + 200
  // Where the log's first line starts (its top): below the plot's area.
  double logTop = 0;
};

inline constexpr double kPrintWidth = 544;
inline constexpr double kPrintAreaWidth = 554;
inline constexpr double kPlotMargin = 100;
inline constexpr double kLogLeft = 10;
inline constexpr double kLogTextSize = 9;

PrintLayout GetPrintLayout(const PlotExtents& e);

}  // namespace qd
