#pragma once
// A PDF document built in memory and drawn on like a canvas.
//
// The client sets a small drawing state (colour, pen width, font, text size,
// bold, italic, opacity) and draws in top-left page coordinates, in points,
// y growing downward. Every call becomes PDF operators on the page added last;
// fonts and pictures are registered as page resources on demand. data() gives
// the whole file as bytes, ready to be written unchanged.
//
//   qd::pdfFile doc(500, 400);
//   doc.foreColor = qd::RgbColour(255, 0, 0);
//   doc.penWidth = 2;
//   doc.drawLine(10, 10, 490, 390);
//   doc.textFont = "Helvetica";
//   doc.textSize = 12;
//   doc.drawString("Hello", 20, 40);
//   std::string bytes = doc.data();
//
// Point arrays (drawPolygon, fillPolygon, drawPolyline) hold x, y pairs from
// index 1; element 0 is not used. drawPolygon and fillPolygon turn the caller's
// array into PDF coordinates in place; drawPolyline leaves it alone.
//
// Whatever a call draws far off the page is cut away at clipBox() before it
// is written (platform/clip_geometry.h): polygons, rectangles, ovals and
// rounded rectangles as polygons, lines and polylines as lines; a text line
// or a picture that
// lies wholly beyond the box is left out. What lies on the page looks the
// same, and every number in the file stays within PDF's range.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip_geometry.h"
#include "export/pdf/pdf_picture.h"
#include "export/pdf/pdf_text_measurer.h"
#include "platform/shapes.h"

namespace qd {

class pdfBodyObject;
class pdfCatalogObject;
class pdfFontObject;
class pdfInformationObject;
class pdfPageLeafObject;
class pdfPageTreeObject;
class pdfResourcesObject;

// Where the file identifier's two dates come from: a document written twice
// from the same calls differs only in the identifier, so tests inject a fixed
// source. Both are whole seconds (any epoch); the default reads the creation
// time of the root folder (its modification time where the birth time is not
// kept, 0 when neither can be read) and the clock.
class pdfIdentifierSource {
 public:
  virtual ~pdfIdentifierSource() = default;
  virtual std::int64_t volumeSeconds() const = 0;
  virtual std::int64_t nowSeconds() const = 0;
};
std::shared_ptr<const pdfIdentifierSource> pdfSystemIdentifierSource();

// The drawing state a document's calls read (and never change). One struct,
// so that a caller that draws with a state of its own can save and put back
// the whole state at once.
struct pdfDrawingState {
  bool bold = false;
  Colour foreColor = 0;  // 0xAARRGGBB; the transparency byte is ignored
  bool italic = false;
  float penWidth = 0;
  std::string textFont;
  float textSize = 0;
  bool underline = false;  // measured only: text in the document is never underlined
  // Opacity in percent (held to 0..100) of fills, text and pictures, and of
  // strokes.
  // Below 100 the page gets a graphics state for it and the file is PDF 1.4;
  // a document drawn entirely at 100 stays PDF 1.3.
  float fillOpacity = 100;
  float strokeOpacity = 100;
  // Filled shapes stroke their outline in the fore colour and pen width too
  // (PDF's "b"); false paints the fill alone ("f"), for a client that draws a
  // border of another colour or none.
  bool strokeFills = true;
};

class pdfFile : public pdfDrawingState {
 public:
  pdfFile(float width, float height);
  ~pdfFile();
  pdfFile(const pdfFile&) = delete;
  pdfFile& operator=(const pdfFile&) = delete;

  // The whole file: header, numbered objects, cross-reference table, trailer.
  // May be called any number of times; the document stays usable.
  std::string data();
  float height() const { return defaultHeight; }
  float width() const { return defaultWidth; }
  // The box around the current page, for the current pen width, beyond which
  // drawing is cut away.
  ClipBox clipBox() const;

