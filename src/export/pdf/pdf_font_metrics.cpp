// The default text measurer: the compiled-in metrics of the standard fonts.
//
// Line height: the AFM files give no ascender or descender, so the ascent is
// the top of 'd' and the descent the bottom of 'p'; a line is 1.2 times that
// extent high (about 1.1 times the size for Helvetica), the usual leading of
// typeset text, which keeps descenders and accents of neighbouring lines apart.

#include <string>
#include <string_view>

#include "export/pdf/pdf_encoding.h"
#include "export/pdf/pdf_font_metrics.h"
#include "export/pdf/pdf_text_fields.h"
#include "export/pdf/pdf_text_measurer.h"

namespace qd {
namespace pdf {

const StandardFontWidths& StandardFontFor(const char* name, bool bold, bool italic) {
  const std::string_view n = name ? name : "";
  if (StartsWithIgnoreCase(n, "symbol")) return kStandardFontWidths[12];
  if (StartsWithIgnoreCase(n, "zapf") || ContainsIgnoreCase(n, "dingbats")) return kStandardFontWidths[13];
  int family = 1;  // Helvetica, for itself and for any name not known
  if (StartsWithIgnoreCase(n, "times")) family = 0;
  else if (StartsWithIgnoreCase(n, "courier")) family = 2;
  const bool b = bold || ContainsIgnoreCase(n, "bold");
  const bool i = italic || ContainsIgnoreCase(n, "italic") || ContainsIgnoreCase(n, "oblique");
  return kStandardFontWidths[family * 4 + (b ? 2 : 0) + (i ? 1 : 0)];
}

namespace {

class StandardMetrics final : public pdfTextMeasurer {
 public:
  double stringWidth(const pdfTextStyle& style, std::string_view utf8) const override {
    const StandardFontWidths& font = StandardFontFor(style.font.c_str(), style.bold, style.italic);
    const bool symbolFont = &font == &kStandardFontWidths[12];
    const bool dingbats = &font == &kStandardFontWidths[13];
    const StandardFontWidths& symbol = kStandardFontWidths[12];
    long units = 0;
    for (char32_t c : DecodeUtf8(utf8)) {
      if (symbolFont || dingbats) {
        const int code = c < 0x80 ? static_cast<int>(c) : (symbolFont ? SymbolCode(c) : -1);
        units += font.widths[code < 0 ? '?' : code];
        continue;
      }
      const int code = WinAnsiCode(c);
      if (code >= 0) {
        units += font.widths[code];
      } else if (const int greek = SymbolCode(c); greek >= 0) {
        units += symbol.widths[greek];  // written in the Symbol font
      } else {
        units += font.widths[static_cast<int>('?')];
      }
    }
    return units * static_cast<double>(style.size) / 1000.0;
  }

  double textAscent(const pdfTextStyle& style) const override {
    const StandardFontWidths& font = StandardFontFor(style.font.c_str(), style.bold, style.italic);
    return font.ascent * static_cast<double>(style.size) / 1000.0;
  }

  double textHeight(const pdfTextStyle& style) const override {
    const StandardFontWidths& font = StandardFontFor(style.font.c_str(), style.bold, style.italic);
    return 1.2 * (font.ascent - font.descent) * static_cast<double>(style.size) / 1000.0;
  }
};

}  // namespace
}  // namespace pdf

std::shared_ptr<const pdfTextMeasurer> pdfStandardFontMetrics() {
  static const auto metrics = std::make_shared<pdf::StandardMetrics>();
  return metrics;
}

}  // namespace qd
