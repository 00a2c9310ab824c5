// The file layout: header, numbered objects, cross-reference table, trailer,
// the document tree, the content-stream fragments and the number format.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "export/pdf/pdf_file.h"
#include "export/pdf/pdf_objects.h"
#include "export/pdf/pdf_test_support.h"
#include "platform/number_text.h"
#include "support/comma_locale.h"
#include "support/temp_dir.h"

namespace qd {
namespace {

using test::kFixedId;
using test::UseFixedIdentifier;

// The exact bytes of a fresh one-page document of 500 by 400 points. The cross-reference offsets
// are byte positions in this text: the version line and the four-byte comment line take 9 + 6 = 15
// bytes, so object 1 starts at 15, and its 51 bytes put object 2 at 66. Changing any object's text
// or the version's length shifts every later offset and the startxref value 284.
std::string NewDocumentGolden(const std::string& version = "%PDF-1.3") {
  return version + "\n%\xE2\xE3\xCF\xD3\n"
         "1 0 obj << /Type /Catalog /Pages 2 0 R >>  endobj\n\n"
         "2 0 obj << /Type /Pages /Kids [ 3 0 R ] /Count 1 >>  endobj\n\n"
         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 500 400] /Resources << >> /Contents 4 0 R >>  endobj\n\n"
         "4 0 obj << /Length 0 >> stream\n\nendstream\n endobj\n\n"
         "xref\n0 5 \n0000000000 65535 f \n0000000015 00000 n \n0000000066 00000 n \n"
         "0000000127 00000 n \n0000000233 00000 n \n\n"
         "trailer\n<<\n/Size 5\n/Root 1 0 R\n/ID[<" + kFixedId + "><" + kFixedId + ">]\n>>\n"
         "startxref\n284\n%%EOF\n\n";
}

TEST(PdfLayout, NewDocumentIsTheGolden524Bytes) {
  pdfFile doc(500, 400);
  // Without the fixed identifier the /ID entry would hold digits drawn from the system source,
  // which the golden cannot know.
  UseFixedIdentifier(doc);
  const std::string bytes = doc.data();
  // The size is checked on its own so that a changed length is reported plainly before the long
  // text comparison.
  EXPECT_EQ(bytes.size(), 524u);
  EXPECT_EQ(bytes, NewDocumentGolden());
  // Written twice, the same bytes: data() leaves the document as it was.
  EXPECT_EQ(doc.data(), bytes);
  // The width and height are those given to the constructor, which are also the first page's
  // MediaBox.
  EXPECT_EQ(doc.width(), 500);
  EXPECT_EQ(doc.height(), 400);
}

// The identifier is written as one 32-digit value twice; since the size is still 524, it has a
// fixed width and never moves the offsets.
TEST(PdfLayout, IdentifierFromTheSystemIsThirtyTwoDigits) {
  pdfFile doc(500, 400);
  const std::string bytes = doc.data();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(bytes, m, std::regex("/ID\\[<([0-9]{32})><([0-9]{32})>\\]")));
  EXPECT_EQ(m[1], m[2]);
  EXPECT_EQ(bytes.size(), 524u);
  EXPECT_GT(pdfSystemIdentifierSource()->nowSeconds(), 0);
  EXPECT_GE(pdfSystemIdentifierSource()->volumeSeconds(), 0);
  // Under tests/run/check_forced_id_seconds.sh both sources are forced to one
  // second: the identifier shows it twice, or the forcing never reached the
  // writer and that run proves nothing.
  if (const char* forced = std::getenv("QD_FORCED_ID_SECONDS")) {
    // The forced seconds are left-padded with zeros to 16 digits, and the identifier is expected
    // to be that field twice. For a forced value of "1", that is fifteen zeros and a 1, repeated.
    // The min keeps a value longer than 16 digits from making a negative, wrapping pad count.
    const std::string padded = std::string(16 - std::min<std::size_t>(16, std::strlen(forced)), '0') + forced;
    EXPECT_EQ(m[1], padded + padded);
  }
}