  // ---- Drawing, in top-left coordinates ----
  void drawLine(float x1, float y1, float x2, float y2);
  void drawRect(float x, float y, float width, float height);
  void fillRect(float x, float y, float width, float height);
  // Text at the baseline (x, y); a line feed starts a new line textHeight()
  // lower. UTF-8; characters the font cannot show are written as '?'.
  void drawString(const std::string& text, float x, float y);
  void drawOval(float x, float y, float width, float height);
  void fillOval(float x, float y, float width, float height);
  void drawPolygon(std::vector<float>& points);
  void fillPolygon(std::vector<float>& points);
  // An open chain of segments through the points, stroked only.
  void drawPolyline(const std::vector<float>& points);
  void nextPage();
  void nextPage(float width, float height);
  // Shapes of the vector-shape tree at an offset in points (top-left). Defined
  // beside the walk of the shape tree that holds the drawing rules of shapes.
  void drawObject(const Shape& shape, std::int64_t x, std::int64_t y);
  void drawObject(const Shape& shape);
  // Font data for a font outside the fourteen standard ones (ignored for those):
  // a descriptor text ("/Ascent 718 /FontBBox [ -166 -225 1000 931 ] ..."), a
  // widths text ("[ 250 333 500 ]") and "/SubType /TrueType /FirstChar 32
  // /LastChar 126". The font is the one named, with the current bold and italic.
  void setFontDescriptor(const std::string& fontName, const std::string& data);
  void setFontWidths(const std::string& fontName, const std::string& data);
  void setFontData(const std::string& fontName, const std::string& data);
  void setFontData(const std::string& data);
  void setFontDescriptor(const std::string& data);
  void setFontWidths(const std::string& data);
  // The picture with its top-left corner at (x, y): at its own size (one pixel
  // one point), scaled to width x height, or a source rectangle of it (in
  // pixels, clipped to the picture) scaled to width x height.
  void drawPicture(const pdfPicture& picture, float x, float y);
  void drawPicture(const pdfPicture& picture, float x, float y, float width, float height);
  void drawPicture(const pdfPicture& picture, float x, float y, float width, float height,
                   std::int64_t sourceX, std::int64_t sourceY, std::int64_t sourceWidth,
                   std::int64_t sourceHeight);
  void drawRoundRect(float x, float y, float width, float height, float arcWidth, float arcHeight);
  void fillRoundRect(float x, float y, float width, float height, float arcWidth, float arcHeight);
  // Operators written into the page's content stream unchanged.
  void drawRawPDFData(const std::string& text);

  // ---- Text measurement in the current text state ----
  float stringWidth(const std::string& text);
  float textAscent();
  float textHeight();
  // The text wrapped to lines narrower than wrapWidth (a word wider than that
  // stands on a line of its own), the first baseline at (x, y); a line feed
  // starts a new paragraph. The second form also reports the distance from the
  // first baseline down to the last.
  void drawString(const std::string& text, float x, float y, float wrapWidth);
  void drawString(const std::string& text, float x, float y, float wrapWidth, float& result);

  // The measurer of stringWidth, textAscent, textHeight and the text layout.
  void setTextMeasurer(std::shared_ptr<const pdfTextMeasurer> measurer);
  void setIdentifierSource(std::shared_ptr<const pdfIdentifierSource> source);

  // ---- The document's objects (for the writer's own classes) ----
  // Every numbered object, from index 1 in creation order; index 0 is empty.
  std::vector<std::unique_ptr<pdfBodyObject>> bodyObjects;
  pdfInformationObject* informationDictionary = nullptr;
  pdfCatalogObject* catalogDictionary = nullptr;

  // Appends an object to bodyObjects and returns it; objects register
  // themselves through this when they are made.
  template <class T, class... Args>
  T* make(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    bodyObjects.push_back(std::move(object));
    return raw;
  }

  // Registers (once per document) a graphics state with the given opacities
  // (0..1) and returns its resource name; the file is then PDF 1.4.
  std::string getGraphicsStateName(float fillAlpha, float strokeAlpha);
  bool usesTransparency() const { return transparency; }
  pdfPageLeafObject* page() const { return currentPage; }

 private:
  void setConstants();
  void setAllObjectNumbers();
  std::string header() const;
  std::string xref() const;
  std::string trailer();
  static std::string padLeft(std::int64_t value, std::int64_t count);
  std::string getUniqueIdentifier() const;
  pdfPageLeafObject* addNewPage();
  pdfPageLeafObject* addNewPage(float width, float height);
  void convertCoordinates(std::vector<float>& points) const;
  // Sets the page's opacity for the next fragment when it differs.
  void applyOpacity(bool fills, bool strokes);
  // The opacity (and for fills the outline mode) of the next outline or fill.
  void beginStroke();
  void beginFill();
  pdfTextStyle metricsStyle() const;
  // The font of the text state (or the named one, with the text state's
  // bold and italic), registered on the first request.
  const pdfFontObject& requestFont();
  const pdfFontObject& requestFont(const std::string& fontName);
  // Draws the part of a closed outline (PDF coordinates) inside clipBox() as
  // a polygon, filled or outlined.
  void drawClippedPolygon(const std::vector<PointD>& outline, bool filled);
  // Whether the box shape that outline describes lies beyond clipBox() in
  // part or whole; it has then been drawn clipped, or not at all.
  template <class Outline>
  bool drawnClipped(bool filled, const Outline& outline);
  // The same for a point array in PDF coordinates.
  bool drawnClipped(bool filled, const std::vector<float>& points);
  void writeTextLine(std::string_view utf8, float x, float y, const pdfFontObject& font);

  std::string cr;
  std::int64_t xrefLocation = 0;
  float defaultWidth = 0;
  float defaultHeight = 0;
  pdfPageLeafObject* currentPage = nullptr;
  bool transparency = false;
  std::shared_ptr<const pdfTextMeasurer> measurer;
  std::shared_ptr<const pdfIdentifierSource> identifierSource;
};

}  // namespace qd
