#pragma once
// The numbered objects of a PDF document. pdfFile owns them all through its
// bodyObjects; every pointer between objects only refers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/pdf/pdf_file.h"

namespace qd {

class pdfContentsObject;
class pdfFontDescriptorObject;
class pdfFontWidthsObject;

// The base of every numbered object: "N 0 obj " + getData() + " endobj\n".
class pdfBodyObject {
 public:
  virtual ~pdfBodyObject() = default;
  std::int64_t objectNumber = 0;
  std::int64_t generationNumber = 0;
  std::int64_t byteOffset = 0;

  std::string indirectReference() const;
  void appendReference(std::string& out) const;
  std::string dataStream();
  // Appends the whole object to out (what dataStream returns), without a copy
  // of a large stream.
  void appendDataStream(std::string& out);
  virtual std::string getData() { return {}; }
  // Appends getData() to out; streams override it to avoid copies.
  virtual void appendData(std::string& out) { out += getData(); }

 protected:
  std::string type;
};

// Four numbers written as a PDF array: a media box or a font box.
class pdfRectangle {
 public:
  pdfRectangle() = default;
  pdfRectangle(float llx, float lly, float urx, float ury)
      : lowerLeftX(llx), lowerLeftY(lly), upperRightX(urx), upperRightY(ury) {}
  float lowerLeftX = 0;
  float lowerLeftY = 0;
  float upperRightX = 0;
  float upperRightY = 0;
  std::string dataStream() const;
};

class pdfInformationObject : public pdfBodyObject {};

class pdfPageObject : public pdfBodyObject {
 public:
  pdfPageTreeObject* parent = nullptr;
  pdfResourcesObject* resources = nullptr;
  std::unique_ptr<pdfRectangle> mediaBox;
  const pdfRectangle* getMediaBox() const;
  pdfResourcesObject* getResources() const;
};

class pdfPageTreeObject : public pdfPageObject {
 public:
  pdfPageTreeObject(pdfFile* document, pdfPageTreeObject* parentNode);
  std::string getData() override;
  pdfPageLeafObject* addNewPage(float width, float height);
  // The document's one resources object, made at the first request.
  pdfResourcesObject* ensureResources();
  // Font and image requests, passed on to the resources object.
  std::string getFontReferenceName(const std::string& fontName, bool bold, bool italic);
  void setFontWidths(const std::string& fontName, const std::string& data, bool bold, bool italic);
  void setFontDescriptor(const std::string& fontName, const std::string& data, bool bold, bool italic);
  void setFontData(const std::string& fontName, const std::string& data, bool bold, bool italic);
  std::string getImageReferenceName(const pdfPicture& picture, std::int64_t x, std::int64_t y,
                                    std::int64_t width, std::int64_t height);
  std::vector<pdfPageObject*> kids{nullptr};

 private:
  pdfFile* fileRoot;
};

class pdfCatalogObject : public pdfBodyObject {
 public:
  explicit pdfCatalogObject(pdfFile* document);
  std::string getData() override;
  pdfPageLeafObject* addNewPage(float width, float height);
  std::string getFontReferenceName(const std::string& fontName, bool bold, bool italic);
  void setFontDescriptor(const std::string& fontName, const std::string& data, bool bold, bool italic);
  void setFontWidths(const std::string& fontName, const std::string& data, bool bold, bool italic);
  void setFontData(const std::string& fontName, const std::string& data, bool bold, bool italic);
  std::string getImageReferenceName(const pdfPicture& picture, std::int64_t x, std::int64_t y,
                                    std::int64_t width, std::int64_t height);
  std::string getGraphicsStateName(float fillAlpha, float strokeAlpha);
  pdfPageTreeObject* pageTree() const { return pageTreeDictionary; }

