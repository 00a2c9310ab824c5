// The manual's page layout with a simple measure (every character half its
// size wide, bold a little wider): wrapping, weights, page breaks, figures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manual/layout.h"

namespace qd::manual {
namespace {

class FixedMeasure : public TextMeasure {
 public:
  double Width(std::string_view utf8, const Font& font) const override {
    return static_cast<double>(utf8.size()) * font.size * (font.bold ? 0.6 : 0.5);
  }
};

const FixedMeasure kMeasure;

Document Read(const std::string& source) {
  Document doc = ParseMarkup(source);
  EXPECT_TRUE(doc.ok()) << doc.error;
  return doc;
}

std::string Words(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? " w" : "w") + std::to_string(i);
  return s;
}

// The texts of a page in reading order, without the page number.
std::string PageText(const Page& page) {
  std::string s;
  for (std::size_t i = 0; i + 1 < page.texts.size(); ++i) s += page.texts[i].text;
  return s;
}

TEST(ManualLayout, WrapsToTheWidthKeepingEveryWordInOrder) {
  const Font body{"Helvetica", 10, false};
  const std::vector<Span> spans{{Words(40), false}};
  const auto lines = WrapSpans(spans, body, 100, kMeasure);
  ASSERT_GT(lines.size(), 5u);
  std::string joined;
  for (const WrappedLine& line : lines) {
    EXPECT_LE(line.width, 100.0);
    for (const PlacedText& p : line.pieces) joined += p.text;
    joined += ' ';
  }
  joined.pop_back();
  EXPECT_EQ(joined, Words(40));
  // Greedy: the first word of the next line would not have fitted.
  const double firstOfSecond = kMeasure.Width(lines[1].pieces[0].text.substr(0, lines[1].pieces[0].text.find(' ')), body);
  EXPECT_GT(lines[0].width + kMeasure.Width(" ", body) + firstOfSecond, 100.0);
}

TEST(ManualLayout, AWordWiderThanTheLineStandsAlone) {
  const Font body{"Helvetica", 10, false};
  const auto lines = WrapSpans({{"a verylongwordthatcannotfit b", false}}, body, 50, kMeasure);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].pieces[0].text, "verylongwordthatcannotfit");
}

TEST(ManualLayout, BoldSpansKeepTheirWeightAndPlace) {
  const Font body{"Helvetica", 10, false};
  const auto lines = WrapSpans({{"Press ", false}, {"Copy", true}, {": done", false}}, body, 1000, kMeasure);
  ASSERT_EQ(lines.size(), 1u);
  const auto& p = lines[0].pieces;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].text, "Press ");
  EXPECT_FALSE(p[0].font.bold);
  EXPECT_EQ(p[1].text, "Copy");
  EXPECT_TRUE(p[1].font.bold);
  EXPECT_EQ(p[2].text, ": done");
  // Each piece starts where the one before ends.
  EXPECT_DOUBLE_EQ(p[1].x, kMeasure.Width("Press ", body));
  EXPECT_DOUBLE_EQ(p[2].x, p[1].x + kMeasure.Width("Copy", p[1].font));
}

TEST(ManualLayout, HeadingsAreBoldAndChaptersStartPages) {
  const LayoutStyle style;
  const auto pages = LayOut(Read("# One\n\nText\n\n## Section\n\nMore\n\n# Two\n\nLast\n"), kMeasure, style, {});
  ASSERT_EQ(pages.size(), 2u);
  const auto& first = pages[0].texts;
  EXPECT_EQ(first[0].text, "One");
  EXPECT_TRUE(first[0].font.bold);
  EXPECT_EQ(first[0].font.size, style.title1Size);
  EXPECT_FALSE(first[1].font.bold);
  EXPECT_EQ(first[2].text, "Section");
  EXPECT_TRUE(first[2].font.bold);
  EXPECT_EQ(pages[1].texts[0].text, "Two");
  // Every page carries its number, centred at its foot.
  EXPECT_EQ(pages[1].texts.back().text, "2");
  EXPECT_GT(pages[1].texts.back().y, style.TextBottom());
}

