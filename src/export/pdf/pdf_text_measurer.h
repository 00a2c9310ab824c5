#pragma once
// Text measurement for the PDF writer, as an interface so that layout code can
// be tested with exact made-up widths, and so the writer never needs a window
// system to lay out text. The default measures with the metrics of the
// standard PDF fonts (pdfStandardFontMetrics).

#include <memory>
#include <string>
#include <string_view>

namespace qd {

// The font a measurement is made in. size is in points; the answers are in
// points too.
struct pdfTextStyle {
  std::string font;  // a family ("Helvetica") or a base-font name ("Times-Bold")
  float size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

class pdfTextMeasurer {
 public:
  virtual ~pdfTextMeasurer() = default;
  // The advance width of the UTF-8 text.
  virtual double stringWidth(const pdfTextStyle& style, std::string_view utf8) const = 0;
  // The height of the font above the baseline.
  virtual double textAscent(const pdfTextStyle& style) const = 0;
  // The distance between the baselines of two lines.
  virtual double textHeight(const pdfTextStyle& style) const = 0;
};

// The measurer a new document uses: the metrics of the fourteen standard
// fonts, compiled in. A name it does not know is measured as Helvetica, the
// font a PDF viewer most often substitutes.
std::shared_ptr<const pdfTextMeasurer> pdfStandardFontMetrics();

}  // namespace qd
