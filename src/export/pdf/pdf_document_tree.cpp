// The objects that hold a document together: the numbered-object frame, the
// catalog, the page tree, the pages and their boxes.

#include <string>

#include "export/pdf/pdf_objects.h"
#include "platform/number_text.h"

namespace qd {

// The "N G R" form that other objects use to point at this one. It reads objectNumber when called,
// which pdfFile::data sets through setAllObjectNumbers before any object is written.
std::string pdfBodyObject::indirectReference() const {
  std::string out;
  appendReference(out);
  return out;
}

// Writes into the caller's string, so dictionaries that list many references build no temporary
// strings.
void pdfBodyObject::appendReference(std::string& out) const {
  out += IntToText(objectNumber);
  out += ' ';
  out += IntToText(generationNumber);
  out += " R";
}

std::string pdfBodyObject::dataStream() {
  std::string out;
  appendDataStream(out);
  return out;
}

// Wraps the subclass's appendData output in "N G obj … endobj". pdfFile::data records out.size()
// just before this call as the object's xref offset.
void pdfBodyObject::appendDataStream(std::string& out) {
  out += IntToText(objectNumber);
  out += ' ';
  out += IntToText(generationNumber);
  out += " obj ";
  appendData(out);
  out += " endobj\n";
}

// Writes four numbers in lower-left then upper-right order. A page made by pdfPageLeafObject gives
// 0, 0, width, height.
std::string pdfRectangle::dataStream() const {
  std::string out = "[";
  pdf::appendFs(out, lowerLeftX);
  out += ' ';
  pdf::appendFs(out, lowerLeftY);
  out += ' ';
  pdf::appendFs(out, upperRightX);
  out += ' ';
  pdf::appendFs(out, upperRightY);
  out += ']';
  return out;
}

// Looks up only one level: the page's own box, else its direct parent's, else none.
// pdfPageLeafObject always sets its own.
const pdfRectangle* pdfPageObject::getMediaBox() const {
  if (mediaBox) return mediaBox.get();
  if (parent) return parent->mediaBox.get();
  return nullptr;
}

// The same one-level lookup as the media box. The tree node's resources, made by ensureResources
// on the first font, image or opacity request, serve a page that has none of its own.
pdfResourcesObject* pdfPageObject::getResources() const {
  if (resources) return resources;
  if (parent) return parent->resources;
  return nullptr;
}

// pdfFile's constructor builds the catalog and adds the first page at once; that page creates the
// page tree the forwarding methods below rely on.
pdfCatalogObject::pdfCatalogObject(pdfFile* document) : fileRoot(document) {
  type = "Catalog";
}

std::string pdfCatalogObject::getData() {
  // Without a page tree there is no /Pages to name, so the body is left empty.
  if (!pageTreeDictionary) return {};
  return "<< /Type /" + type + " /Pages " + pageTreeDictionary->indirectReference() + " >> ";
}

pdfPageLeafObject* pdfCatalogObject::addNewPage(float width, float height) {
  // The first page creates the root page tree, whose parent is null; later pages join it.
  if (!pageTreeDictionary) pageTreeDictionary = fileRoot->make<pdfPageTreeObject>(fileRoot, nullptr);
  return pageTreeDictionary->addNewPage(width, height);
}

std::string pdfCatalogObject::getFontReferenceName(const std::string& fontName, bool bold, bool italic) {
  // This and the forwards below dereference pageTreeDictionary directly, so a page must have been
  // added first.
  return pageTreeDictionary->getFontReferenceName(fontName, bold, italic);
}

void pdfCatalogObject::setFontDescriptor(const std::string& fontName, const std::string& data,
                                         bool bold, bool italic) {
  pageTreeDictionary->setFontDescriptor(fontName, data, bold, italic);
}

void pdfCatalogObject::setFontWidths(const std::string& fontName, const std::string& data, bool bold,
                                     bool italic) {
  pageTreeDictionary->setFontWidths(fontName, data, bold, italic);
}

void pdfCatalogObject::setFontData(const std::string& fontName, const std::string& data, bool bold,
                                   bool italic) {
  pageTreeDictionary->setFontData(fontName, data, bold, italic);
}

std::string pdfCatalogObject::getImageReferenceName(const pdfPicture& picture, std::int64_t x,
                                                    std::int64_t y, std::int64_t width,
                                                    std::int64_t height) {
  return pageTreeDictionary->getImageReferenceName(picture, x, y, width, height);
}

std::string pdfCatalogObject::getGraphicsStateName(float fillAlpha, float strokeAlpha) {
  // Opacity states go into the tree's shared resources, which are created here if nothing has
  // needed them yet.
  return pageTreeDictionary->ensureResources()->getGraphicsStateName(fillAlpha, strokeAlpha);
}

pdfPageTreeObject::pdfPageTreeObject(pdfFile* document, pdfPageTreeObject* parentNode)
    : fileRoot(document) {
  // A null parent marks the root node, which writes no /Parent entry.
  parent = parentNode;
  type = "Pages";
}

std::string pdfPageTreeObject::getData() {
  std::string out = "<< /Type /" + type + " ";
  if (parent) out += "/Parent " + parent->indirectReference() + " ";
  // The code treats slot 0 of kids as no page, so the count and the /Kids loop both start at 1. A
  // tree holding only that slot writes /Count 0 and no /Kids array.
  const std::size_t count = kids.size() - 1;
  if (count >= 1) {
    out += "/Kids [ ";
    for (std::size_t i = 1; i < kids.size(); ++i) {
      kids[i]->appendReference(out);
      out += ' ';
    }
    out += "] ";
  }
  out += "/Count " + IntToText(static_cast<std::int64_t>(count)) + " >> ";
  return out;
}

pdfPageLeafObject* pdfPageTreeObject::addNewPage(float width, float height) {
  pdfPageLeafObject* page = fileRoot->make<pdfPageLeafObject>(width, height, fileRoot, this);
  // The content stream comes right behind its page in the object order.
  page->contents = fileRoot->make<pdfContentsObject>(fileRoot);
  // The page joins kids after its contents are made, so /Kids lists pages in the order they were
  // added.
  kids.push_back(page);
  return page;
}

pdfResourcesObject* pdfPageTreeObject::ensureResources() {
  // One resources object per tree node, made on first need and then shared; later calls return the
  // same pointer.
  if (!resources) resources = fileRoot->make<pdfResourcesObject>(fileRoot);
  return resources;
}

std::string pdfPageTreeObject::getFontReferenceName(const std::string& fontName, bool bold, bool italic) {
  // Every font and image request goes through ensureResources, so the first one creates the
  // resource dictionary.
  return ensureResources()->getFontReferenceName(fontName, bold, italic);
}

void pdfPageTreeObject::setFontWidths(const std::string& fontName, const std::string& data, bool bold,
                                      bool italic) {
  ensureResources()->setFontWidths(fontName, data, bold, italic);
}

void pdfPageTreeObject::setFontDescriptor(const std::string& fontName, const std::string& data,
                                          bool bold, bool italic) {
  ensureResources()->setFontDescriptor(fontName, data, bold, italic);
}

void pdfPageTreeObject::setFontData(const std::string& fontName, const std::string& data, bool bold,
                                    bool italic) {
  ensureResources()->setFontData(fontName, data, bold, italic);
}

std::string pdfPageTreeObject::getImageReferenceName(const pdfPicture& picture, std::int64_t x,
                                                     std::int64_t y, std::int64_t width,
                                                     std::int64_t height) {
  return ensureResources()->getImageReferenceName(picture, x, y, width, height);
}

pdfPageLeafObject::pdfPageLeafObject(float width, float height, pdfFile* document,
                                     pdfPageTreeObject* parentNode)
    : fileRoot(document) {
  type = "Page";
  parent = parentNode;
  // The media box always starts at the origin; width and height give its upper-right corner.
  mediaBox = std::make_unique<pdfRectangle>(0.0f, 0.0f, width, height);
}

std::string pdfPageLeafObject::getData() {
  std::string out = "<< /Type /" + type + " /Parent ";
  // parent is set by the constructor and written without a check, so a leaf must always have one,
  // as addNewPage provides.
  parent->appendReference(out);
  out += ' ';
  if (const pdfRectangle* box = getMediaBox()) out += "/MediaBox " + box->dataStream() + " ";
  if (pdfResourcesObject* res = getResources()) {
    out += "/Resources ";
    res->appendReference(out);
    out += ' ';
  } else {
    // An empty dictionary: object 0 is no valid reference. Five bytes, as
    // many as "0 0 R", so the layout of a document without resources holds.
    out += "/Resources << >> ";
  }
  // addNewPage always attaches contents. A page without them omits /Contents and shows blank.
  if (contents) {
    out += "/Contents ";
    contents->appendReference(out);
    out += ' ';
  }
  out += ">> ";
  return out;
}

void pdfPageLeafObject::addLine(float x1, float y1, float x2, float y2, float lineWidth, Colour colour) {
  // Each drawing call passes straight to the page's content stream, which does the checking.
  // contents must be set, as addNewPage does.
  contents->addLine(x1, y1, x2, y2, lineWidth, colour);
}

void pdfPageLeafObject::addRect(float x, float y, float width, float height, float lineWidth,
                                Colour colour) {
  contents->addRect(x, y, width, height, lineWidth, colour);
}

void pdfPageLeafObject::addFilledRect(float x, float y, float width, float height, float lineWidth,
                                      Colour colour) {
  contents->addFilledRect(x, y, width, height, lineWidth, colour);
}

void pdfPageLeafObject::addText(const std::string& text, float x, float y, const std::string& fontName,
                                float size, Colour colour) {
  contents->addText(text, x, y, fontName, size, colour);
}

void pdfPageLeafObject::addOval(float x, float y, float width, float height, float lineWidth,
                                Colour colour) {
  contents->addOval(x, y, width, height, lineWidth, colour);
}

void pdfPageLeafObject::addFilledOval(float x, float y, float width, float height, float lineWidth,
                                      Colour colour) {
  contents->addFilledOval(x, y, width, height, lineWidth, colour);
}

void pdfPageLeafObject::addFilledPolygon(const std::vector<float>& points, float lineWidth,
                                         Colour colour) {
  contents->addFilledPolygon(points, lineWidth, colour);
}

void pdfPageLeafObject::addPolygon(const std::vector<float>& points, float lineWidth, Colour colour) {
  contents->addPolygon(points, lineWidth, colour);
}

void pdfPageLeafObject::addImage(const std::string& imageName, float x, float y, float width,
                                 float height) {
  contents->addImage(imageName, x, y, width, height);
}

void pdfPageLeafObject::addRoundRect(float x, float y, float width, float height, float arcWidth,
                                     float arcHeight, float lineWidth, Colour colour) {
  contents->addRoundRect(x, y, width, height, arcWidth, arcHeight, lineWidth, colour);
}

void pdfPageLeafObject::addFilledRoundRect(float x, float y, float width, float height,
                                           float arcWidth, float arcHeight, float lineWidth,
                                           Colour colour) {
  contents->addFilledRoundRect(x, y, width, height, arcWidth, arcHeight, lineWidth, colour);
}

// Raw data reaches the stream unchecked, as one fragment.
void pdfPageLeafObject::addRawData(const std::string& data) { contents->addRawData(data); }

}  // namespace qd