TEST(PdfLayout, PageTreeWithOneAndTwoPages) {
  pdfFile doc(612, 792);
  pdfPageTreeObject* tree = doc.catalogDictionary->pageTree();
  doc.data();
  EXPECT_EQ(doc.catalogDictionary->getData(), "<< /Type /Catalog /Pages 2 0 R >> ");
  EXPECT_EQ(tree->getData(), "<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >> ");
  EXPECT_EQ(doc.page()->getData(),
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << >> /Contents 4 0 R >> ");
  // The second page becomes object 5 and its contents object 6, after the first page's four. The
  // tree's Kids list and Count grow, and width() and height() follow the newest page.
  doc.nextPage(300, 400);
  doc.data();
  EXPECT_EQ(tree->getData(), "<< /Type /Pages /Kids [ 3 0 R 5 0 R ] /Count 2 >> ");
  EXPECT_EQ(doc.page()->objectNumber, 5);
  EXPECT_EQ(doc.page()->contents->objectNumber, 6);
  EXPECT_EQ(doc.width(), 300);
  EXPECT_EQ(doc.height(), 400);
  // The tree writes no MediaBox of its own, and a page with no requested resources has none to
  // write, as the empty "<< >>" above shows.
  EXPECT_EQ(tree->getMediaBox(), nullptr);
  EXPECT_EQ(doc.page()->getResources(), nullptr);
  // A node under another writes its parent right after its type.
  pdfPageTreeObject child(&doc, tree);
  // The object number is set by hand because this node was never added to the document's numbered
  // objects.
  child.objectNumber = 9;
  EXPECT_EQ(child.getData(), "<< /Type /Pages /Parent 2 0 R /Count 0 >> ");
  EXPECT_EQ(pdfRectangle(0, 0, 500, 400).dataStream(), "[0 0 500 400]");
  // Rectangle numbers use the same format as fs: negative zero is written 0, 12.3456789 is rounded
  // to five decimals, and 1e-7 is too small for five decimals, so it is written 0.
  EXPECT_EQ(pdfRectangle(-0.0f, 0.5f, 12.3456789f, 1e-7f).dataStream(), "[0 0.5 12.34568 0]");
}

TEST(PdfLayout, RequestsTravelThroughThePageTreeAndThePage) {
  pdfFile doc(100, 100);
  pdfPageTreeObject* tree = doc.catalogDictionary->pageTree();
  // Fonts and images are named in order of request, F1 and Im1 for the first of each, through the
  // tree.
  EXPECT_EQ(tree->getFontReferenceName("Helvetica", false, false), "F1");
  EXPECT_EQ(tree->getImageReferenceName(pdfPicture::Filled(1, 1, 0), 0, 0, 1, 1), "Im1");
  // After a request, the page reports the tree's resources as its own, so every page shares one
  // resources dictionary.
  EXPECT_EQ(doc.page()->getResources(), tree->resources);
  doc.page()->addLine(1, 2, 3, 4, 1, 0);
  // Raw data is appended as given, with no separator after the previous fragment.
  doc.page()->addRawData("%");
  EXPECT_EQ(doc.page()->contents->compileContentsStream(), "0 0 0 RG\n1 w 0 J 1 2 m 3 4 l s\n%");
}

TEST(PdfLayout, InformationDictionaryGoesIntoTheTrailer) {
  pdfFile doc(100, 100);
  UseFixedIdentifier(doc);
  EXPECT_EQ(doc.data().find("/Info"), std::string::npos);
  // An information object made through the document becomes object 5. /Size grows to 6, and the
  // trailer lists /Info before /Root; empty, it writes nothing between "obj" and "endobj".
  doc.informationDictionary = doc.make<pdfInformationObject>();
  const std::string bytes = doc.data();
  EXPECT_NE(bytes.find("/Size 6\n/Info 5 0 R\n/Root 1 0 R\n"), std::string::npos);
  EXPECT_NE(bytes.find("5 0 obj  endobj\n"), std::string::npos);
}

// fs writes at most five decimals and drops trailing zeros. A value that rounds to zero, either
// sign, is written 0. The float 0.000005f lies just below the half-way point, so it gives 0, while
// 0.0000051f gives 0.00001. 2147483520 is the largest float below 2^31 and is kept; 2^31 and
// beyond clamp to the signed limit.
TEST(PdfNumber, FormatTable) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1, "1"},          {0.5f, "0.5"},        {12.3456789f, "12.34568"}, {0.000004f, "0"},
      {2.9999999f, "3"}, {792, "792"},         {-0.0f, "0"},              {-1.5f, "-1.5"},
      {-0.000004f, "0"}, {-12.3456789f, "-12.34568"}, {0.0000051f, "0.00001"}, {0.000005f, "0"}, {100000, "100000"},
      {0.1f, "0.1"},     {-3e-6f, "0"}, {20.5f, "20.5"},
      // Beyond PDF's integer range a value is written as the limit: a whole
      // number is written as an integer.
      {2147483520.0f, "2147483520"}, {-2147483520.0f, "-2147483520"}, {2147483648.0f, "2147483647"},
      {-2147483648.0f, "-2147483647"}, {1e20f, "2147483647"}, {-3.4e38f, "-2147483647"},
  };
  for (const auto& c : cases) EXPECT_EQ(pdf::fs(c.value), c.text) << c.value;
}

