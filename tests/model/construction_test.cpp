/*
 * Checks how the starting objects are built: the circle's points, the passive lines across the box
 * or the circle, and the triangle with its medians. Each test makes a fresh square box with
 * BoxModel and sets the inputs the builder reads (the circle flag, nlines, Langle). It then calls
 * LoadCircle, LoadLines or LoadTri and compares the coordinates with worked values. It also checks
 * the copies each builder leaves: initial coordinates, first lengths and column 0 of
 * ParticlePaths. Arrays count from 1, and slot 0 stays a default Vertex.
 */
#include "model/construction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/start_values.h"

namespace qd {
namespace {

constexpr double kTol = 1e-9;

#define EXPECT_VERTEX_NEAR(got, wx, wy)   \
  do {                                    \
    EXPECT_NEAR((got).x, (wx), kTol);     \
    EXPECT_NEAR((got).y, (wy), kTol);     \
  } while (0)

// A square box of half side 100 about (600, 300): edges at x 500 and 700,
// y 200 (top) and 400 (bottom).
ModelState BoxModel(bool circle) {
  ModelState m;
  ApplyStartValues(m, 1247, 650);
  // Slot 0 is the centre, then the corners top-left, top-right, bottom-right, bottom-left, with y
  // growing downward.
  m.BoxCoords = {Vertex{600, 300}, Vertex{500, 200}, Vertex{700, 200}, Vertex{700, 400},
                 Vertex{500, 400}};
  // A radius equal to the half side makes the circle touch all four edges.
  m.CircCenter = m.BoxCoords[0];
  m.circRad = 100;
  m.circle = circle;
  return m;
}

// Point i lies 5·(i−1) degrees clockwise from the top: 19 is at 90 degrees (right), 37 at 180
// (bottom), 55 at 270 (left).
TEST(LoadCircle, StartsAtTheTopAndRunsClockwise) {
  ModelState m = BoxModel(true);
  LoadCircle(m);
  EXPECT_VERTEX_NEAR(m.circCoords[1], 600, 200);   // top
  EXPECT_VERTEX_NEAR(m.circCoords[19], 700, 300);  // right
  EXPECT_VERTEX_NEAR(m.circCoords[37], 600, 400);  // bottom
  EXPECT_VERTEX_NEAR(m.circCoords[55], 500, 300);  // left
  // Point 72 lies five degrees before point 1, left of the top.
  EXPECT_NEAR(m.circCoords[72].x, 600 - 100 * std::sin(5 / kDegreesPerRadian), 1e-6);
  EXPECT_EQ(m.circCoords[0], Vertex{});
  for (int i = 1; i <= kCirclePoints; ++i)
    EXPECT_NEAR(SegmentLength(m.CircCenter, m.circCoords[i]), 100, kTol) << i;
}

enum class Edge { None, Left, Right, Top, Bottom };

// The coordinate that an end on that edge holds exactly.
void ExpectOnEdge(const Vertex& v, Edge e, const std::string& what) {
  // EXPECT_EQ rather than a near check: an end on an edge must carry that edge's coordinate
  // exactly.
  switch (e) {
    case Edge::Left: EXPECT_EQ(v.x, 500) << what; break;
    case Edge::Right: EXPECT_EQ(v.x, 700) << what; break;
    case Edge::Top: EXPECT_EQ(v.y, 200) << what; break;
    case Edge::Bottom: EXPECT_EQ(v.y, 400) << what; break;
    case Edge::None: break;
  }
}

TEST(LoadLines, EndsByAngleAndObject) {
  const double d = 100 / std::sqrt(2.0);  // 45 degrees on the circle
  // tan 89.9°; over the half height of 100 the line drifts 100/572.96 ≈ 0.1745 from x 600, the
  // offset seen in both 89.9 cases.
  const double s899 = 572.9572131953965;  // slope of 89.9 degrees
  struct Case {
    double angle;
    bool circle;
    bool boxLines;
    Vertex e1, e2;
    Edge edge1, edge2;
  };
  // Angles run counter-clockwise on the screen, so at 45 end 1 is up and right. 270 and -90 put
  // end 1 on opposite edges of the box but both at the top of the circle.
  const std::vector<Case> cases = {
      // Across the box: 45 and -45 are shallow (slope just below 1 in size),
      // so their ends lie exactly on the right and left edges; 135 is steep.
      {45, false, false, {700, 200}, {500, 400}, Edge::Right, Edge::Left},
      {-45, false, false, {700, 400}, {500, 200}, Edge::Right, Edge::Left},
      {135, false, false, {700, 400}, {500, 200}, Edge::Bottom, Edge::Top},
      {0, false, false, {700, 300}, {500, 300}, Edge::Right, Edge::Left},
      {90, false, false, {600, 200}, {600, 400}, Edge::Top, Edge::Bottom},
      {-90, false, false, {600, 200}, {600, 400}, Edge::Top, Edge::Bottom},
      {270, false, false, {600, 400}, {600, 200}, Edge::Bottom, Edge::Top},
      {89.9, false, false, {600 - 100 / s899, 400}, {600 + 100 / s899, 200}, Edge::Bottom,
       Edge::Top},
      // Across the circle: end 1 on the right half, at distance circRad.
      {45, true, false, {600 + d, 300 - d}, {600 - d, 300 + d}, Edge::None, Edge::None},
      {135, true, false, {600 + d, 300 + d}, {600 - d, 300 - d}, Edge::None, Edge::None},
      {-45, true, false, {600 + d, 300 + d}, {600 - d, 300 - d}, Edge::None, Edge::None},
      {90, true, false, {600, 200}, {600, 400}, Edge::Top, Edge::Bottom},
      {-90, true, false, {600, 200}, {600, 400}, Edge::Top, Edge::Bottom},
      {270, true, false, {600, 200}, {600, 400}, Edge::None, Edge::None},
      {89.9, true, false, {600.1745328366383, 200.00015230867132},
       {599.8254671633617, 399.99984769132868}, Edge::None, Edge::None},
      // The Add Objects fallback puts its lines across the box, circle or not.
      {45, true, true, {700, 200}, {500, 400}, Edge::Right, Edge::Left},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.angle) + (c.circle ? " circle" : " box") +
                             (c.boxLines ? " boxLines" : "");
    ModelState m = BoxModel(c.circle);
    m.boxLines = c.boxLines;
    m.nlines = 1;
    m.Langle[1] = c.angle;
    LoadLines(m);
    const Vertex e1 = m.LnCoords[1][1];
    const Vertex e2 = m.LnCoords[1][2];
    EXPECT_NEAR(e1.x, c.e1.x, 1e-6) << what;
    EXPECT_NEAR(e1.y, c.e1.y, 1e-6) << what;
    EXPECT_NEAR(e2.x, c.e2.x, 1e-6) << what;
    EXPECT_NEAR(e2.y, c.e2.y, 1e-6) << what;
    ExpectOnEdge(e1, c.edge1, what + " end 1");
    ExpectOnEdge(e2, c.edge2, what + " end 2");
    // Exact equality: firstLength must be computed from the very ends that were stored.
    EXPECT_EQ(m.firstLength[1], SegmentLength(e1, e2)) << what;
    // Rows 1 and 2 of ParticlePaths hold the line's two ends; column 0 is their starting position.
    EXPECT_EQ(m.ParticlePaths(1, 0), e1) << what;
    EXPECT_EQ(m.ParticlePaths(2, 0), e2) << what;
    EXPECT_EQ(m.InitLnCoords[1][1], e1) << what;
    EXPECT_EQ(m.InitLnCoords[1][2], e2) << what;
  }
}

// The second LoadLines call acts as a rebuild after three steps: ParticlePaths must keep its size
// and later columns, and only column 0 takes the new ends.
TEST(LoadLines, KeepsLaterParticlePathColumnsAndWritesOnlyColumnZero) {
  ModelState m = BoxModel(true);
  m.nlines = 2;
  m.Langle[1] = 0;
  m.Langle[2] = 90;
  LoadLines(m);
  m.nstep = 3;
  m.ParticlePaths.Resize(4, 3);
  m.ParticlePaths(1, 2) = Vertex{1, 2};
  m.Langle[1] = 30;
  LoadLines(m);
  EXPECT_EQ(m.ParticlePaths.RowBound(), 4);
  EXPECT_EQ(m.ParticlePaths.ColBound(), 3);
  EXPECT_EQ(m.ParticlePaths(1, 2), (Vertex{1, 2}));
  EXPECT_EQ(m.ParticlePaths(1, 0), m.LnCoords[1][1]);
  // The angle from end 1 to end 2 is the new 30, so the rebuild read Langle again.
  EXPECT_NEAR(SegmentAngle(m.LnCoords[1][1], m.LnCoords[1][2]), 30, 1e-9);
  // Line slots above nlines are left alone.
  EXPECT_EQ(m.LnCoords[3][1], Vertex{});
}

// An upside-down triangle on the circle: the apex sits exactly at the bottom, and the other two
// lie within a hundredth of (600 ± 86.60, 250), the 120-degree positions.
TEST(LoadTri, InscribedInTheCircle) {
  ModelState m = BoxModel(true);
  LoadTri(m);
  const auto& t = m.TriCoords;
  EXPECT_VERTEX_NEAR(t[1], 513.3925212641232, 250.00855446164164);
  EXPECT_VERTEX_NEAR(t[2], 686.6074787358768, 250.00855446164164);
  EXPECT_EQ(t[3], (Vertex{600, 400}));
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(SegmentLength(m.CircCenter, t[k]), 100, kTol) << k;
}

// Without a circle, vertices 1 and 2 sit 5 inside the side edges, 190 apart, and the triangle is
// centred on y 300: (217.77 + 382.23) / 2.
TEST(LoadTri, FittedIntoTheBoxWithoutACircle) {
  ModelState m = BoxModel(false);
  LoadTri(m);
  const auto& t = m.TriCoords;
  EXPECT_VERTEX_NEAR(t[1], 505, 217.76510852950366);
  EXPECT_VERTEX_NEAR(t[2], 695, 217.76510852950366);
  EXPECT_VERTEX_NEAR(t[3], 600, 382.23489147049634);
}

// Slots 4 to 9 hold the medians as start-end pairs. Median k runs from TriCoords[2k+2], a vertex,
// to TriCoords[2k+3], the midpoint of the opposite side, and firstTriLength[k] is its length.
TEST(LoadTri, BisectorsFirstLengthsAndUndeformedCopy) {
  for (bool circle : {true, false}) {
    ModelState m = BoxModel(circle);
    LoadTri(m);
    const auto& t = m.TriCoords;
    const auto mid = [](Vertex a, Vertex b) { return Vertex{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    EXPECT_EQ(t[4], t[1]);
    EXPECT_EQ(t[5], mid(t[2], t[3]));
    EXPECT_EQ(t[6], t[2]);
    EXPECT_EQ(t[7], mid(t[1], t[3]));
    EXPECT_EQ(t[8], t[3]);
    EXPECT_EQ(t[9], mid(t[1], t[2]));
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(m.firstTriLength[k], SegmentLength(t[2 * k + 2], t[2 * k + 3])) << k;
    // Nearly, not exactly, equilateral: the medians agree to a tenth of a pixel.
    EXPECT_NEAR(m.firstTriLength[1], m.firstTriLength[3], 0.1);
    EXPECT_NEAR(m.firstTriLength[2], m.firstTriLength[3], 0.1);
    for (int j = 0; j <= 9; ++j) EXPECT_EQ(m.InitTriCoords[j], t[j]) << j;
    EXPECT_EQ(t[0], Vertex{});
  }
}

// A box 8 wide: the same inset of 5 would put vertex 1 at 601 and vertex 2 at 599, and the test
// expects the triangle turned over, apex up.
TEST(LoadTri, NarrowBoxWithoutCircleTurnsTheTriangleOver) {
  ModelState m = BoxModel(false);
  m.BoxCoords = {Vertex{600, 300}, Vertex{596, 296}, Vertex{604, 296}, Vertex{604, 304},
                 Vertex{596, 304}};
  LoadTri(m);
  EXPECT_GT(m.TriCoords[1].x, m.TriCoords[2].x);  // vertices 1 and 2 change sides
  EXPECT_LT(m.TriCoords[3].y, m.TriCoords[1].y);  // apex up
}

}  // namespace
}  // namespace qd