TEST(ManualLayout, LongTextFlowsOntoNewPagesInsideTheMargins) {
  const LayoutStyle style;
  std::string source;
  for (int i = 0; i < 60; ++i) source += Words(60) + "\n\n";
  const auto pages = LayOut(Read(source), kMeasure, style, {});
  ASSERT_GT(pages.size(), 3u);
  std::size_t words = 0;
  for (const Page& page : pages) {
    for (std::size_t i = 0; i + 1 < page.texts.size(); ++i) {
      const PlacedText& t = page.texts[i];
      EXPECT_GE(t.x, style.margin);
      EXPECT_LE(t.x + kMeasure.Width(t.text, t.font), style.pageWidth - style.margin + 1e-9);
      EXPECT_GE(t.y, style.margin);
      EXPECT_LE(t.y, style.TextBottom());
      for (char c : t.text) words += c == 'w';
    }
  }
  EXPECT_EQ(words, 60u * 60u);
}

TEST(ManualLayout, PageBreaksOnlyWhereSomethingStands) {
  const auto pages = LayOut(Read("[page]\nA\n[page]\n[page]\nB\n"), kMeasure, LayoutStyle{}, {});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(PageText(pages[0]), "A");
  EXPECT_EQ(PageText(pages[1]), "B");
}

// A page of `items` one-line bullets, then `tail`.
std::string AfterItems(int items, const std::string& tail) {
  std::string source;
  for (int i = 0; i < items; ++i) source += "* x\n";
  return source + "\n" + tail;
}

// A heading that would fit at the foot of a page, but not with what must
// follow it there, moves on: a section heading needs the first lines of its
// text, and a section heading followed at once by a minor heading needs the
// minor heading and its first lines as well.
TEST(ManualLayout, AHeadingIsNotLeftAtTheFootOfAPage) {
  LayoutStyle style;
  style.pageNumbers = false;
  const double pitch = style.bodySize * style.leading + style.blockGap * 0.35;
  const double text = style.TextBottom() - style.margin;
  const double sectionWithLead = style.title2Size * 0.8 + style.title2Size * style.leading +
                                 style.blockGap * 0.5 + 2 * style.bodySize * style.leading;
  const struct {
    double room;  // left at the foot of the page for the tail
    std::string tail;
    std::vector<std::string> movedOn;
  } cases[] = {
      {35, "## Heading\n\nIts text\n", {"Heading"}},
      {sectionWithLead + 4, "## Section\n\n### Minor\n\nIts text\n", {"Section", "Minor"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    const int fill = static_cast<int>((text - c.room) / pitch);
    const auto pages = LayOut(Read(AfterItems(fill, c.tail)), kMeasure, style, {});
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t i = 0; i < c.movedOn.size(); ++i) EXPECT_EQ(pages[1].texts[i].text, c.movedOn[i]);
    // With room for all of it, the tail stays on the page.
    EXPECT_EQ(LayOut(Read(AfterItems(fill - 6, c.tail)), kMeasure, style, {}).size(), 1u);
  }
}

TEST(ManualLayout, ContentsListTheChaptersThatFollowWithTheirPages) {
  const LayoutStyle style;
  const auto pages =
      LayOut(Read("# Title\n\n[contents]\n\n# One\n\nText\n\n# Two\n\n## Not listed\n\n[page]\nMore\n\n# Three\n"),
             kMeasure, style, {});
  ASSERT_EQ(pages.size(), 5u);
  const auto& t = pages[0].texts;
  // Title, three entries with their numbers, the page number.
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[1].text, "One");
  EXPECT_EQ(t[2].text, "Two");
  EXPECT_EQ(t[3].text, "Three");
  EXPECT_EQ(t[4].text, "2");
  EXPECT_EQ(t[5].text, "3");
  EXPECT_EQ(t[6].text, "5");
  // Each number stands on its entry's line, flush with the right margin.
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(t[4 + i].y, t[1 + i].y);
    EXPECT_DOUBLE_EQ(t[4 + i].x + kMeasure.Width(t[4 + i].text, t[4 + i].font), style.pageWidth - style.margin);
  }
  EXPECT_EQ(pages[4].texts[0].text, "Three");
  EXPECT_FALSE(ParseMarkup("[contents]\n[contents]\n").ok());
}

