#pragma once
// The printed page: the plot scaled so that the circle's horizontal extent
// spans 544 points, in an area 554 points wide at the page's top left, and
// the log's plain text below it at size 9 from x = 10. Page units are points
// (1/72 inch), so the page looks the same on every printer.
//
// A strain ellipse that this scale would carry past the page's printable
// area (a steep one runs off the bottom; a thick border, scaled with the
// plot, reaches past the left) is scaled down until all of it, border
// included, lies within the printable area; the log still follows the plot,
// on further pages where the page is full. A plot that fits keeps the scale
// and every number below as they always were, and moves in from the left
// edge only as far as its border needs.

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

// Where the strain ellipse leaves ink, in canvas pixels: the deformed
// circle's figure with the circle's border (which the printed plot's scale
// widens with it), its mitred corners included. A circle the plot does not
// draw leaves none: Circle unchecked, the deformed objects hidden, or a
// point of it not finite (GetMyPlot's layer 3). With no ink at all, xmin
// and ymin are +infinity and xmax and ymax -infinity.
PlotExtents EllipseInk(const ModelState& m);

// The printable area of the page, in points from its top left.
struct PrintableArea {
  double width = 0;
  double height = 0;
};

struct PrintLayout {
  // False when there is nothing to scale: no circle placed (w = 0), extents
  // that are not finite, or a circle squeezed so that 544 / w would carry
  // the plot far beyond any paper; and when the page is too small to hold
  // the plot's top margin. Nothing is printed then.
  bool printable = false;
  double scale = 0;       // 544 / w, or less where the ellipse needs it
  double sh = 0;          // scaled height, truncated
  double sx = 0;          // scaled left edge, truncated
  double sy = 0;          // scaled top edge, truncated
  // The plot's area, from the page's top left: the scaled extents' top
  // stands kPlotMargin below its top, with as much room below them, and
  // their left edge `inset` in from its left edge.
  double inset = 0;       // whole points: as many as the border needs to stay on the page
  double areaWidth = 0;   // 554, or more for a border wider than its room
  double areaHeight = 0;  // sh + 200, or more for a border wider than its room
  // Where the log's first line starts (its top): below the plot's area.
  double logTop = 0;
};

inline constexpr double kPrintWidth = 544;
inline constexpr double kPrintAreaWidth = 554;
inline constexpr double kPlotMargin = 100;
inline constexpr double kLogLeft = 10;
inline constexpr double kLogTextSize = 9;

// The page of a plot whose extents are `e` and whose ellipse leaves the ink
// `ink` (EllipseInk), on a page with the printable area `page`.
PrintLayout GetPrintLayout(const PlotExtents& e, const PlotExtents& ink, const PrintableArea& page);

}  // namespace qd
