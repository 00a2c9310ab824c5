// The PDF output of the shape walk: what each kind of shape becomes in the
// page's content, the offsets of drawObject, transparency only where it is
// used, the document's drawing state left alone, and whole plot and Mohr
// documents that qpdf accepts.

#include "export/pdf/plot_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <cmath>

#include "export/pdf/pdf_file.h"
#include "export/pdf/pdf_file_check.h"
#include "export/pdf/pdf_test_support.h"
#include "display/mohr_diagram.h"
#include "display/plot_builder.h"
#include "support/placed_model.h"
#include "support/shape_fixtures.h"
#include "support/temp_dir.h"

namespace qd {
namespace {

// The page's content stream: everything between "stream\n" and
// "\nendstream" of the first content object.
std::string Content(pdfFile& doc) {
  const std::string file = doc.data();
  const std::size_t begin = file.find("stream\n");
  const std::size_t end = file.find("\nendstream", begin);
  if (begin == std::string::npos || end == std::string::npos) return {};
  return file.substr(begin + 7, end - begin - 7);
}

using test::SquareFigure;

TEST(PdfPlotPage, FigureIsItsFillThenItsBorderAtTheOffset) {
  pdfFile doc(200, 100);
  Shape f = SquareFigure(0, 0, 10, 20);
  f.fillColor = 0x0000FF00;
  f.borderColor = 0x00FF0000;
  f.borderWidth = 2;
  doc.drawObject(f, 100, 30);  // top-left (100, 30): PDF y = 100 - 30 = 70 at the top
  EXPECT_EQ(Content(doc),
            "0 1 0 RG 0 1 0 rg\n"
            "0 w 0 j 100 70 m 110 70 l 110 50 l 100 50 l f\n"  // a fill takes no width
            "1 0 0 RG\n"
            "2 w 0 j 100 70 m 110 70 l 110 50 l 100 50 l s\n");
  EXPECT_EQ(doc.data().substr(0, 8), "%PDF-1.3");  // all opaque
}

TEST(PdfPlotPage, LinesPathsOvalsAndTextGoThroughTheWritersCalls) {
  pdfFile doc(200, 100);
  Shape g = Shape::Group();
  Shape path = Shape::Polyline(0, 0);
  path.AddPoint(10, 10);
  path.AddPoint(20, 10);
  path.AddPoint(20, 30);
  path.fillColor = 0x00FF0000;  // a polyline is never filled
  g.Append(path);
  g.Append(Shape::Curve(0, 0, 50, 50));
  Shape oval = Shape::Oval(100, 50, 40, 20);  // centred: top-left (80, 40)
  oval.borderWidth = 0;                       // fill alone
  g.Append(oval);
  Shape title = Shape::Text("(a)", 5, 90, "Times", 24);
  title.italic = true;
  g.Append(title);
  doc.drawObject(g);

  const std::string content = Content(doc);
  EXPECT_NE(content.find("1 w 1 j 10 90 m 20 90 l 20 70 l S\n"), std::string::npos) << content;
  EXPECT_NE(content.find("1 w 0 J 0 100 m 50 50 l s\n"), std::string::npos) << content;
  // The oval's box runs from PDF (80, 40) to (120, 60). It is a fine polygon
  // from the right end of its horizontal axis, filled only, every vertex on
  // the true ellipse (a four-curve oval with the writer's one-half factor
  // would sag inwards by almost two pixels here).
  const std::size_t start = content.find(" w 0 j 120 50 m ");
  ASSERT_NE(start, std::string::npos) << content;
  const std::size_t end = content.find(" f\n", start);
  ASSERT_NE(end, std::string::npos) << content;
  std::istringstream ovalPath(content.substr(start + 7, end - start - 7));
  double px = 0, py = 0;
  std::string op;
  int vertices = 0;
  while (ovalPath >> px >> py >> op) {
    ++vertices;
    const double u = (px - 100) / 20, v = (py - 50) / 10;
    EXPECT_NEAR(u * u + v * v, 1.0, 1e-4) << px << " " << py;
  }
  EXPECT_GE(vertices, 24);
  EXPECT_NE(content.find("1 0 0 1 5 10 Tm\n"), std::string::npos) << content;
  EXPECT_NE(content.find("(\\(a\\))Tj"), std::string::npos) << content;
  EXPECT_NE(doc.data().find("/BaseFont /Times-Italic"), std::string::npos);
}

// An oval far larger than the page whose edge crosses it: where it may show,
// its chords stay within a twentieth of a point of the true ellipse; far
// beyond the page a few long chords stand for the rest.
TEST(PdfPlotPage, HugeOvalsAreFineWhereTheyCrossThePage) {
  pdfFile doc(200, 150);
  const double r = 1e5;
  Shape oval = Shape::Oval(100 - r, 75, 2 * r, 2 * r);  // its right end at (100, 75)
  oval.borderWidth = 0;
  doc.drawObject(oval);
  const std::string content = Content(doc);
  const std::size_t start = content.find(" w 0 j ");
  ASSERT_NE(start, std::string::npos) << content;
  std::istringstream path(content.substr(start + 7));
  std::vector<std::pair<double, double>> points;
  double px = 0, py = 0;
  std::string op;
  while (path >> px >> py >> op) points.emplace_back(px, 150 - py);  // back to top-left
  ASSERT_GT(points.size(), 20u);
  EXPECT_LT(points.size(), 2000u);
  const auto offCircle = [&](double x, double y) { return std::hypot(x - (100 - r), y - 75) - r; };
  int onPage = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto [x, y] = points[i];
    const auto [nx, ny] = points[(i + 1) % points.size()];
    for (int k = 0; k <= 16; ++k) {  // along the chord
      const double sx = x + (nx - x) * k / 16, sy = y + (ny - y) * k / 16;
      if (sx < 0 || sx > 200 || sy < 0 || sy > 150) continue;
      ++onPage;
      EXPECT_NEAR(offCircle(sx, sy), 0, 0.05 + 1e-3) << sx << " " << sy;
    }
  }
  EXPECT_GT(onPage, 10);
  EXPECT_EQ(test::PdfFileFault(doc.data()), "");
}

TEST(PdfPlotPage, TranslucencyUsesAGraphicsStateAndPdf14) {
  pdfFile doc(100, 100);
  Shape f = SquareFigure(10, 10, 20, 20);
  f.fillOpacity = 50;
  f.borderOpacity = 20;
  doc.drawObject(f);
  const std::string file = doc.data();
  EXPECT_EQ(file.substr(0, 8), "%PDF-1.4");
  EXPECT_NE(file.find("/ExtGState"), std::string::npos);
  EXPECT_NE(file.find("/ca 0.5"), std::string::npos);
  EXPECT_NE(file.find("/CA 0.2"), std::string::npos);
}

TEST(PdfPlotPage, DrawObjectLeavesTheDrawingStateAsItWas) {
  pdfFile doc(100, 100);
  doc.foreColor = 0x00123456;
  doc.penWidth = 3;
  doc.textFont = "Courier";
  doc.textSize = 9;
  Shape g = Shape::Group();
  Shape f = SquareFigure(10, 10, 20, 20);
  f.fillOpacity = 30;
  g.Append(f);
  Shape t = Shape::Text("x", 1, 50, "Helvetica", 12);
  t.bold = true;
  g.Append(t);
  doc.drawObject(g);
  EXPECT_EQ(doc.foreColor, 0x00123456u);
  EXPECT_EQ(doc.penWidth, 3.0f);
  EXPECT_EQ(doc.textFont, "Courier");
  EXPECT_EQ(doc.textSize, 9.0f);
  EXPECT_FALSE(doc.bold);
  EXPECT_EQ(doc.fillOpacity, 100.0f);
  EXPECT_EQ(doc.strokeOpacity, 100.0f);
  EXPECT_TRUE(doc.strokeFills);
}

TEST(PdfPlotPage, EmptyPlotIsAWhitePageOfTheCanvasSize) {
  const std::string file = PlotPdf(Shape::Group(), 1247, 650);
  EXPECT_EQ(file.substr(0, 8), "%PDF-1.3");
  EXPECT_NE(file.find("/MediaBox [0 0 1247 650]"), std::string::npos);
  EXPECT_NE(file.find("1 1 1 RG 1 1 1 rg\n0 w 0 j 0 0 m 1247 0 l 1247 650 l 0 650 l 0 0 l b\n"),
            std::string::npos);
}

class PdfPlotDocuments : public test::TempDirTest {};

TEST_F(PdfPlotDocuments, PlotAndMohrDocumentsPassQpdfCheck) {
  if (std::system("command -v qpdf >/dev/null 2>&1") != 0) GTEST_SKIP() << "qpdf is not installed";
  test::PlacedModel p({30, -60});
  p.Pure(1, -0.5);
  p.Simple(0.4);
  for (MenuMark mark : {MenuMark::PlotShowOriginalObjects, MenuMark::PlotBox, MenuMark::PlotCircle,
                        MenuMark::PlotTriangle, MenuMark::PlotLines, MenuMark::PlotPrincipalAxes,
                        MenuMark::PlotLNFE, MenuMark::PlotParticlePaths})
    p.m.marks[mark] = true;

  const std::string plot = PlotPdf(GetMyPlot(p.m), 1247, 650);
  pdfFile mohrDoc(1247, 650);
  DrawPlotPage(mohrDoc, GetMyMohrCircle(p.m, 1247, 650).group);  // Greek titles, italic Times
  const std::string mohr = mohrDoc.data();

  for (const auto& [name, bytes] : {std::pair{"plot.pdf", plot}, std::pair{"mohr.pdf", mohr}}) {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    const std::string command = "qpdf --check '" + path + "' >'" + path + ".log' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << name << ":\n" << test::FileContents(path + ".log");
    // qpdf reports what it mends as warnings, with exit status 0 or 3.
    EXPECT_EQ(test::FileContents(path + ".log").find("WARNING"), std::string::npos)
        << test::FileContents(path + ".log");
  }
}

// Seven pure shears of x1001 throw the objects' ends out to 1e23 while the
// lines still cross the page: the file holds every number within PDF's range
// and passes qpdf's check.
TEST_F(PdfPlotDocuments, ExtremeStepsStayWithinTheNumberRange) {
  test::PlacedModel p({30, -60, 80, 10});
  for (int step = 0; step < 7; ++step) p.Pure(1000, 1.0 / 1001 - 1);
  for (MenuMark mark : {MenuMark::PlotShowOriginalObjects, MenuMark::PlotBox, MenuMark::PlotCircle,
                        MenuMark::PlotTriangle, MenuMark::PlotLines, MenuMark::PlotPrincipalAxes,
                        MenuMark::PlotLNFE, MenuMark::PlotParticlePaths})
    p.m.marks[mark] = true;
  const std::string plot = PlotPdf(GetMyPlot(p.m), 1247, 650);
  EXPECT_EQ(test::PdfFileFault(plot), "");
  const std::string path = Path("extreme.pdf");
  std::ofstream(path, std::ios::binary) << plot;
  const test::ToolResult check = test::RunTool("qpdf --check '" + path + "'");
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
}

}  // namespace
}  // namespace qd