TEST(ManualLayout, ItemsCarryTheirMarks) {
  const LayoutStyle style;
  const auto pages = LayOut(Read("* one\n* two\n3. three\n"), kMeasure, style, {});
  ASSERT_EQ(pages.size(), 1u);
  const Page& p = pages[0];
  ASSERT_EQ(p.dots.size(), 2u);
  EXPECT_EQ(p.texts[0].text, "one");
  EXPECT_DOUBLE_EQ(p.texts[0].x, style.margin + style.itemIndent);
  EXPECT_LT(p.dots[0].cx, p.texts[0].x);
  EXPECT_LT(p.dots[0].cy, p.texts[0].y);  // beside the first line, above its baseline
  EXPECT_EQ(p.texts[2].text, "3.");
  EXPECT_DOUBLE_EQ(p.texts[2].x, style.margin);
  EXPECT_EQ(p.texts[3].text, "three");
}

TEST(ManualLayout, PreformattedLinesKeepTheirBlanksInTheFixedFont) {
  const LayoutStyle style;
  const auto pages = LayOut(Read("{{{\n0,0\n  40,0\n\n60,20\n}}}\n"), kMeasure, style, {});
  ASSERT_EQ(pages.size(), 1u);
  const auto& t = pages[0].texts;
  ASSERT_EQ(t.size(), 4u);  // three lines and the page number
  EXPECT_EQ(t[1].text, "  40,0");
  EXPECT_EQ(t[0].font.name, style.monoFont);
  // The empty line keeps its height.
  EXPECT_NEAR(t[2].y - t[1].y, 2 * (t[1].y - t[0].y), 1e-9);
}

TEST(ManualLayout, FiguresFillTheWidthAtTheirAspectOrMoveToANewPage) {
  LayoutStyle style;
  const auto aspect = [](const std::string& name) { return name == "tall" ? 3.0 : 0.5; };
  std::string source = "[figure wide] Wide caption\n\n[figure tall] Tall\n";
  auto pages = LayOut(Read(source), kMeasure, style, aspect);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].figures.size(), 2u);
  const PlacedFigure& wide = pages[0].figures[0];
  EXPECT_EQ(wide.name, "wide");
  EXPECT_DOUBLE_EQ(wide.width, style.TextWidth());
  EXPECT_DOUBLE_EQ(wide.height, style.TextWidth() * 0.5);
  // The caption stands under its figure.
  EXPECT_EQ(pages[0].texts[0].text, "Wide caption");
  EXPECT_GT(pages[0].texts[0].y, wide.y + wide.height);
  // A tall figure is held to its share of the page, centred, at its aspect.
  const PlacedFigure& tall = pages[0].figures[1];
  EXPECT_NEAR(tall.height, (style.TextBottom() - style.margin) * style.figureMaxShare, 1e-9);
  EXPECT_NEAR(tall.height / tall.width, 3.0, 1e-9);
  EXPECT_NEAR(tall.x - style.margin, style.pageWidth - style.margin - (tall.x + tall.width), 1e-9);

  // Three wide figures do not fit on one page: the third goes on.
  pages = LayOut(Read("[figure a] A\n\n[figure b] B\n\n[figure c] C\n"), kMeasure, style, aspect);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].figures.size(), 2u);
  ASSERT_EQ(pages[1].figures.size(), 1u);
  EXPECT_EQ(pages[1].figures[0].name, "c");
  for (const Page& p : pages)
    for (const PlacedFigure& f : p.figures) EXPECT_LE(f.y + f.height, style.TextBottom());
}

}  // namespace
}  // namespace qd::manual
