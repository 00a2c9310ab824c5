// Font objects: the fourteen standard fonts by family and style, and any other
// font with its descriptor and widths, which a client may fill with metrics.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "export/pdf/pdf_font_metrics.h"
#include "export/pdf/pdf_objects.h"
#include "export/pdf/pdf_text_fields.h"
#include "platform/number_text.h"
#include "platform/text_compare.h"

namespace qd {

namespace {

struct StandardFamily {
  const char* requested;
  const char* names[4];  // neither, italic only, bold only, bold and italic
  bool winAnsi;
};

const StandardFamily kStandardFamilies[] = {
    {"Times", {"Times-Roman", "Times-Italic", "Times-Bold", "Times-BoldItalic"}, true},
    {"Helvetica", {"Helvetica", "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique"}, true},
    {"Courier", {"Courier", "Courier-Oblique", "Courier-Bold", "Courier-BoldOblique"}, true},
    {"Symbol", {"Symbol", "Symbol", "Symbol", "Symbol"}, false},
    {"Zapf Dingbats", {"ZapfDingbats", "ZapfDingbats", "ZapfDingbats", "ZapfDingbats"}, false},
};

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The text after the first occurrence of key, up to the next occurrence of
// stop (or of the key again, or the end); empty when the key is absent.
std::string_view Field(std::string_view text, std::string_view key, std::string_view stop) {
  const std::size_t at = text.find(key);
  if (at == std::string_view::npos) return {};
  std::string_view rest = text.substr(at + key.size());
  const std::size_t end = std::min(rest.find(stop), rest.find(key));
  return end == std::string_view::npos ? rest : rest.substr(0, end);
}

float KeyNumber(std::string_view text, std::string_view key) {
  return static_cast<float>(ParseLenient(Field(text, key, " ")));
}

std::int64_t TruncatedCode(std::string_view text, std::string_view key) {
  const double value = std::trunc(ParseLenient(Field(text, key, " ")));
  // A character code of a simple font is a byte.
  if (!(value >= 0)) return 0;
  return value > 255 ? 255 : static_cast<std::int64_t>(value);
}

// The width every font outside the fourteen declares for a code it gives no
// width of its own (/MissingWidth), and pads its widths array with.
constexpr float kMissingWidth = 255;

}  // namespace

pdfFontObject::pdfFontObject(const std::string& fontName, bool isBold, bool isItalic,
                             const std::string& resourceName, pdfFile* document)
    : name(resourceName), baseFont(fontName), requestedName(fontName), bold(isBold), italic(isItalic),
      fileRoot(document) {
  type = "Font";
  for (const StandardFamily& family : kStandardFamilies) {
    if (EqualsIgnoreCase(fontName, family.requested)) {
      isInStandard14 = true;
      isWinAnsi = family.winAnsi;
      subType = "Type1";
      baseFont = family.names[(isBold ? 2 : 0) + (isItalic ? 1 : 0)];
      return;
    }
  }
}

void pdfFontObject::makeMetricsObjects() {
  if (isInStandard14 || fontDescriptor) return;
  // Made after the font has its place, so the three are consecutive objects:
  // font, descriptor, widths.
  fontDescriptor = fileRoot->make<pdfFontDescriptorObject>(fileRoot);
  fontWidths = fileRoot->make<pdfFontWidthsObject>(fileRoot);
  firstChar = 0;
  lastChar = 255;
  fontDescriptor->fontName = baseFont;
  // No font tables are read: the descriptor starts with empty metrics and a
  // box of zeros until a client sets its own.
  fontDescriptor->fontBBox = std::make_unique<pdfRectangle>(0.0f, 0.0f, 0.0f, 0.0f);
}

std::string pdfFontObject::getData() {
  std::string out = "<< /Type /" + type + " /Subtype /";
  if (isInStandard14) {
    out += subType + " /BaseFont /" + baseFont;
    if (isWinAnsi) out += " /Encoding /WinAnsiEncoding";
    out += " >>";
    return out;
  }
  // A font that is not embedded needs a subtype a reader accepts.
  out += subType.empty() ? std::string("TrueType") : pdf::encodeName(subType);
  out += " /BaseFont /" + pdf::encodeName(baseFont);
  out += " /FirstChar " + IntToText(firstChar) + " /LastChar " + IntToText(lastChar);
  if (fontWidths) {
    out += " /Widths ";
    fontWidths->count = lastChar - firstChar + 1;
    fontWidths->appendReference(out);
  }
  if (fontDescriptor) {
    out += " /FontDescriptor ";
    fontDescriptor->appendReference(out);
  }
  out += " /Encoding /WinAnsiEncoding >>";
  return out;
}

double pdfFontObject::declaredWidth(unsigned char code) const {
  if (isInStandard14) return pdf::StandardFontFor(baseFont.c_str(), false, false).widths[code];
  if (!fontWidths || code < firstChar || code > lastChar) return kMissingWidth;
  // A width is written held to the number range: a reader places by that.
  return std::clamp(static_cast<double>(fontWidths->widthAt(static_cast<std::size_t>(code - firstChar))),
                    -pdf::kNumberLimit, pdf::kNumberLimit);
}

void pdfFontObject::setDescriptor(const std::string& text) {
  if (!fontDescriptor) return;  // the standard fonts have their metrics built in
  const std::string_view t = Trim(text);
  pdfFontDescriptorObject& d = *fontDescriptor;
  d.ascent = KeyNumber(t, "/Ascent ");
  d.descent = KeyNumber(t, "/Descent ");
  d.leading = KeyNumber(t, "/Leading ");
  d.maxWidth = KeyNumber(t, "/MaxWidth ");
  d.stemH = KeyNumber(t, "/StemH ");
  d.stemV = KeyNumber(t, "/StemV ");
  d.capHeight = KeyNumber(t, "/CapHeight ");
  d.italicAngle = KeyNumber(t, "/ItalicAngle ");
  const std::vector<std::string_view> box = pdf::SplitFields(Field(t, "/FontBBox [ ", " ]"), ' ');
  float v[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < 4 && i < box.size(); ++i) v[i] = static_cast<float>(ParseLenient(box[i]));
  d.fontBBox = std::make_unique<pdfRectangle>(v[0], v[1], v[2], v[3]);
}

void pdfFontObject::setWidths(const std::string& text) {
  if (!fontWidths) return;
  const std::string_view t = Trim(text);
  const std::vector<std::string_view> pieces = pdf::SplitFields(Field(t, "[ ", " ]"), ' ');
  std::vector<float>& widths = fontWidths->widths;
  widths.assign(pieces.size(), 0.0f);
  for (std::size_t i = 0; i < pieces.size(); ++i) widths[i] = static_cast<float>(ParseLenient(pieces[i]));
}

void pdfFontObject::setData(const std::string& text) {
  const std::string_view t = Trim(text);
  // A standard font stays Type1: its short dictionary shows none of these
  // values, and "/Subtype /" with no name would make the font unreadable.
  if (!isInStandard14) subType = std::string(Field(t, "/SubType /", " "));
  firstChar = TruncatedCode(t, "/FirstChar ");
  lastChar = std::max(firstChar, TruncatedCode(t, "/LastChar "));
}

pdfFontDescriptorObject::pdfFontDescriptorObject(pdfFile* document) : fileRoot(document) {
  type = "FontDescriptor";
}

std::string pdfFontDescriptorObject::constructFlags() const {
  std::int64_t flags = 0;
  if (isFixedPitch) flags += 1;
  if (isSerif) flags += 2;
  flags += isSymbolic ? 4 : 32;
  if (isScript) flags += 8;
  if (isItalic) flags += 64;
  if (isAllCap) flags += 65536;
  if (isSmallCap) flags += 131072;
  if (isForceBold) flags += 262144;
  return IntToText(flags);
}

std::string pdfFontDescriptorObject::getData() {
  const auto n = [](float v) { return std::isfinite(v) ? pdf::fs(v) : std::string("0"); };
  const pdfRectangle box = fontBBox ? *fontBBox : pdfRectangle();
  pdfRectangle safeBox(std::isfinite(box.lowerLeftX) ? box.lowerLeftX : 0,
                       std::isfinite(box.lowerLeftY) ? box.lowerLeftY : 0,
                       std::isfinite(box.upperRightX) ? box.upperRightX : 0,
                       std::isfinite(box.upperRightY) ? box.upperRightY : 0);
  return "<< /Type /" + type + " /FontName /" + pdf::encodeName(fontName) + " /Flags " +
         constructFlags() + " /FontBBox " + safeBox.dataStream() + " /MissingWidth " +
         pdf::fs(kMissingWidth) + " /StemV " + n(stemV) + " /StemH " + n(stemH) + " /CapHeight " + n(capHeight) + " /XHeight " +
         n(xHeight) + " /Ascent " + n(ascent) + " /Descent " + n(descent) + " /Leading " +
         n(leading) + " /MaxWidth " + n(maxWidth) + " /AvgWidth " + n(avgWidth) + " /ItalicAngle " +
         n(italicAngle) + " >>";
}

pdfFontWidthsObject::pdfFontWidthsObject(pdfFile* document) : fileRoot(document) {}

std::string pdfFontWidthsObject::getData() {
  // As many entries as the font's character range has codes (a reader
  // rejects a shorter array), padded with the declared missing width.
  const std::size_t total = count < 0 ? widths.size() : static_cast<std::size_t>(count);
  std::string out = "[ ";
  for (std::size_t i = 0; i < total; ++i) {
    pdf::appendFs(out, widthAt(i));
    out += ' ';
  }
  out += ']';
  return out;
}

float pdfFontWidthsObject::widthAt(std::size_t i) const {
  return i < widths.size() && std::isfinite(widths[i]) ? widths[i] : kMissingWidth;
}

}  // namespace qd
