#pragma once
// Lays the manual's blocks out on pages: paragraphs and items wrapped to the
// text width, headings in bold, fixed-width blocks kept together, figures
// scaled into the text width with their captions, new pages where a chapter
// starts, where the source asks for one, and where the page is full. The
// result is a list of placed texts, bullet dots and figure boxes per page, in
// top-left page coordinates (points, y growing downward), that any output
// can draw; the layout itself draws nothing and needs only text widths.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "manual/markup.h"

namespace qd::manual {

struct Font {
  std::string name;  // a standard PDF font family: "Helvetica", "Courier"
  double size = 10;  // points
  bool bold = false;
  friend bool operator==(const Font& a, const Font& b) {
    return a.name == b.name && a.size == b.size && a.bold == b.bold;
  }
};

// How wide a text is set in a font, in points.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double Width(std::string_view utf8, const Font& font) const = 0;
};

struct LayoutStyle {
  // A4, with margins of one inch.
  double pageWidth = 595.276;
  double pageHeight = 841.89;
  double margin = 72;

  std::string textFont = "Helvetica";
  std::string monoFont = "Courier";
  double bodySize = 10.5;
  double title1Size = 20;
  double title2Size = 14;
  double title3Size = 11;
  double monoSize = 9.5;
  double captionSize = 9;
  double footerSize = 9;
  double leading = 1.3;       // line distance over text size
  double blockGap = 6;        // after a paragraph, an item list, a figure
  double itemIndent = 16;     // where the text of an item starts
  double figureMaxShare = 0.45;  // of the text height, for one figure
  bool pageNumbers = true;

  double TextWidth() const { return pageWidth - 2 * margin; }
  double TextBottom() const { return pageHeight - margin; }
};

struct PlacedText {
  double x = 0;
  double y = 0;  // baseline
  std::string text;
  Font font;
};

struct PlacedDot {
  double cx = 0;
  double cy = 0;
  double radius = 0;
};

// A figure's box, top-left corner and size; the figure is drawn to fill it.
struct PlacedFigure {
  std::string name;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct Page {
  std::vector<PlacedText> texts;
  std::vector<PlacedDot> dots;
  std::vector<PlacedFigure> figures;
};

// The height over the width of a named figure.
using FigureAspect = std::function<double(const std::string& name)>;

// One wrapped line: its pieces with x relative to the line's start.
struct WrappedLine {
  std::vector<PlacedText> pieces;
  double width = 0;
};

// Breaks running text into lines no wider than `width` where the words allow:
// a word wider than the line stands on a line of its own. Blanks between
// words count one blank whatever the source held; bold spans are set in the
// bold weight of `font`.
std::vector<WrappedLine> WrapSpans(const std::vector<Span>& spans, const Font& font, double width,
                                   const TextMeasure& measure);

// The whole document on pages. `doc` must have been read without error.
std::vector<Page> LayOut(const Document& doc, const TextMeasure& measure, const LayoutStyle& style,
                         const FigureAspect& aspect);

}  // namespace qd::manual
