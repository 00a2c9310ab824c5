// Real readers from Debian's packages on the writer's files: qpdf checks the
// structure, pdfinfo the pages, pdftoppm where the shapes land.

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "export/pdf/pdf_file.h"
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

}  // namespace
}  // namespace qd
