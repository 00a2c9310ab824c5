// Documents of models flattened and turned far: every shape lies within the
// frame around the view, what lies in view is what the model puts there, and
// a document whose shapes lie within the frame is written as it always was.
//
// What lies in view is measured against the model's own coordinates, not
// against the uncut document: that one writes the far ends to seven digits,
// which moves a line through the view by up to their rounding. The shapes are
// clipped to the view here in long double (Liang-Barsky), independently of the
// program's clipping, and sampled. The frame is stated here on its own too:
// the view grown by 32768 px and ten pen widths on every side, as the PDF page
// has it.

#include "export/svg/svg_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "display/mohr_diagram.h"
#include "display/plot_builder.h"
#include "export/svg/svg_elements.h"
#include "export/svg/svg_export.h"
#include "model/model_limits.h"
#include "model/object_transforms.h"
#include "support/placed_model.h"
#include "support/temp_dir.h"
#include "export/svg/svg_document.h"

namespace qd {
namespace {

using test::PlacedModel;
using Real = long double;

struct P {
  Real x = 0, y = 0;
};

// A shape as the test sees it: a chain of points, closed or open.
struct Chain {
  std::vector<P> points;
  bool closed = false;
};

// One element of a document: its tag, style and numbers in order (points,
// x1 y1 x2 y2, cx cy r, or a text's x y).
struct Element {
  std::string tag;
  std::string style;
  std::vector<double> numbers;
  std::string text;
};

std::vector<Element> Elements(const std::string& svg) {
  std::vector<Element> out;
  static const std::regex start("<(line|polyline|polygon|circle|text)[\\s]");
  static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), start); it != std::sregex_iterator(); ++it) {
    Element e;
    e.tag = (*it)[1];
    const std::size_t from = static_cast<std::size_t>(it->position());
    const std::size_t end = e.tag == "text" ? svg.find("</text>", from) : svg.find("/>", from);
    std::string body = svg.substr(from, end - from);
    if (const std::size_t s = body.find("style=\""); s != std::string::npos) {
      e.style = body.substr(s + 7, body.find('"', s + 7) - s - 7);
      body.erase(s, e.style.size() + 8);
    }
    if (e.tag == "text") {
      const std::size_t close = body.find(">\n");
      e.text = body.substr(close + 2, body.size() - close - 3);
      body = body.substr(0, body.find("font-family"));
    }
    static const std::regex value("\"([^\"]*)\"");
    for (auto v = std::sregex_iterator(body.begin(), body.end(), value); v != std::sregex_iterator(); ++v) {
      const std::string text = (*v)[1];
      for (auto n = std::sregex_iterator(text.begin(), text.end(), number); n != std::sregex_iterator(); ++n)
        e.numbers.push_back(std::strtod(n->str().c_str(), nullptr));
    }
    out.push_back(e);
  }
  return out;
}

// Every number of the document: attribute values and text alike.
std::vector<double> AllNumbers(const std::string& svg) {
  std::vector<double> out;
  static const std::regex number("-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?");
  for (auto n = std::sregex_iterator(svg.begin(), svg.end(), number); n != std::sregex_iterator(); ++n)
    out.push_back(std::strtod(n->str().c_str(), nullptr));
  return out;
}

struct View {
  Real width, height;
};

// The frame's margin around the view, before the pen's ten widths.
constexpr Real kMargin = 32768;

Real StrokeWidth(const Element& e) {
  const std::size_t at = e.style.find("stroke-width:");
  return at == std::string::npos ? 0 : std::strtod(e.style.c_str() + at + 13, nullptr);
}

// The points that bound an element: its points, a circle's bounding box, a
// text's anchor.
std::vector<P> Bounds(const Element& e) {
  std::vector<P> out;
  if (e.tag == "circle") {
    const Real cx = e.numbers[0], cy = e.numbers[1], r = std::fabs(e.numbers[2]);
    return {{cx - r, cy - r}, {cx + r, cy + r}};
  }
  for (std::size_t i = 0; i + 1 < e.numbers.size(); i += 2) out.push_back({e.numbers[i], e.numbers[i + 1]});
  return out;
}

