// Real readers from Debian's packages on the writer's files: qpdf checks the
// structure, pdfinfo the pages, pdftoppm where the shapes land.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "export/pdf/pdf_file.h"
#include "export/pdf/pdf_file_check.h"
#include "export/pdf/pdf_objects.h"
#include "export/pdf/pdf_test_support.h"
#include "support/temp_dir.h"

namespace qd {
namespace {

using test::Raster;
using test::RunTool;

class PdfValidators : public test::TempDirTest {
 protected:
  std::string Write(pdfFile& doc, const std::string& name) {
    const std::string path = Path(name);
    EXPECT_TRUE(test::WriteBytes(path, doc.data()));
    return path;
  }
  void ExpectQpdfClean(const std::string& path) {
    const test::ToolResult r = RunTool("qpdf --check '" + path + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("No syntax or stream encoding errors"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("WARNING"), std::string::npos) << r.output;
  }
};

TEST_F(PdfValidators, QpdfAndPdfinfoAcceptPagesOfTwoSizes) {
  pdfFile doc(500, 400);
  doc.penWidth = 1;
  doc.drawLine(10, 10, 100, 100);
  doc.nextPage(300, 200);
  doc.drawRect(10, 10, 50, 50);
  const std::string path = Write(doc, "two.pdf");
  ExpectQpdfClean(path);
  const test::ToolResult info = RunTool("pdfinfo -f 1 -l 2 '" + path + "'");
  ASSERT_EQ(info.status, 0) << info.output;
  const auto has = [&info](const char* pattern) { return std::regex_search(info.output, std::regex(pattern)); };
  EXPECT_TRUE(has("Pages: +2\n")) << info.output;
  EXPECT_TRUE(has("Page +1 size: +500 x 400 pts")) << info.output;
  EXPECT_TRUE(has("Page +2 size: +300 x 200 pts")) << info.output;
  EXPECT_TRUE(has("PDF version: +1\\.3")) << info.output;
  EXPECT_EQ(info.output.find("Error"), std::string::npos) << info.output;
}

TEST_F(PdfValidators, ShapesLandWhereTheirTopLeftCoordinatesSay) {
  pdfFile doc(200, 150);
  doc.foreColor = 0x00FFFFFF;
  doc.fillRect(0, 0, 200, 150);
  doc.foreColor = 0;
  doc.penWidth = 1;
  doc.fillRect(10, 20, 30, 40);          // x 10..40, y 20..60
  doc.drawLine(60, 5, 190, 5);           // a line 5 from the top
  doc.fillOval(60, 20, 40, 40);          // a disc centred at (80, 40)
  doc.fillRoundRect(110, 20, 60, 40, 20, 20);
  std::vector<float> triangle{0, 20, 80, 100, 80, 60, 140};  // apex down at (60, 140)
  doc.fillPolygon(triangle);
  doc.drawRect(150, 80, 40, 40);         // an outline only
  const std::string path = Write(doc, "shapes.pdf");
  ExpectQpdfClean(path);
  const Raster r = test::Render(path, Path("shapes"));
  ASSERT_EQ(r.width, 200);
  ASSERT_EQ(r.height, 150);
  // Rectangle: inside dark, just outside light.
  EXPECT_TRUE(r.dark(25, 40));
  EXPECT_TRUE(r.dark(12, 22));
  EXPECT_TRUE(r.dark(38, 58));
  EXPECT_FALSE(r.dark(25, 15));
  EXPECT_FALSE(r.dark(45, 40));
  EXPECT_FALSE(r.dark(25, 65));
  // Line at y 5.
  EXPECT_TRUE(r.dark(100, 5) || r.dark(100, 4));
  EXPECT_FALSE(r.dark(100, 10));
  // Oval: centre and axis ends dark, the box's corners light.
  EXPECT_TRUE(r.dark(80, 40));
  EXPECT_TRUE(r.dark(62, 40));
  EXPECT_TRUE(r.dark(80, 22));
  EXPECT_FALSE(r.dark(62, 22));
  EXPECT_FALSE(r.dark(98, 58));
  // Round rectangle: middle dark, the very corner light, the straight edge dark.
  EXPECT_TRUE(r.dark(140, 40));
  EXPECT_FALSE(r.dark(111, 21));
  EXPECT_TRUE(r.dark(140, 21));
  // Polygon: the apex region dark, beside it light.
  EXPECT_TRUE(r.dark(60, 100));
  EXPECT_TRUE(r.dark(30, 82));
  EXPECT_FALSE(r.dark(25, 120));
  // Outline: border dark, inside light.
  EXPECT_TRUE(r.dark(150, 100) || r.dark(149, 100));
  EXPECT_FALSE(r.dark(170, 100));
}

// Every document a random composition makes passes qpdf's check.
TEST_F(PdfValidators, RandomDocumentsPassQpdf) {
  std::mt19937 random(5);
  for (int round = 0; round < 12; ++round) {
    pdfFile doc(300, 300);
    doc.textFont = round % 2 ? "Times" : "Palatino Linotype";
    doc.textSize = 11;
    for (int i = 0; i < 25; ++i) {
      const float a = static_cast<float>(random() % 300) - 20, b = static_cast<float>(random() % 300) - 20;
      doc.foreColor = random();
      doc.penWidth = static_cast<float>(random() % 4);
      doc.fillOpacity = random() % 3 == 0 ? 40.0f : 100.0f;
      switch (random() % 9) {
        case 0: doc.drawLine(a, b, b, a); break;
        case 1: doc.drawRect(a, b, 20, -10); break;
        case 2: doc.fillOval(a, b, 30, 12.5f); break;
        case 3: doc.nextPage(static_cast<float>(100 + random() % 400), 300); break;
        case 4: doc.drawString("Zeile (" + std::to_string(i) + ") \xC3\xA9 \xCE\xBB", a, b); break;
        case 5: doc.drawString("wrapped text with several words", a, b, 60); break;
        case 6: {
          std::vector<float> p{0, a, b, a + 10, b, a, b + 7, a + 3};
          doc.drawPolyline(p);
          doc.fillPolygon(p);
          break;
        }
        case 7: doc.drawPicture(pdfPicture::Filled(4, 3, doc.foreColor), a, b, 8, 6, -1, 1, 3, 5); break;
        default: doc.fillRoundRect(a, b, 40, 30, 8, 6); break;
      }
    }
    ExpectQpdfClean(Write(doc, "random" + std::to_string(round) + ".pdf"));
  }
}

// Every drawing call given coordinates, sizes and metrics far beyond the page
// writes a file whose numbers all lie within PDF's range, which qpdf accepts.
TEST_F(PdfValidators, FarCoordinatesStayWithinTheNumberRange) {
  pdfFile doc(300, 200);
  doc.penWidth = 3;
  doc.textFont = "Palatino";
  doc.textSize = 12;
  const float far = 1e20f, huge = 3e38f;
  doc.drawLine(-far, 50, far, 60);
  doc.drawLine(far, far, far * 2, -far);  // wholly beyond: nothing
  doc.drawRect(-far, 10, 2 * far, 20);
  doc.fillRect(10, -far, 20, huge);
  doc.drawOval(-far, -far, 2 * far, 2 * far + 100);
  doc.fillOval(150 - far, 20, far, 40);  // its right end on the page
  doc.drawRoundRect(-far, 100, huge, 20, 8, 8);
  doc.fillRoundRect(10, 120, 50, 30, far, far);  // arcs far larger than the box
  std::vector<float> polygon{0, -far, 100, far, 110, far, -far};
  doc.drawPolygon(polygon);
  std::vector<float> fill{0, 150, -far, 160, far, -huge, huge};
  doc.fillPolygon(fill);
  doc.drawPolyline({0, -far, 170, 150, 175, far, 180, 160, 185});
  doc.drawString("far \xCE\xBB", far, 100);
  doc.drawString("left \xCE\xBB", -far, 100);
  doc.drawString("size", 20, 180);
  doc.textSize = huge;
  doc.drawString("big", 20, 180);
  doc.drawPicture(pdfPicture::Filled(4, 4, 0x00FF0000), -far, -far, 2 * far, 2 * far);
  doc.drawPicture(pdfPicture::Filled(4, 4, 0x000000FF), far, 0, 10, 10);  // beyond: no image at all
  doc.setFontDescriptor("/Ascent 1e30 /FontBBox [ -1e30 -5 1e30 3e38 ] /Descent -1e30");
  doc.setFontWidths("[ 1e30 -1e30 250 ]");
  doc.nextPage(1e12f, 5e9f);
  doc.penWidth = huge;
  doc.drawLine(0, 0, 10, 10);
  const std::string bytes = doc.data();
  EXPECT_EQ(test::PdfFileFault(bytes), "");
  EXPECT_NE(bytes.find("/MediaBox [0 0 2147483647 2147483647]"), std::string::npos);
  EXPECT_EQ(bytes.find("/Im2"), std::string::npos);
  ExpectQpdfClean(Write(doc, "far.pdf"));
}

// What lies on the page looks the same clipped or not: the shapes drawn with
// far points through the drawing calls, which clip them, and as they are
// through the page's own operations, which write them unclipped (1e6 is well
// within PDF's range), render to the same pixels, thick strokes and their
// joins near the page's edges included.
TEST_F(PdfValidators, ClippedShapesLookAsUnclipped) {
  constexpr float kW = 200, kH = 150, kFar = 1e6f;
  const auto compose = [&](bool clipped) {
    auto doc = std::make_unique<pdfFile>(kW, kH);
    doc->foreColor = 0x00FFFFFF;
    doc->fillRect(0, 0, kW, kH);
    pdfPageLeafObject& page = *doc->page();
    // PDF's y grows upward.
    const auto flip = [&](std::vector<float> p) {
      for (std::size_t i = 2; i < p.size(); i += 2) p[i] = kH - p[i];
      return p;
    };
    // A right angle whose corner lies just beyond the right edge: the inner
    // side of its mitred join shows on the page.
    const std::vector<float> corner{0, -kFar, -kFar, 203, 75, -kFar, kFar + 150};
    // A triangle from far above, filled and outlined, down to the bottom.
    const std::vector<float> triangle{0, 100, -kFar, 180, 140, 20, 140};
    // A chain that runs in from the far left, along the bottom edge, and out.
    const std::vector<float> chain{0, -kFar, 140, 100, 148, kFar, 145};
    // Each shape in its colour, through the drawing call or the page.
    const auto draw = [&](Colour colour, float pen, const auto& call, const auto& onPage) {
      doc->foreColor = colour;
      doc->penWidth = pen;
      if (clipped) call();
      else onPage();
    };
    draw(0x00000080, 12, [&] { std::vector<float> p = corner; doc->drawPolygon(p); },
         [&] { page.addPolygon(flip(corner), 12, 0x00000080); });
    draw(0x00008000, 12, [&] { std::vector<float> p = triangle; doc->fillPolygon(p); },
         [&] { page.addFilledPolygon(flip(triangle), 12, 0x00008000); });
    draw(0x00800000, 12, [&] { doc->drawPolyline(chain); },
         [&] { page.contents->addPolyline(flip(chain), 12, 0x00800000); });
    // A line through the page whose ends lie far beyond two corners.
    draw(0x00808000, 5, [&] { doc->drawLine(-kFar, -kFar + 30, kFar, kFar + 30); },
         [&] { page.addLine(-kFar, kH - (-kFar + 30), kFar, kH - (kFar + 30), 5, 0x00808000); });
    // The edge of an oval two million points wide crosses the page.
    draw(0x00008080, 2, [&] { doc->drawOval(60 - 2 * kFar, 40 - kFar, 2 * kFar, 2 * kFar); },
         [&] { page.addOval(60 - 2 * kFar, kH - (40 + kFar), 2 * kFar, 2 * kFar, 2, 0x00008080); });
    return doc;
  };
  const auto clippedDoc = compose(true);
  const auto plainDoc = compose(false);
  // The far points were cut away. Only the page's drawing is searched: the
  // file's identifier is digits too, and holds "1000000" on some machines.
  const auto drawing = [](pdfFile& doc) { return doc.page()->contents->compileContentsStream(); };
  ASSERT_EQ(drawing(*clippedDoc).find("1000000"), std::string::npos);
  ASSERT_NE(drawing(*plainDoc).find("1000000"), std::string::npos);
  const Raster a = test::Render(Write(*clippedDoc, "clipped.pdf"), Path("clipped"));
  const Raster b = test::Render(Write(*plainDoc, "plain.pdf"), Path("plain"));
  ASSERT_EQ(a.width, static_cast<int>(kW));
  ASSERT_EQ(b.width, a.width);
  ASSERT_EQ(b.height, a.height);
  int inked = 0, differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      inked += a.at(x, y) != std::array<int, 3>{255, 255, 255};
      differing += a.at(x, y) != b.at(x, y);
    }
  EXPECT_GT(inked, 4000);
  // The oval's chords may stray a twentieth of a point from its curves.
  EXPECT_LE(differing, 10) << "of " << inked << " inked pixels";
}

}  // namespace
}  // namespace qd
