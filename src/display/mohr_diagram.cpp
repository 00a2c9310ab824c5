/*
 * Turns a strain-ellipse fit into the Mohr circle diagram. MohrCircleOf converts the two principal
 * stretches into reciprocal quadratic elongations. GetMyMohrCircle then picks a scale and origin
 * from the canvas size and stores them in the geometry, and MohrPointAt places each record's
 * direction on the circle using that geometry. Shapes go into one group in drawing order, so later
 * shapes cover earlier ones. The geometry is filled before any shape is placed, because the ticks,
 * points, labels and the lost notice all read it.
 */
#include "display/mohr_diagram.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "display/shape_helpers.h"
#include "model/geometry.h"
#include "model/line_records.h"
#include "model/model_limits.h"
#include "platform/number_text.h"

namespace qd {

using detail::AppendIfFinite;
using detail::ApplyLineStyle;
using detail::kWhite;
using detail::PointDot;

namespace {

constexpr Colour kMagenta = 0xFF00FF;
constexpr double kOriginX = 150;
// Caps each tick loop, so a tiny scale or a large lambda'2 cannot add ticks without end.
constexpr int kMaxTicks = 100;

Shape Label(std::string text, double x, double y) {
  return Shape::Text(std::move(text), x, y, "Helvetica", 12);
}

Shape Title(std::string text, double x, double y) {
  Shape t = Shape::Text(std::move(text), x, y, "Times", 24);
  t.italic = true;
  return t;
}

// A small filled ring at the circle centre, offset by one pixel. It is appended twice so that the
// second copy lies over the radii.
Shape CentreMark(const MohrGeometry& geo) {
  Shape o = Shape::Oval(geo.MohrCenter[1] + 1, geo.MohrCenter[2] + 1, 7, 7);
  o.fillColor = 0;
  o.fillOpacity = 100;
  o.borderOpacity = 100;
  o.borderWidth = 2;
  o.borderColor = kWhite;
  return o;
}

// Turns away NaN, infinities, zero and negative scales, which a small canvas or a zero lambda'2 -
// lambda'1 can produce.
bool UsableScale(double s) { return std::isfinite(s) && s > 0; }

}  // namespace

MohrCircle MohrCircleOf(const StrainEllipse& fit) {
  MohrCircle circle;
  if (fit.Accepted()) {
    // A zero stretch gives an infinite reciprocal, which leaves the circle unusable at its
    // defaults of 1.
    const double l1 = 1 / (fit.s1 * fit.s1);
    const double l2 = 1 / (fit.s2 * fit.s2);
    if (std::isfinite(l1) && std::isfinite(l2)) {
      circle.usable = true;
      circle.l1 = l1;
      circle.l2 = l2;
    }
  }
  // Example: s1 = 2 and s2 = 0.5 give l1 = 0.25 and l2 = 4. That makes the centre 2.125 and the
  // radius 1.875, and since l2 >= 4 the tick step is 1.
  circle.centre = (circle.l1 + circle.l2) * 0.5;
  circle.radius = std::abs(circle.l1 - circle.l2) * 0.5;
  circle.tickStep = (circle.l2 >= 4) ? 1.0 : 0.5;
  return circle;
}

Vertex MohrPointAt(const MohrCircle& circle, const MohrGeometry& geo, double angle, double longAngle) {
  // The doubled angle from the long axis. The long axis itself (a = 0) lands at lambda' = centre -
  // radius, and a direction 45 degrees past it lands straight above the centre.
  const double a = 2 * (angle - longAngle) / kDegreesPerRadian;
  return Vertex{(circle.centre - circle.radius * std::cos(a)) * geo.scaleFactor + geo.xOffset,
                geo.yOffset - circle.radius * std::sin(a) * geo.scaleFactor};
}

double MohrRowAngle(const ModelState& m, std::int64_t row, const LineData& newest) {
  constexpr double kNoDirection = std::numeric_limits<double>::quiet_NaN();
  // Rows past the bisectors and the present lines fall back on the newest record's angle, or NaN
  // where that angle is no measure.
  if (row < 1 || row > 3 + LineCount(m)) return Measured(newest.angle) ? newest.angle : kNoDirection;
  const auto [p, q] = RecordRowEnds(static_cast<int>(row), m.TriCoords, m.LnCoords);
  // A NaN here carries into both coordinates of the row's point.
  return DirectionMeasurable(p, q) ? SegmentAngle(p, q) : kNoDirection;
}

Colour MohrPointColour(const ModelState& m, const LineData& rec, Colour own, Colour lengthenedThenShortened) {
  if (!Measured(rec.finiteExt) || !Measured(rec.incrExt)) return own;
  if (rec.finiteExt > 0 && rec.incrExt > 0) return m.longStyle.borderColor;
  if (rec.finiteExt < 0 && rec.incrExt > 0) return m.lengStyle.borderColor;
  if (rec.finiteExt < 0 && rec.incrExt < 0) return m.shortStyle.borderColor;
  if (rec.finiteExt > 0 && rec.incrExt < 0) return lengthenedThenShortened;
  return own;
}

MohrNotice MohrLostNotice(const MohrGeometry& geo) {
  MohrNotice notice;
  // Capitalised, as a sentence of its own.
  notice.text = std::string(kStrainEllipseLost);
  notice.text[0] = 'T';
  notice.text += '.';
  // Right of the lambda' axis's title, above the axis.
  notice.x = geo.xOffset + 150;
  notice.y = geo.yOffset - 40;
  return notice;
}

MohrDiagram GetMyMohrCircle(const ModelState& m, int W, int H) {
  return GetMyMohrCircle(m, FitStrainEllipse(m), W, H);
}

MohrDiagram GetMyMohrCircle(const ModelState& m, const StrainEllipse& fit, int W, int H) {
  MohrDiagram out;
  MohrGeometry& geo = out.geometry;
  Shape& g = out.group;

  const MohrCircle mohr = MohrCircleOf(fit);
  const double l1 = mohr.l1;
  const double l2 = mohr.l2;
  bool full = mohr.usable;

  geo.xOffset = kOriginX;
  geo.yOffset = H * 0.5;
  // Example: H = 600, l1 = 0.25 and l2 = 4 give 400 / 3.75, about 106.7 pixels per unit, putting
  // the right end near x = 577. With l1 = l2 the division gives an infinity; above H = 200 the
  // width rule replaces it with W - 400, and below it stays negative. A non-positive result falls
  // to scale 1.
  double scale = static_cast<double>(H - 200) / (l2 - l1);
  if (l2 * scale + geo.xOffset > W) scale = W - 400;
  if (!UsableScale(scale)) {
    full = false;
    scale = 1.0;
  }
  geo.scaleFactor = scale;

  const double r = mohr.radius;
  const double t = mohr.tickStep;
  const double xo = geo.xOffset;
  const double yo = geo.yOffset;
  const double centreX = mohr.centre * scale + xo;
  geo.MohrCenter[1] = centreX;
  geo.MohrCenter[2] = yo;

  // 1-3: horizontal axis and the two titles.
  const double axisEnd = l2 * scale + xo + 50;
  AppendIfFinite(g, Shape::Curve(xo - 50, yo, axisEnd, yo));
  AppendIfFinite(g, Title("\u03BB' = 1/\u03BB", axisEnd + 5, yo - 10));
  AppendIfFinite(g, Title("\u03B3' = \u03B3/\u03BB", xo - 7, 80));

  // 4: horizontal ticks up to the end of the axis.
  if (full) {
    // The axis end, 50 pixels past lambda'2, expressed in diagram units so that the ticks reach
    // it.
    const double limit = 50 / scale + l2;
    for (int i = 1; i <= kMaxTicks && !(i * t > limit); ++i) {
      const double xi = i * t * scale + xo;
      AppendIfFinite(g, Shape::Curve(xi, yo - 3, xi, yo + 3));
      AppendIfFinite(g, Label(NumberToText(i * t), xi + 5, yo + 15));
    }
  }

  // 5: vertical axis.
  AppendIfFinite(g, Shape::Curve(xo, 100, xo, H - 100));
  // Without a usable circle or scale the diagram stops after the axes. The geometry set above is
  // kept either way.
  if (!full) {
    if (StrainEllipseLost(m, fit)) {
      const MohrNotice notice = MohrLostNotice(geo);
      AppendIfFinite(g, Shape::Text(notice.text, notice.x, notice.y, "Helvetica", notice.size));
    }
    return out;
  }

  // 6: vertical ticks as far as the circle's radius, above and below.
  for (int i = 1; i <= kMaxTicks && !(i * t > r); ++i) {
    const std::string text = NumberToText(i * t);
    const double yi = yo - i * t * scale;
    AppendIfFinite(g, Shape::Curve(xo - 3, yi, xo + 3, yi));
    AppendIfFinite(g, Label(text, xo - 15, yi + 3));
    const double zi = yo + i * t * scale;
    AppendIfFinite(g, Shape::Curve(xo - 3, zi, xo + 3, zi));
    AppendIfFinite(g, Label("-" + text, xo - 15, zi + 3));
  }

  // 7, 8: the circle and the centre mark.
  Shape circle = Shape::Oval(centreX, yo, (l2 - l1) * scale, (l2 - l1) * scale);
  circle.fillOpacity = 0;
  circle.borderOpacity = 100;
  AppendIfFinite(g, std::move(circle));
  AppendIfFinite(g, CentreMark(geo));

  // 9: a point, its radius and its label for each bisector and line record.
  const bool triangle = m.marks[MenuMark::PlotTriangle];
  // Only the last column of allLines, the newest record of each row, gives the points.
  if ((triangle || m.marks[MenuMark::PlotLines]) && m.allLines.ColBound() >= 0) {
    const std::int64_t col = m.allLines.ColBound();
    // Rows beyond the four lines have no style to draw with.
    const std::int64_t last = std::min<std::int64_t>(m.allLines.RowBound(), 3 + kMaxLines);
    // Rows 1 to 3 are the triangle bisectors, and they are skipped when the triangle is not
    // plotted.
    for (std::int64_t i = triangle ? 1 : 4; i <= last; ++i) {
      const LineData& rec = m.allLines(i, col);
      const Vertex point = MohrPointAt(mohr, geo, MohrRowAngle(m, i, rec), fit.longAngle);
      const double px = point.x;
      const double py = point.y;

      Shape radius = Shape::Curve(centreX, yo, px, py);
      std::string text;
      if (i >= 4) {
        // A line row uses the style of its line number, i - 3. A bisector keeps the curve's
        // default border colour as the fallback for MohrPointColour.
        ApplyLineStyle(radius, m.lineStyle[static_cast<std::size_t>(i - 3)]);
        text = IntToText(i - 3);
      } else {
        text = "TB" + IntToText(i);
      }
      const Colour colour = MohrPointColour(m, rec, radius.borderColor, kMagenta);
      radius.borderColor = colour;
      AppendIfFinite(g, std::move(radius));

      AppendIfFinite(g, PointDot(px, py, colour, 100));

      // 15 pixels from the point, away from the centre in each direction.
      Shape label = Label(std::move(text), geo.MohrCenter[1] > px ? px - 15 : px + 15,
                          geo.MohrCenter[2] > py ? py - 15 : py + 15);
      label.fillColor = colour;
      AppendIfFinite(g, std::move(label));
    }
  }

  // 10: the radii of the lines of no finite elongation, to lambda' = 1.
  if (m.marks[MenuMark::PlotLNFE]) {
    for (double lnfe : {fit.lnfe1, fit.lnfe2}) {
      // The end point's x is fixed at lambda' = 1. Only its height comes from the circle at the
      // LNFE angle.
      Shape radius = Shape::Curve(centreX, yo, 1 * scale + xo, MohrPointAt(mohr, geo, lnfe, fit.longAngle).y);
      radius.borderOpacity = m.LNFEstyle.borderOpacity;
      radius.borderColor = m.LNFEstyle.borderColor;
      AppendIfFinite(g, std::move(radius));
    }
  }

  // 11: the centre mark again, over the radii.
  AppendIfFinite(g, CentreMark(geo));
  return out;
}

}  // namespace qd