bool InFrame(const P& p, const View& v, Real pen) {
  const Real grow = kMargin + 10 * pen;
  return p.x >= -grow && p.x <= v.width + grow && p.y >= -grow && p.y <= v.height + grow;
}

// The first element that reaches beyond the frame, empty when none does. A
// shape within it spans some 7e4 px of a view 1247 px wide, far less than
// the 1.9e5 px square librsvg starts to misdraw at.
std::string BeyondFrame(const std::vector<Element>& elements, const View& v) {
  for (const Element& e : elements)
    for (const P& p : Bounds(e))
      if (!InFrame(p, v, StrokeWidth(e)))
        return e.tag + " reaches (" + std::to_string(static_cast<double>(p.x)) + ", " +
               std::to_string(static_cast<double>(p.y)) + ")";
  return "";
}

// The part of the segment a-b inside the view; false when none is. Where it
// crosses a side of the view is worked out from its end nearer that side, so
// that an end at 1e23 does not round the crossing away.
bool InView(P& a, P& b, const View& v) {
  Real t0 = 0, t1 = 1;
  int from = -1, to = -1;  // the sides where the part starts and ends, -1 at the segment's ends
  const Real dx = b.x - a.x, dy = b.y - a.y;
  const Real p[4] = {-dx, dx, -dy, dy};
  const Real q[4] = {a.x, v.width - a.x, a.y, v.height - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const Real r = q[i] / p[i];
    if (p[i] < 0 && r > t0) t0 = r, from = i;
    if (p[i] > 0 && r < t1) t1 = r, to = i;
  }
  if (t0 > t1) return false;
  const auto on = [&](int side) {
    const Real at = side == 0 || side == 2 ? 0 : side == 1 ? v.width : v.height;
    if (side < 2) {
      const P& n = std::fabs(at - a.x) < std::fabs(at - b.x) ? a : b;
      return P{at, n.y + (at - n.x) * dy / dx};
    }
    const P& n = std::fabs(at - a.y) < std::fabs(at - b.y) ? a : b;
    return P{n.x + (at - n.y) * dx / dy, at};
  };
  const P start = from < 0 ? a : on(from), end = to < 0 ? b : on(to);
  a = start;
  b = end;
  return true;
}

// Across the segment by the cross product, not from a projected foot: the
// foot of a point near the view on a segment 1e17 long is placed no closer
// than the rounding of 1e17.
Real DistanceToSegment(const P& p, const P& a, const P& b) {
  const Real dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  // Beyond an end, measured from that end.
  if ((p.x - a.x) * dx + (p.y - a.y) * dy <= 0) return std::hypot(p.x - a.x, p.y - a.y);
  if ((p.x - b.x) * dx + (p.y - b.y) * dy >= 0) return std::hypot(p.x - b.x, p.y - b.y);
  return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::sqrt(length2);
}

template <class F>
void ForEachSegment(const std::vector<Chain>& chains, F f) {
  for (const Chain& c : chains) {
    const std::size_t n = c.points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) f(c.points[i], c.points[i + 1]);
    if (c.closed && n > 2) f(c.points[n - 1], c.points[0]);
  }
}

// Whether every point sampled along the part of `from` in view lies on `on`.
std::string InViewOn(const std::vector<Chain>& from, const std::vector<Chain>& on, const View& v) {
  // Seven digits: a number at the frame, some 33 000 px out, is written to
  // a hundredth, so the ends of a cut line lie up to 0.005 px off in x and
  // y, and its part in view up to 0.005 * sqrt(2) px.
  constexpr Real kTolerance = 7.5e-3;
  std::string fault;
  ForEachSegment(from, [&](P a, P b) {
    if (!fault.empty() || !InView(a, b, v)) return;
    for (int k = 0; k <= 16; ++k) {
      const P s{a.x + (b.x - a.x) * k / 16, a.y + (b.y - a.y) * k / 16};
      Real best = INFINITY;
      ForEachSegment(on, [&](const P& c, const P& d) { best = std::min(best, DistanceToSegment(s, c, d)); });
      if (best > kTolerance) {
        fault = "(" + std::to_string(static_cast<double>(s.x)) + ", " + std::to_string(static_cast<double>(s.y)) +
                ") is " + std::to_string(static_cast<double>(best)) + " px off";
        return;
      }
    }
  });
  return fault;
}