TEST(PdfNumber, SameAsTheMaskedFormatterForAnyFloatInRange) {
  // The fixed seed makes every failure reproducible.
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 200000; ++i) {
    const std::uint32_t b = bits(random);
    float v;
    // Random bit patterns read as floats cover every exponent, subnormals included; infinities and
    // NaNs are skipped.
    std::memcpy(&v, &b, sizeof v);
    if (!std::isfinite(v)) continue;
    std::string expected = std::signbit(v) ? "-2147483647" : "2147483647";
    if (std::fabs(v) <= 2147483647.0) {
      expected = FormatMask(static_cast<double>(v), "0.#####");
      // The mask leaves a bare trailing point on whole numbers, which fs never writes, so it is
      // removed before comparing.
      if (!expected.empty() && expected.back() == '.') expected.pop_back();
    }
    ASSERT_EQ(pdf::fs(v), expected) << v;
  }
  // Values near the rounding edges of five decimals.
  std::uniform_real_distribution<float> small(-1000, 1000);
  for (int i = 0; i < 200000; ++i) {
    // Each value is rounded to five decimals and then moved by -0.000005, 0 or +0.000005 (i % 3 -
    // 1), to land on or next to a rounding edge.
    const float v = std::round(small(random) * 100000) / 100000 + 0.000005f * (i % 3 - 1);
    std::string expected = FormatMask(static_cast<double>(v), "0.#####");
    if (!expected.empty() && expected.back() == '.') expected.pop_back();
    ASSERT_EQ(pdf::fs(v), expected) << v;
  }
}

TEST(PdfNumber, ColourTriplets) {
  EXPECT_EQ(pdf::getRGBTriplet(0x00FFFFFF), "1 1 1");
  EXPECT_EQ(pdf::getRGBTriplet(0), "0 0 0");
  // Each channel is divided by 255 and written like any number: 128 / 255 gives 0.50196, and 51 /
  // 255 gives exactly 0.2.
  EXPECT_EQ(pdf::getRGBTriplet(RgbColour(128, 51, 0)), "0.50196 0.2 0");
  EXPECT_EQ(pdf::getRGBTriplet(0xFFFF0000), "1 0 0");  // the transparency byte is ignored
  EXPECT_EQ(pdf::getRGBTriplet(RgbColour(1, 254, 17)), "0.00392 0.99608 0.06667");
}

// ---- Content-stream fragments ----

class PdfFragments : public ::testing::Test {
 protected:
  pdfFile doc{612, 792};
  // c refers to the first page's contents. Tests assign a fresh pdfContentsObject to it to start
  // over from an empty stream.
  pdfContentsObject& c = *doc.page()->contents;
  std::string Stream() const { return c.compileContentsStream(); }
};

// Even an empty stream writes /Length 0 and both stream markers.
TEST_F(PdfFragments, EmptyPage) { EXPECT_EQ(c.getData(), "<< /Length 0 >> stream\n\nendstream\n"); }

