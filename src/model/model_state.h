#pragma once
// The whole model: objects, their undeformed copies, the per-step history, the
// deformation parameters, the flags, the drawing styles and the menu check
// marks. One value held by the program and passed by reference; every test
// makes a fresh one.
//
// Members carry the names the rest of the program and the model file use.
// Arrays are used from index 1; where index 0 exists it either stays zero or
// has the meaning given below (BoxCoords[0] is the model centre, column 0 of
// the step arrays is the undeformed state).

#include <array>
#include <cstdint>
#include <vector>

#include "model/grid.h"
#include "model/menu_marks.h"
#include "model/outlines.h"
#include "model/types.h"

namespace qd {

inline constexpr int kMaxLines = 4;
inline constexpr int kCirclePoints = 72;
// A line whose entered angle (Langle) is exactly this is held in place by
// every step.
inline constexpr double kHeldLineAngle = -999;

struct ModelState {
  // --- Objects (deformed) and their undeformed copies -----------------------
  std::array<Vertex, 5> BoxCoords{};      // [0] model centre, [1..4] corners TL, TR, BR, BL
  std::array<Vertex, 5> InitBoxCoords{};
  Vertex CircCenter{};
  double circRad = 0;
  std::array<Vertex, kCirclePoints + 1> circCoords{};  // [1..72], first at the top, clockwise
  std::array<Vertex, 10> TriCoords{};     // [1..3] vertices, [4]-[5], [6]-[7], [8]-[9] bisectors
  std::array<Vertex, 10> InitTriCoords{};
  std::array<std::array<Vertex, 3>, kMaxLines + 1> LnCoords{};      // [i][1], [i][2]
  std::array<std::array<Vertex, 3>, kMaxLines + 1> InitLnCoords{};
  Grid<Vertex> ParticlePaths{8, 0};       // (2i - 1, s), (2i, s): ends of line i at step s

  std::int64_t nFossil = 0;
  std::vector<std::int64_t> nVertFossil = std::vector<std::int64_t>(2, 0);  // [j], bound 0..1
  Outlines fossil;
  Outlines initfossil;

  // --- Per-line and per-bisector measurements -------------------------------
  std::array<double, kMaxLines + 1> Langle{};  // degrees; exactly -999 holds a line in place
  std::array<double, kMaxLines + 1> firstLength{};
  std::array<double, kMaxLines + 1> prevLength{};
  std::array<double, 4> firstTriLength{};
  std::array<double, 4> prevTriLength{};
  Grid<LineData> allLines{3, 1};          // (row, step): rows 1-3 bisectors, 3 + i line i

  // --- Counts and deformation parameters ------------------------------------
  std::int64_t nlines = 0;
  std::int64_t nstep = 0;
  double ex = 0;
  double ey = 0;
  double gam = 0;
  std::int64_t nFrames = 0;
  std::int64_t kFrame = 0;

  // --- Object and state flags -----------------------------------------------
  bool box = false;
  bool circle = false;
  bool triangle = false;
  bool lines = false;
  bool FossilEntered = false;
  bool boxLines = false;
  bool draggingObjects = false;
  bool pureShear = false;
  bool SimpleShear = false;
  bool GeneralShear = false;

  // --- Display flags and styles ---------------------------------------------
  bool TriBisectors = false;
  bool ShowUndeformed = false;
  bool noColorByStrain = false;
  bool undeformedGray = false;
  double UnDeformedOpacity = 0;
  Style boxStyle, circleStyle, triStyle, fossilStyle;
  std::array<Style, kMaxLines + 1> lineStyle{};
  Style PaxesStyle, LNFEstyle;
  Style shortStyle, lengStyle, longStyle;

  // --- Plot and Windows menu check marks ------------------------------------
  MenuMarks marks;

  // True once the model holds any object the Model menu can deform.
  bool HasObjects() const { return box || circle || triangle || lines || FossilEntered; }
};

}  // namespace qd
