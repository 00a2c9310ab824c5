/*
 * Builds one SVG document, either the plot or the Mohr circle diagram, in a string and saves it.
 * WriteSVGDocument clears the string, picks the picture by the selected tab, then appends the
 * closing tag. Each picture writes its header first and then draws every element through a
 * FramedSvg appending to the same string, so elements written later lie on top. The plot draws its
 * layers in a fixed order: originals, deformed objects, numbered lines, strain axes, particle
 * paths. SaveSVG builds the whole text in memory before handing it to the atomic file write.
 */
#include "export/svg/svg_export.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

#include "export/svg/svg_elements.h"
#include "export/svg/svg_frame.h"
#include "display/plot_builder.h"
#include "model/ellipse_fit.h"
#include "model/geometry.h"
#include "model/model_limits.h"
#include "platform/file_io.h"
#include "platform/number_text.h"

namespace qd {

using namespace svg_Module;

namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kYellow = 0xFFFF00;
constexpr Colour kGreyFill = 0x999999;    // original objects in grey
constexpr Colour kGreyBorder = 0x4C4C4C;
// Caps each tick loop at 100 steps, so a tiny tick step cannot write an unbounded number of ticks.
constexpr int kMaxTicks = 100;

// The point buffer of one save: refilled for every polygon and polyline.
class PointBuffer {
 public:
  // Room for 200 vertices up front; a longer outline still grows the vector.
  PointBuffer() { values_.reserve(400); }

  // Both bounds are inclusive: Fill(BoxCoords, 1, 4) takes vertices 1 to 4. Callers skip empty
  // outlines because n - 1 would wrap as a size_t.
  template <typename Points>
  void Fill(const Points& points, std::size_t first, std::size_t last) {
    values_.clear();
    for (std::size_t i = first; i <= last; ++i) Add(points[i]);
  }
  void Clear() { values_.clear(); }
  void Add(const Vertex& v) {
    values_.push_back(v.x);
    values_.push_back(v.y);
  }
  const double* Data() const { return values_.data(); }
  // The number of doubles, two per vertex, which is the count the element writers take.
  std::int64_t Count() const { return static_cast<std::int64_t>(values_.size()); }

