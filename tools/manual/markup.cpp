/*
 * Reads the manual's markup line by line into a flat list of blocks. The source is first checked
 * as UTF-8, then split into lines with trailing blanks and carriage returns cut. Reader::Take
 * closes and opens blocks, or adds running text to the one still open. That text gathers in one
 * string until Flush parses its bold marks with ParseSpans and pushes the block. Preformatted
 * lines are collected apart until "}}}". Reading stops at the first fault, kept as "line N: what".
 */
#include "manual/markup.h"

#include <cctype>
#include <optional>

#include "platform/utf8_text.h"

namespace qd::manual {

namespace {

// Cutting '\r' lets a line ending in "\r\n" read like one ending in "\n"; tabs are not cut and are
// caught later as faults.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimRight(s);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string LineError(int line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

// "12. " at the start of a line: the label "12." and the text after it.
std::optional<std::size_t> NumberedLabelLength(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  // For "12. Copy", i stops at 2 on '.' with ' ' after it, so 3 is returned: the label "12." and
  // the text from index 4.
  if (i == 0 || i + 1 >= line.size() || line[i] != '.' || line[i + 1] != ' ') return std::nullopt;
  return i + 1;
}

// Splits the source into lines without their line ends.
std::vector<std::string_view> Lines(std::string_view source) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= source.size()) {
    const std::size_t end = source.find('\n', start);
    // When the source ends in '\n', start equals its size here, so no empty last line is added.
    if (end == std::string_view::npos) {
      if (start < source.size()) lines.push_back(source.substr(start));
      break;
    }
    lines.push_back(source.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

class Reader {
 public:
  Document Read(std::string_view source) {
    // The whole text is refused before any line is taken; FirstBadLine repeats the same test line
    // by line to name where the bad bytes are.
    if (ValidUtf8(source) != source) return Fail(FirstBadLine(source), "the text is not UTF-8");
    const auto lines = Lines(source);
    // Stops at the first fault Take records, so that fault is the one reported and no later line
    // is read.
    for (std::size_t i = 0; i < lines.size() && doc_.ok(); ++i) Take(TrimRight(lines[i]), static_cast<int>(i) + 1);
    if (!doc_.ok()) {
      doc_.blocks.clear();
      return std::move(doc_);
    }
    // Reported at the line of the "{{{" that was never closed.
    if (inPre_) return Fail(pre_.sourceLine, "\"{{{\" has no closing \"}}}\"");
    // Pushes the last paragraph, item or caption, which no blank line closed.
    Flush();
    return std::move(doc_);
  }

 private:
  Document Fail(int line, std::string_view what) {
    doc_.error = LineError(line, what);
    doc_.blocks.clear();
    return std::move(doc_);
  }

  static int FirstBadLine(std::string_view source) {
    int line = 1;
    for (std::string_view rest = source; !rest.empty(); ++line) {
      const std::size_t end = rest.find('\n');
      const std::string_view l = rest.substr(0, end);
      if (ValidUtf8(l) != l) return line;
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    return line;
  }

  void Take(std::string_view line, int number) {
    // Inside "{{{" a line is kept as it stands, with its leading blanks, even if it starts with
    // "%"; only control characters are refused.
    if (inPre_) {
      if (Trim(line) == "}}}") {
        inPre_ = false;
        doc_.blocks.push_back(std::move(pre_));
        pre_ = {};
      } else if (CheckCharacters(line, number)) {
        pre_.lines.emplace_back(line);
      }
      return;
    }
    // "%" in the first column makes a comment line, dropped before the character check, so a tab
    // in it is no fault.
    if (StartsWith(line, "%")) return;
    if (!CheckCharacters(line, number)) return;
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) {
      Flush();
      return;
    }
    if (trimmed == "{{{") {
      Flush();
      inPre_ = true;
      pre_ = {};
      pre_.kind = BlockKind::Preformatted;
      pre_.sourceLine = number;
      return;
    }
    // Headings, bullets, numbers and directives must start in the first column; an indented "# "
    // or "* " is running text and continues the open block.
    if (StartsWith(line, "#")) {
      std::size_t level = 0;
      while (level < line.size() && line[level] == '#') ++level;
      if (level > 3 || level >= line.size() || line[level] != ' ') {
        doc_.error = LineError(number, "a heading is \"# \", \"## \" or \"### \" followed by its text");
        return;
      }
      const std::string_view text = Trim(line.substr(level));
      if (text.empty()) {
        doc_.error = LineError(number, "a heading without text");
        return;
      }
      Flush();
      Open(level == 1 ? BlockKind::Heading1 : level == 2 ? BlockKind::Heading2 : BlockKind::Heading3, number);
      Append(text);
      Flush();  // a heading is one line
      return;
    }
    if (StartsWith(line, "[")) {
      TakeDirective(trimmed, number);
      return;
    }
    // The item stays open, so running lines below it join its text until a blank line or another
    // block.
    if (StartsWith(line, "* ")) {
      Flush();
      Open(BlockKind::Bullet, number);
      Append(line.substr(2));
      return;
    }
    if (const auto label = NumberedLabelLength(line)) {
      Flush();
      Open(BlockKind::Numbered, number);
      open_->number = std::string(line.substr(0, *label));
      Append(line.substr(*label + 1));
      return;
    }
    // Running text continues the open paragraph, item or caption.
    if (!open_) Open(BlockKind::Paragraph, number);
    Append(trimmed);
  }

  void TakeDirective(std::string_view line, int number) {
    if (line == "[page]") {
      Marker(BlockKind::PageBreak, number);
      return;
    }
    if (line == "[contents]") {
      if (hasContents_) {
        doc_.error = LineError(number, "a second \"[contents]\"");
        return;
      }
      hasContents_ = true;
      Marker(BlockKind::Contents, number);
      return;
    }
    constexpr std::string_view kFigure = "[figure";
    const std::size_t close = line.find(']');
    // "[figures]" is an unknown directive, since "[figure" must be followed by a blank or ']'. The
    // name lies up to the first ']'; text after it starts the caption.
    if (StartsWith(line, kFigure) && close != std::string_view::npos &&
        (line.size() == kFigure.size() || line[kFigure.size()] == ' ' || line[kFigure.size()] == ']')) {
      const std::string_view name = Trim(line.substr(kFigure.size(), close - kFigure.size()));
      if (name.empty() || name.find(' ') != std::string_view::npos) {
        doc_.error = LineError(number, "a figure is \"[figure NAME]\" with a one-word name");
        return;
      }
      Flush();
      Open(BlockKind::Figure, number);
      open_->figure = std::string(name);
      Append(line.substr(close + 1));
      return;
    }
    // Quotes the directive up to its first ']', or the whole line when it has none.
    doc_.error = LineError(number, "unknown directive \"" + std::string(line.substr(0, close == std::string_view::npos ? line.size() : close + 1)) + "\"");
  }

  // A block of its own line that holds no text.
  void Marker(BlockKind kind, int number) {
    Flush();
    Block b;
    b.kind = kind;
    b.sourceLine = number;
    doc_.blocks.push_back(std::move(b));
  }

  // Tabs and other control characters have no place on a page.
  bool CheckCharacters(std::string_view line, int number) {
    for (char c : line) {
      // '\n' cannot occur here, as Lines split on it; a '\r' inside a line passes.
      if (static_cast<unsigned char>(c) < 0x20 && c != '\r') {
        doc_.error = LineError(number, c == '\t' ? "a tab; use blanks" : "a control character");
        return false;
      }
    }
    return true;
  }

  // Any block still open is discarded, so callers Flush first; running text opens a paragraph only
  // when none is open.
  void Open(BlockKind kind, int number) {
    open_ = Block{};
    open_->kind = kind;
    open_->sourceLine = number;
    text_.clear();
  }

  void Append(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return;
    if (!text_.empty()) text_ += ' ';
    text_ += text;
  }

  void Flush() {
    if (!open_) return;
    std::string error;
    // Spans are parsed only now, so an unpaired "**" is reported at the block's first line even
    // when the marks sit on later lines.
    open_->spans = ParseSpans(text_, error);
    if (!error.empty()) {
      doc_.error = LineError(open_->sourceLine, error);
    } else if (open_->spans.empty() && open_->kind != BlockKind::Figure) {
      doc_.error = LineError(open_->sourceLine, "an item without text");
    } else {
      doc_.blocks.push_back(std::move(*open_));
    }
    open_.reset();
    text_.clear();
  }

  Document doc_;
  std::optional<Block> open_;
  std::string text_;
  bool inPre_ = false;
  bool hasContents_ = false;
  Block pre_;
};

}  // namespace

// Each "**" flips the weight and empty pieces are dropped: "a **b** c" gives "a " plain, "b" bold,
// " c" plain. An odd count of marks leaves bold set at the end.
std::vector<Span> ParseSpans(std::string_view text, std::string& error) {
  std::vector<Span> spans;
  bool bold = false;
  std::size_t start = 0;
  while (true) {
    const std::size_t mark = text.find("**", start);
    const std::string_view piece = text.substr(start, mark == std::string_view::npos ? text.npos : mark - start);
    if (!piece.empty()) spans.push_back({std::string(piece), bold});
    if (mark == std::string_view::npos) break;
    bold = !bold;
    start = mark + 2;
  }
  if (bold) error = "\"**\" opens bold text that is never closed";
  return spans;
}

std::string PlainText(const std::vector<Span>& spans) {
  std::string out;
  for (const Span& s : spans) out += s.text;
  return out;
}

Document ParseMarkup(std::string_view source) { return Reader{}.Read(source); }

}  // namespace qd::manual
