// The document: its file layout, and the drawing interface that turns
// top-left page coordinates into PDF's bottom-left ones.

#include "export/pdf/pdf_file.h"

#include <sys/stat.h>
#include <fcntl.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "platform/clip_geometry.h"
#include "export/pdf/pdf_encoding.h"
#include "export/pdf/pdf_objects.h"
#include "export/pdf/pdf_outlines.h"
#include "export/pdf/pdf_text_fields.h"
#include "platform/number_text.h"
#include "platform/text_compare.h"

namespace qd {

namespace {

class SystemIdentifierSource final : public pdfIdentifierSource {
 public:
  // The root folder stands for the volume: its birth time where the file
  // system keeps one, else its modification time; never a failure.
  std::int64_t volumeSeconds() const override {
#ifdef STATX_BTIME
    struct statx info {};
    if (statx(AT_FDCWD, "/", 0, STATX_BTIME | STATX_MTIME, &info) == 0) {
      if ((info.stx_mask & STATX_BTIME) != 0 && info.stx_btime.tv_sec > 0) return info.stx_btime.tv_sec;
      if ((info.stx_mask & STATX_MTIME) != 0) return info.stx_mtime.tv_sec;
    }
#endif
    struct stat st {};
    if (stat("/", &st) == 0) return static_cast<std::int64_t>(st.st_mtime);
    return 0;
  }
  std::int64_t nowSeconds() const override { return static_cast<std::int64_t>(std::time(nullptr)); }
};

float ClampPercent(float percent) {
  if (std::isnan(percent)) return 100;
  return std::clamp(percent, 0.0f, 100.0f);
}

// ---- Clipping (platform/clip_geometry.h) ----
// A shape with a coordinate that is not a number is passed on as it is: the
// page leaves such a shape out whole.

// The points of an array of x, y pairs from index 1 (a dangling x is not
// read), and an array of points.
std::vector<PointD> PointsOf(const std::vector<float>& array) {
  std::vector<PointD> points;
  points.reserve(array.size() / 2);
  for (std::size_t i = 1; i + 1 < array.size(); i += 2) points.push_back({array[i], array[i + 1]});
  return points;
}

std::vector<float> ArrayOf(const std::vector<PointD>& points) {
  std::vector<float> array(1 + 2 * points.size(), 0.0f);
  for (std::size_t i = 0; i < points.size(); ++i) {
    array[1 + 2 * i] = static_cast<float>(points[i].x);
    array[2 + 2 * i] = static_cast<float>(points[i].y);
  }
  return array;
}

// Whether the array is written as it is: all its points inside the box, a
// value that is not a number, or fewer points than the shape needs (the page
// then writes nothing).
bool Unclipped(const std::vector<float>& array, const ClipBox& box, std::size_t fewest) {
  if (array.size() < 1 + 2 * fewest) return true;
  bool inside = true;
  for (std::size_t i = 1; i + 1 < array.size(); i += 2) {
    const float x = array[i], y = array[i + 1];
    if (box.Contains(x, y)) continue;
    if (!std::isfinite(x) || !std::isfinite(y)) return true;
    inside = false;
  }
  return inside;
}

bool Unclipped(float x1, float y1, float x2, float y2, const ClipBox& box) {
  return (box.Contains(x1, y1) && box.Contains(x2, y2)) ||
         !(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2));
}

// The bounds of an outline of pdf_outlines.h, control points included (they
// hold its curves).
class OutlineBounds {
 public:
  void Move(float x, float y) { Add(x, y); }
  void Line(float x, float y) { Add(x, y); }
  void Curve(float x1, float y1, float x2, float y2, float x3, float y3) {
    Add(x1, y1);
    Add(x2, y2);
    Add(x3, y3);
  }
  bool finite = true;
  ClipBounds bounds;

 private:
  void Add(float x, float y) {
    finite = finite && std::isfinite(x) && std::isfinite(y);
    if (empty_) bounds = ClipBounds::Of({x, y});
    else bounds.Add({x, y});
    empty_ = false;
  }
  bool empty_ = true;
};

// An outline of pdf_outlines.h as points: its corners, and chords along its
// curves wherever they may reach into the box.
class FlatOutline {
 public:
  explicit FlatOutline(const ClipBox& box) : box_(box) {}
  void Move(float x, float y) { points.push_back({x, y}); }
  void Line(float x, float y) { points.push_back({x, y}); }
  void Curve(float x1, float y1, float x2, float y2, float x3, float y3) {
    FlattenInBox(CubicPiece{points.back(), {x1, y1}, {x2, y2}, {x3, y3}}, box_, kFlatness,
                      points);
  }
  std::vector<PointD> points;

