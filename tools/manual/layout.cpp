#include "manual/layout.h"

#include <algorithm>
#include <map>
#include <string>

namespace qd::manual {

namespace {

struct Piece {
  std::string text;
  bool bold = false;
};
using Word = std::vector<Piece>;

// The words of the spans: blanks separate words, span boundaries do not.
std::vector<Word> Words(const std::vector<Span>& spans) {
  std::vector<Word> words;
  bool inWord = false;
  for (const Span& span : spans) {
    for (char c : span.text) {
      if (c == ' ') {
        inWord = false;
        continue;
      }
      if (!inWord) words.emplace_back();
      Word& word = words.back();
      if (!inWord || word.back().bold != span.bold) word.push_back({std::string(), span.bold});
      word.back().text += c;
      inWord = true;
    }
  }
  return words;
}

Font WithWeight(Font font, bool bold) {
  font.bold = font.bold || bold;
  return font;
}

double WordWidth(const Word& word, const Font& font, const TextMeasure& measure) {
  double w = 0;
  for (const Piece& p : word) w += measure.Width(p.text, WithWeight(font, p.bold));
  return w;
}

// Sets the words of one line into pieces of one weight each; a blank between
// two words goes at the end of the piece before it.
WrappedLine SetLine(const std::vector<const Word*>& words, const Font& font, const TextMeasure& measure) {
  WrappedLine line;
  const double blank = measure.Width(" ", font);
  double x = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) {
      // The blank belongs to the weight of the piece it follows.
      PlacedText& last = line.pieces.back();
      last.text += ' ';
      x += blank;
    }
    for (const Piece& p : *words[i]) {
      const Font f = WithWeight(font, p.bold);
      if (!line.pieces.empty() && line.pieces.back().font == f) {
        line.pieces.back().text += p.text;
      } else {
        line.pieces.push_back({x, 0, p.text, f});
      }
      x += measure.Width(p.text, f);
    }
  }
  line.width = x;
  return line;
}

class Layouter {
 public:
  Layouter(const TextMeasure& measure, const LayoutStyle& style, const FigureAspect& aspect)
      : measure_(measure), style_(style), aspect_(aspect) {
    NewPage();
  }

