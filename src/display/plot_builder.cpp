/*
 * Builds the plot as a shape tree from the model. Each getter turns one object's stored
 * coordinates and style into a figure, a curve or a group, and AppendIfFinite drops any child that
 * has a coordinate that is not finite. PlotLayersOf reads the Plot menu's marks into flags.
 * GetMyPlot and GetPlotOverOriginals both hand those flags to AppendDeformedLayers, so their
 * deformed layers come out alike and in the same order. Lines and bisectors share StrainColour,
 * whose fixed test order decides which colour wins.
 */
#include "display/plot_builder.h"

#include <cmath>

#include "display/shape_helpers.h"
#include "model/geometry.h"
#include "model/model_limits.h"
#include "platform/number_text.h"

namespace qd {

using detail::AppendIfFinite;
using detail::ApplyLineStyle;
using detail::ApplyStyle;
using detail::CurveBetween;
using detail::FigureThrough;
using detail::OutlineFigure;

// The tests run in order, so a later match replaces an earlier one. With L=9, F=10, P=8 the line
// is first short, then lengthened because L > P, and the result is lengthened. With L=12, F=10,
// P=11 it ends long.
Colour StrainColour(const ModelState& m, double L, double F, double P, Colour ownColour) {
  Colour c = ownColour;
  if (L < F) c = m.shortStyle.borderColor;
  if (L > P) c = m.lengStyle.borderColor;
  if (L > F) c = m.longStyle.borderColor;
  return c;
}

Colour LineColour(const ModelState& m, std::size_t i) {
  const Colour own = m.lineStyle[i].borderColor;
  if (!StrainColouringOn(m)) return own;
  // The current length is measured between ends 1 and 2 of line i and compared with that line's
  // first length and its length before the last step.
  return StrainColour(m, SegmentLength(m.LnCoords[i][1], m.LnCoords[i][2]), m.firstLength[i], m.prevLength[i],
                      own);
}

Vertex LineLabelPosition(double x1, double y1, double x2, double y2) {
  if (x1 != x2) {
    // atan keeps phi between -90 and 90 degrees, so cos(phi) is positive and the label always
    // stands 15·cos(phi) to the right of end 1. For ends (0,0) and (10,0), phi is 0 and the label
    // sits at (15,0).
    const double phi = std::atan((y1 - y2) / (x1 - x2));
    // With end 1 on the left the x offset keeps its sign; only y turns.
    const double y = (x1 > x2) ? y1 + 15 * std::sin(phi) : y1 - 15 * std::sin(phi);
    return Vertex{x1 + 15 * std::cos(phi), y};
  }
  // A vertical line's label goes 15 pixels past end 1, on the side away from end 2.
  return Vertex{x1, (y2 < y1) ? y1 + 15 : y1 - 15};
}

Shape GetBoxShape(const ModelState& m) {
  Shape f = FigureThrough(m.BoxCoords, 1, 4);
  ApplyStyle(f, m.boxStyle);
  return f;
}

Shape GetCircleShape(const ModelState& m) {
  Shape f = FigureThrough(m.circCoords, 1, kCirclePoints);
  ApplyStyle(f, m.circleStyle);
  return f;
}

Shape GetTriShape(const ModelState& m) {
  Shape g = Shape::Group();
  Shape tri = FigureThrough(m.TriCoords, 1, 3);
  ApplyStyle(tri, m.triStyle);
  AppendIfFinite(g, std::move(tri));

  if (m.TriBisectors) {
    const bool coloured = StrainColouringOn(m);
    for (int k = 1; k <= 3; ++k) {
      // TriCoords 1 to 3 are the corners. Bisector k runs between entries 2k+2 and 2k+3: 4–5, 6–7
      // and 8–9.
      const Vertex& p = m.TriCoords[static_cast<std::size_t>(2 * k + 2)];
      const Vertex& q = m.TriCoords[static_cast<std::size_t>(2 * k + 3)];
      Shape b = CurveBetween(p, q);
      ApplyLineStyle(b, m.triStyle);
      // While strain colouring is on a bisector starts from no colour of its
      // own, which draws as the default black.
      if (coloured)
        b.borderColor = StrainColour(m, SegmentLength(p, q), m.firstTriLength[static_cast<std::size_t>(k)],
                                     m.prevTriLength[static_cast<std::size_t>(k)], 0);
      AppendIfFinite(g, std::move(b));
    }
  }
  return g;
}

Shape GetFossilshape(const ModelState& m, std::int64_t n) {
  // The count may exceed what the outline stores (a count from a file): only
  // stored vertices are read.
  Shape f = OutlineFigure(m, m.fossil, n);
  ApplyStyle(f, m.fossilStyle);
  return f;
}

Shape GetFossilGroup(const ModelState& m) {
  Shape g = Shape::Group();
  for (std::int64_t j = 1; j <= m.nFossil; ++j) {
    Shape f = GetFossilshape(m, j);
    if (f.points.empty()) continue;  // an outline without a vertex draws nothing
    AppendIfFinite(g, std::move(f));
  }
  return g;
}

Shape GetLinesGroup(const ModelState& m) {
  Shape g = Shape::Group();
  const std::int64_t n = LineCount(m);
  for (std::int64_t i = 1; i <= n; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    const Vertex& e1 = m.LnCoords[ii][1];
    const Vertex& e2 = m.LnCoords[ii][2];
    const Style& st = m.lineStyle[ii];

    Shape line = CurveBetween(e1, e2);
    ApplyLineStyle(line, st);
    line.borderColor = LineColour(m, ii);
    AppendIfFinite(g, std::move(line));

    const Vertex at = LineLabelPosition(e1.x, e1.y, e2.x, e2.y);
    // The label text is the 1-based line number, so it matches the index used in lineStyle and
    // LnCoords.
    AppendIfFinite(g, Shape::Text(IntToText(i), at.x, at.y, "Helvetica", 12));
  }
  return g;
}

PlotLayers PlotLayersOf(const ModelState& m) {
  PlotLayers l;
  // Set before the hide test, so the undeformed layer survives Hide Deformed Objects while every
  // later layer stays false.
  l.originals = m.marks[MenuMark::PlotShowOriginalObjects] && m.nstep > 0;
  if (m.marks[MenuMark::PlotHideDeformedObjects]) return l;
  l.box = m.marks[MenuMark::PlotBox];
  l.circle = m.marks[MenuMark::PlotCircle];
  l.triangle = m.marks[MenuMark::PlotTriangle];
  l.fossil = m.FossilEntered && m.marks[MenuMark::PlotFossil];
  l.lines = m.marks[MenuMark::PlotLines] && m.lines && m.nlines >= 1;
  l.axes = (m.marks[MenuMark::PlotPrincipalAxes] || m.marks[MenuMark::PlotLNFE]) && m.nstep >= 1;
  l.paths = m.marks[MenuMark::PlotParticlePaths] && m.nlines >= 1 && m.nstep >= 1;
  return l;
}

namespace {

// Layers 2 to 8 of the plot, those the layers ask for, onto the root.
void AppendDeformedLayers(Shape& root, const ModelState& m, const PlotLayers& layers) {
  if (layers.box) AppendIfFinite(root, GetBoxShape(m));
  if (layers.circle) AppendIfFinite(root, GetCircleShape(m));
  // Group layers are appended whole, because their members were already filtered one by one.
  if (layers.triangle) root.Append(GetTriShape(m));
  if (layers.fossil) root.Append(GetFossilGroup(m));
  if (layers.lines) root.Append(GetLinesGroup(m));
  if (layers.axes) root.Append(GetStrainAxesGroup(m));
  if (layers.paths) root.Append(GetParticlePathsGroup(m));
}

}  // namespace

Shape GetMyPlot(const ModelState& m) {
  Shape root = Shape::Group();
  const PlotLayers layers = PlotLayersOf(m);
  if (layers.originals) root.Append(GetInitObjectsGroup(m));
  AppendDeformedLayers(root, m, layers);
  return root;
}

// Layer 1 is left out even when the originals flag is set, because the caller draws it separately.
Shape GetPlotOverOriginals(const ModelState& m) {
  Shape root = Shape::Group();
  AppendDeformedLayers(root, m, PlotLayersOf(m));
  return root;
}

}  // namespace qd
