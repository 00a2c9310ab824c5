// The manual from source to PDF bytes: what a fault in the source gives, and
// that the document holds a page per laid-out page, the figures drawn.

#include <gtest/gtest.h>

#include <string>

#include "manual/render.h"

namespace qd::manual {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ManualRender, FaultsInTheSourceStopTheManual) {
  Manual m = MakeManual("# Title\n\n[figure plot-sideways] A figure the program cannot draw\n");
  EXPECT_EQ(m.error, "line 3: no figure is called \"plot-sideways\"");
  EXPECT_TRUE(m.pdf.empty());
  m = MakeManual("**open bold\n");
  EXPECT_EQ(m.error.rfind("line 1: ", 0), 0u);
  EXPECT_TRUE(m.pdf.empty());
}

TEST(ManualRender, EveryPageAndFigureReachesTheDocument) {
  const Manual m = MakeManual("# One\n\nSome **bold** text.\n\n[figure mohr-pure] Mohr\n\n# Two\n\n* item\n");
  ASSERT_TRUE(m.ok()) << m.error;
  ASSERT_EQ(m.pages.size(), 2u);
  EXPECT_EQ(m.pdf.rfind("%PDF-1.", 0), 0u);
  EXPECT_EQ(Count(m.pdf, "/Type /Page "), 2u) << m.pdf.substr(0, 2000);
  // Text in the regular and the bold weight, and the figure's own text (its
  // axis titles in Times).
  EXPECT_NE(m.pdf.find("/Helvetica-Bold"), std::string::npos);
  EXPECT_NE(m.pdf.find("/Helvetica "), std::string::npos);
  EXPECT_NE(m.pdf.find("/Times"), std::string::npos);
}

TEST(ManualRender, TheMeasureIsTheWritersStandardFonts) {
  const PdfMeasure measure;
  const Font regular{"Helvetica", 10, false};
  const Font bold{"Helvetica", 10, true};
  // Helvetica's "W" is 944 thousandths wide, "i" 222; bold is wider.
  EXPECT_NEAR(measure.Width("W", regular), 9.44, 0.01);
  EXPECT_NEAR(measure.Width("i", regular), 2.22, 0.01);
  EXPECT_GT(measure.Width("Manual", bold), measure.Width("Manual", regular));
}

}  // namespace
}  // namespace qd::manual
