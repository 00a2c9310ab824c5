// The manual's markup: every block kind, how lines join, bold spans, and the
// faults that stop the build with the line they are on.

#include <gtest/gtest.h>

#include "manual/markup.h"
#include "model/fossil_import.h"

namespace qd::manual {
namespace {

using K = BlockKind;

// One source holds every block kind plus a second bullet and a second figure, so the kinds read
// back show that the "%" line makes no block and that an unmarked line joins the block it follows.
TEST(ManualMarkup, ReadsEveryBlockKind) {
  const Document doc = ParseMarkup(
      "% a comment\n"
      "# Chapter one\n"
      "## A section\n"
      "### A minor heading\n"
      "First line of a paragraph\n"
      "  joined to the second.\n"
      "\n"
      "* A bullet\n"
      "continued here\n"
      "* Another **bold** one\n"
      "12. Twelfth item\n"
      "{{{\n"
      "0,0\n"
      "  40, 0\n"
      "\n"
      "}}}\n"
      "[figure plot-pure] The caption\n"
      "  goes on.\n"
      "[page]\n"
      "[figure mohr-pure]\n");
  ASSERT_TRUE(doc.ok()) << doc.error;
  std::vector<K> kinds;
  for (const Block& b : doc.blocks) kinds.push_back(b.kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::Heading1, K::Heading2, K::Heading3, K::Paragraph, K::Bullet, K::Bullet,
                                   K::Numbered, K::Preformatted, K::Figure, K::PageBreak, K::Figure}));
  const auto& b = doc.blocks;
  EXPECT_EQ(PlainText(b[0].spans), "Chapter one");
  // sourceLine counts from 1 and counts the comment line too, which makes the heading the second
  // line.
  EXPECT_EQ(b[0].sourceLine, 2);
  // The two leading blanks of the continuation fold into the single space that joins the lines.
  EXPECT_EQ(PlainText(b[3].spans), "First line of a paragraph joined to the second.");
  EXPECT_EQ(PlainText(b[4].spans), "A bullet continued here");
  // Each "**" switches the weight, so the line splits into three spans: plain, bold, plain.
  EXPECT_EQ(b[5].spans, (std::vector<Span>{{"Another ", false}, {"bold", true}, {" one", false}}));
  // number keeps the marker as written, dot included, and the spans hold only the text after it.
  EXPECT_EQ(b[6].number, "12.");
  EXPECT_EQ(PlainText(b[6].spans), "Twelfth item");
  // Kept exactly, blanks and the empty line included.
  EXPECT_EQ(b[7].lines, (std::vector<std::string>{"0,0", "  40, 0", ""}));
  // figure takes the one name inside the brackets; the caption after them, joined with its
  // indented next line, becomes the spans.
  EXPECT_EQ(b[8].figure, "plot-pure");
  EXPECT_EQ(PlainText(b[8].spans), "The caption goes on.");
  EXPECT_EQ(b[10].figure, "mohr-pure");
  EXPECT_TRUE(b[10].spans.empty());
}

// Each "\r\n" must end a line without leaving "\r" behind: the empty line still separates the two
// blocks, and the text carries no trailing "\r".
TEST(ManualMarkup, WindowsLineEndsReadAsLineEnds) {
  const Document doc = ParseMarkup("# Title\r\n\r\nSome text\r\n");
  ASSERT_TRUE(doc.ok()) << doc.error;
  ASSERT_EQ(doc.blocks.size(), 2u);
  EXPECT_EQ(PlainText(doc.blocks[1].spans), "Some text");
}

TEST(ManualMarkup, BoldSpans) {
  std::string error;
  EXPECT_EQ(ParseSpans("**Copy**: puts", error), (std::vector<Span>{{"Copy", true}, {": puts", false}}));
  EXPECT_EQ(ParseSpans("plain", error), (std::vector<Span>{{"plain", false}}));
  // Empty text gives no spans at all, and error is still empty after all three calls.
  EXPECT_TRUE(ParseSpans("", error).empty());
  EXPECT_TRUE(error.empty());
  ParseSpans("a **never closed", error);
  EXPECT_FALSE(error.empty());
}

TEST(ManualMarkup, FaultsNameTheirLine) {
  struct Case {
    const char* source;
    const char* error;  // the start of the message
  };
  const Case cases[] = {
      {"text\n[pgae]\n", "line 2: unknown directive \"[pgae]\""},
      {"[figure]\n", "line 1: a figure is"},
      {"[figure two words] x\n", "line 1: a figure is"},
      {"#\n", "line 1: a heading is"},
      {"#### Too deep\n", "line 1: a heading is"},
      {"#NoBlank\n", "line 1: a heading is"},
      {"# \n", "line 1: a heading"},
      {"ok\n\n{{{\n1,2\n", "line 3: \"{{{\" has no closing"},
      {"one\n**two\n\nthree\n", "line 1: \"**\" opens bold text"},
      {"a\tb\n", "line 1: a tab"},
      {"fine\nbad \x01 here\n", "line 2: a control character"},
      {"ok\nnot \xff utf-8\n", "line 2: the text is not UTF-8"},
  };
  for (const Case& c : cases) {
    const Document doc = ParseMarkup(c.source);
    EXPECT_FALSE(doc.ok()) << c.source;
    // rfind with position 0 can only match at the start, so this tests that the message begins
    // with the expected text.
    EXPECT_EQ(doc.error.rfind(c.error, 0), 0u) << c.source << " gave: " << doc.error;
    // A fault leaves no blocks, not even those read before the faulty line.
    EXPECT_TRUE(doc.blocks.empty()) << c.source;
  }
}

// Reads the whole source in binary mode, so "\r\n" arrives as written; a file that cannot be
// opened gives an empty string.
std::string ManualSource() {
  std::string source;
  {
    FILE* f = std::fopen(QD_MANUAL_SOURCE, "rb");
    if (!f) return source;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) source.append(buf, n);
    std::fclose(f);
  }
  return source;
}

// The lower bound on blocks fails the test when the file cannot be opened and ManualSource returns
// an empty text.
TEST(ManualMarkup, TheManualItselfReads) {
  const Document doc = ParseMarkup(ManualSource());
  ASSERT_TRUE(doc.ok()) << doc.error;
  EXPECT_GT(doc.blocks.size(), 50u);
}

// The outline example of the manual is a file the import takes as it says:
// two outlines of four vertices.
TEST(ManualMarkup, TheManualsOutlineExampleImports) {
  const Document doc = ParseMarkup(ManualSource());
  ASSERT_TRUE(doc.ok()) << doc.error;
  std::string example;
  // Only the first preformatted block is the example; its lines are rejoined with "\n", and the
  // loop stops after it.
  for (const Block& b : doc.blocks) {
    if (b.kind != K::Preformatted) continue;
    for (const std::string& line : b.lines) example += line + "\n";
    break;
  }
  FossilOutlineList outlines;
  std::string message;
  ASSERT_TRUE(ParseFossilText(example, outlines, message)) << message;
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_EQ(outlines[0].size(), 4u);
  EXPECT_EQ(outlines[1].size(), 4u);
  EXPECT_EQ(outlines[1][2].x, 100);
}

}  // namespace
}  // namespace qd::manual