TEST_F(PdfFragments, LinesRectanglesAndText) {
  c.addLine(10, 20, 110, 20.5f, 1, 0);
  // A line sets the stroke colour, the width and the cap style (J), then strokes with s.
  EXPECT_EQ(Stream(), "0 0 0 RG\n1 w 0 J 10 20 m 110 20.5 l s\n");
  c = pdfContentsObject(&doc);
  c.addRect(0, 0, 100, 50, 2, RgbColour(255, 0, 0));
  // Rectangles and polygons set the join style (j) instead and close the path back to the first
  // corner.
  EXPECT_EQ(Stream(), "1 0 0 RG\n2 w 0 j 0 0 m 100 0 l 100 50 l 0 50 l 0 0 l s\n");
  c = pdfContentsObject(&doc);
  c.addFilledRect(0, 0, 100, 50, 2, RgbColour(255, 0, 0));
  // Filled shapes add the fill colour with rg and end with b, which fills and strokes.
  EXPECT_EQ(Stream(), "1 0 0 RG 1 0 0 rg\n2 w 0 j 0 0 m 100 0 l 100 50 l 0 50 l 0 0 l b\n");
  c = pdfContentsObject(&doc);
  c.addText("a(b)\\c", 72, 700, "F1", 12, 0);
  EXPECT_EQ(Stream(), "BT\n/F1 12 Tf\n1 0 0 1 72 700 Tm\n0 0 0 RG\n0 0 0 rg\n(a\\(b\\)\\\\c)Tj\nET\n");
  c = pdfContentsObject(&doc);
  // Backslashes are doubled even where one already escapes a parenthesis, so the text \( becomes
  // \\\( in the stream.
  c.addText("\\(", 0, 0, "F1", 12, 0);  // an escaped parenthesis is escaped again
  EXPECT_NE(Stream().find("(\\\\\\()Tj"), std::string::npos);
  c = pdfContentsObject(&doc);
  c.addImage("Im1", 10, 20, 30, 40);
  EXPECT_EQ(Stream(), "q\n30 0 0 40 10 20 cm\n/Im1 Do\nQ\n");
  c = pdfContentsObject(&doc);
  c.addRawData("1 0 0 RG");
  c.addLine(0, 0, 1, 1, 1, 0);
  EXPECT_EQ(Stream(), "1 0 0 RG0 0 0 RG\n1 w 0 J 0 0 m 1 1 l s\n");
  // /Length counts exactly the compiled stream's bytes; the newline before endstream is not
  // included.
  EXPECT_EQ(c.getData(), "<< /Length " + std::to_string(Stream().size()) + " >> stream\n" + Stream() +
                             "\nendstream\n");
}

TEST_F(PdfFragments, Polygons) {
  // The first element of a point list is not read as a coordinate; pairs start at index 1, so {0,
  // 1, 2, 3, 4} holds two points, fewer than a polygon needs.
  c.addPolygon({0, 1, 2, 3, 4}, 1, 0);  // two points: nothing
  EXPECT_EQ(c.fragmentCount(), 0u);
  c.addPolygon({0, 1, 2, 3, 4, 5, 6}, 1, 0);
  EXPECT_EQ(Stream(), "0 0 0 RG\n1 w 0 j 1 2 m 3 4 l 5 6 l s\n");
  c = pdfContentsObject(&doc);
  c.addFilledPolygon({0, 1, 2, 3, 4, 5, 6}, 1, 0);
  EXPECT_EQ(Stream(), "0 0 0 RG 0 0 0 rg\n1 w 0 j 1 2 m 3 4 l 5 6 l b\n");
  // A dangling x without its y is ignored.
  c = pdfContentsObject(&doc);
  c.addPolygon({0, 1, 2, 3, 4, 5, 6, 7}, 1, 0);
  EXPECT_EQ(Stream(), "0 0 0 RG\n1 w 0 j 1 2 m 3 4 l 5 6 l s\n");
  c = pdfContentsObject(&doc);
  c.addPolyline({0, 1, 2, 3, 4}, 1.5f, 0);
  // A polyline draws with two points, uses round joins (1 j), and strokes with S, leaving the path
  // open.
  EXPECT_EQ(Stream(), "0 0 0 RG\n1.5 w 1 j 1 2 m 3 4 l S\n");
}

