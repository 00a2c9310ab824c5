/*
 * Turns the markup source into a PDF. ParseMarkup reads it, and each figure named is built once.
 * LayOut places the blocks with the PDF writer's own font widths, and each page is drawn through
 * pdfFile. A markup fault or an unknown figure name comes back in Manual::error, and the PDF is
 * then left empty.
 */
#include "manual/render.h"

#include <cmath>
#include <map>

#include "export/pdf/pdf_file.h"
#include "manual/figures.h"

namespace qd::manual {

namespace {

constexpr Colour kBlack = 0x000000;

// Font, size, weight and colour are fields of pdfFile, so each text sets all of them, italic off,
// instead of taking them from the text drawn before.
void DrawText(pdfFile& doc, const PlacedText& t) {
  doc.textFont = t.font.name;
  doc.textSize = static_cast<float>(t.font.size);
  doc.bold = t.font.bold;
  doc.italic = false;
  doc.foreColor = kBlack;
  doc.drawString(t.text, static_cast<float>(t.x), static_cast<float>(t.y));
}

void DrawDot(pdfFile& doc, const PlacedDot& d) {
  doc.foreColor = kBlack;
  doc.strokeFills = false;
  const auto r = static_cast<float>(d.radius);
  // The oval is given by its bounding square: a dot at (80, 300) of radius 2 fills the square from
  // (78, 298), 4 points wide.
  doc.fillOval(static_cast<float>(d.cx) - r, static_cast<float>(d.cy) - r, 2 * r, 2 * r);
  doc.strokeFills = true;
}

void DrawFigure(pdfFile& doc, const FigureTree& fig, const PlacedFigure& at) {
  const Placement p = FitInto(fig.bounds, {at.x, at.y, at.width, at.height});
  // The offsets are whole points; a fraction of a point of shift is not seen.
  doc.drawObject(ScaledTree(fig.tree, p.scale), std::llround(p.dx), std::llround(p.dy));
}

}  // namespace

PdfMeasure::PdfMeasure() : metrics_(pdfStandardFontMetrics()) {}

double PdfMeasure::Width(std::string_view utf8, const Font& font) const {
  pdfTextStyle style;
  style.font = font.name;
  style.size = static_cast<float>(font.size);
  style.bold = font.bold;
  return metrics_->stringWidth(style, utf8);
}

const LayoutStyle& ManualStyle() {
  // Built once, on the first call, from LayoutStyle's defaults.
  static const LayoutStyle style;
  return style;
}

Manual MakeManual(std::string_view source) {
  Manual out;
  const Document doc = ParseMarkup(source);
  if (!doc.ok()) {
    out.error = doc.error;
    return out;
  }
  std::map<std::string, FigureTree> figures;
  for (const Block& b : doc.blocks) {
    // A figure named by several blocks is built once; the first block that names an unknown figure
    // gives the error its line.
    if (b.kind != BlockKind::Figure || figures.count(b.figure)) continue;
    auto fig = BuildFigure(b.figure);
    if (!fig) {
      out.error = "line " + std::to_string(b.sourceLine) + ": no figure is called \"" + b.figure + "\"";
      return out;
    }
    figures.emplace(b.figure, std::move(*fig));
  }
  // Every name LayOut can ask about belongs to a figure block, so it is already in the map.
  const auto aspect = [&figures](const std::string& name) {
    const Box& b = figures.at(name).bounds;
    return b.height / b.width;
  };

  const LayoutStyle& style = ManualStyle();
  const PdfMeasure measure;
  out.pages = LayOut(doc, measure, style, aspect);

  pdfFile pdf(static_cast<float>(style.pageWidth), static_cast<float>(style.pageHeight));
  for (std::size_t i = 0; i < out.pages.size(); ++i) {
    // Pages after the first are started with nextPage. Figures go first, then dots, then texts, so
    // text is painted over any figure it overlaps.
    if (i > 0) pdf.nextPage();
    const Page& page = out.pages[i];
    for (const PlacedFigure& f : page.figures) DrawFigure(pdf, figures.at(f.name), f);
    for (const PlacedDot& d : page.dots) DrawDot(pdf, d);
    for (const PlacedText& t : page.texts) DrawText(pdf, t);
  }
  out.pdf = pdf.data();
  return out;
}

}  // namespace qd::manual
