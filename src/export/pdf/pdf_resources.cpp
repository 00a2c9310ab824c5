// The page resources: fonts, images and graphics states registered under the
// names the content streams use.

#include <algorithm>
#include <cmath>
#include <string>

#include "export/pdf/pdf_objects.h"
#include "platform/number_text.h"
#include "platform/text_compare.h"

namespace qd {

pdfResourcesObject::pdfResourcesObject(pdfFile* document) : fileRoot(document) {}

// Slot 0 of fontDictionaries is a null placeholder, so the backward search stops at index 1 and
// names start at F1. A match needs the requested name (case ignored) and the same bold and italic
// flags, so bold and plain Times are two fonts.
pdfFontObject* pdfResourcesObject::findOrRegisterFont(const std::string& fontName, bool bold,
                                                      bool italic) {
  // Matched on the name asked for, not the base font derived from it: a page
  // of a thousand labels in bold Times holds one font object, not a thousand.
  for (std::size_t i = fontDictionaries.size() - 1; i >= 1; --i) {
    pdfFontObject* font = fontDictionaries[i];
    if (EqualsIgnoreCase(font->requestedName, fontName) && font->bold == bold && font->italic == italic)
      return font;
  }
  // The name comes from the list size before the push: with F1 and F2 registered the size is 3, so
  // the new font is F3.
  const std::string name = "F" + IntToText(static_cast<std::int64_t>(fontDictionaries.size()));
  pdfFontObject* font = fileRoot->make<pdfFontObject>(fontName, bold, italic, name, fileRoot);
  // Must follow make at once, while nothing else has touched the font, so its descriptor and
  // widths objects exist before any setter below reaches them.
  font->makeMetricsObjects();
  fontDictionaries.push_back(font);
  return font;
}

std::string pdfResourcesObject::getFontReferenceName(const std::string& fontName, bool bold,
                                                     bool italic) {
  return findOrRegisterFont(fontName, bold, italic)->name;
}

// Each setter registers the font if it is not yet known, so setting data before asking for its
// name still leaves one font object.
void pdfResourcesObject::setFontDescriptor(const std::string& fontName, const std::string& data,
                                           bool bold, bool italic) {
  findOrRegisterFont(fontName, bold, italic)->setDescriptor(data);
}

void pdfResourcesObject::setFontWidths(const std::string& fontName, const std::string& data, bool bold,
                                       bool italic) {
  findOrRegisterFont(fontName, bold, italic)->setWidths(data);
}

void pdfResourcesObject::setFontData(const std::string& fontName, const std::string& data, bool bold,
                                     bool italic) {
  findOrRegisterFont(fontName, bold, italic)->setData(data);
}

// Images are never shared: every call copies the rectangle into a new object under a new name
// (Im1, Im2, ...), slot 0 again being the null placeholder.
std::string pdfResourcesObject::getImageReferenceName(const pdfPicture& picture, std::int64_t x,
                                                      std::int64_t y, std::int64_t width,
                                                      std::int64_t height) {
  const std::string name = "Im" + IntToText(static_cast<std::int64_t>(xObjectDictionaries.size()));
  pdfImageObject* image = fileRoot->make<pdfImageObject>(picture, x, y, width, height, name, fileRoot);
  xObjectDictionaries.push_back(image);
  return name;
}

// States are matched by exact float equality and live only inside this dictionary, not as numbered
// objects. The list starts empty, hence size + 1: the first state is GS1.
std::string pdfResourcesObject::getGraphicsStateName(float fillAlpha, float strokeAlpha) {
  for (const GraphicsState& state : graphicsStates)
    if (state.fillAlpha == fillAlpha && state.strokeAlpha == strokeAlpha) return state.name;
  const std::string name = "GS" + IntToText(static_cast<std::int64_t>(graphicsStates.size() + 1));
  graphicsStates.push_back({name, fillAlpha, strokeAlpha});
  return name;
}

namespace {
// "/Key << /Name n 0 R ... >> " for a list used from index 1; nothing when
// the list is empty, key included.
template <class List>
void AppendNamedReferences(std::string& out, const char* key, const List& list) {
  // A size of one holds only the placeholder, so the whole key is left out.
  if (list.size() <= 1) return;
  out += key;
  for (std::size_t i = 1; i < list.size(); ++i) {
    out += "/" + list[i]->name + " ";
    list[i]->appendReference(out);
    out += ' ';
  }
  out += ">> ";
}
}  // namespace

std::string pdfResourcesObject::getData() {
  std::string out = "<< ";
  AppendNamedReferences(out, "/Font << ", fontDictionaries);
  AppendNamedReferences(out, "/XObject << ", xObjectDictionaries);
  // Each state is written inline, /ca the fill opacity and /CA the stroke opacity, in the number
  // format.
  if (!graphicsStates.empty()) {
    out += "/ExtGState << ";
    for (const GraphicsState& state : graphicsStates) {
      out += "/" + state.name + " << /Type /ExtGState /ca ";
      pdf::appendFs(out, state.fillAlpha);
      out += " /CA ";
      pdf::appendFs(out, state.strokeAlpha);
      out += " >> ";
    }
    out += ">> ";
  }
  out += ">>";
  return out;
}

// ---- Images ----

pdfImageObject::pdfImageObject(const pdfPicture& picture, std::int64_t x, std::int64_t y,
                               std::int64_t w, std::int64_t h, const std::string& imageName,
                               pdfFile* document)
    : fileRoot(document) {
  type = "XObject";
  name = imageName;
  // The caller clips the rectangle to the picture, so the copy is never
  // larger than the picture itself.
  w = std::max<std::int64_t>(w, 0);
  // A negative size becomes an empty image rather than a negative resize.
  h = std::max<std::int64_t>(h, 0);
  image.width = w;
  image.height = h;
  image.depth = picture.depth;
  image.pixels.resize(static_cast<std::size_t>(w * h));
  for (std::int64_t row = 0; row < h; ++row)
    for (std::int64_t col = 0; col < w; ++col)
      image.pixels[static_cast<std::size_t>(row * w + col)] = picture.pixel(x + col, y + row);
  width = w;
  height = h;
}

std::string pdfImageObject::imageBitmap() const {
  std::string out;
  out.reserve(image.pixels.size() * 3);
  for (Colour c : image.pixels) {
    // Three bytes per pixel, red, green, blue; the transparency byte of 0xAARRGGBB is dropped.
    out += static_cast<char>((c >> 16) & 255);
    out += static_cast<char>((c >> 8) & 255);
    out += static_cast<char>(c & 255);
  }
  return out;
}

std::string pdfImageObject::getData() {
  std::string out;
  appendData(out);
  return out;
}

void pdfImageObject::appendData(std::string& out) {
  // The length is pixels times three, exactly what imageBitmap appends: a 4 by 2 image gives
  // /Length 24.
  out += "<< /Type /" + type + " /Subtype /" + subType + " /Width " + IntToText(width) +
         " /Height " + IntToText(height) + " /ColorSpace /" + colorSpace + " /BitsPerComponent " +
         IntToText(bitsPerComponent) + " /Length " +
         IntToText(static_cast<std::int64_t>(image.pixels.size() * 3)) + " >> stream\n";
  out += imageBitmap();
  out += "\nendstream\n";
}

// ---- Pictures ----

pdfPicture pdfPicture::Filled(std::int64_t width, std::int64_t height, Colour colour, int depth) {
  pdfPicture p;
  // A zero or negative dimension returns the default picture: 0 by 0, depth 32, no pixels.
  if (width <= 0 || height <= 0) return p;
  p.width = width;
  p.height = height;
  p.depth = depth;
  p.pixels.assign(static_cast<std::size_t>(width * height), colour);
  return p;
}

Colour pdfPicture::pixel(std::int64_t x, std::int64_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const auto index = static_cast<std::size_t>(y * width + x);
  // The index is checked as well, since pixels may hold fewer than width * height entries when set
  // directly.
  return index < pixels.size() ? pixels[index] : 0;
}

void pdfPicture::setPixel(std::int64_t x, std::int64_t y, Colour colour) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const auto index = static_cast<std::size_t>(y * width + x);
  // Writes outside the picture or past a short pixel list are ignored.
  if (index < pixels.size()) pixels[index] = colour;
}

}  // namespace qd
