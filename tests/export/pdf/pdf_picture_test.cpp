// Pictures as image objects, and opacity as graphics states.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/pdf/pdf_file.h"
#include "export/pdf/pdf_objects.h"
#include "export/pdf/pdf_test_support.h"
#include "support/temp_dir.h"

namespace qd {
namespace {

using test::RunTool;

pdfPicture RedBlue() {
  pdfPicture p = pdfPicture::Filled(2, 1, 0);
  p.setPixel(0, 0, 0x00FF0000);
  p.setPixel(1, 0, 0x7F0000FF);  // the transparency byte is dropped
  return p;
}

TEST(PdfImages, TwoByOneImageBytes) {
  pdfFile doc(100, 100);
  doc.drawPicture(RedBlue(), 10, 20);
  const std::string bytes = doc.data();
  EXPECT_NE(bytes.find("6 0 obj << /Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB "
                       "/BitsPerComponent 8 /Length 6 >> stream\n" +
                       std::string("\xFF\x00\x00\x00\x00\xFF", 6) + "\nendstream\n endobj\n"),
            std::string::npos);
  // The picture's top-left corner at (10, 20), one pixel one point.
  EXPECT_EQ(doc.page()->contents->compileContentsStream(), "q\n2 0 0 1 10 79 cm\n/Im1 Do\nQ\n");
  EXPECT_NE(bytes.find("/Resources 5 0 R"), std::string::npos);
  EXPECT_NE(bytes.find("<< /XObject << /Im1 6 0 R >> >>"), std::string::npos);
}

TEST(PdfImages, EveryCallANewImageAndTheCopyIsTakenAtOnce) {
  pdfFile doc(100, 100);
  pdfPicture p = RedBlue();
  doc.drawPicture(p, 0, 0);
  p.setPixel(0, 0, 0x0000FF00);
  doc.drawPicture(p, 0, 0, 20, 10);
  const std::string bytes = doc.data();
  EXPECT_NE(bytes.find("/Im1 6 0 R /Im2 7 0 R"), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\n\xFF\x00\x00\x00\x00\xFF\n", 8)), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\n\x00\xFF\x00\x00\x00\xFF\n", 8)), std::string::npos);
  EXPECT_NE(bytes.find("q\n20 0 0 10 0 90 cm\n/Im2 Do\nQ\n"), std::string::npos);
}

TEST(PdfImages, SourceRectangleIsClippedToThePicture) {
  pdfPicture big = pdfPicture::Filled(40, 60, 0);
  big.setPixel(10, 20, 0x00123456);
  {
    pdfFile doc(200, 200);
    doc.drawPicture(big, 0, 0, 30, 40, 10, 20, 30, 40);
    doc.data();
    const auto& image = static_cast<pdfImageObject&>(*doc.bodyObjects[6]);
    EXPECT_EQ(image.width, 30);
    EXPECT_EQ(image.height, 40);
    EXPECT_EQ(image.imageBitmap().substr(0, 3), "\x12\x34\x56");
  }
  {
    // Half the source lies left of the picture: the right half is drawn, in
    // the right half of the place asked for.
    pdfFile doc(200, 200);
    doc.drawPicture(big, 100, 0, 40, 20, -20, 0, 40, 20);
    EXPECT_EQ(doc.page()->contents->compileContentsStream(), "q\n20 0 0 20 120 180 cm\n/Im1 Do\nQ\n");
  }
  {
    pdfFile doc(200, 200);
    const std::size_t before = doc.bodyObjects.size();
    doc.drawPicture(big, 0, 0, 10, 10, 40, 0, 5, 5);               // right of the picture
    doc.drawPicture(big, 0, 0, 10, 10, 0, 0, 0, 5);                // empty
    doc.drawPicture(big, 0, 0, 10, 10, 0, 0, -5, 5);               // negative
    doc.drawPicture(big, 0, 0, 10, 10, -10, -10, INT64_MAX, INT64_MAX);  // clipped to the picture
    doc.drawPicture(big, 0, 0, 10, 10, INT64_MIN, INT64_MIN, INT64_MAX, INT64_MAX);  // ends at -1: nothing
    pdfPicture none = big;
    none.depth = 0;
    doc.drawPicture(none, 0, 0);                                    // depth 0: skipped
    doc.data();
    ASSERT_EQ(doc.bodyObjects.size(), before + 2);  // resources and one image of at most the picture
    const auto& image = static_cast<pdfImageObject&>(*doc.bodyObjects.back());
    EXPECT_LE(image.width, 40);
    EXPECT_LE(image.height, 60);
  }
}