TEST_F(PdfFragments, Curves) {
  // An oval is four Bezier quarters inside its box. With a 40 by 20 box at (100, 200), it starts
  // at the left middle, (100, 210), and its control points sit half way from each end point
  // towards the box's corner, at 215 and 110.
  c.addOval(100, 200, 40, 20, 1, 0);
  EXPECT_EQ(Stream(),
            "0 0 0 RG\n1 w 0 j 100 210 m 100 215 110 220 120 220 c 130 220 140 215 140 210 c "
            "140 205 130 200 120 200 c 110 200 100 205 100 210 c s\n");
  c = pdfContentsObject(&doc);
  c.addFilledOval(100, 200, 40, 20, 1, 0);
  EXPECT_EQ(Stream().substr(0, 18), "0 0 0 RG 0 0 0 rg\n");
  EXPECT_EQ(Stream().substr(Stream().size() - 5), " c b\n");
  c = pdfContentsObject(&doc);
  c.addOval(0, 0, 10, 10, 1, 0);
  EXPECT_EQ(Stream(),
            "0 0 0 RG\n1 w 0 j 0 5 m 0 7.5 2.5 10 5 10 c 7.5 10 10 7.5 10 5 c 10 2.5 7.5 0 5 0 c "
            "2.5 0 0 2.5 0 5 c s\n");
  c = pdfContentsObject(&doc);
  // The corner size of 20 by 10 gives arcs of radius 10 across and 5 up. Straight edges join the
  // arcs, so a filled round rect ends with "l b".
  c.addRoundRect(0, 0, 100, 50, 20, 10, 2, RgbColour(255, 0, 0));
  EXPECT_EQ(Stream(),
            "1 0 0 RG\n2 w 0 j 0 45 m 0 47.5 5 50 10 50 c 90 50 l 95 50 100 47.5 100 45 c 100 5 l "
            "100 2.5 95 0 90 0 c 10 0 l 5 0 0 2.5 0 5 c 0 45 l s\n");
  c = pdfContentsObject(&doc);
  c.addFilledRoundRect(0, 0, 100, 50, 20, 10, 2, RgbColour(255, 0, 0));
  EXPECT_EQ(Stream().substr(0, 18), "1 0 0 RG 1 0 0 rg\n");
  EXPECT_EQ(Stream().substr(Stream().size() - 5), " l b\n");
}

TEST_F(PdfFragments, NonFiniteOperandsSkipTheWholeFragment) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  c.addLine(nan, 0, 1, 1, 1, 0);
  c.addRect(0, 0, inf, 1, 1, 0);
  // No operand here is infinite, but 3e38 + 3e38 overflows the float right edge, and that alone
  // drops the fragment.
  c.addFilledRect(3e38f, 0, 3e38f, 1, 1, 0);  // the right edge overflows
  c.addText("x", 0, nan, "F1", 12, 0);
  c.addOval(0, 0, 1, 1, nan, 0);
  c.addFilledOval(0, -inf, 1, 1, 1, 0);
  c.addRoundRect(0, 0, 1, 1, inf, 1, 1, 0);
  c.addFilledRoundRect(0, 0, 1, 1, 1, 1, 1e38f * 10, 0);
  c.addPolygon({0, 1, 2, 3, nan, 5, 6}, 1, 0);
  c.addFilledPolygon({0, 1, 2, 3, 4, 5, 6}, inf, 0);
  c.addPolyline({0, 1, 2, inf, 4}, 1, 0);
  c.addImage("Im1", 0, 0, nan, 1);
  EXPECT_EQ(Stream(), "");
  EXPECT_EQ(c.fragmentCount(), 0u);
  // A negative zero and values too small for five decimals are written 0.
  c.addLine(-0.0f, 1e-9f, -1e-9f, 2, 1, 0);
  EXPECT_EQ(Stream(), "0 0 0 RG\n1 w 0 J 0 0 m 0 2 l s\n");
}

