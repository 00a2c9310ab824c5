#pragma once
// The manual as a PDF document: its source read, laid out with the widths of
// the standard PDF fonts, and drawn with the program's own PDF writer, the
// figures by the program's own builders.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/pdf/pdf_text_measurer.h"
#include "manual/layout.h"

namespace qd::manual {

// The PDF writer's measure of the standard fonts, as the layout asks for it:
// the text is measured as the writer will set it.
class PdfMeasure : public TextMeasure {
 public:
  PdfMeasure();
  double Width(std::string_view utf8, const Font& font) const override;

 private:
  std::shared_ptr<const pdfTextMeasurer> metrics_;
};

struct Manual {
  std::string pdf;           // the whole file; empty when `error` is set
  std::vector<Page> pages;   // as laid out
  std::string error;         // "line N: ..." for a fault in the source
  bool ok() const { return error.empty(); }
};

// The layout the manual is set in.
const LayoutStyle& ManualStyle();

// Reads, lays out and draws the manual. A figure name the program cannot
// draw is a fault of the source, like any markup fault.
Manual MakeManual(std::string_view source);

}  // namespace qd::manual