 private:
  const ClipBox& box_;
};

// The advance of a run of codes in the font that shows it, at the size.
double RunWidth(const pdfFontObject& font, std::string_view codes, float size) {
  double units = 0;
  for (char code : codes) units += font.declaredWidth(static_cast<unsigned char>(code));
  return units * static_cast<double>(size) / 1000.0;
}

}  // namespace

std::shared_ptr<const pdfIdentifierSource> pdfSystemIdentifierSource() {
  static const auto source = std::make_shared<SystemIdentifierSource>();
  return source;
}

pdfFile::pdfFile(float width, float height)
    : measurer(pdfStandardFontMetrics()), identifierSource(pdfSystemIdentifierSource()) {
  bodyObjects.emplace_back();  // index 0: the head of the free list, no object
  setConstants();
  defaultWidth = width;
  defaultHeight = height;
  catalogDictionary = make<pdfCatalogObject>(this);
  currentPage = addNewPage();
}

pdfFile::~pdfFile() = default;

void pdfFile::setConstants() { cr = "\n"; }

void pdfFile::setTextMeasurer(std::shared_ptr<const pdfTextMeasurer> m) {
  measurer = m ? std::move(m) : pdfStandardFontMetrics();
}

void pdfFile::setIdentifierSource(std::shared_ptr<const pdfIdentifierSource> source) {
  identifierSource = source ? std::move(source) : pdfSystemIdentifierSource();
}

pdfPageLeafObject* pdfFile::addNewPage() { return addNewPage(defaultWidth, defaultHeight); }

pdfPageLeafObject* pdfFile::addNewPage(float w, float h) {
  defaultWidth = w;
  defaultHeight = h;
  return catalogDictionary->addNewPage(w, h);
}

// ---- The file ----

void pdfFile::setAllObjectNumbers() {
  for (std::size_t i = 1; i < bodyObjects.size(); ++i)
    bodyObjects[i]->objectNumber = static_cast<std::int64_t>(i);
}

std::string pdfFile::header() const {
  // The binary comment tells transfer programs the file is not text. Pages
  // with opacity need PDF 1.4; every other document stays 1.3.
  std::string out = transparency ? "%PDF-1.4" : "%PDF-1.3";
  out += cr;
  out += '%';
  out += "\xE2\xE3\xCF\xD3";
  return out;
}

std::string pdfFile::padLeft(std::int64_t value, std::int64_t count) {
  return FormatMask(static_cast<double>(value), std::string(static_cast<std::size_t>(count), '0'));
}

std::string pdfFile::xref() const {
  const std::size_t n = bodyObjects.size() - 1;
  if (n < 1) return {};
  std::string out = "xref" + cr + "0 " + IntToText(static_cast<std::int64_t>(n + 1)) + " " + cr;
  out.reserve(out.size() + 20 * (n + 1));
  out += "0000000000 65535 f " + cr;
  for (std::size_t i = 1; i <= n; ++i) out += padLeft(bodyObjects[i]->byteOffset, 10) + " 00000 n " + cr;
  return out;
}

std::string pdfFile::getUniqueIdentifier() const {
  // A hexadecimal string holds digits only: a date before the epoch counts 0.
  const std::int64_t volume = std::max<std::int64_t>(identifierSource->volumeSeconds(), 0);
  const std::int64_t now = std::max<std::int64_t>(identifierSource->nowSeconds(), 0);
  return padLeft(volume, 16) + padLeft(now, 16);
}

std::string pdfFile::trailer() {
  const std::string id = getUniqueIdentifier();
  const std::size_t n = bodyObjects.size() - 1;
  std::string out = "trailer" + cr + "<<" + cr + "/Size " + IntToText(static_cast<std::int64_t>(n + 1)) + cr;
  if (informationDictionary) out += "/Info " + informationDictionary->indirectReference() + cr;
  out += "/Root " + catalogDictionary->indirectReference() + cr;
  out += "/ID[<" + id + "><" + id + ">]" + cr;
  out += ">>" + cr + "startxref" + cr + IntToText(xrefLocation) + cr + "%%EOF" + cr;
  return out;
}