// Even-odd: whether p lies inside the closed chains.
bool Inside(const std::vector<Chain>& chains, const P& p) {
  bool in = false;
  for (const Chain& c : chains) {
    if (!c.closed || c.points.size() < 3) continue;  // two points enclose nothing
    ForEachSegment({c}, [&](const P& a, const P& b) {
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
    });
  }
  return in;
}

// The document's strokes in view lie on the model's and the model's on the
// document's, and the fills cover the same points of the view.
void ExpectSameInView(const std::vector<Chain>& model, const std::vector<Chain>& drawn, const View& v) {
  EXPECT_EQ(InViewOn(model, drawn, v), "") << "a stroke in view is missing";
  EXPECT_EQ(InViewOn(drawn, model, v), "") << "a stroke in view was not in the model";
  for (Real y = 0.5; y < v.height; y += 9) {
    for (Real x = 0.5; x < v.width; x += 9) {
      const P p{x, y};
      Real near = INFINITY;
      ForEachSegment(model, [&](const P& a, const P& b) { near = std::min(near, DistanceToSegment(p, a, b)); });
      if (near < 0.01) continue;  // on an edge: either answer is right
      ASSERT_EQ(Inside(drawn, p), Inside(model, p)) << "fill at (" << static_cast<double>(x) << ", "
                                                   << static_cast<double>(y) << ")";
    }
  }
}

std::vector<Chain> DrawnChains(const std::vector<Element>& elements) {
  std::vector<Chain> out;
  for (const Element& e : elements) {
    if (e.tag == "circle" || e.tag == "text") continue;
    Chain c;
    c.closed = e.tag == "polygon";
    for (std::size_t i = 0; i + 1 < e.numbers.size(); i += 2) c.points.push_back({e.numbers[i], e.numbers[i + 1]});
    out.push_back(c);
  }
  return out;
}

Chain ChainOf(std::initializer_list<Vertex> points, bool closed) {
  Chain c;
  c.closed = closed;
  for (const Vertex& v : points) c.points.push_back({v.x, v.y});
  return c;
}

template <class Points>
Chain ChainOf(const Points& points, std::size_t first, std::size_t last, bool closed) {
  Chain c;
  c.closed = closed;
  for (std::size_t i = first; i <= last; ++i) c.points.push_back({points[i].x, points[i].y});
  return c;
}

// One shape handed to the frame or to the writers: a line (x1 y1 x2 y2), a
// polyline or polygon (its point values), a circle (cx cy r) or a text (x y).
struct Drawn {
  std::string tag;
  std::vector<double> v;
  double pen = 1;
};

template <class Out>
void Draw(const Drawn& s, Out& out) {
  const std::vector<double>& v = s.v;
  const auto n = static_cast<std::int64_t>(v.size());
  if (s.tag == "line") out.Line(v[0], v[1], v[2], v[3], 0x0000FF, 100, s.pen);
  if (s.tag == "polyline") out.Polyline(v.data(), n, 0xFF0000, 0, 0x0000FF, 100, s.pen);
  if (s.tag == "polygon") out.Polygon(v.data(), n, 0xFF0000, 50, 0x0000FF, 100, s.pen);
  if (s.tag == "circle") out.Circle(v[0], v[1], v[2], 0xFF0000, 50, 0x0000FF, 100, s.pen);
  if (s.tag == "text") out.Text("12", v[0], v[1], "Helvetica", 12, 0);
}