// ---- The drawing interface turns top-left coordinates into PDF's ----

TEST(PdfDrawing, TopLeftCoordinates) {
  pdfFile doc(100, 100);
  doc.penWidth = 1;
  pdfContentsObject& c = *doc.page()->contents;
  doc.drawRect(5, 10, 20, 30);
  // The rectangle's top at 10 becomes PDF's bottom edge, 100 - 10 - 30 = 60, and its top edge is
  // 90.
  EXPECT_EQ(c.compileContentsStream(), "0 0 0 RG\n1 w 0 j 5 60 m 25 60 l 25 90 l 5 90 l 5 60 l s\n");
  std::vector<float> points{0, 10, 20, 30, 40};
  // drawPolygon flips the list in place, setting each y to the height minus y, so a second call
  // restores it. Element 0 and a dangling x stay as they are.
  doc.drawPolygon(points);  // two points: converted, but nothing drawn
  EXPECT_EQ(points, (std::vector<float>{0, 10, 80, 30, 60}));
  doc.drawPolygon(points);
  EXPECT_EQ(points, (std::vector<float>{0, 10, 20, 30, 40}));
  std::vector<float> odd{0, 1, 2, 3};  // the dangling x stays as it is
  doc.drawPolygon(odd);
  EXPECT_EQ(odd, (std::vector<float>{0, 1, 98, 3}));

  pdfFile page(792, 792);
  page.penWidth = 1;
  page.drawLine(10, 20, 100, 20);
  // On a 792-point page, y = 20 becomes 772.
  EXPECT_EQ(page.page()->contents->compileContentsStream(), "0 0 0 RG\n1 w 0 J 10 772 m 100 772 l s\n");
  page.nextPage(300, 400);
  page.drawLine(0, 0, 10, 10);
  // After nextPage(300, 400), conversion uses the new height: y = 0 becomes 400.
  EXPECT_EQ(page.page()->contents->compileContentsStream(), "0 0 0 RG\n1 w 0 J 0 400 m 10 390 l s\n");
  // Without a size, the new page keeps the previous page's 300 by 400.
  page.nextPage();
  EXPECT_EQ(page.height(), 400);
  EXPECT_NE(page.data().find("/MediaBox [0 0 300 400]"), std::string::npos);

  pdfFile ovals(100, 100);
  ovals.fillRect(0, 0, 100, 100);
  ovals.drawOval(5, 10, 20, 30);
  ovals.drawRoundRect(5, 10, 20, 30, 4, 4);
  const std::string s = ovals.page()->contents->compileContentsStream();
  // The pen width starts at 0, as the "0 w" fragments show.
  EXPECT_NE(s.find("0 w 0 j 0 0 m 100 0 l 100 100 l 0 100 l 0 0 l b"), std::string::npos);
  // The oval's box spans 60 to 90, so it starts at its middle, 75, with the control point 7.5
  // above.
  EXPECT_NE(s.find("0 w 0 j 5 75 m 5 82.5"), std::string::npos);  // oval box from (5, 60)
  // The corner arc starts half the corner height below the top: 90 - 2 = 88.
  EXPECT_NE(s.find("0 w 0 j 5 88 m"), std::string::npos);         // corner arc from the top
}

TEST(PdfDrawing, FillWithoutOutline) {
  pdfFile doc(100, 100);
  // With strokeFills off, fills end with f, so no outline is drawn around them.
  doc.strokeFills = false;
  doc.fillRect(0, 0, 10, 10);
  std::vector<float> p{0, 0, 0, 10, 0, 10, 10};
  doc.fillPolygon(p);
  doc.fillOval(0, 0, 10, 10);
  doc.fillRoundRect(0, 0, 10, 10, 2, 2);
  const std::string s = doc.page()->contents->compileContentsStream();
  EXPECT_EQ(s.find(" b\n"), std::string::npos);
  EXPECT_NE(s.find("l f\n"), std::string::npos);
  EXPECT_NE(s.find("c f\n"), std::string::npos);
}