std::string pdfFile::data() {
  setAllObjectNumbers();
  const std::size_t n = bodyObjects.size() - 1;
  if (n < 1) return {};
  std::size_t estimate = 1024 + 20 * n;
  for (std::size_t i = 1; i <= n; ++i)
    if (auto* c = dynamic_cast<pdfContentsObject*>(bodyObjects[i].get())) estimate += c->streamLength();
  std::string out;
  out.reserve(estimate);
  out += header();
  out += cr;
  for (std::size_t i = 1; i <= n; ++i) {
    bodyObjects[i]->byteOffset = static_cast<std::int64_t>(out.size());
    bodyObjects[i]->appendDataStream(out);
    out += cr;
  }
  xrefLocation = static_cast<std::int64_t>(out.size());
  out += xref();
  out += cr;
  out += trailer();
  out += cr;
  return out;
}

// ---- Drawing ----

void pdfFile::applyOpacity(bool fills, bool strokes) {
  pdfContentsObject* contents = currentPage->contents;
  const float fillAlpha = fills ? ClampPercent(fillOpacity) / 100.0f : contents->fillAlpha;
  const float strokeAlpha = strokes ? ClampPercent(strokeOpacity) / 100.0f : contents->strokeAlpha;
  if (fillAlpha == contents->fillAlpha && strokeAlpha == contents->strokeAlpha) return;
  contents->addGraphicsState(getGraphicsStateName(fillAlpha, strokeAlpha));
  contents->fillAlpha = fillAlpha;
  contents->strokeAlpha = strokeAlpha;
}

void pdfFile::beginStroke() { applyOpacity(false, true); }

void pdfFile::beginFill() {
  applyOpacity(true, strokeFills);
  currentPage->contents->strokeFills = strokeFills;
}

std::string pdfFile::getGraphicsStateName(float fillAlpha, float strokeAlpha) {
  transparency = true;
  return catalogDictionary->getGraphicsStateName(fillAlpha, strokeAlpha);
}

ClipBox pdfFile::clipBox() const { return PageClipBox(defaultWidth, defaultHeight, penWidth); }

void pdfFile::drawClippedPolygon(const std::vector<PointD>& outline, bool filled) {
  std::vector<PointD> clipped;
  ClipPolygon(outline, clipBox(), clipped);
  if (clipped.size() < 3) return;  // nothing of its area is left
  const std::vector<float> points = ArrayOf(clipped);
  if (filled) {
    beginFill();
    currentPage->addFilledPolygon(points, penWidth, foreColor);
  } else {
    beginStroke();
    currentPage->addPolygon(points, penWidth, foreColor);
  }
}

template <class Outline>
bool pdfFile::drawnClipped(bool filled, const Outline& outline) {
  const ClipBox box = clipBox();
  OutlineBounds extent;
  outline(extent);
  if (!extent.finite || box.Contains(extent.bounds)) return false;
  if (!box.Meets(extent.bounds)) return true;  // nothing of it can show
  FlatOutline flat(box);
  outline(flat);
  // The outline ends where it starts; the polygon closes by itself.
  if (flat.points.size() > 1 && flat.points.back().x == flat.points.front().x &&
      flat.points.back().y == flat.points.front().y)
    flat.points.pop_back();
  drawClippedPolygon(flat.points, filled);
  return true;
}

bool pdfFile::drawnClipped(bool filled, const std::vector<float>& points) {
  if (Unclipped(points, clipBox(), 3)) return false;
  drawClippedPolygon(PointsOf(points), filled);
  return true;
}

void pdfFile::drawLine(float x1, float y1, float x2, float y2) {
  float fromX = x1, fromY = defaultHeight - y1, toX = x2, toY = defaultHeight - y2;
  const ClipBox box = clipBox();
  if (!Unclipped(fromX, fromY, toX, toY, box)) {
    PointD from{fromX, fromY}, to{toX, toY};
    if (!ClipSegment(from, to, box)) return;
    fromX = static_cast<float>(from.x), fromY = static_cast<float>(from.y);
    toX = static_cast<float>(to.x), toY = static_cast<float>(to.y);
  }
  beginStroke();
  currentPage->addLine(fromX, fromY, toX, toY, penWidth, foreColor);
}