// The element writers behind the frame's interface.
struct Writers {
  std::string& t;
  void Line(double x1, double y1, double x2, double y2, Colour c, double o, double w) {
    svg_Module::writeSVGLine(t, x1, y1, x2, y2, c, o, w);
  }
  void Polyline(const double* p, std::int64_t n, Colour f, double fo, Colour c, double o, double w) {
    svg_Module::writeSVGPolyline(t, p, n, f, fo, c, o, w);
  }
  void Polygon(const double* p, std::int64_t n, Colour f, double fo, Colour c, double o, double w) {
    svg_Module::writeSVGPolygon(t, p, n, f, fo, c, o, w);
  }
  void Circle(double cx, double cy, double r, Colour f, double fo, Colour c, double o, double w) {
    svg_Module::writeSVGCircle(t, cx, cy, r, f, fo, c, o, w);
  }
  void Text(std::string_view text, double x, double y, std::string_view font, double size, Colour c) {
    svg_Module::writeSVGText(t, text, x, y, font, size, c);
  }
};

// The view of the line librsvg drew level, 1006 x 752.
constexpr double kViewW = 1006, kViewH = 752;

std::string Framed(const std::vector<Drawn>& shapes) {
  std::string t;
  svg_Module::FramedSvg out(t, kViewW, kViewH);
  for (const Drawn& s : shapes) Draw(s, out);
  return t;
}

// The frame for a pen is the view grown by the margin and ten pen widths:
// the box the PDF page is cut to. A line that ends between the margin and
// the pen's widths is written as it is, one that ends beyond is cut there.
TEST(SvgFrame, FrameHoldsTenPenWidthsBeyondTheMargin) {
  for (const double pen : {0.0, 1.0, 2.5, 1000.0}) {
    SCOPED_TRACE(pen);
    std::string t;
    const svg_Module::FramedSvg out(t, kViewW, kViewH);
    const ClipBox frame = out.Frame(pen);
    const double grow = 32768 + 10 * pen;
    EXPECT_EQ(frame.minX, -grow);
    EXPECT_EQ(frame.minY, -grow);
    EXPECT_EQ(frame.maxX, kViewW + grow);
    EXPECT_EQ(frame.maxY, kViewH + grow);
    const ClipBox page = PageClipBox(kViewW, kViewH, pen);
    EXPECT_TRUE(page.minX == frame.minX && page.minY == frame.minY && page.maxX == frame.maxX &&
                page.maxY == frame.maxY);

    const Drawn inside{"line", {500, 400, -grow + 0.5, 300}, pen};
    std::string plain;
    Writers writers{plain};
    Draw(inside, writers);
    EXPECT_EQ(Framed({inside}), plain);
    const std::vector<Element> cut = Elements(Framed({{"line", {500, 400, -grow - 0.5, 300}, pen}}));
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].numbers[2], -grow);
  }
}

// Shapes within the frame, out to its very edges, and shapes the writers
// refuse: the frame hands them to the writers as they are.
TEST(SvgFrame, ShapesWithinTheFrameAreWrittenAsTheWritersWriteThem) {
  const double e = 32768 + 10 * 2.0;  // the frame's reach beyond the view for a pen of 2
  const double nan = std::nan("");
  const std::vector<Drawn> shapes{
      {"line", {-e, -e, kViewW + e, kViewH + e}, 2},
      {"polyline", {10, 20, -e, 40, 50, kViewH + e, 70}, 2},  // an odd last value, not used
      {"polygon", {-e, -e, kViewW + e, -e, kViewW + e, kViewH + e, -e, kViewH + e}, 2},
      {"polygon", {-e, kViewH + e}, 2},                       // one point
      {"polygon", {500, 300, kViewW + e, -e}, 2},             // two points
      {"circle", {-e + 6, kViewH + e - 6, 6}, 2},
      {"circle", {-e + 6, kViewH + e - 6, -6}, 2},            // a negative radius, as the writer takes it
      {"text", {-32768, kViewH + 32768}, 0},
      // Not finite, however far: the writers write nothing.
      {"line", {nan, 300, 1e9, 300}, 2},
      {"polyline", {10, 20, 1e9, nan, 30, 40}, 2},
      {"polygon", {10, 20, 1e9, 1e9, INFINITY, 40}, 2},
      {"circle", {500, 300, INFINITY}, 2},
      {"text", {nan, 300}, 0},
  };
  for (const Drawn& s : shapes) {
    SCOPED_TRACE(s.tag);
    std::string plain;
    Writers writers{plain};
    Draw(s, writers);
    EXPECT_EQ(Framed({s}), plain);
  }
}

