// The objects that hold a document together: the numbered-object frame, the
// catalog, the page tree, the pages and their boxes.

#include <string>

#include "export/pdf/pdf_objects.h"
#include "platform/number_text.h"

namespace qd {

std::string pdfBodyObject::indirectReference() const {
  std::string out;
  appendReference(out);
  return out;
}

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

void pdfBodyObject::appendDataStream(std::string& out) {
  out += IntToText(objectNumber);
  out += ' ';
  out += IntToText(generationNumber);
  out += " obj ";
  appendData(out);
  out += " endobj\n";
}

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

const pdfRectangle* pdfPageObject::getMediaBox() const {
  if (mediaBox) return mediaBox.get();
  if (parent) return parent->mediaBox.get();
  return nullptr;
}

pdfResourcesObject* pdfPageObject::getResources() const {
  if (resources) return resources;
  if (parent) return parent->resources;
  return nullptr;
}

pdfCatalogObject::pdfCatalogObject(pdfFile* document) : fileRoot(document) {
  type = "Catalog";
}

std::string pdfCatalogObject::getData() {
  if (!pageTreeDictionary) return {};
  return "<< /Type /" + type + " /Pages " + pageTreeDictionary->indirectReference() + " >> ";
}

pdfPageLeafObject* pdfCatalogObject::addNewPage(float width, float height) {
  if (!pageTreeDictionary) pageTreeDictionary = fileRoot->make<pdfPageTreeObject>(fileRoot, nullptr);
  return pageTreeDictionary->addNewPage(width, height);
}

std::string pdfCatalogObject::getFontReferenceName(const std::string& fontName, bool bold, bool italic) {
  return pageTreeDictionary->ensureResources()->getFontReferenceName(fontName, bold, italic);
}

void pdfCatalogObject::setFontDescriptor(const std::string& fontName, const std::string& data,
                                         bool bold, bool italic) {
  pageTreeDictionary->ensureResources()->setFontDescriptor(fontName, data, bold, italic);
}

void pdfCatalogObject::setFontWidths(const std::string& fontName, const std::string& data, bool bold,
                                     bool italic) {
  pageTreeDictionary->ensureResources()->setFontWidths(fontName, data, bold, italic);
}

void pdfCatalogObject::setFontData(const std::string& fontName, const std::string& data, bool bold,
                                   bool italic) {
  pageTreeDictionary->ensureResources()->setFontData(fontName, data, bold, italic);
}

std::string pdfCatalogObject::getImageReferenceName(const pdfPicture& picture, std::int64_t x,
                                                    std::int64_t y, std::int64_t width,
                                                    std::int64_t height) {
  return pageTreeDictionary->ensureResources()->getImageReferenceName(picture, x, y, width, height);
}

std::string pdfCatalogObject::getGraphicsStateName(float fillAlpha, float strokeAlpha) {
  return pageTreeDictionary->ensureResources()->getGraphicsStateName(fillAlpha, strokeAlpha);
}

pdfPageTreeObject::pdfPageTreeObject(pdfFile* document, pdfPageTreeObject* parentNode)
    : fileRoot(document) {
  parent = parentNode;
  type = "Pages";
}

std::string pdfPageTreeObject::getData() {
  std::string out = "<< /Type /" + type + " ";
  if (parent) out += "/Parent " + parent->indirectReference() + " ";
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
  kids.push_back(page);
  return page;
}

pdfResourcesObject* pdfPageTreeObject::ensureResources() {
  if (!resources) resources = fileRoot->make<pdfResourcesObject>(fileRoot);
  return resources;
}

pdfPageLeafObject::pdfPageLeafObject(float width, float height, pdfFile* document,
                                     pdfPageTreeObject* parentNode)
    : fileRoot(document) {
  type = "Page";
  parent = parentNode;
  mediaBox = std::make_unique<pdfRectangle>(0.0f, 0.0f, width, height);
}

std::string pdfPageLeafObject::getData() {
  std::string out = "<< /Type /" + type + " /Parent ";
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
  if (contents) {
    out += "/Contents ";
    contents->appendReference(out);
    out += ' ';
  }
  out += ">> ";
  return out;
}

}  // namespace qd
