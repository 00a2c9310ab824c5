// The SVG documents of the plot and the Mohr diagram: byte goldens of a few
// models, the rules the goldens rest on, the cases a rejected fit or an empty
// model bring, well-formedness over random and degenerate models, and the
// atomic save.

#include "export/svg/svg_export.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "display/mohr_diagram.h"
#include "model/line_records.h"
#include "model/object_transforms.h"
#include "model/shear_steps.h"
#include "platform/number_text.h"
#include "support/placed_model.h"
#include "support/temp_dir.h"
#include "export/svg/svg_document.h"

namespace qd {
namespace {

using test::PlacedModel;

const std::string kGoldenDir = QD_TEST_DATA_DIR "/svg/";

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

void Check(ModelState& m, std::initializer_list<MenuMark> marks) {
  for (const MenuMark mark : marks) m.marks[mark] = true;
}

SvgWindowState PlotWindow() {
  SvgWindowState w;
  w.plotWidth = 1247;
  w.plotHeight = 650;
  w.mohrWidth = 1247;
  w.mohrHeight = 650;
  return w;
}

// The window after painting the Mohr diagram of the model.
SvgWindowState MohrWindow(const ModelState& m) {
  SvgWindowState w = PlotWindow();
  w.tab = 1;
  w.mohr = GetMyMohrCircle(m, w.mohrWidth, w.mohrHeight).geometry;
  return w;
}

std::string Document(const ModelState& m, const SvgWindowState& w) { return test::SvgDocument(m, w); }

// Two lines and the triangle, two steps of pure shear, two outlines and one
// outline without a vertex.
struct ShearedModel : PlacedModel {
  ShearedModel() : PlacedModel({30, -60}) {
    test::SetFossils(m, {{{500, 250}, {540, 240}, {560, 300}, {510, 320}}, {}, {{650, 260}, {700, 270}, {680, 330}}});
    Pure(0.25, 1 / 1.25 - 1);
    Pure(0.1, 1 / 1.1 - 1);
    Check(m, {MenuMark::PlotBox, MenuMark::PlotCircle, MenuMark::PlotTriangle, MenuMark::PlotLines,
              MenuMark::PlotFossil, MenuMark::PlotPrincipalAxes, MenuMark::PlotLNFE,
              MenuMark::PlotParticlePaths});
  }
};

// Compares with the golden file; QD_UPDATE_SVG_GOLDENS=1 writes it instead.
void ExpectGolden(const std::string& name, const std::string& text) {
  const std::string path = kGoldenDir + name;
  if (const char* update = std::getenv("QD_UPDATE_SVG_GOLDENS"); update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  EXPECT_EQ(text, test::FileContents(path)) << "golden " << path;
}

TEST(SvgDocument, Goldens) {
  {
    PlacedModel step0({30, -60});
    Check(step0.m, {MenuMark::PlotBox, MenuMark::PlotCircle, MenuMark::PlotTriangle, MenuMark::PlotLines,
                    MenuMark::PlotShowOriginalObjects, MenuMark::PlotPrincipalAxes, MenuMark::PlotParticlePaths});
    ExpectGolden("step0.svg", Document(step0.m, PlotWindow()));
  }
  ShearedModel sheared;
  ExpectGolden("pure_shear.svg", Document(sheared.m, PlotWindow()));

  sheared.m.marks[MenuMark::PlotShowOriginalObjects] = true;
  ExpectGolden("grey_originals.svg", Document(sheared.m, PlotWindow()));
  sheared.m.undeformedGray = false;
  ExpectGolden("coloured_originals.svg", Document(sheared.m, PlotWindow()));
  sheared.m.marks[MenuMark::PlotHideDeformedObjects] = true;
  ExpectGolden("hide_deformed.svg", Document(sheared.m, PlotWindow()));

  ShearedModel mohr;
  mohr.m.marks[MenuMark::PlotLines] = false;  // the lines' points are written all the same
  ExpectGolden("mohr.svg", Document(mohr.m, MohrWindow(mohr.m)));

  // Flattened until the objects' ends lie hundreds of thousands of pixels
  // out, beyond the frame around the view though far below a million: what
  // reaches beyond the frame is cut at it, the Mohr circle to the polygon of
  // its part in the frame. The Mohr canvas is taller than wide, so that the
  // circle reaches as far out.
  // (Two steps for the Mohr diagram: five take its circle out to 1e9.)
  for (const int steps : {2, 5}) {
    PlacedModel flat({30, -60});
    for (int i = 0; i < steps; ++i) flat.PureStretch(5);
    flat.Simple(1);
    flat.m.marks.checked.fill(true);
    flat.m.marks[MenuMark::PlotHideDeformedObjects] = false;
    SvgWindowState tall = PlotWindow();
    tall.tab = 1;
    tall.mohrWidth = 700;
    tall.mohrHeight = 1200;
    tall.mohr = GetMyMohrCircle(flat.m, tall.mohrWidth, tall.mohrHeight).geometry;
    const std::string name = "flattened" + std::to_string(steps);
    ExpectGolden(name + (steps == 5 ? "_plot.svg" : "_mohr.svg"), Document(flat.m, steps == 5 ? PlotWindow() : tall));
  }
}

TEST(SvgDocument, PlotLayersInOrder) {
  ShearedModel s;
  s.m.marks[MenuMark::PlotShowOriginalObjects] = true;
  const std::string t = Document(s.m, PlotWindow());
  // Originals: box, circle, 2 outlines (the empty one skipped), 2 lines,
  // triangle, 3 bisectors. Deformed: box, circle, triangle, 3 bisectors, 2
  // outlines, 2 lines with labels, 2 axes, 2 LNFE, 4 paths with their dots.
  EXPECT_EQ(Count(t, "<polygon"), 1u + 2 + 1 + 3 + 2);
  EXPECT_EQ(Count(t, "<circle"), 1u + 4);
  EXPECT_EQ(Count(t, "<line\n"), 2u + 3 + 3 + 2 + 2 + 2);
  EXPECT_EQ(Count(t, "<text"), 2u);
  EXPECT_EQ(Count(t, "<polyline"), 4u);
  EXPECT_EQ(Count(t, "\r"), 9u + 4);
  // The deformed circle is one polygon of 72 points.
  std::vector<std::size_t> pairs;
  for (std::size_t at = t.find("points=\""); at != std::string::npos; at = t.find("points=\"", at + 1))
    pairs.push_back(Count(t.substr(at, t.find('\r', at) - at), ","));
  EXPECT_EQ(pairs, (std::vector<std::size_t>{4, 4, 3, 3, 4, 72, 3, 4, 3, 3, 3, 3, 3}));
  // Each path runs through all three positions and ends in its dot.
  EXPECT_NE(t.find("\r<circle\nstyle=\"fill:"), std::string::npos);
  EXPECT_EQ(t.substr(t.size() - 7), "</svg>\n");
}

TEST(SvgDocument, SwitchesAndSpecialCases) {
  ShearedModel s;
  // Nothing checked: header and closing tag only.
  s.m.marks = MenuMarks{};
  std::string t = Document(s.m, PlotWindow());
  EXPECT_EQ(t.find("<polygon"), std::string::npos);
  EXPECT_EQ(t.find("<line"), std::string::npos);
  EXPECT_NE(t.find("viewBox=\"0, 0, 1247,650\">\n</svg>\n"), std::string::npos);

  // The Info tab has no picture of its own: the plot is written.
  Check(s.m, {MenuMark::PlotBox, MenuMark::PlotLines});
  SvgWindowState info = PlotWindow();
  info.tab = 2;
  EXPECT_EQ(Document(s.m, info), Document(s.m, PlotWindow()));

  // Bisectors start from the triangle's colour, which colouring off keeps.
  s.m.marks[MenuMark::PlotTriangle] = true;
  s.m.noColorByStrain = true;
  s.m.triStyle.borderColor = 0x123456;
  t = Document(s.m, PlotWindow());
  EXPECT_EQ(Count(t, "fill:none;stroke:#123456"), 3u);
  // Lines take their own colour then too.
  s.m.lineStyle[1].borderColor = 0x0A0B0C;
  s.m.lineStyle[2].borderColor = 0x0A0B0C;
  EXPECT_EQ(Count(Document(s.m, PlotWindow()), "stroke:#0A0B0C"), 2u);
}

TEST(SvgDocument, MohrDiagram) {
  ShearedModel s;
  s.m.marks[MenuMark::PlotLines] = false;
  // Line 2 lengthened overall and shortened in the last step: yellow.
  LineData& rec = s.m.allLines(5, s.m.allLines.ColBound());
  rec.finiteExt = 0.1;
  rec.incrExt = -0.05;
  const SvgWindowState w = MohrWindow(s.m);
  std::array<double, 3> centre{};
  std::string t;
  WriteSVGDocument(s.m, w, t, centre);

  const StrainEllipse fit = FitStrainEllipse(s.m);
  const double L1 = 1 / (fit.s1 * fit.s1);
  const double L2 = 1 / (fit.s2 * fit.s2);
  EXPECT_DOUBLE_EQ(centre[1], w.mohr.scaleFactor * (L1 + L2) * 0.5 + w.mohr.xOffset);
  EXPECT_EQ(centre[2], w.mohr.yOffset);
  for (const char* label : {">\nTB1\n", ">\nTB2\n", ">\nTB3\n", ">\n1\n", ">\n2\n"})
    EXPECT_NE(t.find(label), std::string::npos) << label;
  EXPECT_NE(t.find("\xCE\xBB' = 1/\xCE\xBB"), std::string::npos);
  EXPECT_EQ(Count(t, "fill:#FFFF00;fill-opacity:1"), 1u);
  EXPECT_EQ(Count(t, "stroke:#4C4C4C;stroke-opacity:0.3;stroke-width:1"), 2u);  // LNFE radii
  // The centre mark closes the diagram, one pixel right of and below the centre.
  const std::size_t mark = t.rfind("<circle");
  EXPECT_EQ(t.substr(mark), "<circle\nstyle=\"fill:#000000;fill-opacity:1;stroke:#FFFFFF;stroke-opacity:1;"
                            "stroke-width:2\"\ncx=\"" + PlainNumberText(centre[1] + 1) + "\"\ncy=\"" +
                            PlainNumberText(centre[2] + 1) + "\"\nr=\"3.5\"/>\n</svg>\n");

  // Without the triangle the rows start at line 1.
  s.m.marks[MenuMark::PlotTriangle] = false;
  s.m.marks[MenuMark::PlotLNFE] = false;
  t = Document(s.m, w);
  EXPECT_EQ(t.find("TB"), std::string::npos);
  EXPECT_EQ(Count(t, "r=\"4\"/>"), 2u);
  EXPECT_EQ(Count(t, "stroke-opacity:0.3"), 0u);
}

// The centres of the circles written with radius r, in document order.
std::vector<Vertex> CircleCentres(const std::string& svg, const std::string& r) {
  std::vector<Vertex> out;
  const std::string end = "\"\nr=\"" + r + "\"/>";
  for (std::size_t at = svg.find(end); at != std::string::npos; at = svg.find(end, at + 1)) {
    const std::size_t cx = svg.rfind("cx=\"", at);
    const std::size_t cy = svg.rfind("cy=\"", at);
    out.push_back({std::strtod(svg.c_str() + cx + 4, nullptr), std::strtod(svg.c_str() + cy + 4, nullptr)});
  }
  return out;
}

// A rigid turn of the whole model changes no strain: the diagram's points,
// measured from the turned ellipse's long axis, stay where they were, on the
// screen and in the SVG, whether or not the undeformed copies turn too.
TEST(SvgDocument, MohrPointsStayUnderARotation) {
  ShearedModel s;
  s.Simple(0.6);  // a long axis off the horizontal
  const std::string before = Document(s.m, MohrWindow(s.m));
  const std::vector<Vertex> points = CircleCentres(before, "4");
  ASSERT_EQ(points.size(), 5u);
  const MohrDiagram shown = GetMyMohrCircle(s.m, 1247, 650);

  for (const double degrees : {45.0, -130.0}) {
    for (const bool alsoInitial : {true, false}) {
      SCOPED_TRACE(std::to_string(degrees) + (alsoInitial ? " with copies" : " without copies"));
      ModelState turned = s.m;
      ASSERT_TRUE(RotateObjects(turned, degrees, alsoInitial));
      const std::vector<Vertex> now = CircleCentres(Document(turned, MohrWindow(turned)), "4");
      ASSERT_EQ(now.size(), points.size());
      for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(now[i].x, points[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(now[i].y, points[i].y, 1e-9) << "point " << i;
      }
      const MohrDiagram redrawn = GetMyMohrCircle(turned, 1247, 650);
      ASSERT_EQ(redrawn.group.Count(), shown.group.Count());
      for (std::size_t i = 0; i < shown.group.Count(); ++i) {
        const Shape& a = shown.group.children[i];
        const Shape& b = redrawn.group.children[i];
        EXPECT_NEAR(b.x, a.x, 1e-9) << "shape " << i;
        EXPECT_NEAR(b.y, a.y, 1e-9) << "shape " << i;
        EXPECT_NEAR(b.x2, a.x2, 1e-9) << "shape " << i;
        EXPECT_NEAR(b.y2, a.y2, 1e-9) << "shape " << i;
      }
    }
  }
}

TEST(SvgDocument, MohrTickSteps) {
  // L2 = 4 exactly gives whole ticks; just below, half ticks.
  std::vector<bool> steps;
  for (const double s2 : {0.5, 0.5000001}) {
    ModelState m;
    PlacedModel p;
    m = p.m;
    SvgWindowState w = MohrWindow(m);
    w.mohr.scaleFactor = 100;
    // A fit of s1 = 1, s2 as given: an ellipse that keeps x and squeezes y.
    for (int i = 1; i <= kCirclePoints; ++i) {
      Vertex& v = m.circCoords[static_cast<std::size_t>(i)];
      v.y = m.CircCenter.y + (v.y - m.CircCenter.y) * s2;
      v.x = m.CircCenter.x + (v.x - m.CircCenter.x) / s2 * 1.0;
    }
    const StrainEllipse fit = FitStrainEllipse(m);
    ASSERT_TRUE(fit.Accepted());
    const double L2 = 1 / (fit.s2 * fit.s2);
    const std::string t = Document(m, w);
    const bool whole = L2 >= 4;
    EXPECT_EQ(t.find(">\n0.5\n") == std::string::npos, whole) << L2;
    steps.push_back(whole);
  }
  EXPECT_EQ(steps, (std::vector<bool>{true, false}));
}

TEST(SvgDocument, RejectedFitAndEmptyModel) {
  // Nothing placed: no circle, no fit. The plot has no number that is not
  // finite, and the Mohr diagram keeps its axes and titles only.
  ModelState empty;
  Check(empty, {MenuMark::PlotBox, MenuMark::PlotCircle, MenuMark::PlotTriangle, MenuMark::PlotLNFE});
  SvgWindowState w = PlotWindow();
  w.tab = 1;
  std::array<double, 3> centre{0, 7, 8};
  std::string t;
  WriteSVGDocument(empty, w, t, centre);
  EXPECT_EQ(Count(t, "<line\n"), 2u);
  EXPECT_EQ(Count(t, "<text"), 2u);
  EXPECT_EQ(Count(t, "<circle"), 0u);
  EXPECT_EQ(centre[1], 7);
  EXPECT_EQ(centre[2], 8);
}

// The Mohr tab of a circle drawn out beyond measuring: axes, titles and the
// diagram's notice, no circle and no point.
TEST(SvgDocument, LostEllipseIsSaidOnTheMohrDiagram) {
  PlacedModel p({30});
  p.Pure(1e8 - 1, 1e-8 - 1);
  Check(p.m, {MenuMark::PlotTriangle, MenuMark::PlotLines, MenuMark::PlotLNFE, MenuMark::PlotPrincipalAxes});
  const std::string t = Document(p.m, MohrWindow(p.m));
  EXPECT_EQ(Count(t, "<text"), 3u);
  EXPECT_NE(t.find(">\nThe strain ellipse cannot be measured any more.\n"), std::string::npos) << t;
  EXPECT_EQ(Count(t, "<circle"), 0u);

  SvgWindowState plot = PlotWindow();
  const std::string drawn = Document(p.m, plot);
  EXPECT_EQ(drawn.find("stroke:#8000FF"), std::string::npos);  // no principal axis
}

// Random and degenerate models always give a well-formed document without a
// word where a number belongs.
class SvgWellFormed : public test::TempDirTest {};

TEST_F(SvgWellFormed, RandomAndDegenerateModels) {
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::mt19937_64 rng(13);
  std::uniform_real_distribution<double> stretch(-0.6, 1.5);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<std::string> files;
  for (int i = 0; i < 40; ++i) {
    std::vector<double> angles;
    for (int k = 0; k < i % 5; ++k) angles.push_back(unit(rng) * 180 - 90);
    PlacedModel p(angles, Vertex{100 + 1000 * unit(rng), 100 + 400 * unit(rng)}, 1 + 200 * unit(rng));
    ModelState& m = p.m;
    if (i % 3 == 0) test::SetFossils(m, {{{1, 2}, {3, 4}}, {}, {{5, 6}}});
    for (int step = 0; step < i % 4; ++step) {
      if (unit(rng) < 0.5)
        p.Pure(stretch(rng), stretch(rng));
      else
        p.Simple(stretch(rng));
    }
    switch (i % 8) {
      case 1: m = ModelState{}; break;                          // nothing placed
      case 2: m.circRad = 0; break;                             // no circle: the fit is rejected
      case 3: m.circCoords[5].x = kNan; m.BoxCoords[2].y = kInf; break;
      case 4: m.CircCenter.x = kInf; break;
      case 5: m.lineStyle[1].weight = std::numeric_limits<float>::infinity(); break;
      default: break;
    }
    m.marks.checked.fill(true);
    m.undeformedGray = i % 2 == 0;
    SvgWindowState w = PlotWindow();
    w.tab = i % 3;
    if (w.tab == 1) {
      w = MohrWindow(m);
      if (i % 8 == 6) w.mohr.scaleFactor = 0;  // a scale that divides by zero
    }
    std::string t;
    std::array<double, 3> centre{};
    WriteSVGDocument(m, w, t, centre);
    for (const char* word : {"nan", "NAN", "inf", "INF"})
      ASSERT_EQ(t.find(word), std::string::npos) << word << " in model " << i;
    for (std::size_t e = t.find('e'); e != std::string::npos; e = t.find('e', e + 1))
      ASSERT_FALSE(e > 0 && std::isdigit(static_cast<unsigned char>(t[e - 1])) &&
                   (t[e + 1] == '+' || t[e + 1] == '-'))
          << "exponent in model " << i << ": " << t.substr(e - 5, 10);
    files.push_back(Path("m" + std::to_string(i) + ".svg"));
    std::ofstream(files.back(), std::ios::binary) << t;
  }
  std::string command = "xmllint --noout";
  for (const std::string& f : files) command += " " + f;
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(SvgWellFormed, SaveIsAtomic) {
  ShearedModel s;
  std::array<double, 3> centre{};
  const std::string path = Path("plot.svg");
  ASSERT_EQ(SaveSVG(path, s.m, PlotWindow(), centre), "");
  EXPECT_EQ(test::FileContents(path), Document(s.m, PlotWindow()));

  // A file in a folder that does not exist: the message names the file. (The
  // atomic writer's own tests show that a failed write keeps the old file.)
  const std::string message = SaveSVG(Path("missing/plot.svg"), s.m, PlotWindow(), centre);
  EXPECT_EQ(message.rfind("The file \"plot.svg\" could not be saved: ", 0), 0u) << message;
}

}  // namespace
}  // namespace qd
