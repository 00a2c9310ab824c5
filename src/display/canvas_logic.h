#pragma once
// What the mouse does on the plot and Mohr canvases, without Qt: the forced
// square of a placing drag and the objects built inside it, the end of placing
// mode, and the read-out texts. The canvases pass whole pixels from their
// top-left corner, the model's own coordinates; positions outside the canvas
// (the button held while the pointer leaves it) are used as they come.

#include <memory>
#include <string>
#include <string_view>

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

// The end of placing mode, once a drag has placed the objects. In placing
// mode: placing ends, the box is copied to InitBoxCoords, the log starts a run
// ("Start of Run") and step 0 is recorded; returns true, and the caller closes
// the drag prompt. Outside placing mode it does nothing and returns false.
bool EndPlacing(ModelState& m, ModelObserver& observer);

// What the status field asks for while a release placed nothing and the
// objects still wait to be dragged out.
inline constexpr std::string_view kDragToPlaceHint = "Drag out a square on the plot to place the objects.";

// One press on the plot canvas in placing mode, from the press to the
// release. Its drag events build the objects as PlaceObjectsDrag does, so
// that they follow the pointer; only a release after a square with a side
// places them. After a click, or a drag that came back to its press point,
// the objects go back to what they were before the press: placing mode goes
// on with the model as it was.
class PlacingDrag {
 public:
  PlacingDrag();
  ~PlacingDrag();
  PlacingDrag(const PlacingDrag&) = delete;
  PlacingDrag& operator=(const PlacingDrag&) = delete;

  // A new press: whatever an earlier press whose release never came kept of
  // the objects is forgotten, and the model stays as it stands.
  void Press();
  // A drag event of the press: the first one keeps the objects as they stand,
  // then the square of the event is built (PlaceObjectsDrag).
  void Drag(ModelState& m, int initX, int initY, int x, int y);
  // The release. True when the last drag event built a square with a side:
  // the objects are placed, and the caller ends placing mode (EndPlacing).
  // Otherwise false, and the objects the drag built go back to what they were
  // before the press.
  bool Release(ModelState& m);

 private:
  struct Before;
  std::unique_ptr<Before> before_;  // the objects as the press found them
  bool placed_ = false;             // the last drag event's square has a side
};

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