  std::vector<Page> Run(const Document& doc) {
    const auto& blocks = doc.blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const Block* next = i + 1 < blocks.size() ? &blocks[i + 1] : nullptr;
      if (blocks[i].kind == BlockKind::Contents) {
        ReserveContents(blocks, i);
      } else {
        Place(blocks[i], next);
        // A chapter's page is the one its heading went on.
        if (blocks[i].kind == BlockKind::Heading1) chapterPages_[i] = pages_.size();
      }
    }
    FillContents();
    if (style_.pageNumbers) NumberPages();
    return std::move(pages_);
  }

 private:
  double LineHeight(double size) const { return size * style_.leading; }
  // The baseline of a line whose box starts at y: the ascent of the standard
  // fonts is close to 0.75 of their size; the rest of the leading goes below.
  static double Baseline(double top, double size) { return top + size * 0.8; }
  double Room() const { return style_.TextBottom() - y_; }
  bool PageEmpty() const { return pages_.back().texts.empty() && pages_.back().figures.empty(); }

  void NewPage() {
    pages_.emplace_back();
    y_ = style_.margin;
  }

  void BreakUnlessEmpty() {
    if (!PageEmpty()) NewPage();
  }

  // Space between blocks; none at the top of a page.
  void Gap(double gap) {
    if (!PageEmpty() && y_ > style_.margin) y_ += gap;
  }

  Font Body() const { return {style_.textFont, style_.bodySize, false}; }

  // A section or minor heading: its font and the space above and below it.
  struct HeadingLook {
    Font font;
    double before = 0;
    double after = 0;
  };
  HeadingLook LookOf(BlockKind kind) const {
    if (kind == BlockKind::Heading2)
      return {{style_.textFont, style_.title2Size, true}, style_.title2Size * 0.8, style_.blockGap * 0.5};
    return {{style_.textFont, style_.title3Size, true}, style_.title3Size * 0.6, 2};
  }

  void Place(const Block& b, const Block* next) {
    switch (b.kind) {
      case BlockKind::Heading1:
        BreakUnlessEmpty();
        Heading(b, {style_.textFont, style_.title1Size, true}, 0, style_.title1Size * 0.6, next);
        break;
      case BlockKind::Heading2:
      case BlockKind::Heading3: {
        const HeadingLook look = LookOf(b.kind);
        Heading(b, look.font, look.before, look.after, next);
        break;
      }
      case BlockKind::Paragraph:
        Lines(WrapSpans(b.spans, Body(), style_.TextWidth(), measure_), Body(), style_.margin);
        y_ += style_.blockGap;
        break;
      case BlockKind::Bullet:
      case BlockKind::Numbered:
        Item(b, next);
        break;
      case BlockKind::Preformatted:
        Preformatted(b);
        break;
      case BlockKind::Figure:
        Figure(b);
        break;
      case BlockKind::PageBreak:
        BreakUnlessEmpty();
        break;
      case BlockKind::Contents:
        break;  // placed by Run
    }
  }

  // The contents: one line per chapter that follows, its title on the left
  // and its page on the right. The lines are placed now; their page numbers
  // are known, and written, once every chapter has its page.
  void ReserveContents(const std::vector<Block>& blocks, std::size_t at) {
    const Font body = Body();
    const double h = LineHeight(body.size);
    for (std::size_t i = at + 1; i < blocks.size(); ++i) {
      if (blocks[i].kind != BlockKind::Heading1) continue;
      if (h > Room() && !PageEmpty()) NewPage();
      const double base = Baseline(y_, body.size);
      pages_.back().texts.push_back({style_.margin, base, PlainText(blocks[i].spans), body});
      contents_.push_back({pages_.size() - 1, base, i});
      y_ += h;
    }
    y_ += style_.blockGap;
  }

  void FillContents() {
    const Font body = Body();
    for (const ContentsLine& line : contents_) {
      const std::string number = std::to_string(chapterPages_.at(line.block));
      const double x = style_.pageWidth - style_.margin - measure_.Width(number, body);
      pages_[line.page].texts.push_back({x, line.baseline, number, body});
    }
  }

  // Height of the first lines of a block, so that a heading is never left
  // alone at the foot of a page.
  double LeadOf(const Block* next) const {
    if (!next) return 0;
    switch (next->kind) {
      case BlockKind::Figure:
        return FigureHeight(*next);
      case BlockKind::Preformatted:
        return LineHeight(style_.monoSize) * static_cast<double>(std::min<std::size_t>(next->lines.size(), 3));
      case BlockKind::PageBreak:
      case BlockKind::Heading1:  // starts a page of its own
        return 0;
      case BlockKind::Heading2:
      case BlockKind::Heading3: {
        // A heading that follows at once must find room for itself and the
        // first lines under it, or the heading before it stands alone.
        const HeadingLook look = LookOf(next->kind);
        const auto lines = WrapSpans(next->spans, look.font, style_.TextWidth(), measure_);
        return look.before + LineHeight(look.font.size) * static_cast<double>(lines.size()) + look.after +
               LineHeight(style_.bodySize) * 2;
      }
      default:
        return LineHeight(style_.bodySize) * 2;
    }
  }

  void Heading(const Block& b, const Font& font, double before, double after, const Block* next) {
    Gap(before);
    const auto lines = WrapSpans(b.spans, font, style_.TextWidth(), measure_);
    const double height = LineHeight(font.size) * static_cast<double>(lines.size()) + after;
    if (height + LeadOf(next) > Room() && !PageEmpty()) NewPage();
    Lines(lines, font, style_.margin);
    y_ += after;
  }

  // Places wrapped lines at x, going on on a new page when one is full.
  void Lines(const std::vector<WrappedLine>& lines, const Font& font, double x) {
    const double h = LineHeight(font.size);
    for (const WrappedLine& line : lines) {
      if (h > Room() && !PageEmpty()) NewPage();
      const double base = Baseline(y_, font.size);
      for (const PlacedText& p : line.pieces) pages_.back().texts.push_back({x + p.x, base, p.text, p.font});
      y_ += h;
    }
  }

  void Item(const Block& b, const Block* next) {
    const Font body = Body();
    const double h = LineHeight(body.size);
    const auto lines = WrapSpans(b.spans, body, style_.TextWidth() - style_.itemIndent, measure_);
    if (h > Room() && !PageEmpty()) NewPage();
    // The mark stands on the item's first line.
    const double base = Baseline(y_, body.size);
    if (b.kind == BlockKind::Bullet) {
      pages_.back().dots.push_back({style_.margin + style_.itemIndent * 0.35, base - body.size * 0.33, body.size * 0.17});
    } else {
      pages_.back().texts.push_back({style_.margin, base, b.number, body});
    }
    Lines(lines, body, style_.margin + style_.itemIndent);
    // Items of one list stand close; the list as a whole ends with a gap.
    const bool listGoesOn = next && (next->kind == BlockKind::Bullet || next->kind == BlockKind::Numbered);
    y_ += listGoesOn ? style_.blockGap * 0.35 : style_.blockGap;
  }

  void Preformatted(const Block& b) {
    const Font mono{style_.monoFont, style_.monoSize, false};
    const double h = LineHeight(mono.size);
    const double height = h * static_cast<double>(b.lines.size());
    // Kept together when it fits on a page at all.
    if (height > Room() && !PageEmpty() && height <= style_.TextBottom() - style_.margin) NewPage();
    for (const std::string& text : b.lines) {
      if (h > Room() && !PageEmpty()) NewPage();
      if (!text.empty())
        pages_.back().texts.push_back({style_.margin + style_.itemIndent, Baseline(y_, mono.size), text, mono});
      y_ += h;
    }
    y_ += style_.blockGap;
  }

  // The figure's box: the text width, or narrower where the figure would be
  // taller than its share of the page.
  void FigureBox(const Block& b, double& w, double& h) const {
    double a = aspect_ ? aspect_(b.figure) : 0.5;
    if (!(a > 0) || a > 100) a = 0.5;
    w = style_.TextWidth();
    h = w * a;
    const double maxH = (style_.TextBottom() - style_.margin) * style_.figureMaxShare;
    if (h > maxH) {
      h = maxH;
      w = h / a;
    }
  }

  Font CaptionFont() const { return {style_.textFont, style_.captionSize, false}; }

  double FigureHeight(const Block& b) const {
    double w = 0;
    double h = 0;
    FigureBox(b, w, h);
    const auto caption = WrapSpans(b.spans, CaptionFont(), style_.TextWidth(), measure_);
    return h + style_.blockGap + LineHeight(style_.captionSize) * static_cast<double>(caption.size());
  }

  void Figure(const Block& b) {
    Gap(style_.blockGap);
    double w = 0;
    double h = 0;
    FigureBox(b, w, h);
    if (FigureHeight(b) > Room() && !PageEmpty()) NewPage();
    pages_.back().figures.push_back({b.figure, style_.margin + (style_.TextWidth() - w) / 2, y_, w, h});
    y_ += h + style_.blockGap;
    Lines(WrapSpans(b.spans, CaptionFont(), style_.TextWidth(), measure_), CaptionFont(), style_.margin);
    y_ += style_.blockGap * 2;
  }

  void NumberPages() {
    const Font f{style_.textFont, style_.footerSize, false};
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      const std::string text = std::to_string(i + 1);
      const double x = (style_.pageWidth - measure_.Width(text, f)) / 2;
      pages_[i].texts.push_back({x, style_.pageHeight - style_.margin / 2, text, f});
    }
  }

  struct ContentsLine {
    std::size_t page = 0;  // index
    double baseline = 0;
    std::size_t block = 0;  // the chapter's heading
  };

  const TextMeasure& measure_;
  const LayoutStyle& style_;
  const FigureAspect& aspect_;
  std::vector<Page> pages_;
  std::vector<ContentsLine> contents_;
  std::map<std::size_t, std::size_t> chapterPages_;  // heading block -> page number
  double y_ = 0;
};

}  // namespace

std::vector<WrappedLine> WrapSpans(const std::vector<Span>& spans, const Font& font, double width,
                                   const TextMeasure& measure) {
  std::vector<WrappedLine> lines;
  const std::vector<Word> words = Words(spans);
  const double blank = measure.Width(" ", font);
  std::vector<const Word*> current;
  double used = 0;
  for (const Word& word : words) {
    const double w = WordWidth(word, font, measure);
    if (!current.empty() && used + blank + w > width) {
      lines.push_back(SetLine(current, font, measure));
      current.clear();
      used = 0;
    }
    used += (current.empty() ? 0 : blank) + w;
    current.push_back(&word);
  }
  if (!current.empty()) lines.push_back(SetLine(current, font, measure));
  return lines;
}

std::vector<Page> LayOut(const Document& doc, const TextMeasure& measure, const LayoutStyle& style,
                         const FigureAspect& aspect) {
  return Layouter(measure, style, aspect).Run(doc);
}

}  // namespace qd::manual