 private:
  pdfPageTreeObject* pageTreeDictionary = nullptr;
  pdfFile* fileRoot;
};

// A page's drawing operators, in PDF coordinates (a box by its lower-left
// corner). Each call appends one complete fragment, or nothing.
class pdfContentsObject : public pdfBodyObject {
 public:
  explicit pdfContentsObject(pdfFile* document);
  std::string getData() override;
  void appendData(std::string& out) override;
  void addLine(float x1, float y1, float x2, float y2, float lineWidth, Colour colour);
  void addRect(float x, float y, float width, float height, float lineWidth, Colour colour);
  void addFilledRect(float x, float y, float width, float height, float lineWidth, Colour colour);
  void addText(const std::string& text, float x, float y, const std::string& fontName, float size,
               Colour colour);
  void addOval(float x, float y, float width, float height, float lineWidth, Colour colour);
  void addFilledOval(float x, float y, float width, float height, float lineWidth, Colour colour);
  void addPolygon(const std::vector<float>& points, float lineWidth, Colour colour);
  void addFilledPolygon(const std::vector<float>& points, float lineWidth, Colour colour);
  void addPolyline(const std::vector<float>& points, float lineWidth, Colour colour);
  void addImage(const std::string& imageName, float x, float y, float width, float height);
  void addRoundRect(float x, float y, float width, float height, float arcWidth, float arcHeight,
                    float lineWidth, Colour colour);
  void addFilledRoundRect(float x, float y, float width, float height, float arcWidth,
                          float arcHeight, float lineWidth, Colour colour);
  void addRawData(const std::string& data);
  // Sets the graphics state (opacity) in force for the fragments that follow.
  void addGraphicsState(const std::string& stateName);
  std::string compileContentsStream() const { return stream; }
  std::size_t streamLength() const { return stream.size(); }
  std::size_t fragmentCount() const { return fragments; }
  // Filled shapes paint with "f" (fill only) instead of "b" while this is false.
  bool strokeFills = true;
  // The opacity last set on this page (1 = opaque, the state a page starts in).
  float fillAlpha = 1;
  float strokeAlpha = 1;

 private:
  void append(const std::string& fragment);
  // Counts one more fragment and returns the stream to write it onto.
  std::string& beginFragment();
  std::string stream;
  std::size_t fragments = 0;
  [[maybe_unused]] pdfFile* fileRoot;  // the document it belongs to; not read here
};

class pdfPageLeafObject : public pdfPageObject {
 public:
  pdfPageLeafObject(float width, float height, pdfFile* document, pdfPageTreeObject* parentNode);
  std::string getData() override;
  // Drawing in PDF coordinates, handed unchanged to the page's content stream.
  void addLine(float x1, float y1, float x2, float y2, float lineWidth, Colour colour);
  void addRect(float x, float y, float width, float height, float lineWidth, Colour colour);
  void addFilledRect(float x, float y, float width, float height, float lineWidth, Colour colour);
  void addText(const std::string& text, float x, float y, const std::string& fontName, float size,
               Colour colour);
  void addOval(float x, float y, float width, float height, float lineWidth, Colour colour);
  void addFilledOval(float x, float y, float width, float height, float lineWidth, Colour colour);
  void addFilledPolygon(const std::vector<float>& points, float lineWidth, Colour colour);
  void addPolygon(const std::vector<float>& points, float lineWidth, Colour colour);
  void addImage(const std::string& imageName, float x, float y, float width, float height);
  void addRoundRect(float x, float y, float width, float height, float arcWidth, float arcHeight,
                    float lineWidth, Colour colour);
  void addFilledRoundRect(float x, float y, float width, float height, float arcWidth,
                          float arcHeight, float lineWidth, Colour colour);
  void addRawData(const std::string& data);
  pdfContentsObject* contents = nullptr;

 private:
  [[maybe_unused]] pdfFile* fileRoot;  // the document the page belongs to
};

class pdfFontObject : public pdfBodyObject {
 public:
  pdfFontObject(const std::string& fontName, bool isBold, bool isItalic, const std::string& resourceName,
                pdfFile* document);
  std::string getData() override;
  // A font outside the fourteen gets its descriptor and widths objects; called
  // right after the font enters the document.
  void makeMetricsObjects();
  void setDescriptor(const std::string& text);
  void setWidths(const std::string& text);
  void setData(const std::string& text);

  std::string name;
  std::string baseFont;
  std::string requestedName;  // the name the font was asked for by
  bool bold = false;
  bool italic = false;
  pdfFile* fileRoot;
  std::int64_t appleFontReference = 0;
  bool standard() const { return isInStandard14; }
  // The codes text in this font is written in: the standard text fonts and
  // fonts outside the fourteen take Windows-1252, Symbol and Zapf Dingbats
  // their own built-in codes.
  bool winAnsi() const { return isWinAnsi; }
  pdfFontDescriptorObject* descriptor() const { return fontDescriptor; }
  pdfFontWidthsObject* widthsObject() const { return fontWidths; }
  std::int64_t first() const { return firstChar; }
  std::int64_t last() const { return lastChar; }
  // The advance of a code in thousandths of the text size, as a reader takes
  // it from this file: the built-in metrics of the fourteen, the widths
  // object's entry for a font outside them, its missing width beyond its
  // character range.
  double declaredWidth(unsigned char code) const;