// Shapes reaching beyond the frame, far below the limit: cut at the frame,
// and what lies in view as the shapes themselves have it.
TEST(SvgFrame, ShapesBeyondTheFrameAreCutAtIt) {
  struct Case {
    const char* name;
    Drawn shape;
    std::size_t elements;  // written
  };
  const Case cases[] = {
      // librsvg drew it level at y = 598; it crosses the view from (0, 599.4)
      // to (1006, 153.3).
      {"the level line", {"line", {-169497, 75754, 170503, -75002}}, 1},
      {"a line beyond", {"line", {-169497, 75754, -40000, -75002}}, 0},
      // Drawn as a wide grey wedge.
      {"a thin band", {"polygon", {-3e5, 9.0e4, 3e5, -8.9e4, 3e5, -8.9e4 + 30, -3e5, 9.0e4 + 30}}, 1},
      {"a polygon beyond", {"polygon", {-9e4, 0, -4e4, 0, -4e4, 500}}, 0},
      // Two points enclose nothing: the cut leaves three, the segment's part
      // in the frame.
      {"a polygon of two points", {"polygon", {500, 300, 2e5, 5e4}}, 1},
      // In from the left, out to the right and back, out to the left.
      {"a path out and back", {"polyline", {-5e4, 100, 500, 300, 5e4, 200, 600, 500, -1e5, 7e4}}, 2},
      {"a dot beyond", {"circle", {-4e4, 300, 6}, 2}, 0},
      {"a dot across the frame's edge", {"circle", {-32788, 300, 6}, 2}, 1},
      {"a text beyond", {"text", {-32769, 300}, 0}, 0},
  };
  const View view{kViewW, kViewH};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Element> drawn = Elements(Framed({c.shape}));
    EXPECT_EQ(drawn.size(), c.elements);
    EXPECT_EQ(BeyondFrame(drawn, view), "");
    if (c.shape.tag == "circle" || c.shape.tag == "text") continue;
    Chain model;
    model.closed = c.shape.tag == "polygon";
    for (std::size_t i = 0; i + 1 < c.shape.v.size(); i += 2) model.points.push_back({c.shape.v[i], c.shape.v[i + 1]});
    ExpectSameInView({model}, DrawnChains(drawn), view);
  }
}

// What a layer of the plot puts where: the model's chains, and the points
// where its dots or labels stand.
struct Layer {
  MenuMark mark;
  std::function<std::vector<Chain>(const ModelState&)> chains;
  std::function<std::vector<Vertex>(const ModelState&)> marks;  // dots or labels, by the layer
  const char* markTag;
};

std::vector<Layer> Layers() {
  const auto none = [](const ModelState&) { return std::vector<Vertex>{}; };
  return {
      {MenuMark::PlotBox, [](const ModelState& m) { return std::vector<Chain>{ChainOf(m.BoxCoords, 1, 4, true)}; },
       none, "circle"},
      {MenuMark::PlotCircle,
       [](const ModelState& m) { return std::vector<Chain>{ChainOf(m.circCoords, 1, kCirclePoints, true)}; }, none,
       "circle"},
      {MenuMark::PlotTriangle,
       [](const ModelState& m) {
         std::vector<Chain> c{ChainOf(m.TriCoords, 1, 3, true)};
         for (std::size_t i = 4; i <= 8; i += 2) c.push_back(ChainOf(m.TriCoords, i, i + 1, false));
         return c;
       },
       none, "circle"},
      {MenuMark::PlotLines,
       [](const ModelState& m) {
         std::vector<Chain> c;
         for (std::size_t i = 1; i <= static_cast<std::size_t>(LineCount(m)); ++i)
           c.push_back(ChainOf(m.LnCoords[i], 1, 2, false));
         return c;
       },
       [](const ModelState& m) {
         std::vector<Vertex> at;
         for (std::size_t i = 1; i <= static_cast<std::size_t>(LineCount(m)); ++i) {
           const Vertex &a = m.LnCoords[i][1], &b = m.LnCoords[i][2];
           at.push_back(LineLabelPosition(a.x, a.y, b.x, b.y));
         }
         return at;
       },
       "text"},
      {MenuMark::PlotPrincipalAxes,
       [](const ModelState& m) {
         std::vector<Chain> c;
         for (const Shape& l : GetStrainAxesGroup(m).children)
           c.push_back(ChainOf({Vertex{l.x, l.y}, Vertex{l.x2, l.y2}}, false));
         return c;
       },
       none, "circle"},
      {MenuMark::PlotParticlePaths,
       [](const ModelState& m) {
         std::vector<Chain> c;
         for (std::int64_t j = 1; j <= 2 * LineCount(m); ++j) {
           Chain path;
           for (std::int64_t k = 0; k <= m.nstep; ++k) path.points.push_back({m.ParticlePaths.At(j, k).x, m.ParticlePaths.At(j, k).y});
           c.push_back(path);
         }
         return c;
       },
       [](const ModelState& m) {
         std::vector<Vertex> at;
         for (std::int64_t j = 1; j <= 2 * LineCount(m); ++j) at.push_back(m.ParticlePaths.At(j, m.nstep));
         return at;
       },
       "circle"},
  };
}

