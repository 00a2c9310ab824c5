#pragma once
// The plot as a vector-shape tree, built afresh from the model, its styles and
// the Plot menu's check marks on every call. The canvas paints it unscaled
// (model coordinates are canvas pixels); printing, the clipboard and the PDF
// page draw the very same tree.
//
// Every builder returns a new tree that the caller owns and changes nothing in
// the model. A shape whose coordinates are not all finite (for example the
// lines of no finite elongation after a step without strain) is left out, and
// an outline without a vertex adds no figure.

#include <cstddef>
#include <cstdint>

#include "model/ellipse_fit.h"
#include "model/model_state.h"
#include "platform/shapes.h"

namespace qd {

// The whole plot: a root group with these layers, each only when its
// condition holds, in this order:
//   1 undeformed objects   Show Original Objects checked and nstep > 0
//     -- with Hide Deformed Objects checked the root ends here --
//   2 box                   Box checked
//   3 circle                Circle checked
//   4 triangle, bisectors   Triangle checked
//   5 fossil outlines       FossilEntered and Fossil checked
//   6 lines and labels      Lines checked, lines set and nlines >= 1
//   7 axes and LNFE         Principal Axes or LNFE checked, and nstep >= 1
//   8 particle paths        Particle Paths checked, nlines >= 1, nstep >= 1
Shape GetMyPlot(const ModelState& m);

// The same plot less its first layer: a root group with layers 2 to 8 as
// GetMyPlot's root holds them. Drawn over the undeformed objects it draws
// what GetMyPlot draws, primitive for primitive, so the screen can keep the
// undeformed objects, which no step moves, in a picture.
Shape GetPlotOverOriginals(const ModelState& m);

// Which of those layers the plot has. The SVG export writes its document by
// the same layers in the same order, each in its own look.
struct PlotLayers {
  bool originals = false;
  bool box = false;
  bool circle = false;
  bool triangle = false;
  bool fossil = false;
  bool lines = false;
  bool axes = false;
  bool paths = false;
};
PlotLayers PlotLayersOf(const ModelState& m);

// The deformed objects.
Shape GetBoxShape(const ModelState& m);     // figure, boxStyle
Shape GetCircleShape(const ModelState& m);  // figure of the 72 points, circleStyle
Shape GetTriShape(const ModelState& m);     // group: triangle figure, then bisectors
Shape GetFossilGroup(const ModelState& m);  // group: one figure per outline
Shape GetFossilshape(const ModelState& m, std::int64_t n);  // figure of outline n
Shape GetLinesGroup(const ModelState& m);   // group: each line, then its label

// The overlays.
Shape GetInitObjectsGroup(const ModelState& m);    // undeformed objects, faint
Shape GetStrainAxesGroup(const ModelState& m);     // fits the strain ellipse itself
Shape GetStrainAxesGroup(const ModelState& m, const StrainEllipse& fit);
Shape GetParticlePathsGroup(const ModelState& m);  // one polyline and a dot per line end

// The strain colour of a line, bisector or particle path with current length
// L, first length F and length before the last step P, starting from
// `ownColour`: L < F short, then L > P lengthened, then L > F long, each later
// test replacing an earlier one. Only called while strain colouring is on.
Colour StrainColour(const ModelState& m, double L, double F, double P, Colour ownColour);

// Strain colouring of lines, bisectors and particle paths is on.
inline bool StrainColouringOn(const ModelState& m) { return !m.noColorByStrain && m.nstep != 0; }

// The colour of line i (1-based) and of both its particle paths: its style's
// border colour, or its strain colour while strain colouring is on.
Colour LineColour(const ModelState& m, std::size_t i);

// Where the number label of a line with ends (x1, y1) and (x2, y2) stands:
// 15 pixels from end 1.
Vertex LineLabelPosition(double x1, double y1, double x2, double y2);

}  // namespace qd
