#pragma once
// The PDF output of the shape walk, and the plot as a one-page PDF document.
//
// pdfFile::drawObject (declared with the document) is defined here: it walks
// the shape tree (platform/shape_walk.h, which holds every drawing rule) and
// turns each primitive into the document's own drawing calls:
// - a figure is a polygon filled in its fill colour, then its border;
// - a polyline is an open path, stroked only; a curve is one line;
// - an oval goes from the tree's centred box to the writer's top-left box,
//   filled, then bordered;
// - a text is drawn with its font, size, bold and italic, its baseline
//   starting at its position, a line feed starting the next line;
// - an opacity below 100 goes through the document's graphics state, which
//   makes the file PDF 1.4; a tree drawn wholly opaque leaves it PDF 1.3.
// One canvas pixel is one point. drawObject leaves the document's drawing
// state (colour, pen, font, opacities) as it found it.

#include <string>

#include "platform/shapes.h"

namespace qd {

class pdfFile;

// The name the save dialog proposes for the plot, and the program's PDF file
// type (its name and extension) that filters the dialog.
inline constexpr char kPlotPdfProposedName[] = "Quendalor Plot.pdf";
inline constexpr char kPdfTypeName[] = "application/pdf";
inline constexpr char kPdfExtension[] = ".pdf";

// Composes the plot's page on the document's current page: white over the
// whole page, then the tree at the origin, with Helvetica 12 as the text
// state and black as the colour, as the plot is saved.
void DrawPlotPage(pdfFile& document, const Shape& plot);

// The whole file of a one-page document `width` by `height` points holding
// the plot as DrawPlotPage composes it.
std::string PlotPdf(const Shape& plot, float width, float height);

}  // namespace qd