constexpr int kPlotWidth = 1247, kPlotHeight = 650;
// A Mohr canvas taller than wide: the diagram's scale then follows the width,
// and a flattened model's circle reaches out to 1e13 and beyond.
constexpr int kTallWidth = 700, kTallHeight = 1200;

SvgWindowState Window(const ModelState& m, int tab) {
  SvgWindowState w;
  w.tab = tab;
  w.plotWidth = kPlotWidth;
  w.plotHeight = kPlotHeight;
  w.mohrWidth = kTallWidth;
  w.mohrHeight = kTallHeight;
  w.mohr = GetMyMohrCircle(m, kTallWidth, kTallHeight).geometry;
  return w;
}

std::string Document(const ModelState& m, const SvgWindowState& w) { return test::SvgDocument(m, w); }

double Largest(const std::vector<double>& numbers) {
  double most = 0;
  for (const double v : numbers) most = std::max(most, std::fabs(v));
  return most;
}

struct Flattened {
  const char* name;
  int steps;  // pure shears of stretch 5, then a simple shear of one
  bool farPoints;  // coordinates of 1e23 put into the model, as an old file may hold them
  double plotReach;  // the model's plot reaches at least this far
  double mohrReach;  // and its Mohr diagram, on the tall canvas
};

ModelState Model(const Flattened& f) {
  PlacedModel p({30, -60});
  for (int i = 0; i < f.steps; ++i) p.PureStretch(5);
  p.Simple(1);
  ModelState& m = p.m;
  if (f.farPoints) {
    m.BoxCoords[2] = {1e23, m.BoxCoords[2].y};       // the box's edges run out of sight to the right
    m.circCoords[10] = {m.circCoords[10].x, -1e23};  // a spike up through the view
    m.TriCoords[5] = {-1e23, m.TriCoords[5].y};      // a bisector's end
    m.LnCoords[1][2] = {-1e23, 250};                 // a line and its label
    m.ParticlePaths(1, m.nstep) = {1e23, 350};       // a path and its dot
  }
  return m;
}

const Flattened kFlattened[] = {
    {"18 steps", 18, false, 3e14, 0},
    {"19 steps", 19, false, 6e14, 0},
    {"23 steps", 23, false, 4e17, 0},
    {"8 steps", 8, false, 3e7, 4e13},
    {"4 steps", 4, false, 1e4, 1e8},
    {"1e23 in the model", 1, true, 1e23, 0},
};