 private:
  std::vector<double> values_;
};

void Polygon(FramedSvg& out, const PointBuffer& b, Colour fill, double fillOpacity, Colour stroke,
             double strokeOpacity, double width) {
  out.Polygon(b.Data(), b.Count(), fill, fillOpacity, stroke, strokeOpacity, width);
}

// A styled object at its own colours and opacities.
void Polygon(FramedSvg& out, const PointBuffer& b, const Style& s) {
  Polygon(out, b, s.fillColor, s.fillOpacity, s.borderColor, s.borderOpacity, s.weight);
}

void SegmentLine(FramedSvg& out, const Vertex& p, const Vertex& q, Colour c, double opacity, double width) {
  out.Line(p.x, p.y, q.x, q.y, c, opacity, width);
}

// --- The plot -------------------------------------------------------------------

// The undeformed objects, faint, in grey or in their own colours.
void WriteOriginalObjects(const ModelState& m, FramedSvg& out, PointBuffer& buffer) {
  // In grey mode both fill and border are replaced by fixed greys, and the same faint opacity
  // applies to fill and border alike.
  const bool grey = m.undeformedGray;
  const double op = m.UnDeformedOpacity;
  auto fillOf = [grey](const Style& s) { return grey ? kGreyFill : s.fillColor; };
  auto borderOf = [grey](const Style& s) { return grey ? kGreyBorder : s.borderColor; };
  auto faint = [&](const Style& s) {
    Polygon(out, buffer, fillOf(s), op, borderOf(s), op, s.weight);
  };

  if (m.marks[MenuMark::PlotBox]) {
    buffer.Fill(m.InitBoxCoords, 1, 4);
    faint(m.boxStyle);
  }
  if (m.marks[MenuMark::PlotCircle]) {
    const Style& s = m.circleStyle;
    // The undeformed circle is written as a circle element from its centre and radius, while the
    // deformed one is a polygon of its computed points.
    out.Circle(m.CircCenter.x, m.CircCenter.y, m.circRad, fillOf(s), op, borderOf(s), op, s.weight);
  }
  if (m.FossilEntered && m.marks[MenuMark::PlotFossil]) {
    for (std::int64_t j = 1; j <= FossilCount(m); ++j) {
      const std::int64_t n = VertexCountOf(m, m.initfossil, j);
      if (n == 0) continue;  // an outline without a vertex has no shape
      buffer.Fill(m.initfossil.Outline(j), 0, static_cast<std::size_t>(n - 1));
      faint(m.fossilStyle);
    }
  }
  if (m.marks[MenuMark::PlotLines]) {
    for (int i = 1; i <= LineCount(m); ++i) {
      const auto ii = static_cast<std::size_t>(i);
      const Style& s = m.lineStyle[ii];
      // Original lines take the border colour, grey or their own, as their stroke.
      SegmentLine(out, m.InitLnCoords[ii][1], m.InitLnCoords[ii][2], borderOf(s), op, s.weight);
    }
  }
  if (m.marks[MenuMark::PlotTriangle]) {
    buffer.Fill(m.InitTriCoords, 1, 3);
    faint(m.triStyle);
    // The bisectors are the vertex pairs 4–5, 6–7 and 8–9 of the triangle coordinates.
    if (m.TriBisectors)
      for (std::size_t i = 4; i <= 8; i += 2)
        SegmentLine(out, m.InitTriCoords[i], m.InitTriCoords[i + 1], borderOf(m.triStyle), op, m.triStyle.weight);
  }
}

// Each object is drawn only when its layer flag is set. Fossils come last, so they lie over the
// box, circle and triangle.
void WriteDeformedObjects(const ModelState& m, const PlotLayers& layers, FramedSvg& out, PointBuffer& buffer) {
  if (layers.box) {
    buffer.Fill(m.BoxCoords, 1, 4);
    Polygon(out, buffer, m.boxStyle);
  }
  if (layers.circle) {
    buffer.Fill(m.circCoords, 1, kCirclePoints);
    Polygon(out, buffer, m.circleStyle);
  }
  if (layers.triangle) {
    buffer.Fill(m.TriCoords, 1, 3);
    Polygon(out, buffer, m.triStyle);
    if (m.TriBisectors) {
      const bool coloured = StrainColouringOn(m);
      for (std::size_t k = 1; k <= 3; ++k) {
        // k = 1, 2, 3 selects the pairs 4–5, 6–7 and 8–9, the same bisectors as in the undeformed
        // triangle.
        const Vertex& p = m.TriCoords[2 * k + 2];
        const Vertex& q = m.TriCoords[2 * k + 3];
        // The document starts a bisector from the triangle's own colour.
        Colour c = m.triStyle.borderColor;
        // With strain colouring on, the colour comes from the bisector's current length against
        // its first and previous lengths, with the border colour passed in.
        if (coloured) c = StrainColour(m, SegmentLength(p, q), m.firstTriLength[k], m.prevTriLength[k], c);
        SegmentLine(out, p, q, c, m.triStyle.borderOpacity, m.triStyle.weight);
      }
    }
  }
  if (layers.fossil) {
    for (std::int64_t j = 1; j <= FossilCount(m); ++j) {
      const std::int64_t n = VertexCountOf(m, m.fossil, j);
      if (n == 0) continue;
      buffer.Fill(m.fossil.Outline(j), 0, static_cast<std::size_t>(n - 1));
      Polygon(out, buffer, m.fossilStyle);
    }
  }
}

void WriteLines(const ModelState& m, FramedSvg& out) {
  for (int i = 1; i <= LineCount(m); ++i) {
    const auto ii = static_cast<std::size_t>(i);
    const Vertex& e1 = m.LnCoords[ii][1];
    const Vertex& e2 = m.LnCoords[ii][2];
    const Style& s = m.lineStyle[ii];
    SegmentLine(out, e1, e2, LineColour(m, ii), s.borderOpacity, s.weight);
    const Vertex at = LineLabelPosition(e1.x, e1.y, e2.x, e2.y);
    // Labels count from 1, the same numbers the Mohr diagram gives the line rows after the three
    // bisector rows.
    out.Text(IntToText(i), at.x, at.y, "Helvetica", 12, kBlack);
  }
}

// The principal axes and the lines of no finite elongation are the plot's own
// lines: the same diameters of the circle, each at its style's look.
void WriteStrainAxes(const ModelState& m, FramedSvg& out) {
  // Each child carries its own endpoints, colour, opacity and width, so the axes look exactly as
  // the group defines them.
  for (const Shape& l : GetStrainAxesGroup(m).children)
    out.Line(l.x, l.y, l.x2, l.y2, l.borderColor, l.borderOpacity, l.borderWidth);
}

void WriteParticlePaths(const ModelState& m, FramedSvg& out, PointBuffer& buffer) {
  // The paths hold one column per step; a count from a file never reads
  // beyond what is stored.
  const std::int64_t last = std::min(m.nstep, m.ParticlePaths.ColBound());
  // A negative bound means there is no column to read, so no path is drawn.
  if (last < 0) return;
  for (std::int64_t j = 1; j <= 2 * static_cast<std::int64_t>(LineCount(m)); ++j) {
    const auto line = static_cast<std::size_t>((j + 1) / 2);
    const Style& s = m.lineStyle[line];
    const Colour c = LineColour(m, line);
    buffer.Clear();
    // Columns 0 to last inclusive, so last + 1 points; with last = 0 the path is a single point.
    for (std::int64_t k = 0; k <= last; ++k) buffer.Add(m.ParticlePaths.At(j, k));
    // A fill opacity of 0 keeps the open path unfilled. The stroke takes the line's colour and
    // opacity.
    out.Polyline(buffer.Data(), buffer.Count(), s.fillColor, 0, c, s.borderOpacity, s.weight);
    const Vertex now = m.ParticlePaths.At(j, last);
    // The particle's latest position, as a radius-6 dot in the line's colour with a 2-pixel white
    // ring.
    out.Circle(now.x, now.y, 6, c, 100, kWhite, 100, 2);
  }
}

// --- The Mohr circle diagram -------------------------------------------------------

// The two axes and their titles for a diagram reaching lambda' = L2.
void WriteMohrAxes(FramedSvg& out, const SvgWindowState& w, double L2, bool withTicks, double tickStep,
                   double R) {
  // A value u maps to x = k·u + x0. A shear value v maps to y0 − k·v above the axis and y0 + k·v
  // below it.
  const double k = w.mohr.scaleFactor;
  const double x0 = w.mohr.xOffset;
  const double y0 = w.mohr.yOffset;
  // The horizontal axis reaches 50 px left of the origin and 50 px past k·L2.
  out.Line(x0 - 50, y0, k * L2 + x0 + 50, y0, kBlack, 100, 1);
  out.Text("\xCE\xBB' = 1/\xCE\xBB", k * L2 + x0 + 55, y0 - 10, "Times", 24, kBlack);
  out.Text("\xCE\xB3' = \xCE\xB3/\xCE\xBB", x0 - 7, 80, "Times", 24, kBlack);
  if (withTicks) {
    for (int i = 1; i <= kMaxTicks; ++i) {
      const double u = i * tickStep;
      // 50 / k converts the axis' 50-px overhang into units, so ticks run to the axis' end.
      // Example: k = 100, L2 = 2, step 0.5 gives a limit of 2.5 and ticks at 0.5 through 2.5.
      if (u > L2 + 50 / k) break;
      const double x = k * u + x0;
      out.Line(x, y0 - 3, x, y0 + 3, kBlack, 100, 1);
      out.Text(PlainNumberText(u), x - 2, y0 + 15, "Helvetica", 12, kBlack);
    }
  }
  // The vertical axis spans the window height less 100 px at top and bottom.
  out.Line(x0, 100, x0, w.mohrHeight - 100, kBlack, 100, 1);
  if (withTicks) {
    for (int i = 1; i <= kMaxTicks; ++i) {
      const double v = i * tickStep;
      // Vertical ticks only reach the circle's radius and are mirrored about y0, with negated
      // labels below.
      if (v > R) break;
      const double yu = y0 - k * v;
      const double yl = k * v + y0;
      out.Line(x0 - 3, yu, x0 + 3, yu, kBlack, 100, 1);
      out.Text(PlainNumberText(v), x0 - 25, yu + 3, "Helvetica", 12, kBlack);
      out.Line(x0 - 3, yl, x0 + 3, yl, kBlack, 100, 1);
      out.Text("-" + PlainNumberText(v), x0 - 25, yl + 3, "Helvetica", 12, kBlack);
    }
  }
}

}  // namespace

