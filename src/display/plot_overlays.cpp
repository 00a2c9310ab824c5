// The three optional overlays of the plot: the undeformed objects, the
// principal axes with the lines of no finite elongation, and the particle
// paths of the line ends.

#include <algorithm>
#include <cmath>

#include "display/plot_builder.h"
#include "display/shape_helpers.h"
#include "model/geometry.h"
#include "model/model_limits.h"

namespace qd {

using detail::AppendIfFinite;
using detail::ApplyLineStyle;
using detail::CurveBetween;
using detail::FigureThrough;
using detail::OutlineFigure;
using detail::PointDot;

namespace {

constexpr Colour kUndeformedGrayBorder = 0x4C4C4C;
constexpr Colour kUndeformedGrayFill = 0x999999;
constexpr double kPathOpacity = 50;

// The faint look of one member of the undeformed overlay: the style's width,
// the overlay's opacity, and gray or the style's own colours.
void ApplyUndeformedLook(const ModelState& m, Shape& s, const Style& st, bool filled) {
  s.borderWidth = static_cast<double>(st.weight);
  s.borderOpacity = m.UnDeformedOpacity;
  s.borderColor = m.undeformedGray ? kUndeformedGrayBorder : st.borderColor;
  if (filled) {
    s.fillOpacity = m.UnDeformedOpacity;
    s.fillColor = m.undeformedGray ? kUndeformedGrayFill : st.fillColor;
  }
}

// A curve through the centre (cx, cy), `half` long on either side, at the
// angle `degrees` counter-clockwise on the screen.
Shape Diameter(double cx, double cy, double half, double degrees) {
  const double t = degrees / kDegreesPerRadian;
  return Shape::Curve(cx - half * std::cos(t), cy + half * std::sin(t), cx + half * std::cos(t),
                      cy - half * std::sin(t));
}

bool IsFinite(const Vertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Shape GetInitObjectsGroup(const ModelState& m) {
  Shape g = Shape::Group();

  if (m.marks[MenuMark::PlotBox]) {
    Shape f = FigureThrough(m.InitBoxCoords, 1, 4);
    ApplyUndeformedLook(m, f, m.boxStyle, true);
    AppendIfFinite(g, std::move(f));
  }

  if (m.marks[MenuMark::PlotCircle]) {
    // The circle keeps no undeformed points: its centre and radius describe it.
    Shape o = Shape::Oval(m.CircCenter.x, m.CircCenter.y, 2 * m.circRad, 2 * m.circRad);
    ApplyUndeformedLook(m, o, m.circleStyle, true);
    AppendIfFinite(g, std::move(o));
  }

  if (m.FossilEntered && m.marks[MenuMark::PlotFossil]) {
    for (std::int64_t l = 1; l <= m.nFossil; ++l) {
      Shape f = OutlineFigure(m, m.initfossil, l);
      if (f.points.empty()) continue;  // an outline without a vertex draws nothing
      ApplyUndeformedLook(m, f, m.fossilStyle, true);
      AppendIfFinite(g, std::move(f));
    }
  }

  if (m.marks[MenuMark::PlotLines]) {
    // Every line slot in use, whatever the model's `lines` flag says.
    const std::int64_t n = LineCount(m);
    for (std::int64_t i = 1; i <= n; ++i) {
      const auto ii = static_cast<std::size_t>(i);
      Shape c = CurveBetween(m.InitLnCoords[ii][1], m.InitLnCoords[ii][2]);
      ApplyUndeformedLook(m, c, m.lineStyle[ii], false);
      AppendIfFinite(g, std::move(c));
    }
  }

  if (m.marks[MenuMark::PlotTriangle]) {
    Shape f = FigureThrough(m.InitTriCoords, 1, 3);
    ApplyUndeformedLook(m, f, m.triStyle, true);
    AppendIfFinite(g, std::move(f));
    if (m.TriBisectors) {
      for (std::size_t k = 4; k <= 8; k += 2) {
        Shape c = CurveBetween(m.InitTriCoords[k], m.InitTriCoords[k + 1]);
        ApplyUndeformedLook(m, c, m.triStyle, false);
        AppendIfFinite(g, std::move(c));
      }
    }
  }

  // The group carries the overlay's opacity as well. The renderers draw each
  // member at its own opacity and do not multiply in the group's, so the
  // overlay shows at UnDeformedOpacity percent, not at its square.
  g.borderOpacity = m.UnDeformedOpacity;
  g.fillOpacity = m.UnDeformedOpacity;
  return g;
}

Shape GetStrainAxesGroup(const ModelState& m) { return GetStrainAxesGroup(m, FitStrainEllipse(m)); }

Shape GetStrainAxesGroup(const ModelState& m, const StrainEllipse& fit) {
  Shape g = Shape::Group();
  const double cx = m.CircCenter.x;
  const double cy = m.CircCenter.y;
  // A refused fit leaves axes and angles that belong to no ellipse.
  if (StrainEllipseLost(m, fit)) return g;

  if (m.marks[MenuMark::PlotPrincipalAxes]) {
    Shape longAxis = Diameter(cx, cy, 0.5 * fit.longAxis, fit.longAngle);
    ApplyLineStyle(longAxis, m.PaxesStyle);
    AppendIfFinite(g, std::move(longAxis));
    Shape shortAxis = Diameter(cx, cy, 0.5 * fit.shortAxis, fit.shortAngle);
    ApplyLineStyle(shortAxis, m.PaxesStyle);
    AppendIfFinite(g, std::move(shortAxis));
  }

  if (m.marks[MenuMark::PlotLNFE]) {
    // Each one diameter of the undeformed circle long: the length a line of
    // no finite elongation keeps. Without strain their angles are not
    // numbers, and the lines are left out.
    for (double angle : {fit.lnfe1, fit.lnfe2}) {
      Shape l = Diameter(cx, cy, m.circRad, angle);
      ApplyLineStyle(l, m.LNFEstyle);
      AppendIfFinite(g, std::move(l));
    }
  }
  return g;
}

Shape GetParticlePathsGroup(const ModelState& m) {
  Shape g = Shape::Group();
  const Grid<Vertex>& paths = m.ParticlePaths;
  // Only the columns and rows the grid holds are read: the counts may come
  // from a model file whose bounds disagree with them.
  const std::int64_t lastStep = std::min(m.nstep, paths.ColBound());
  const std::int64_t rows = std::min<std::int64_t>(2 * LineCount(m), paths.RowBound());

  for (std::int64_t i = 1; i <= rows; ++i) {
    const auto j = static_cast<std::size_t>((i + 1) / 2);
    const Style& st = m.lineStyle[j];
    // Both ends of a line share one colour, from the line's present state.
    const Colour colour = LineColour(m, j);

    // Every segment of a path has the same look, so the path is one polyline
    // rather than one curve per step. A point that is not finite breaks it,
    // leaving out the segments that touch that point.
    if (lastStep >= 1) {
      Shape line;
      bool open = false;
      auto flush = [&]() {
        if (open && line.points.size() >= 2) AppendIfFinite(g, std::move(line));
        open = false;
      };
      for (std::int64_t k = 0; k <= lastStep; ++k) {
        const Vertex& p = paths(i, k);
        if (!IsFinite(p)) {
          flush();
          continue;
        }
        if (!open) {
          line = Shape::Polyline(p.x, p.y);
          line.points.reserve(static_cast<std::size_t>(lastStep - k + 1));
          line.borderOpacity = kPathOpacity;
          line.borderWidth = static_cast<double>(st.weight);
          line.borderColor = colour;
          open = true;
        }
        line.AddPoint(p.x, p.y);
      }
      flush();
    }

    if (lastStep >= 0) {
      const Vertex& now = paths(i, lastStep);
      AppendIfFinite(g, PointDot(now.x, now.y, colour, st.borderOpacity));
    }
  }
  return g;
}

}  // namespace qd