class SvgFrameDocuments : public test::TempDirTest {
 protected:
  // Every layer at once, plot and Mohr diagram: within the frame and the
  // limit, and a document xmllint accepts.
  void ExpectWholeDocumentsFramed(const ModelState& model0) {
    ModelState all = model0;
    all.marks.checked.fill(true);
    all.marks[MenuMark::PlotHideDeformedObjects] = false;
    const std::string plot = Document(all, Window(all, 0));
    const std::string mohr = Document(all, Window(all, 1));
    for (const auto& [name, svg, view] : {std::tuple{"plot", plot, View{kPlotWidth, kPlotHeight}},
                                          std::tuple{"mohr", mohr, View{kTallWidth, kTallHeight}}}) {
      EXPECT_EQ(BeyondFrame(Elements(svg), view), "") << name;
      EXPECT_LE(Largest(AllNumbers(svg)), svg_Module::kSvgNumberLimit) << name;
      if (!xmllint_) continue;
      const std::string path = Path(name + std::string(".svg"));
      std::ofstream(path, std::ios::binary) << svg;
      EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0) << name;
    }
  }

  const bool xmllint_ = std::system("command -v xmllint >/dev/null 2>&1") == 0;
};

// The plot layer by layer: the model's shapes in view, their dots and labels
// where the frame keeps them. Returns how far the model's shapes reach.
double ExpectLayersAsTheModel(const ModelState& model0) {
  const View plotView{kPlotWidth, kPlotHeight};
  double reach = 0;
  for (const Layer& layer : Layers()) {
    SCOPED_TRACE(static_cast<int>(layer.mark));
    ModelState m = model0;
    m.marks = MenuMarks{};
    m.marks[layer.mark] = true;
    m.TriBisectors = true;
    const std::vector<Chain> model = layer.chains(m);
    for (const Chain& c : model)
      for (const P& q : c.points) reach = std::max<double>(reach, std::max(std::fabs(q.x), std::fabs(q.y)));
    const std::vector<Element> drawn = Elements(Document(m, Window(m, 0)));
    ExpectSameInView(model, DrawnChains(drawn), plotView);

    std::vector<Vertex> shown;  // the dots or labels the document holds
    for (const Element& e : drawn)
      if (e.tag == layer.markTag) shown.push_back({e.numbers[0], e.numbers[1]});
    // A label is written where its anchor lies in the frame, a dot (radius
    // 6, pen 2) where all of it does; a dot across the frame's edge becomes
    // the polygon of its part, out of sight.
    const Real r = std::string(layer.markTag) == "circle" ? 6 : 0, pen = r > 0 ? 2 : 0;
    std::vector<Vertex> expected;
    for (const Vertex& v : layer.marks(m))
      if (InFrame({v.x - r, v.y - r}, plotView, pen) && InFrame({v.x + r, v.y + r}, plotView, pen))
        expected.push_back(v);
    EXPECT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < std::min(shown.size(), expected.size()); ++i) {
      // Seven digits.
      EXPECT_NEAR(shown[i].x, expected[i].x, std::max(1e-3, std::fabs(expected[i].x) * 1e-6));
      EXPECT_NEAR(shown[i].y, expected[i].y, std::max(1e-3, std::fabs(expected[i].y) * 1e-6));
    }
  }
  return reach;
}