void pdfFile::drawRect(float x, float y, float w, float h) {
  const float bottom = (defaultHeight - y) - h;
  if (drawnClipped(false, [&](auto& sink) { pdf::RectOutline(sink, x, bottom, w, h); })) return;
  beginStroke();
  currentPage->addRect(x, bottom, w, h, penWidth, foreColor);
}

void pdfFile::fillRect(float x, float y, float w, float h) {
  const float bottom = (defaultHeight - y) - h;
  if (drawnClipped(true, [&](auto& sink) { pdf::RectOutline(sink, x, bottom, w, h); })) return;
  beginFill();
  currentPage->addFilledRect(x, bottom, w, h, penWidth, foreColor);
}

void pdfFile::drawOval(float x, float y, float w, float h) {
  const float bottom = (defaultHeight - y) - h;
  if (drawnClipped(false, [&](auto& sink) { pdf::OvalOutline(sink, x, bottom, w, h); })) return;
  beginStroke();
  currentPage->addOval(x, bottom, w, h, penWidth, foreColor);
}

void pdfFile::fillOval(float x, float y, float w, float h) {
  const float bottom = (defaultHeight - y) - h;
  if (drawnClipped(true, [&](auto& sink) { pdf::OvalOutline(sink, x, bottom, w, h); })) return;
  beginFill();
  currentPage->addFilledOval(x, bottom, w, h, penWidth, foreColor);
}

void pdfFile::drawRoundRect(float x, float y, float w, float h, float arcWidth, float arcHeight) {
  const float bottom = (defaultHeight - y) - h;
  if (drawnClipped(false, [&](auto& sink) { pdf::RoundRectOutline(sink, x, bottom, w, h, arcWidth, arcHeight); }))
    return;
  beginStroke();
  currentPage->addRoundRect(x, bottom, w, h, arcWidth, arcHeight, penWidth, foreColor);
}

void pdfFile::fillRoundRect(float x, float y, float w, float h, float arcWidth, float arcHeight) {
  const float bottom = (defaultHeight - y) - h;
  if (drawnClipped(true, [&](auto& sink) { pdf::RoundRectOutline(sink, x, bottom, w, h, arcWidth, arcHeight); }))
    return;
  beginFill();
  currentPage->addFilledRoundRect(x, bottom, w, h, arcWidth, arcHeight, penWidth, foreColor);
}

void pdfFile::convertCoordinates(std::vector<float>& points) const {
  for (std::size_t i = 2; i < points.size(); i += 2) points[i] = defaultHeight - points[i];
}

void pdfFile::drawPolygon(std::vector<float>& points) {
  convertCoordinates(points);
  if (drawnClipped(false, points)) return;
  beginStroke();
  currentPage->addPolygon(points, penWidth, foreColor);
}

void pdfFile::fillPolygon(std::vector<float>& points) {
  convertCoordinates(points);
  if (drawnClipped(true, points)) return;
  beginFill();
  currentPage->addFilledPolygon(points, penWidth, foreColor);
}

void pdfFile::drawPolyline(const std::vector<float>& points) {
  std::vector<float> converted(points);
  convertCoordinates(converted);
  const ClipBox box = clipBox();
  if (Unclipped(converted, box, 2)) {
    beginStroke();
    currentPage->contents->addPolyline(converted, penWidth, foreColor);
    return;
  }
  std::vector<std::vector<PointD>> pieces;
  ClipPolyline(PointsOf(converted), box, pieces);
  for (const std::vector<PointD>& piece : pieces) {
    beginStroke();
    currentPage->contents->addPolyline(ArrayOf(piece), penWidth, foreColor);
  }
}

void pdfFile::nextPage() { currentPage = addNewPage(); }

void pdfFile::nextPage(float w, float h) { currentPage = addNewPage(w, h); }

void pdfFile::drawRawPDFData(const std::string& text) { currentPage->addRawData(text); }

// ---- Fonts ----

void pdfFile::setFontDescriptor(const std::string& fontName, const std::string& d) {
  catalogDictionary->setFontDescriptor(fontName, d, bold, italic);
}
void pdfFile::setFontWidths(const std::string& fontName, const std::string& d) {
  catalogDictionary->setFontWidths(fontName, d, bold, italic);
}
void pdfFile::setFontData(const std::string& fontName, const std::string& d) {
  catalogDictionary->setFontData(fontName, d, bold, italic);
}
void pdfFile::setFontData(const std::string& d) { setFontData(textFont, d); }
void pdfFile::setFontDescriptor(const std::string& d) { setFontDescriptor(textFont, d); }
void pdfFile::setFontWidths(const std::string& d) { setFontWidths(textFont, d); }