void WriteSVGPlot(const ModelState& m, const SvgWindowState& w, std::string& t) {
  // The header has to precede every element, since FramedSvg only appends to t.
  writeSVGHeader(t, w.plotWidth, w.plotHeight);
  FramedSvg out(t, w.plotWidth, w.plotHeight);
  PointBuffer buffer;
  const PlotLayers layers = PlotLayersOf(m);
  if (layers.originals) WriteOriginalObjects(m, out, buffer);
  WriteDeformedObjects(m, layers, out, buffer);
  if (layers.lines) WriteLines(m, out);
  if (layers.axes) WriteStrainAxes(m, out);
  if (layers.paths) WriteParticlePaths(m, out, buffer);
}

void WriteSVGMohrCircle(const ModelState& m, const SvgWindowState& w, std::string& t,
                        std::array<double, 3>& MohrCenter) {
  writeSVGHeader(t, w.mohrWidth, w.mohrHeight);
  FramedSvg out(t, w.mohrWidth, w.mohrHeight);
  const StrainEllipse fit = FitStrainEllipse(m);
  const MohrCircle circle = MohrCircleOf(fit);
  if (!circle.usable) {
    // No ellipse, no circle: the axes and titles alone, laid out as for an
    // unstrained circle, as the window shows them.
    WriteMohrAxes(out, w, 1.0, false, 0, 0);
    if (StrainEllipseLost(m, fit)) {
      const MohrNotice notice = MohrLostNotice(w.mohr);
      out.Text(notice.text, notice.x, notice.y, "Helvetica", notice.size, kBlack);
    }
    // Returning here leaves MohrCenter as it was.
    return;
  }
  const double L1 = circle.l1;
  const double L2 = circle.l2;
  const double R = circle.radius;
  const double C = circle.centre;
  const double k = w.mohr.scaleFactor;
  const double x0 = w.mohr.xOffset;
  const double y0 = w.mohr.yOffset;
  // Maps a λ' value to its pixel x.
  auto X = [&](double u) { return k * u + x0; };

  WriteMohrAxes(out, w, L2, true, circle.tickStep, R);

  // Only indices 1 and 2 are set. They later decide which way each label sits from its point and
  // where the centre dot goes.
  MohrCenter[1] = X(C);
  MohrCenter[2] = y0;
  // fabs makes the radius independent of the order of L1 and L2. A fill opacity of 0 leaves only
  // the outline.
  out.Circle(X(C), y0, std::fabs(k * (L2 - L1) * 0.5), kBlack, 0, kBlack, 100, 1);

  // Rows 1–3 are the triangle's bisectors and are skipped when the triangle is off. Row 4 onward
  // are the lines.
  const std::int64_t first = m.marks[MenuMark::PlotTriangle] ? 1 : 4;
  // Only the last column is read, the latest record of each row.
  const std::int64_t col = m.allLines.ColBound();
  for (std::int64_t r = first; r <= m.allLines.RowBound(); ++r) {
    const LineData rec = m.allLines.At(r, col);
    const Vertex point = MohrPointAt(circle, w.mohr, MohrRowAngle(m, r, rec), fit.longAngle);
    const double px = point.x;
    const double py = point.y;
    const Colour c = MohrPointColour(m, rec, kBlack, kYellow);
    out.Line(X(C), y0, px, py, c, 100, 1);
    // The label is pushed 15 px away from the centre along each axis, so it lies outside the
    // circle. A point level with the centre gets +15.
    const double lx = MohrCenter[1] <= px ? px + 15 : px - 15;
    const double ly = MohrCenter[2] <= py ? py + 15 : py - 15;
    const std::string label = r <= 3 ? "TB" + IntToText(r) : IntToText(r - 3);
    out.Text(label, lx, ly, "Helvetica", 12, kBlack);
    out.Circle(px, py, 4, c, 100, kWhite, 100, 2);
  }

  if (m.marks[MenuMark::PlotLNFE]) {
    for (const double a : {fit.lnfe1, fit.lnfe2})
      out.Line(X(C), y0, X(1), MohrPointAt(circle, w.mohr, a, fit.longAngle).y, m.LNFEstyle.borderColor,
                   m.LNFEstyle.borderOpacity, 1);
  }
  // Drawn last so the centre dot lies over every radius line, offset one pixel right and down.
  out.Circle(MohrCenter[1] + 1, MohrCenter[2] + 1, 3.5, kBlack, 100, kWhite, 100, 2);
}

void WriteSVGDocument(const ModelState& m, const SvgWindowState& w, std::string& t,
                      std::array<double, 3>& MohrCenter) {
  t.clear();
  // Only tab 1 gives the Mohr diagram; every other value, the Info tab included, gives the plot.
  if (w.tab == 1)
    WriteSVGMohrCircle(m, w, t, MohrCenter);
  else
    WriteSVGPlot(m, w, t);
  t.append("</svg>");
  t.push_back(kLineEnd);
}

std::string SaveSVG(const std::string& path, const ModelState& m, const SvgWindowState& w,
                    std::array<double, 3>& MohrCenter) {
  // Only allocation failure is turned into a message; any other exception propagates to the
  // caller.
  try {
    std::string text;
    WriteSVGDocument(m, w, text, MohrCenter);
    std::string error;
    // The text is complete before writing starts, so a failed build never touches the file.
    if (!WriteFileAtomically(path, text.data(), text.size(), error)) return SaveFailureMessage(path, error);
    return {};
  } catch (const std::bad_alloc&) {
    return SaveFailureMessage(path, "there is not enough memory");
  }
}

}  // namespace qd