// The Mohr diagram on the tall canvas: its circle, and the axis out to its
// end, in view as the fit puts them. Returns how far the circle reaches, 0
// without a usable fit.
double ExpectMohrAsTheFit(const ModelState& model0) {
  const SvgWindowState w = Window(model0, 1);
  const StrainEllipse fit = FitStrainEllipse(model0);
  const MohrCircle circle = MohrCircleOf(fit);
  const std::vector<Element> diagram = Elements(Document(model0, w));
  if (!circle.usable) return 0;
  const double k = w.mohr.scaleFactor;
  const View mohrView{kTallWidth, kTallHeight};
  const Real cx = k * static_cast<Real>(circle.centre) + w.mohr.xOffset;
  const Real r = k * static_cast<Real>(circle.radius);
  std::vector<Chain> drawnCircle;
  for (const Element& e : diagram) {
    if (e.style.find("fill-opacity:0;stroke:#000000") == std::string::npos) continue;
    if (e.tag == "circle") {
      drawnCircle.push_back({});
      for (int a = 0; a < 3600; ++a)
        drawnCircle.back().points.push_back({e.numbers[0] + e.numbers[2] * std::cos(a * M_PI / 1800),
                                             e.numbers[1] + e.numbers[2] * std::sin(a * M_PI / 1800)});
      drawnCircle.back().closed = true;
    } else {
      drawnCircle = DrawnChains({e});
    }
  }
  EXPECT_EQ(drawnCircle.size(), 1u);
  // Sampled where the circle crosses each tenth row of the view.
  for (Real y = 0; y <= kTallHeight; y += 10) {
    const Real dy = y - w.mohr.yOffset;
    if (std::fabs(dy) >= r) continue;
    const Real half = std::sqrt(r * r - dy * dy);
    for (const Real x : {cx - half, cx + half}) {
      if (x < 0 || x > kTallWidth) continue;
      Real best = INFINITY;
      ForEachSegment(drawnCircle, [&](const P& a, const P& b) { best = std::min(best, DistanceToSegment({x, y}, a, b)); });
      EXPECT_LT(best, r < kMargin ? 0.2 : 0.06) << "circle at (" << static_cast<double>(x) << ", " << static_cast<double>(y) << ")";
    }
  }
  std::vector<Chain> axis{ChainOf({{w.mohr.xOffset - 50, w.mohr.yOffset}, {k * circle.l2 + w.mohr.xOffset + 50, w.mohr.yOffset}}, false)};
  std::vector<Element> axisLines;
  for (const Element& e : diagram)
    if (e.tag == "line" && e.numbers[1] == w.mohr.yOffset && e.numbers[3] == w.mohr.yOffset) axisLines.push_back(e);
  EXPECT_FALSE(axisLines.empty());
  if (!axisLines.empty()) {
    EXPECT_EQ(InViewOn(axis, DrawnChains({axisLines[0]}), mohrView), "");
  }
  return k * circle.l2;
}

TEST_F(SvgFrameDocuments, FlattenedModelsStayInRangeAndDrawWhatIsInView) {
  for (const Flattened& f : kFlattened) {
    SCOPED_TRACE(f.name);
    const ModelState model0 = Model(f);
    ExpectWholeDocumentsFramed(model0);
    EXPECT_GE(ExpectLayersAsTheModel(model0), f.plotReach);
    EXPECT_GE(ExpectMohrAsTheFit(model0), f.mohrReach);
  }
}

// Models that reach a few hundred thousand pixels out, far below the limit:
// the 200-pixel model of three pure shears of extension 0.2, more pure
// shears, then its objects turned. Their bands, axes and outlines crossed the
// view slanted in documents that librsvg drew as wedges or not at all.
struct Turned {
  const char* name;
  double stretch;  // of each further pure shear
  int steps;
  double degrees;  // Rotate Objects, the objects only
  double minReach, maxReach;  // the model's plot reaches this far
};

const Turned kTurned[] = {
    {"stretch 5, turned 30", 5, 5, 30, 4e5, 4.7e5},
    {"stretch 0.2, turned 30", 0.2, 5, 30, 1.5e5, 1.6e5},
    {"stretch 5, turned -45", 5, 5, -45, 2.5e5, 1e6},
    {"stretch 4, turned 30", 4, 6, 30, 2.5e5, 1e6},
    {"stretch 0.25, turned 75", 0.25, 7, 75, 2.5e5, 1e6},
    {"stretch 3, turned 10", 3, 7, 10, 2.5e5, 1e6},
};

TEST_F(SvgFrameDocuments, TurnedModelsAreCutAtTheFrame) {
  for (const Turned& f : kTurned) {
    SCOPED_TRACE(f.name);
    PlacedModel p({30, -60});
    for (int i = 0; i < 3; ++i) p.Pure(0.2, 1 / 1.2 - 1);
    for (int i = 0; i < f.steps; ++i) p.PureStretch(f.stretch);
    ASSERT_TRUE(RotateObjects(p.m, f.degrees, false));
    ExpectWholeDocumentsFramed(p.m);
    const double reach = ExpectLayersAsTheModel(p.m);
    EXPECT_GE(reach, f.minReach);
    EXPECT_LE(reach, f.maxReach);
    ExpectMohrAsTheFit(p.m);
  }
}

}  // namespace
}  // namespace qd