class PdfPictureTools : public test::TempDirTest {};

TEST_F(PdfPictureTools, PdftoppmShowsTheColoursAndTheOpacity) {
  pdfFile doc(100, 100);
  doc.foreColor = 0x00FFFFFF;
  doc.fillRect(0, 0, 100, 100);
  doc.drawPicture(RedBlue(), 10, 10, 40, 20);  // red x 10..30, blue 30..50, y 10..30
  doc.strokeFills = false;
  doc.foreColor = 0x000000FF;
  doc.fillOpacity = 50;
  doc.fillRect(10, 60, 30, 30);  // half blue over white
  doc.fillOpacity = 100;
  doc.drawPicture(RedBlue(), 60, 10, 40, 20);  // opaque, after the translucent fill
  doc.fillRect(60, 60, 30, 30);  // opaque blue again
  const std::string path = Path("pic.pdf");
  ASSERT_TRUE(test::WriteBytes(path, doc.data()));
  const test::ToolResult check = RunTool("qpdf --check '" + path + "'");
  EXPECT_EQ(check.status, 0) << check.output;
  const test::Raster r = test::Render(path, Path("pic"));
  ASSERT_EQ(r.width, 100);
  EXPECT_EQ(r.at(20, 20), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(r.at(40, 20), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(r.at(5, 5), (std::array<int, 3>{255, 255, 255}));
  const auto half = r.at(25, 75);
  EXPECT_NEAR(half[0], 128, 3);
  EXPECT_NEAR(half[2], 255, 1);
  EXPECT_EQ(r.at(75, 75), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(r.at(70, 20), (std::array<int, 3>{255, 0, 0}));
}

TEST(PdfTransparency, OnlyDocumentsWithOpacityAreVersionOnePointFour) {
  pdfFile plain(500, 400);
  test::UseFixedIdentifier(plain);
  plain.fillOpacity = 100;
  plain.strokeOpacity = 150;  // held to 100
  plain.drawLine(0, 0, 1, 1);
  EXPECT_EQ(plain.data().substr(0, 8), "%PDF-1.3");

  pdfFile doc(500, 400);
  doc.fillOpacity = 40;
  doc.fillRect(0, 0, 10, 10);       // fill and outline: /ca 0.4, /CA 1
  doc.fillRect(0, 0, 10, 10);       // the same state: no new operator
  doc.strokeOpacity = 25;
  doc.drawLine(0, 0, 5, 5);         // strokes only change /CA
  doc.fillOpacity = doc.strokeOpacity = 100;
  doc.drawRect(0, 0, 3, 3);         // back to opaque strokes
  doc.nextPage();
  doc.fillOpacity = 40;
  doc.strokeFills = false;
  doc.fillOval(0, 0, 4, 4);         // a new page starts opaque again
  const std::string bytes = doc.data();
  EXPECT_EQ(bytes.substr(0, 9), "%PDF-1.4\n");
  // One graphics state per pair of opacities in the whole document.
  EXPECT_NE(bytes.find("/ExtGState << /GS1 << /Type /ExtGState /ca 0.4 /CA 1 >> "
                       "/GS2 << /Type /ExtGState /ca 0.4 /CA 0.25 >> >>"),
            std::string::npos)
      << bytes.substr(0, 2000);
  const std::string first = static_cast<pdfPageLeafObject&>(*doc.bodyObjects[3]).contents->compileContentsStream();
  EXPECT_EQ(first.find("/GS1 gs\n"), 0u);
  const std::size_t second = first.find("/GS2 gs\n0 0 0 RG\n0 w 0 J");
  EXPECT_NE(second, std::string::npos) << first;
  EXPECT_EQ(first.find("/GS1 gs\n0 0 0 RG\n0 w 0 j"), first.find("/GS1 gs", 1)) << first;
  EXPECT_GT(first.find("/GS1 gs", 1), second);
  EXPECT_EQ(doc.page()->contents->compileContentsStream().find("/GS1 gs\n"), 0u);
}

}  // namespace
}  // namespace qd