 private:
  std::string subType;
  bool isInStandard14 = false;
  bool isWinAnsi = true;
  std::int64_t firstChar = 0;
  std::int64_t lastChar = 255;
  pdfFontDescriptorObject* fontDescriptor = nullptr;
  pdfFontWidthsObject* fontWidths = nullptr;
};

class pdfFontDescriptorObject : public pdfBodyObject {
 public:
  explicit pdfFontDescriptorObject(pdfFile* document);
  std::string getData() override;
  std::string constructFlags() const;
  float ascent = 0;
  float avgWidth = 0;
  std::unique_ptr<pdfRectangle> fontBBox;
  float capHeight = 0;
  float italicAngle = 0;
  float leading = 0;
  float maxWidth = 0;
  float stemH = 0;
  float stemV = 0;
  float xHeight = 0;
  pdfFile* fileRoot;
  std::string fontName;
  float descent = 0;
  bool isFixedPitch = false;
  bool isSerif = false;
  bool isSymbolic = false;
  bool isScript = false;
  bool isItalic = false;
  bool isAllCap = false;
  bool isSmallCap = false;
  bool isForceBold = false;
};

class pdfFontWidthsObject : public pdfBodyObject {
 public:
  explicit pdfFontWidthsObject(pdfFile* document);
  std::string getData() override;
  std::vector<float> widths{0};
  // The number of entries written; set by the font from its character range.
  std::int64_t count = -1;
  // Entry i as written: the missing width where the array has no usable one.
  float widthAt(std::size_t i) const;
  pdfFile* fileRoot;
};

class pdfXObjectObject : public pdfBodyObject {
 public:
  std::string name;
};

// The RGB samples of a rectangle of a picture, copied when the image is made.
class pdfImageObject : public pdfXObjectObject {
 public:
  pdfImageObject(const pdfPicture& picture, std::int64_t x, std::int64_t y, std::int64_t width,
                 std::int64_t height, const std::string& imageName, pdfFile* document);
  std::string getData() override;
  void appendData(std::string& out) override;
  std::string imageBitmap() const;
  pdfPicture image;
  std::string subType = "Image";
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::string colorSpace = "DeviceRGB";
  std::int64_t bitsPerComponent = 8;
  pdfFile* fileRoot;
};

class pdfResourcesObject : public pdfBodyObject {
 public:
  explicit pdfResourcesObject(pdfFile* document);
  std::string getData() override;
  std::string getFontReferenceName(const std::string& fontName, bool bold, bool italic);
  pdfFontObject* findOrRegisterFont(const std::string& fontName, bool bold, bool italic);
  void setFontDescriptor(const std::string& fontName, const std::string& data, bool bold, bool italic);
  void setFontWidths(const std::string& fontName, const std::string& data, bool bold, bool italic);
  void setFontData(const std::string& fontName, const std::string& data, bool bold, bool italic);
  std::string getImageReferenceName(const pdfPicture& picture, std::int64_t x, std::int64_t y,
                                    std::int64_t width, std::int64_t height);
  std::string getGraphicsStateName(float fillAlpha, float strokeAlpha);

 private:
  struct GraphicsState {
    std::string name;
    float fillAlpha;
    float strokeAlpha;
  };
  std::vector<pdfFontObject*> fontDictionaries{nullptr};
  pdfFile* fileRoot;
  std::vector<pdfXObjectObject*> xObjectDictionaries{nullptr};
  std::vector<GraphicsState> graphicsStates;
};

namespace pdf {
// The largest magnitude of any number in a file: PDF's integer limit. The
// number format writes a whole number without a point, as an integer, so it
// holds every value to this limit.
inline constexpr double kNumberLimit = 2147483647.0;

// The number format of every operand: at most five decimals, rounded half away
// from zero, no exponent, no trailing zeros or point; -0 is "0"; a value beyond
// PDF's range is written as its limit, +-2147483647 (kNumberLimit). The caller
// keeps non-finite values out.
std::string fs(float value);
void appendFs(std::string& out, float value);
// "r g b" of a colour, each component / 255 in the number format.
std::string getRGBTriplet(Colour colour);
void appendRGBTriplet(std::string& out, Colour colour);
// A PDF name's characters after the slash: bytes outside '!'..'~' and the
// delimiters written as #xx. A NUL byte, which no PDF name may hold (not even
// as #00), is dropped.
std::string encodeName(const std::string& name);
}  // namespace pdf

}  // namespace qd
