#pragma once
// The Mohr circle diagram for finite strain: horizontal axis lambda' = 1/lambda,
// vertical axis gamma' = gamma/lambda, the circle of the current strain ellipse,
// a point with radius and label for each bisector and line, the radii of the
// lines of no finite elongation and the centre mark. Built as a shape tree in
// Mohr canvas pixels, with the scale and origin that the read-outs and the SVG
// writer need.

#include <array>
#include <cstdint>
#include <string>

#include "model/ellipse_fit.h"
#include "model/model_state.h"
#include "platform/shapes.h"

namespace qd {

// Scale and origin of the diagram drawn last. The diagram point
// (lambda', gamma') lies at x = lambda' * scaleFactor + xOffset,
// y = yOffset - gamma' * scaleFactor. The defaults are those before any
// diagram was drawn.
struct MohrGeometry {
  double scaleFactor = 1.0;
  double xOffset = 0;
  double yOffset = 0;
  std::array<double, 3> MohrCenter{};  // [1] x, [2] y of the circle centre; [0] stays 0
};

// The circle of a strain-ellipse fit in diagram units: the reciprocal
// quadratic elongations lambda'1 (of the long axis) and lambda'2, the centre
// and radius on the lambda' axis, and the step between ticks. Not usable
// (lambda'1 = lambda'2 = 1) when the fit is rejected or a reciprocal is not
// finite.
struct MohrCircle {
  bool usable = false;
  double l1 = 1;
  double l2 = 1;
  double centre = 1;
  double radius = 0;
  double tickStep = 0.5;
};

MohrCircle MohrCircleOf(const StrainEllipse& fit);

// The pixel position on the circle, drawn at `geo`, of the direction at
// `angle` degrees, for a long axis at `longAngle` degrees.
Vertex MohrPointAt(const MohrCircle& circle, const MohrGeometry& geo, double angle, double longAngle);

// The direction in degrees of record row `row` (1 to 3 the bisectors, then
// the lines) as the model stands: measured from the current triangle and line
// ends, the state the strain ellipse is fitted from, so that a rigid turn of
// the whole model moves neither the points nor the axis they are measured
// from. After a step it is the angle of the newest record `newest`, which was
// measured the same way from the same points; a row the objects do not have
// keeps that record's angle. NaN where the direction cannot be measured, so
// that the row gets no point rather than one the rounding placed.
double MohrRowAngle(const ModelState& m, std::int64_t row, const LineData& newest);

// The colour of a point's radius and dot by the signs of its finite and
// incremental extensions: long, lengthened or short by the styles, or
// `lengthenedThenShortened` for a direction longer overall but shortened in
// the last step; `own` where a sign is 0 or an extension is no measure.
Colour MohrPointColour(const ModelState& m, const LineData& rec, Colour own, Colour lengthenedThenShortened);

struct MohrDiagram {
  Shape group;
  MohrGeometry geometry;
};

// What the diagram says in place of its circle where the circle's ellipse is
// lost (StrainEllipseLost): one line of Helvetica text, its baseline starting
// at (x, y) on a diagram drawn at `geo`, the same on screen and in the SVG.
struct MohrNotice {
  std::string text;
  double x = 0;
  double y = 0;
  double size = 14;
};
MohrNotice MohrLostNotice(const MohrGeometry& geo);

// The diagram for a canvas of W x H pixels, with its own strain-ellipse fit.
MohrDiagram GetMyMohrCircle(const ModelState& m, int W, int H);

// The same from a given fit.
//
// Scale: (H - 200) / (lambda'2 - lambda'1), or W - 400 where that would put
// the circle's right end beyond the canvas.
//
// When the fit is rejected the diagram holds only the two axes and their
// titles, laid out as for an unstrained circle (lambda'1 = lambda'2 = 1), and,
// where the model has a circle, the notice that its ellipse is lost. When
// the scale rule gives no finite positive scale (a canvas at most 200 pixels
// high, or at most 400 wide where the width rule applies) it holds only the
// axes and titles as well, at the scale 1. The scale is always finite and
// positive.
MohrDiagram GetMyMohrCircle(const ModelState& m, const StrainEllipse& fit, int W, int H);

}  // namespace qd