// ---- Pictures ----

void pdfFile::drawPicture(const pdfPicture& picture, float x, float y) {
  if (picture.depth == 0) return;
  const auto w = static_cast<float>(picture.width);
  const auto h = static_cast<float>(picture.height);
  drawPicture(picture, x, y, w, h, 0, 0, picture.width, picture.height);
}

void pdfFile::drawPicture(const pdfPicture& picture, float x, float y, float w, float h) {
  drawPicture(picture, x, y, w, h, 0, 0, picture.width, picture.height);
}

void pdfFile::drawPicture(const pdfPicture& picture, float x, float y, float w, float h,
                          std::int64_t sourceX, std::int64_t sourceY, std::int64_t sourceWidth,
                          std::int64_t sourceHeight) {
  if (picture.depth == 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
  // The source rectangle is clipped to the picture, and the place on the page
  // shrinks with it, so the part that is drawn lands where it would have.
  // Doubles hold every edge of a real picture exactly and cannot overflow.
  const double sx = static_cast<double>(sourceX), sy = static_cast<double>(sourceY);
  const double sw = static_cast<double>(sourceWidth), sh = static_cast<double>(sourceHeight);
  double left = std::max(sx, 0.0);
  double top = std::max(sy, 0.0);
  double right = std::min(sx + sw, static_cast<double>(picture.width));
  double bottom = std::min(sy + sh, static_cast<double>(picture.height));
  if (!(right > left) || !(bottom > top)) return;
  const double scaleX = static_cast<double>(w) / sw;
  const double scaleY = static_cast<double>(h) / sh;
  // Whole pixels beyond the clip box are left out the same way; a picture
  // wholly beyond it draws nothing and registers no image.
  const ClipBox box = clipBox();
  const double fromX = sx + (box.minX - x) / scaleX, toX = sx + (box.maxX - x) / scaleX;
  const double fromY = sy + (box.minY - y) / scaleY, toY = sy + (box.maxY - y) / scaleY;
  left = std::max(left, std::floor(std::min(fromX, toX)));
  right = std::min(right, std::ceil(std::max(fromX, toX)));
  top = std::max(top, std::floor(std::min(fromY, toY)));
  bottom = std::min(bottom, std::ceil(std::max(fromY, toY)));
  if (!(right > left) || !(bottom > top)) return;
  float dx = x, dy = y, dw = w, dh = h;
  if (left != sx || top != sy || right - left != sw || bottom - top != sh) {
    dx = static_cast<float>(x + (left - sx) * scaleX);
    dy = static_cast<float>(y + (top - sy) * scaleY);
    dw = static_cast<float>((right - left) * scaleX);
    dh = static_cast<float>((bottom - top) * scaleY);
  }
  const std::string name = catalogDictionary->getImageReferenceName(
      picture, static_cast<std::int64_t>(left), static_cast<std::int64_t>(top),
      static_cast<std::int64_t>(right - left), static_cast<std::int64_t>(bottom - top));
  // PDF paints images with the fill opacity: set it, so a picture drawn after
  // a translucent shape is not faded by that shape's state.
  applyOpacity(true, false);
  currentPage->addImage(name, dx, (defaultHeight - dy) - dh, dw, dh);
}

// ---- Text ----

pdfTextStyle pdfFile::metricsStyle() const {
  // A font name may carry its style after a hyphen ("Times-BoldItalic"): the
  // family is the part before it, and the second part is searched for the
  // style words.
  const std::vector<std::string_view> fields = pdf::SplitFields(textFont, '-');
  const std::string_view styleWords = fields.size() >= 2 ? fields[1] : std::string_view();
  pdfTextStyle style;
  style.font = std::string(fields.front());
  style.size = textSize;
  style.bold = bold || ContainsIgnoreCase(styleWords, "bold");
  style.italic = italic || ContainsIgnoreCase(styleWords, "italic");
  style.underline = underline || ContainsIgnoreCase(styleWords, "underline");
  return style;
}

float pdfFile::stringWidth(const std::string& text) {
  return static_cast<float>(measurer->stringWidth(metricsStyle(), text));
}

float pdfFile::textAscent() { return static_cast<float>(measurer->textAscent(metricsStyle())); }

float pdfFile::textHeight() { return static_cast<float>(measurer->textHeight(metricsStyle())); }

const pdfFontObject& pdfFile::requestFont() { return requestFont(textFont); }

const pdfFontObject& pdfFile::requestFont(const std::string& fontName) {
  return *catalogDictionary->pageTree()->ensureResources()->findOrRegisterFont(fontName, bold, italic);
}

void pdfFile::writeTextLine(std::string_view utf8, float x, float y, const pdfFontObject& font) {
  const bool symbolFont = EqualsIgnoreCase(font.baseFont, "Symbol");
  const std::vector<pdf::TextRun> runs = pdf::SplitRuns(utf8, font.winAnsi(), symbolFont);
  // Greek letters are set in the Symbol font. Each run starts where a reader
  // ends the run before it: after the widths the file gives that run's font,
  // whatever the measurer says of the font's name.
  const pdfFontObject* symbol = runs.size() > 1 || runs.front().symbol ? &requestFont("Symbol") : nullptr;
  const auto fontOf = [&](const pdf::TextRun& run) -> const pdfFontObject& { return run.symbol ? *symbol : font; };
  const ClipBox box = clipBox();
  if (!box.Contains(x, y) && std::isfinite(x) && std::isfinite(y)) {
    // A line starting beyond the box is left out when it cannot reach into
    // it: no glyph strays further than twice the size from its advance.
    double end = x;
    for (const pdf::TextRun& run : runs) end += RunWidth(fontOf(run), run.codes, textSize);
    const double reach = 2 * std::fabs(static_cast<double>(textSize));
    if (!box.Meets({std::min<double>(x, end) - reach, y - reach, std::max<double>(x, end) + reach, y + reach}))
      return;
  }
  applyOpacity(true, false);
  double advance = x;
  for (const pdf::TextRun& run : runs) {
    currentPage->addText(run.codes, static_cast<float>(advance), y, fontOf(run).name, textSize, foreColor);
    advance += RunWidth(fontOf(run), run.codes, textSize);
  }
}

void pdfFile::drawString(const std::string& text, float x, float y) {
  const pdfFontObject& font = requestFont();
  // Writing a line leaves the text state alone: one line height serves all.
  const float lineHeight = textHeight();
  float baseline = defaultHeight - y;
  for (std::string_view line : pdf::SplitFields(text, '\n')) {
    writeTextLine(line, x, baseline, font);
    baseline = baseline - lineHeight;
  }
}

void pdfFile::drawString(const std::string& text, float x, float y, float wrapWidth) {
  float ignored = 0;
  drawString(text, x, y, wrapWidth, ignored);
}

void pdfFile::drawString(const std::string& text, float x, float y, float wrapWidth, float& result) {
  const pdfFontObject& font = requestFont();
  pdfTextStyle wrapStyle;
  wrapStyle.font = textFont;
  wrapStyle.size = textSize;
  wrapStyle.bold = bold;
  wrapStyle.italic = italic;
  wrapStyle.underline = underline;
  // Compared with the wrap width at the measurer's full precision: a width
  // just below the limit must not round up to it and push a word down.
  const auto width = [&](const std::string& s) { return measurer->stringWidth(wrapStyle, s); };
  const float lineHeight = textHeight();
  float baseline = defaultHeight - y;
  const auto writeLine = [&](const std::string& line) {
    writeTextLine(line, x, baseline, font);
    baseline = baseline - lineHeight;
  };
  std::string candidate;
  for (std::string_view paragraph : pdf::SplitFields(text, '\n')) {
    const std::vector<std::string_view> words = pdf::SplitFields(paragraph, ' ');
    std::size_t next = 0;
    while (next < words.size()) {
      std::string line;
      while (true) {
        bool full = next >= words.size();
        if (!full) {
          candidate.assign(line) += ' ';
          candidate += words[next];
          full = width(candidate) >= wrapWidth;
        }
        if (!full) {
          if (line.empty()) line.assign(words[next]);
          else line.swap(candidate);
          ++next;
          continue;
        }
        if (line.empty() && next < words.size()) {
          line = words[next];  // a word too wide for any line stands alone
          ++next;
        }
        // A paragraph of empty words ends here with its line still empty:
        // it is written as an empty line.
        writeLine(line);
        break;
      }
    }
  }
  result = (defaultHeight - y) - (lineHeight + baseline);
}

}  // namespace qd
