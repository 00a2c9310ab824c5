#pragma once
// What the mouse does on the plot and Mohr canvases, without Qt: the forced
// square of a placing drag and the objects built inside it, the end of placing
// mode, and the read-out texts. The canvases pass whole pixels from their
// top-left corner, the model's own coordinates; positions outside the canvas
// (the button held while the pointer leaves it) are used as they come.

#include <string>

#include "display/mohr_diagram.h"
#include "model/model_state.h"
#include "model/observer.h"

namespace qd {

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint& a, const PixelPoint& b) { return a.x == b.x && a.y == b.y; }
};

// The drag point forced to a square with the press point: the larger
// displacement gives the side, the smaller keeps only its direction (a tie
// forces x, which is already square). A displacement of 0 counts as
// positive, so a drag straight along an axis, or back to the press point,
// still gives a square: one straight right gives a square below the line.
PixelPoint ForceSquare(int initX, int initY, int x, int y);

// A drag event in placing mode: the forced square becomes the box (corners 1
// to 4 clockwise from the top-left, element 0 its centre), CircCenter its
// centre and circRad half its side; the circle and the triangle are rebuilt
// inside it, and the lines when nlines >= 1.
void PlaceObjectsDrag(ModelState& m, int initX, int initY, int x, int y);

// The release on either canvas. In placing mode: placing ends, the box is
// copied to InitBoxCoords, the log starts a run ("Start of Run") and step 0 is
// recorded; returns true, and the caller closes the drag prompt. Outside
// placing mode it does nothing and returns false.
bool EndPlacing(ModelState& m, ModelObserver& observer);

// Plot canvas read-outs.
std::string PositionReadout(int x, int y);          // "X = 12;  Y = 34"
std::string SizeReadout(const ModelState& m);       // "Size = 60.0", the box side
std::string MeasureReadout(int initX, int initY, int x, int y);  // "Length = ...;     Angle = ..."

// Mohr canvas read-outs, in diagram units by the geometry of the diagram
// drawn last.
std::string MohrPositionReadout(const MohrGeometry& geo, int x, int y);
std::string MohrDragReadout(const MohrGeometry& geo, int initX, int initY, int x, int y);

// The angle of a Mohr canvas drag, degrees: 90 for a vertical drag; for a
// drag started within 4 pixels of the circle centre the double angle of the
// radius under the pointer (0 towards lambda'1, 90 straight above the centre,
// -90 below, towards +-180 at lambda'2); otherwise the screen angle of the
// drag, counter-clockwise positive.
double MohrDragAngle(const MohrGeometry& geo, int initX, int initY, int x, int y);

}  // namespace qd
