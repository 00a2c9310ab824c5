// Whether a PDF file was written whole: documents as Qt's printer and the
// program's own writer lay them out are; cut short anywhere, or missing a
// stretch in the middle while the end was still written, as a disk that
// refused some writes leaves them, they are not.

#include "export/pdf/pdf_whole.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "export/pdf/plot_page.h"
#include "support/shape_fixtures.h"

namespace qd {
namespace {

// A document laid out as Qt's printer writes one: numbered objects, the
// table of their offsets, a trailer naming the size, the information and
// the root, and the table's offset after "startxref".
std::string QtLikeDocument() {
  const std::vector<std::string> objects = {
      "<<\n/Type /Catalog\n/Pages 2 0 R\n>>",
      "<<\n/Type /Pages\n/Kids [3 0 R]\n/Count 1\n>>",
      "<<\n/Type /Page\n/Parent 2 0 R\n/MediaBox [0 0 595 842]\n/Contents 4 0 R\n>>",
      "<<\n/Length 44\n>>\nstream\n0 0 1 rg 10 10 100 100 re f 0 0 0 RG 1 w S\nendstream",
      "<<\n/Producer (test)\n>>",
  };
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<<\n/Size " + std::to_string(objects.size() + 1) + "\n/Info 5 0 R\n/Root 1 0 R\n>>\n";
  out += "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

std::string OwnWriterDocument() { return PlotPdf(test::SquareFigure(10, 10, 50, 40), 200, 100); }

TEST(WholePdf, DocumentsAsWrittenAreWhole) {
  EXPECT_TRUE(IsWholePdf(QtLikeDocument()));
  EXPECT_TRUE(IsWholePdf(OwnWriterDocument()));
  EXPECT_TRUE(IsWholePdf(QtLikeDocument() + "\r\n  \n"));  // blanks after the end are no loss
  // A cross-reference stream: its offset leads to an object.
  EXPECT_TRUE(IsWholePdf("%PDF-1.5\n1 0 obj\n<< /Type /XRef /Size 2 /Root 1 0 R >>\nstream\nendstream\nendobj\n"
                         "startxref\n9\n%%EOF\n"));
}

// Every length short of the end-of-file marker, the empty file included.
TEST(WholePdf, NoDocumentCutShortIsWhole) {
  for (const std::string& doc : {QtLikeDocument(), OwnWriterDocument()}) {
    const std::size_t eof = doc.rfind("%%EOF");
    ASSERT_NE(eof, std::string::npos);
    for (std::size_t length = 0; length < eof + 5; ++length)
      EXPECT_FALSE(IsWholePdf(std::string_view(doc).substr(0, length))) << "cut at " << length;
  }
}

// A disk that refused one write and took the next ones leaves the end in
// place and a stretch missing before it: wherever the stretch lies, the
// offsets the writer counted no longer meet what they point at, or the
// table or the trailer no longer reads. (A single byte taken from the
// table on can leave a document as readable as it was: a line end between
// two tokens, a letter of the optional /Info's key. Only a stretch before
// the table is certain to show at one byte.)
TEST(WholePdf, NoDocumentMissingAStretchIsWhole) {
  const std::string doc = QtLikeDocument();
  const std::size_t startxref = doc.rfind("startxref");
  const std::size_t xref = doc.rfind("\nxref\n") + 1;
  for (const std::size_t missing : {std::size_t{1}, std::size_t{16}, std::size_t{100}})
    for (std::size_t at = 0; at + missing <= (missing == 1 ? xref : startxref); ++at) {
      const std::string damaged = doc.substr(0, at) + doc.substr(at + missing);
      EXPECT_FALSE(IsWholePdf(damaged)) << missing << " bytes missing at " << at << ":\n" << damaged;
    }
}

TEST(WholePdf, EndsThatAreNotAWholeDocumentsAreRefused) {
  const std::string doc = QtLikeDocument();
  const std::size_t startxref = doc.rfind("startxref");
  const std::string head = doc.substr(0, startxref);
  const std::string offset = doc.substr(startxref + 10, doc.size() - startxref - 10 - 7);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no header", doc.substr(9)},
      {"no %%EOF", head + "startxref\n" + offset + "\n"},
      {"no startxref", head + offset + "\n%%EOF\n"},
      {"text after %%EOF", doc + "1 0 obj\n"},
      {"an offset past startxref", head + "startxref\n" + std::to_string(startxref + 1) + "\n%%EOF\n"},
      {"an offset beside the table", head + "startxref\n" + std::to_string(std::stoul(offset) + 1) + "\n%%EOF\n"},
      {"no offset", head + "startxref\n%%EOF\n"},
  };
  for (const auto& c : cases) EXPECT_FALSE(IsWholePdf(c.bytes)) << c.what;
}

}  // namespace
}  // namespace qd
