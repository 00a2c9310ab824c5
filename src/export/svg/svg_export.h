#pragma once
// The SVG export: the plot or the Mohr circle diagram as an SVG 1.1 document,
// written from the model, its styles and the Plot menu's check marks (all in
// the ModelState) and from a snapshot of what the main window shows. It never
// reaches a widget; the main window takes the snapshot, asks for the file and
// writes the bytes.
//
// The document follows its own rules, not the screen's: the original objects
// are a true circle element and grey polygons, the bisectors start from the
// triangle's colour, the particle paths carry the lines' opacity and 12-pixel
// dots, and a Mohr point that lengthened overall but shortened in the last
// step is yellow. Those looks are the document's on purpose.
//
// A shape that reaches beyond a frame around the view is cut at it, with the
// PDF's frame and clipping, and a text or dot out there is left out
// (svg_frame.h): what a viewer shows is what the screen and the PDF show, and
// a document whose shapes lie within the frame is written as it always was.

#include <array>
#include <string>

#include "display/mohr_diagram.h"
#include "model/model_state.h"

namespace qd {

// What the export needs of the main window.
struct SvgWindowState {
  int tab = 0;  // selected tab: 0 "Plot", 1 "Mohrs Circle", 2 "Info"
  int plotWidth = 0;  // Canvas1, pixels
  int plotHeight = 0;
  int mohrWidth = 0;  // MohrCanvas, pixels
  int mohrHeight = 0;
  // Scale and origin of the Mohr diagram the window painted last (its
  // MohrCenter is not read: the export sets the centre itself).
  MohrGeometry mohr;
};

// The whole document into t (replacing what t held): the Mohr circle diagram
// while the Mohr tab is selected, else the plot (the Info tab too, since it
// has no picture of its own). The Mohr diagram stores the pixel centre of the
// circle it wrote in MohrCenter[1] and [2]; without a usable strain ellipse it
// writes only the axes and their titles and leaves MohrCenter alone.
//
// Elements whose numbers are not finite (a rejected fit, an empty model) are
// left out; the header and the closing tag are always written.
void WriteSVGDocument(const ModelState& m, const SvgWindowState& w, std::string& t,
                      std::array<double, 3>& MohrCenter);

// The plot and the Mohr diagram on their own, each with its header and
// without the closing tag.
void WriteSVGPlot(const ModelState& m, const SvgWindowState& w, std::string& t);
void WriteSVGMohrCircle(const ModelState& m, const SvgWindowState& w, std::string& t,
                        std::array<double, 3>& MohrCenter);

// The save: the document written atomically to path (the previous file stays
// whole on failure). Empty on success, else the message for the user.
std::string SaveSVG(const std::string& path, const ModelState& m, const SvgWindowState& w,
                    std::array<double, 3>& MohrCenter);

// What the save dialog proposes and filters by.
inline constexpr char kSvgProposedName[] = "myPlot.svg";
inline constexpr char kSvgTypeName[] = "image/svg";
inline constexpr char kSvgExtension[] = ".svg";

}  // namespace qd
