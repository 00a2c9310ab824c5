#pragma once
// The manual's source markup: a handful of block kinds, one per line or run
// of lines, and bold spans inside running text. docs/manual/README.txt
// describes it for the people who write the manual; this is its reader.

#include <string>
#include <string_view>
#include <vector>

namespace qd::manual {

// A piece of running text set in one weight. Words run on across spans: a
// span boundary is no word boundary ("**Copy**:" is one word in two spans).
struct Span {
  std::string text;  // UTF-8
  bool bold = false;
  friend bool operator==(const Span& a, const Span& b) { return a.text == b.text && a.bold == b.bold; }
};

enum class BlockKind {
  Heading1,      // "# "   a chapter: starts on a new page
  Heading2,      // "## "
  Heading3,      // "### "
  Paragraph,     // running lines, joined
  Bullet,        // "* "
  Numbered,      // "1. "
  Preformatted,  // "{{{" ... "}}}": lines kept as written
  Figure,        // "[figure NAME] caption"
  PageBreak,     // "[page]"
  Contents,      // "[contents]": the chapters that follow, with their pages
};

struct Block {
  BlockKind kind = BlockKind::Paragraph;
  std::vector<Span> spans;         // headings, paragraphs, items, figure captions
  std::vector<std::string> lines;  // Preformatted
  std::string figure;              // Figure: its name
  std::string number;              // Numbered: the label as written, "1."
  int sourceLine = 0;              // 1-based, where the block begins
};

struct Document {
  std::vector<Block> blocks;
  std::string error;  // empty when the text was read; else "line N: what is wrong"
  bool ok() const { return error.empty(); }
};

// Reads the whole source. Stops at the first fault and says where it is: an
// unknown "[...]" directive, a second "[contents]", a figure without a name, a heading without text,
// a "{{{" without its "}}}", an unpaired "**", a tab or a control character
// in running text.
Document ParseMarkup(std::string_view source);

// The bold spans of one run of text. Sets `error` for an unpaired "**".
std::vector<Span> ParseSpans(std::string_view text, std::string& error);

// The text of the spans joined, without the bold marks.
std::string PlainText(const std::vector<Span>& spans);

}  // namespace qd::manual
