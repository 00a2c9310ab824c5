// The exact bytes of every element writer: line ends, the carriage return
// after a point list, colours, opacities and numbers.

#include "export/svg/svg_elements.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace qd::svg_Module {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SvgElements, Header) {
  std::string t;
  ASSERT_TRUE(writeSVGHeader(t, 1247, 650));
  EXPECT_EQ(t,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!-- Created with Varnoskel (http://www.example.org/varnoskel/ ) -->\n"
            "<svg\n"
            "version=\"1.1\"\n"
            "xmlns=\"http://www.w3.org/2000/svg\"\n"
            "width=\"1247\"\n"
            "height=\"650\"\n"
            "viewBox=\"0, 0, 1247,650\">\n");
  // A comment must not hold "--" anywhere but its ends.
  const std::string comment(kCreatorComment.substr(4, kCreatorComment.size() - 7));
  EXPECT_EQ(comment.find("--"), std::string::npos);
}

TEST(SvgElements, LineWithOpacitiesAndColours) {
  struct Case {
    double opacity;
    Colour colour;
    const char* style;
  };
  const Case cases[] = {
      {100, 0x000000, "fill:none;stroke:#000000;stroke-opacity:1;stroke-width:2.5"},
      {50, 0xFF0000, "fill:none;stroke:#FF0000;stroke-opacity:0.5;stroke-width:2.5"},
      {0, 0x0000FF, "fill:none;stroke:#0000FF;stroke-opacity:0;stroke-width:2.5"},
      // The transparency byte is never written.
      {100, 0x7F0A0B0C, "fill:none;stroke:#0A0B0C;stroke-opacity:1;stroke-width:2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    std::string t;
    ASSERT_TRUE(writeSVGLine(t, 1, -2.5, 1234.5678, 0.125, c.colour, c.opacity, 2.5));
    EXPECT_EQ(t, std::string("<line\nstyle=\"") + c.style +
                     "\"\nx1=\"1\"\ny1=\"-2.5\"\nx2=\"1234.568\"\ny2=\"0.125\"/>\n");
  }
}

TEST(SvgElements, PolygonAndPolylinePointLists) {
  const double three[] = {1, 2, 3.5, -4, 5, 6};
  std::string t;
  ASSERT_TRUE(writeSVGPolygon(t, three, 6, 0xFFFFFF, 50, 0x000000, 100, 1));
  EXPECT_EQ(t,
            "<polygon\n"
            "style=\"fill:#FFFFFF;fill-opacity:0.5;stroke:#000000;stroke-opacity:1;stroke-width:1\"\n"
            "points=\"1,2 3.5,-4 5,6\"/>\r");

  // One point: no blank; the polyline only differs by its tag.
  t.clear();
  ASSERT_TRUE(writeSVGPolyline(t, three, 2, 0x123456, 0, 0xABCDEF, 0, 0.5));
  EXPECT_EQ(t,
            "<polyline\n"
            "style=\"fill:#123456;fill-opacity:0;stroke:#ABCDEF;stroke-opacity:0;stroke-width:0.5\"\n"
            "points=\"1,2\"/>\r");

  // The next element starts right after the carriage return.
  ASSERT_TRUE(writeSVGLine(t, 0, 0, 1, 1, 0, 100, 1));
  EXPECT_NE(t.find("\"/>\r<line\n"), std::string::npos);
}

TEST(SvgElements, CircleAndText) {
  std::string t;
  ASSERT_TRUE(writeSVGCircle(t, 10.5, 20, 4, 0xFFFF00, 100, 0xFFFFFF, 100, 2));
  EXPECT_EQ(t,
            "<circle\n"
            "style=\"fill:#FFFF00;fill-opacity:1;stroke:#FFFFFF;stroke-opacity:1;stroke-width:2\"\n"
            "cx=\"10.5\"\ncy=\"20\"\nr=\"4\"/>\n");

  t.clear();
  ASSERT_TRUE(writeSVGText(t, "TB1", 3, -0.0, "Helvetica", 12, 0x000000));
  EXPECT_EQ(t,
            "<text x=\"3\" y=\"0\"\n"
            "font-family=\"Helvetica\" font-size=\"12\" fill=\"#000000\">\n"
            "TB1\n"
            "</text>\n");

  // Markup characters in text and family are escaped.
  t.clear();
  ASSERT_TRUE(writeSVGText(t, "a<b & \"c\"", 0, 0, "Fa\"mily", 12, 0));
  EXPECT_NE(t.find("font-family=\"Fa&quot;mily\""), std::string::npos);
  EXPECT_NE(t.find("\na&lt;b &amp; &quot;c&quot;\n"), std::string::npos);
}

// No "nan" or "inf" ever: an element with a number that is not finite is
// left out whole.
TEST(SvgElements, NonFiniteNumbersWriteNothing) {
  const double bad[] = {1, 2, kNan, 4};
  std::string t;
  EXPECT_FALSE(writeSVGHeader(t, kInf, 1));
  EXPECT_FALSE(writeSVGLine(t, 0, 0, kInf, 0, 0, 100, 1));
  EXPECT_FALSE(writeSVGLine(t, 0, 0, 1, 0, 0, kNan, 1));
  EXPECT_FALSE(writeSVGPolygon(t, bad, 4, 0, 100, 0, 100, 1));
  EXPECT_FALSE(writeSVGPolyline(t, bad, 0, 0, 100, 0, 100, 1));
  EXPECT_FALSE(writeSVGCircle(t, 0, 0, -kInf, 0, 100, 0, 100, 1));
  EXPECT_FALSE(writeSVGText(t, "1", kNan, 0, "Helvetica", 12, 0));
  EXPECT_EQ(t, "");
}

}  // namespace
}  // namespace qd::svg_Module