// Every in-use entry of the cross-reference table holds the offset of its
// object's "N 0 obj", on documents composed at random.
TEST(PdfLayout, CrossReferenceOfRandomDocuments) {
  // The fixed seed makes the forty documents the same on every run.
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    pdfFile doc(static_cast<float>(100 + random() % 500), static_cast<float>(100 + random() % 500));
    UseFixedIdentifier(doc);
    doc.textFont = "Helvetica";
    doc.textSize = 10;
    const int calls = static_cast<int>(random() % 30);
    for (int i = 0; i < calls; ++i) {
      const float a = static_cast<float>(random() % 400), b = static_cast<float>(random() % 400);
      doc.foreColor = random();
      doc.penWidth = static_cast<float>(random() % 5) / 2;
      switch (random() % 8) {
        case 0: doc.drawLine(a, b, b, a); break;
        case 1: doc.fillRect(a, b, 20, 10); break;
        case 2: doc.drawOval(a, b, 30, 12.5f); break;
        case 3: doc.nextPage(); break;
        case 4: doc.drawString("r(" + std::to_string(i) + ")", a, b); break;
        case 5: {
          std::vector<float> p{0, a, b, a + 10, b, a, b + 7};
          doc.fillPolygon(p);
          break;
        }
        case 6: doc.drawPicture(pdfPicture::Filled(3, 2, doc.foreColor), a, b); break;
        default: doc.fillOpacity = static_cast<float>(random() % 101); doc.fillRect(a, b, 5, 5); break;
      }
    }
    const std::string bytes = doc.data();
    const std::size_t xrefAt = bytes.rfind("\nxref\n") + 1;
    ASSERT_NE(xrefAt, std::string::npos);
    EXPECT_NE(bytes.find("startxref\n" + std::to_string(xrefAt) + "\n"), std::string::npos);
    // The table's count is objects + 1, because it also holds the free entry 0.
    const std::size_t objects = doc.bodyObjects.size() - 1;
    EXPECT_NE(bytes.find("/Size " + std::to_string(objects + 1) + "\n"), std::string::npos);
    const std::string table = bytes.substr(xrefAt);
    ASSERT_EQ(table.substr(0, 5 + 2 + std::to_string(objects + 1).size() + 2),
              "xref\n0 " + std::to_string(objects + 1) + " \n");
    const std::size_t first = table.find("0000000000 65535 f \n");
    ASSERT_NE(first, std::string::npos);
    for (std::size_t i = 1; i <= objects; ++i) {
      // Every entry is exactly 20 bytes, so entry i starts 20 * i bytes after the free entry.
      const std::string entry = table.substr(first + 20 * i, 20);
      ASSERT_EQ(entry.substr(10), " 00000 n \n");
      const std::size_t offset = std::stoul(entry.substr(0, 10));
      const std::string head = std::to_string(i) + " 0 obj ";
      ASSERT_EQ(bytes.compare(offset, head.size(), head), 0) << "object " << i << " round " << round;
    }
  }
}

using PdfCommaLocale = test::CommaLocale;
TEST_F(PdfCommaLocale, BytesDoNotFollowTheLocale) {
  // The fixture switches to a locale with a decimal comma. Every number must still be written with
  // a point.
  pdfFile doc(500.5f, 400.25f);
  UseFixedIdentifier(doc);
  doc.penWidth = 0.5f;
  doc.drawLine(1.25f, 2.5f, 3.75f, 4.125f);
  // A fill opacity of 50 is written as the fraction 0.5 in the /ca entry.
  doc.fillOpacity = 50;
  doc.fillOval(0.5f, 0.5f, 10.5f, 10.5f);
  const std::string bytes = doc.data();
  EXPECT_NE(bytes.find("[0 0 500.5 400.25]"), std::string::npos);
  // The line's y values are flipped against the page height of 400.25: 400.25 - 2.5 gives 397.75.
  EXPECT_NE(bytes.find("0.5 w 0 J 1.25 397.75 m 3.75 396.125 l s"), std::string::npos);
  EXPECT_NE(bytes.find("/ca 0.5"), std::string::npos);
  EXPECT_EQ(bytes.find(','), std::string::npos);
}

}  // namespace
}  // namespace qd
