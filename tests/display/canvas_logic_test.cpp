/*
 * Checks the canvas logic that places objects by dragging out a square, ends placing mode, and
 * turns pointer positions into readouts on the plot canvas and the Mohr diagram. PlaceObjectsDrag
 * is driven directly for its geometry. PlacingDrag wraps it in a Press, Drag, Release sequence
 * whose Release reports whether anything was placed. EndPlacing then leaves placing mode and
 * records step 0 through a FakeObserver. Whole ModelState values are compared with
 * FirstDifference, whose empty string means the states match.
 */
#include "display/canvas_logic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/shape_test_util.h"
#include "support/state_compare.h"

namespace qd::test {
namespace {

// One drag from the press point (x0, y0) to (x, y) and the box edges it must give: the side is the
// larger of the two distances, laid off toward the drag on each axis.
struct SquareCase {
  const char* name;
  int x0, y0, x, y;
  double left, top, right, bottom;
};

TEST(PlacingDrag, ForcesASquareWhateverTheDirection) {
  // Worked case: from (100, 100) to (160, 80) the larger distance is 60, so the square runs right
  // to 160 and up to 40. A zero distance on one axis sends the square down or right, and a drag
  // back to the press point leaves a box of size zero.
  const std::vector<SquareCase> cases = {
      {"60 right, 20 up: 60 x 60 up and right", 100, 100, 160, 80, 100, 40, 160, 100},
      {"20 right, 60 down: the larger gives the side", 100, 100, 120, 160, 100, 100, 160, 160},
      {"up and left", 100, 100, 40, 55, 40, 40, 100, 100},
      {"down and right ending at that press point", 40, 40, 100, 85, 40, 40, 100, 100},
      {"a tie keeps both coordinates", 100, 100, 70, 130, 70, 100, 100, 130},
      {"straight right: square below", 100, 100, 160, 100, 100, 100, 160, 160},
      {"straight left: square below", 100, 100, 40, 100, 40, 100, 100, 160},
      {"straight up: square to the right", 100, 100, 100, 40, 100, 40, 160, 100},
      {"straight down: square to the right", 100, 100, 100, 160, 100, 100, 160, 160},
      {"back at the press point", 100, 100, 100, 100, 100, 100, 100, 100},
      {"outside the canvas", 10, 10, -50, 30, -50, 10, 10, 70},
  };
  for (const SquareCase& c : cases) {
    SCOPED_TRACE(c.name);
    ModelState m;
    SetStartValues(m);
    // The circle and one line at 30 degrees are switched on so the checks below can see them
    // rebuilt inside the new box.
    m.circle = true;
    m.nlines = 1;
    m.Langle[1] = 30;
    PlaceObjectsDrag(m, c.x0, c.y0, c.x, c.y);
    EXPECT_EQ(m.BoxCoords[1], (Vertex{c.left, c.top}));
    EXPECT_EQ(m.BoxCoords[2], (Vertex{c.right, c.top}));
    EXPECT_EQ(m.BoxCoords[3], (Vertex{c.right, c.bottom}));
    EXPECT_EQ(m.BoxCoords[4], (Vertex{c.left, c.bottom}));
    // Corner 0 is the box centre, which also becomes the circle centre, and the radius is half the
    // side.
    EXPECT_EQ(m.BoxCoords[0], (Vertex{(c.left + c.right) / 2, (c.top + c.bottom) / 2}));
    EXPECT_EQ(m.CircCenter, m.BoxCoords[0]);
    EXPECT_EQ(m.circRad, (c.right - c.left) / 2);
    EXPECT_EQ(c.right - c.left, c.bottom - c.top);
    // The objects are built inside: the circle's first point at its top, the
    // line across it.
    EXPECT_DOUBLE_EQ(m.circCoords[1].y, c.top);
    // The line's first end lies on the circle at the line's angle, with the 30 degrees turned into
    // radians.
    EXPECT_DOUBLE_EQ(m.LnCoords[1][1].x, m.CircCenter.x + m.circRad * std::cos(30 / kDegreesPerRadian));
    EXPECT_EQ(m.TriCoords[3].y, c.bottom);
  }
}

TEST(PlacingDrag, SizeReadoutIsTheSide) {
  ModelState m;
  // The readout gives the side, not the drag length, and is not clipped to the canvas: 1335 - 100
  // gives 1235.
  PlaceObjectsDrag(m, 100, 100, 160, 80);
  EXPECT_EQ(SizeReadout(m), "Size = 60.0");
  PlaceObjectsDrag(m, 100, 100, 100, 1335);
  EXPECT_EQ(SizeReadout(m), "Size = 1235.0");
}

TEST(PlacingDrag, ReleaseEndsPlacingAndRecordsStepZero) {
  ModelState m;
  FakeObserver obs(m);
  SetStartValues(m);
  m.nlines = 2;
  m.lines = true;
  m.Langle = {0, 45, -45, 0, 0};
  m.draggingObjects = true;
  PlaceObjectsDrag(m, 523, 225, 723, 425);
  // Rows written while setting up are cleared, so only those of the release are counted.
  obs.table.clear();

  // Release copies the box into InitBoxCoords, logs one Start of Run entry and adds one table row
  // for step 0; the line records then span rows 0 to 5 and step column 0 only.
  EXPECT_TRUE(EndPlacing(m, obs));
  EXPECT_FALSE(m.draggingObjects);
  EXPECT_EQ(m.InitBoxCoords, m.BoxCoords);
  EXPECT_EQ(obs.recordedKinds, std::vector<std::string>{"Start of Run"});
  ASSERT_EQ(obs.table.size(), 1u);
  EXPECT_EQ(obs.table[0][0], "0");
  EXPECT_EQ(m.allLines.ColBound(), 0);
  EXPECT_EQ(m.allLines.RowBound(), 5);

  // A second release, outside placing mode, does nothing.
  EXPECT_FALSE(EndPlacing(m, obs));
  EXPECT_EQ(obs.recordedKinds.size(), 1u);
  EXPECT_EQ(obs.table.size(), 1u);
}

TEST(PlacingDrag, EndPlacingTakesTheBoxAsItStands) {
  ModelState m;
  FakeObserver obs(m);
  m.BoxCoords[2] = {5, 6};
  m.draggingObjects = true;
  EXPECT_TRUE(EndPlacing(m, obs));
  EXPECT_EQ(m.InitBoxCoords[2], (Vertex{5, 6}));
}

// A model deformed over a few steps, with lines and their particle paths,
// then put into placing mode as Add Objects does (the step counter back at
// 0), or with the step counter left where it stood, as opening a model file
// during placing mode leaves it.
struct WaitingModel : PlacedModel {
  // Two lines at 30 and -60 degrees, then five pure shears of horizontal stretch 1.2 before
  // placing starts.
  explicit WaitingModel(bool stepCounterReset) : PlacedModel({30, -60}) {
    for (int k = 0; k < 5; ++k) Pure(0.2, 1 / 1.2 - 1);
    if (stepCounterReset) m.nstep = 0;
    m.draggingObjects = true;
  }
};

struct Gesture {
  const char* name;
  std::vector<PixelPoint> drags;  // the drag events after a press at (300, 200)
};

// A release with no side must also undo drags that placed objects on the way, leaving the state
// equal to the copy taken before the press, whether or not the step counter was reset.
TEST(PlacingDrag, ReleasesThatPlaceNothingLeaveTheModelAsItWas) {
  const std::vector<Gesture> gestures = {
      {"a click", {}},
      {"a drag event at the press point", {{300, 200}}},
      {"out and back to the press point", {{340, 260}, {420, 180}, {310, 200}, {300, 200}}},
  };
  for (bool reset : {true, false}) {
    for (const Gesture& g : gestures) {
      SCOPED_TRACE(std::string(g.name) + (reset ? ", step counter reset" : ", step counter kept"));
      WaitingModel w(reset);
      const ModelState before = w.m;
      PlacingDrag drag;
      drag.Press();
      for (const PixelPoint& p : g.drags) drag.Drag(w.m, 300, 200, p.x, p.y);
      EXPECT_FALSE(drag.Release(w.m));
      EXPECT_EQ(FirstDifference(w.m, before), "");
      EXPECT_TRUE(w.m.draggingObjects);  // ending placing is the caller's
    }
  }
}

TEST(PlacingDrag, ADragWithASidePlacesWhatPlaceObjectsDragBuilds) {
  const std::vector<Gesture> gestures = {
      {"down and right", {{340, 260}, {400, 300}}},
      {"straight right, one pixel", {{301, 200}}},
      {"back through the press point and out again", {{340, 260}, {300, 200}, {250, 180}}},
  };
  for (bool reset : {true, false}) {
    for (const Gesture& g : gestures) {
      SCOPED_TRACE(std::string(g.name) + (reset ? ", step counter reset" : ", step counter kept"));
      WaitingModel w(reset);
      // The same drags fed straight to PlaceObjectsDrag give the state that the release must
      // leave.
      ModelState direct = w.m;
      PlacingDrag drag;
      drag.Press();
      for (const PixelPoint& p : g.drags) {
        drag.Drag(w.m, 300, 200, p.x, p.y);
        PlaceObjectsDrag(direct, 300, 200, p.x, p.y);
      }
      EXPECT_TRUE(drag.Release(w.m));
      EXPECT_EQ(FirstDifference(w.m, direct), "");
      // The particle path columns end at the current step count after placing.
      EXPECT_EQ(w.m.ParticlePaths.ColBound(), w.m.nstep);
    }
  }
}

TEST(PlacingDrag, APressWhoseReleaseNeverCameIsForgotten) {
  // A window that took the mouse away mid-drag: the next press starts
  // afresh, and its click leaves the objects of the lost drag in place.
  WaitingModel w(true);
  PlacingDrag drag;
  drag.Press();
  drag.Drag(w.m, 300, 200, 400, 300);
  const ModelState lost = w.m;
  // The second press drops the first drag's saved state, so the click that follows has nothing to
  // undo.
  drag.Press();
  EXPECT_FALSE(drag.Release(w.m));
  EXPECT_EQ(FirstDifference(w.m, lost), "");
}

struct ReadoutCase {
  const char* name;
  int x0, y0, x, y;
  const char* text;
};

TEST(Readouts, PositionAndMeasuring) {
  EXPECT_EQ(PositionReadout(12, 345), "X = 12;  Y = 345");
  EXPECT_EQ(PositionReadout(-7, 0), "X = -7;  Y = 0");

  // Length is the pixel distance. Angle is the line's tilt with screen y turned up, folded into
  // -90 to 90: up-right reads 45, down-right reads -45, and any vertical drag, even one of zero
  // length, reads 90.
  const std::vector<ReadoutCase> cases = {
      {"straight up", 100, 100, 100, 50, "Length = 50.0;     Angle = 90.0"},
      {"straight down", 100, 100, 100, 150, "Length = 50.0;     Angle = 90.0"},
      {"up and right: positive", 100, 100, 130, 70, "Length = 42.4;     Angle = 45.0"},
      {"up and left: negative", 100, 100, 70, 70, "Length = 42.4;     Angle = -45.0"},
      {"down and right: as up and left", 100, 100, 130, 130, "Length = 42.4;     Angle = -45.0"},
      {"back to the press point", 100, 100, 100, 100, "Length = .0;     Angle = 90.0"},
      {"off the canvas", 10, 10, -20, 10, "Length = 30.0;     Angle = .0"},
  };
  for (const ReadoutCase& c : cases)
    EXPECT_EQ(MeasureReadout(c.x0, c.y0, c.x, c.y), c.text) << c.name;
}

TEST(MohrReadouts, PositionInDiagramUnits) {
  // Before any diagram was drawn: pixels, y turned up.
  EXPECT_EQ(MohrPositionReadout(MohrGeometry{}, 10, 20),
            "\u03BB' = 1/\u03BB = 10.000;    \u03B3/\u03BB = -20.000");
  // Worked example: (270 - 150) / 120 = 1.0 across and (325 - 205) / 120 = 1.0 up; (90 - 150) /
  // 120 = -0.5 and (325 - 355) / 120 = -0.25.
  MohrGeometry geo;
  geo.scaleFactor = 120;
  geo.xOffset = 150;
  geo.yOffset = 325;
  EXPECT_EQ(MohrPositionReadout(geo, 270, 205),
            "\u03BB' = 1/\u03BB = 1.000;    \u03B3/\u03BB = 1.000");
  EXPECT_EQ(MohrPositionReadout(geo, 90, 355),
            "\u03BB' = 1/\u03BB = -0.500;    \u03B3/\u03BB = -0.250");
}

TEST(MohrReadouts, DragAngleFromTheCentreIsTheDoubleAngle) {
  ModelState m;
  SetStartValues(m);
  // Lines 30 degrees counter-clockwise and clockwise from the long axis, as
  // the points and their newest records have them.
  m.allLines.Resize(5, 1);
  m.LnCoords[1] = {Vertex{}, Vertex{600, 300}, Vertex{600 + 100 * std::sqrt(3.0), 200}};
  m.LnCoords[2] = {Vertex{}, Vertex{600, 300}, Vertex{600 + 100 * std::sqrt(3.0), 400}};
  m.allLines(4, 1).angle = 30;
  m.allLines(5, 1).angle = -30;
  m.nlines = 2;
  m.marks[MenuMark::PlotLines] = true;
  StrainEllipse fit;
  fit.s1 = 2;
  fit.s2 = 0.5;
  const MohrDiagram d = GetMyMohrCircle(m, fit, 1247, 650);
  const MohrGeometry& geo = d.geometry;
  // The circle's centre in whole pixels, with MohrCenter read from indices 1 and 2 as x and y.
  const int cx = static_cast<int>(std::lround(geo.MohrCenter[1]));
  const int cy = static_cast<int>(std::lround(geo.MohrCenter[2]));

  const std::vector<const Shape*> ovals = OfKind(d.group, ShapeKind::Oval);
  const double expected[] = {60, -60};
  for (int k = 0; k < 2; ++k) {
    // The third and fourth ovals are the dots of the two lines. A drag from next to the centre to
    // each dot reads twice the line's angle, 60 and -60.
    const Shape& dot = *ovals[static_cast<std::size_t>(2 + k)];
    const int px = static_cast<int>(std::lround(dot.x));
    const int py = static_cast<int>(std::lround(dot.y));
    EXPECT_NEAR(MohrDragAngle(geo, cx + 1, cy - 1, px, py), expected[k], 0.2);
  }
  // Left of the centre 0, straight above 90, below -90, right +-180.
  EXPECT_NEAR(MohrDragAngle(geo, cx, cy, cx - 100, cy), 0, 1e-9);
  EXPECT_NEAR(MohrDragAngle(geo, cx, cy, cx + 1, cy - 100), 90.6, 0.1);
  EXPECT_NEAR(MohrDragAngle(geo, cx, cy, cx - 1, cy + 100), -89.4, 0.1);
  EXPECT_NEAR(std::abs(MohrDragAngle(geo, cx, cy, cx + 100, cy + 1)), 179.4, 0.1);
  // A vertical drag reads 90 even from the centre downward.
  EXPECT_EQ(MohrDragAngle(geo, cx, cy, cx, cy + 50), 90);
  // A drag from elsewhere reads the screen angle, as on the plot canvas.
  EXPECT_NEAR(MohrDragAngle(geo, 200, 200, 230, 170), 45, 1e-9);
  // A drag of 120 pixels reads as length 1.0, so the length is in diagram units while the angle
  // stays the screen one.
  EXPECT_EQ(MohrDragReadout(geo, 200, 200, 200, 80), "Length = 1.0;     Angle = 90.0");
}

}  // namespace
}  // namespace qd::test
