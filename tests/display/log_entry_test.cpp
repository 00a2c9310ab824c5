#include "display/log_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "display/shape_test_util.h"
#include "model/ellipse_fit.h"
#include "model/shear_steps.h"
#include "model/strain_measures.h"
#include "platform/math_constants.h"
#include "platform/number_text.h"

namespace qd::test {
namespace {

const std::string kHeader =
    "                                Start of Run | 12/03/24 at 14:05                                ";

LogEntry StartOfRun(const ModelState& m) { return BuildLogEntry(m, LogEntryKind::StartOfRun, "12/03/24", "14:05"); }

// The state after placing: radius 100, three bisectors, two lines.
ModelState Placed() {
  ModelState m;
  m.circRad = 100;
  m.triangle = true;
  m.firstTriLength = {0, 150, 150.04, 149.96};
  m.nlines = 2;
  m.lines = true;
  m.firstLength = {0, 200, 282.84271, 0, 0};
  m.Langle = {0, 45, -45, 0, 0};
  return m;
}

TEST(LogEntry, StartOfRunWithTriangleAndLines) {
  const LogEntry e = StartOfRun(Placed());
  ASSERT_TRUE(e.written);
  EXPECT_EQ(e.text, "\n" + kHeader + "\n" +
                        "circle radius = 100.0\n"
                        "Triangular bisectors:   150.0\t150.0\t150.0\n"
                        "Initial line lengths and angles:   200.0,  45.0\u00B0\t282.8,  -45.0\u00B0\n");
  EXPECT_FALSE(e.status.has_value());
}

TEST(LogEntry, StartOfRunWithoutTriangleOrLinesAndWithOneLine) {
  ModelState m = Placed();
  m.triangle = false;
  m.nlines = 0;
  EXPECT_EQ(StartOfRun(m).text, "\n" + kHeader + "\ncircle radius = 100.0\n");

  // One line: no TAB in its entry line.
  m.nlines = 1;
  m.Langle[1] = -999;
  EXPECT_EQ(StartOfRun(m).text, "\n" + kHeader +
                                    "\ncircle radius = 100.0\n"
                                    "Initial line lengths and angles:   200.0,  -999.0\u00B0\n");
}

TEST(LogEntry, RunHeaderIsOneStyledSpanWithoutItsLineEnd) {
  const LogEntry e = StartOfRun(Placed());
  ASSERT_EQ(e.spans.size(), 1u);
  const LogSpan& s = e.spans[0];
  EXPECT_EQ(s.start, 1u);
  EXPECT_EQ(s.length, kHeader.size());
  EXPECT_EQ(e.text.substr(s.utf8Start, s.utf8Length), kHeader);
  EXPECT_TRUE(s.bold);
  EXPECT_TRUE(s.underline);
  EXPECT_EQ(s.colour, 0x00FF0202u);

  // Positions count UTF-16 units, as the text document does: a date with
  // characters beyond ASCII, one beyond the basic plane.
  const LogEntry wide = BuildLogEntry(Placed(), LogEntryKind::StartOfRun, "3. M\u00E4rz 2024", "14:05 \U0001F600");
  const LogSpan& w = wide.spans.at(0);
  const std::string header = wide.text.substr(w.utf8Start, w.utf8Length);
  EXPECT_EQ(header.find("Start of Run | 3. M\u00E4rz 2024 at 14:05 \U0001F600"), 32u);
  EXPECT_EQ(wide.text[w.utf8Start + w.utf8Length], '\n');
  EXPECT_EQ(w.length, kHeader.size() - std::string("12/03/24 at 14:05").size() +
                          std::string("3. M\u00E4rz 2024 at 14:05 ").size() - 1 /* a-umlaut */ + 2);
}

TEST(LogEntry, EachKindItsEntryAndRotateRescaleWriteNothing) {
  PlacedModel p({}, kCanvasCentre);
  ModelState& m = p.m;
  EXPECT_NE(BuildLogEntry(m, LogEntryKind::StartOfRun, "d", "t").text.find("Start of Run |"), std::string::npos);
  EXPECT_EQ(BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t").text.rfind("\n0.  \n", 0), 0u);
  EXPECT_EQ(BuildLogEntry(m, LogEntryKind::Animation, "d", "t").text.rfind("\nSimple shear animation:", 0), 0u);
  for (LogEntryKind kind : {LogEntryKind::RotateObjects, LogEntryKind::RescaleObjects}) {
    const LogEntry e = BuildLogEntry(m, kind, "d", "t");
    EXPECT_FALSE(e.written) << LogEntryKindName(kind);
    EXPECT_TRUE(e.text.empty());
    EXPECT_FALSE(e.status.has_value());
  }
}

// The step line for each combination of the kind flags.
TEST(LogEntry, StepLineFollowsTheFirstKindFlagSet) {
  PlacedModel p({}, kCanvasCentre);
  ModelState& m = p.m;
  m.nstep = 7;
  m.ex = 0.25;
  m.gam = 1;
  // Corners 1 and 4 tilted by 45 degrees: cumulative psi 45.
  m.BoxCoords[1] = {600, 300};
  m.BoxCoords[4] = {500, 400};
  struct Case {
    bool pure, simple, general;
    std::string line;
  };
  const std::vector<Case> cases = {
      {false, false, false, "7.  "},
      {true, false, false, "7.  Pure shear:   extension parallel to Horizontal-axis = 25.0 %"},
      {true, true, false, "7.  Pure shear:   extension parallel to Horizontal-axis = 25.0 %"},
      {false, true, true,
       "7.  Simple shear:   incremental psi = 45.0\u00B0;   cumulative psi = 45.0\u00B0"},
      {false, false, true,
       "7.  General Shear:   extension parallel to Horizontal-axis = 25.0 %\n"
       "                 incremental psi = 45.0\u00B0;   cumulative psi = 45.0\u00B0"},
  };
  for (const Case& c : cases) {
    m.pureShear = c.pure;
    m.SimpleShear = c.simple;
    m.GeneralShear = c.general;
    const std::string text = BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t").text;
    EXPECT_EQ(text.substr(0, c.line.size() + 2), "\n" + c.line + "\n");
  }
}

TEST(LogEntry, LinesFlagWithoutLinesAndVerticalSegments) {
  PlacedModel p({90}, kCanvasCentre);
  ModelState& m = p.m;
  m.triangle = false;
  std::string text = BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t").text;
  EXPECT_NE(text.find("\n     Line lengths and angles: 200.0,  90.0\u00B0\t\n"), std::string::npos);

  // The same vertical line reversed still reads 90.
  std::swap(m.LnCoords[1][1], m.LnCoords[1][2]);
  text = BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t").text;
  EXPECT_NE(text.find("\n     Line lengths and angles: 200.0,  90.0\u00B0\t\n"), std::string::npos);

  m.nlines = 0;
  text = BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t").text;
  EXPECT_NE(text.find("\n     Line lengths and angles: \n"), std::string::npos);
  EXPECT_EQ(text.find("bisector"), std::string::npos);
}

// --- Whole entries after real steps ----------------------------------------
// The numbers were checked against the deformation matrices: general shear
// with horizontal stretch 1.5 and shear strain 1 gives stretches 1.8605 and
// 0.5375 with the long axis at 12.79 degrees; five pure shear frames of 10 %
// give 1.1^5 = 1.6105.

TEST(LogEntry, SingleStepAfterGeneralShearWithTwoLines) {
  PlacedModel p({45, -45}, kCanvasCentre);
  ModelState& m = p.m;
  m.ex = 0.5;
  m.gam = 1;
  p.Step(GeneralT);
  m.GeneralShear = true;

  const LogEntry e = BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t");
  EXPECT_EQ(e.text,
            "\n"
            "1.  General Shear:   extension parallel to Horizontal-axis = 50.0 %\n"
            "                 incremental psi = 45.0\u00B0;   cumulative psi = 57.0\u00B0\n"
            "\t\t\t\t\t\tLength\t  Stretch\t  Angle\n"
            "     Largest Principal Axis:\t  372.11\t  1.861\t  12.79\n"
            "     Smallest Principal Axis:\t  107.5\t  .537\t  -77.21\n"
            "     Angles of Lines of No Finite Elongation:  -15.46\t41.05\n"
            "     Line lengths and angles: 369.7,  14.8\u00B0\t115.5,  -54.7\u00B0\t\n"
            "     Triangle bisector lengths and angles: 128.0,  -23.0\u00B0\t276.5,  10.4\u00B0\t"
            "183.7,  33.0\u00B0\t\n");
  EXPECT_TRUE(e.spans.empty());
  EXPECT_EQ(e.status, "Step      Angles of Lines of No Finite Elongation:  -15.46\t41.05");
  EXPECT_FALSE(e.redrawStatusNow);
}

// The manual's example: a general shear of horizontal stretch 1.3 and 15
// degrees read as "pure, simple" logs 11.5 degrees, the angular shear of
// the simple shear that acts together with the pure shear, none of the
// dialog's three readings (15, 9.009243, 11.64641).
TEST(LogEntry, GeneralShearLogsTheSimultaneousShear) {
  const double a = 1.3;
  const double perDegree = kPi / 180;
  const double gammaPS = std::tan(15 * perDegree);
  const GeneralShearValues v = CalcShears(gammaPS, a, 1 / a, ShearType::PureSimple);
  EXPECT_NEAR(v.gam, 2 * std::log(a) * gammaPS / (a * a - 1), 1e-15);
  EXPECT_NEAR(std::atan(v.gam) / perDegree, 11.517421, 5e-7);
  EXPECT_NEAR(std::atan(GammaOfType(v, ShearType::SimplePure)) / perDegree, 9.009243, 5e-7);
  EXPECT_NEAR(std::atan(GammaOfType(v, ShearType::Effective)) / perDegree, 11.64641, 5e-6);

  PlacedModel p({}, kCanvasCentre);
  ModelState& m = p.m;
  m.ex = v.ex;
  m.gam = v.gam;
  p.Step(GeneralT);
  m.GeneralShear = true;
  const std::string text = BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t").text;
  EXPECT_NE(text.find("General Shear:   extension parallel to Horizontal-axis = 30.0 %\n"
                      "                 incremental psi = 11.5\u00B0;"),
            std::string::npos)
      << text;
}

TEST(LogEntry, SingleStepWithoutLinesOrTriangle) {
  PlacedModel p({}, kCanvasCentre);
  ModelState& m = p.m;
  m.triangle = false;
  p.Pure(0.25, 1 / 1.25 - 1);
  m.pureShear = true;
  EXPECT_EQ(BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t").text,
            "\n"
            "1.  Pure shear:   extension parallel to Horizontal-axis = 25.0 %\n"
            "\t\t\t\t\t\tLength\t  Stretch\t  Angle\n"
            "     Largest Principal Axis:\t  250.0\t  1.25\t  0.0\n"
            "     Smallest Principal Axis:\t  160.0\t  .8\t  90.0\n"
            "     Angles of Lines of No Finite Elongation:  -38.66\t38.66\n");
}

TEST(LogEntry, PureShearAnimationWithLinesAndTriangle) {
  PlacedModel p({45, -45}, kCanvasCentre);
  ModelState& m = p.m;
  m.pureShear = true;
  for (int f = 0; f < 5; ++f) p.Pure(0.1, 1 / 1.1 - 1);
  m.kFrame = 5;

  const LogEntry e = BuildLogEntry(m, LogEntryKind::Animation, "d", "t");
  EXPECT_EQ(e.text,
            "\n"
            "Pure shear animation:  5 frames, steps 0 to 5; increment of horiz ext = 10.0 %\n"
            "                                          \tLength\tStretch\tAngle\n"
            "     Largest Principal Axis;   \t322.1\t1.611\t0.0\n"
            "     Smallest Principal Axis;  \t124.18\t.621\t90.0\n"
            "     Angles of Lines of No Finite Elongation:  -31.84\t31.84\n"
            "     Final line lengths and angles: 244.1,  21.1\u00B0\t244.1,  -21.1\u00B0\t\n"
            "     final triangle bisector lengths and angles: 214.3,  -12.5\u00B0\t214.3,  12.5\u00B0\t"
            "93.1,  90.0\u00B0\t\n");
  EXPECT_EQ(e.status, "     Angles of Lines of No Finite Elongation:  -31.84\t31.84");
  EXPECT_TRUE(e.redrawStatusNow);
}

TEST(LogEntry, SimpleShearAnimationWithoutLines) {
  PlacedModel p({}, kCanvasCentre);
  ModelState& m = p.m;
  m.triangle = false;
  p.Pure(0.25, 1 / 1.25 - 1);
  for (int f = 0; f < 3; ++f) p.Simple(0.5);
  m.kFrame = 3;
  EXPECT_EQ(BuildLogEntry(m, LogEntryKind::Animation, "d", "t").text,
            "\n"
            "Simple shear animation:  3 frames, steps 1 to 4; increment of angular shear = 26.6\u00B0\n"
            "                                          \tLength\tStretch\tAngle\n"
            "     Largest Principal Axis;   \t365.7\t1.828\t19.55\n"
            "     Smallest Principal Axis;  \t109.38\t.547\t-70.45\n"
            "     Angles of Lines of No Finite Elongation:  -9.12\t48.22\n");
}

// Where the circle's ellipse can no longer be measured (deformed beyond what
// the doubles of its points resolve, or damaged in a file), the axes rows and
// the lines of no finite elongation say so instead of showing what the
// refused fit left behind; the status field shows the same words.
TEST(LogEntry, LostEllipseIsSaidWithoutNumbers) {
  const std::string lost = "the strain ellipse cannot be measured any more";
  struct Case {
    std::string name;
    void (*spoil)(PlacedModel&);
  };
  const Case cases[] = {
      {"beyond resolution", [](PlacedModel& p) { p.Pure(1e8 - 1, 1e-8 - 1); }},
      {"a wild point", [](PlacedModel& p) { p.m.circCoords[5] = {1e6, 1e6}; }},
  };
  for (const Case& c : cases) {
    PlacedModel p({}, kCanvasCentre);
    ModelState& m = p.m;
    m.triangle = false;
    c.spoil(p);
    m.pureShear = true;
    ASSERT_FALSE(FitStrainEllipse(m).Accepted()) << c.name;

    const LogEntry step = BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t");
    const std::string stepHead = IntToText(m.nstep) + ".  Pure shear:   extension parallel to Horizontal-axis = " +
                                 FormatMask(100 * m.ex, "-####.0") + " %\n";
    EXPECT_EQ(step.text, "\n" + stepHead +
                             "\t\t\t\t\t\tLength\t  Stretch\t  Angle\n"
                             "     Largest Principal Axis:\t  " + lost + "\n"
                             "     Smallest Principal Axis:\t  " + lost + "\n"
                             "     Angles of Lines of No Finite Elongation:  " + lost + "\n")
        << c.name;
    EXPECT_EQ(step.status, "Step      Angles of Lines of No Finite Elongation:  " + lost) << c.name;

    m.kFrame = 1;
    const LogEntry animation = BuildLogEntry(m, LogEntryKind::Animation, "d", "t");
    EXPECT_NE(animation.text.find("     Largest Principal Axis;   \t" + lost + "\n"
                                  "     Smallest Principal Axis;  \t" + lost + "\n"
                                  "     Angles of Lines of No Finite Elongation:  " + lost + "\n"),
              std::string::npos)
        << c.name << animation.text;
  }
}

// The box placed in a 200-pixel square, three pure shears of stretch 1.2 and
// then k of stretch 5: the upright side of the box shrinks 5 times a step
// while its corners move 5 times further out, until the corners' x values
// outgrow the side. The vertical bisector, about the centre, shrinks with it
// until its ends meet.
PlacedModel Flattened(int k) {
  PlacedModel p({0, 45});
  for (int i = 0; i < 3; ++i) p.PureStretch(1.2);
  for (int i = 0; i < k; ++i) p.PureStretch(5);
  return p;
}

std::string StepLine(const ModelState& m) {
  const std::string text = BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t").text;
  return text.substr(1, text.find("\t") - 1);  // after the entry's empty line, up to the column heads
}

// A simple shear of 45 degrees tilts the upright side by 45 degrees, however
// flattened the box is; where the corners can no longer tell the side's
// tilt, the log says so rather than printing what the rounding left (45.2,
// .0 or NAN).
TEST(LogEntry, CumulativePsiIsRightOrSaidToBeLost) {
  const std::string lost = "the cumulative psi cannot be measured any more";
  const struct {
    int k;
    bool measured;
  } cases[] = {{5, true}, {8, true}, {10, false}, {12, false}, {22, false}};
  for (const auto& c : cases) {
    for (const bool general : {false, true}) {
      PlacedModel p = Flattened(c.k);
      ModelState& m = p.m;
      m.pureShear = false;
      if (general) {
        // General shear with no stretch runs as the simple shear.
        m.ex = 0;
        m.gam = 1;
        p.Step(GeneralT);
        m.GeneralShear = true;
      } else {
        p.Simple(1);
        m.SimpleShear = true;
      }
      const std::string psi = c.measured ? "cumulative psi = 45.0\u00B0" : lost;
      const std::string want =
          IntToText(m.nstep) + ".  " +
          (general ? "General Shear:   extension parallel to Horizontal-axis = .0 %\n"
                     "                 incremental psi = 45.0\u00B0;   " + psi
                   : "Simple shear:   incremental psi = 45.0\u00B0;   " + psi) +
          "\n";
      EXPECT_EQ(StepLine(m), want) << "k = " << c.k << (general ? ", general" : ", simple");
    }
  }
}

// Once the vertical bisector's ends meet, its entry gives its length and
// says its angle is lost; the other bisectors and the lines keep theirs.
TEST(LogEntry, CollapsedBisectorIsSaidToBeLost) {
  PlacedModel p = Flattened(22);
  ModelState& m = p.m;
  ASSERT_EQ(m.TriCoords[8], m.TriCoords[9]);
  p.Simple(1);
  m.pureShear = false;
  m.SimpleShear = true;
  for (const LogEntryKind kind : {LogEntryKind::SingleStep, LogEntryKind::Animation}) {
    m.kFrame = 1;
    const std::string text = BuildLogEntry(m, kind, "d", "t").text;
    const std::size_t bisectors = text.find("riangle bisector lengths and angles: ");
    ASSERT_NE(bisectors, std::string::npos) << text;
    const std::string line = text.substr(bisectors, text.find('\n', bisectors) - bisectors);
    // Three entries, each ending with a TAB: bisectors 1 and 2 lie along the
    // stretch and keep their angles; bisector 3 is the collapsed one.
    const std::string lostEntry = "\t.0,  the angle cannot be measured any more\t";
    ASSERT_GT(line.size(), lostEntry.size()) << line;
    EXPECT_EQ(line.substr(line.size() - lostEntry.size()), lostEntry) << line;
    const std::string measured = line.substr(0, line.size() - lostEntry.size() + 1);
    EXPECT_EQ(std::count(measured.begin(), measured.end(), '\t'), 2) << line;
    EXPECT_EQ(measured.find("cannot be measured"), std::string::npos) << line;
    EXPECT_EQ(text.find("NAN"), std::string::npos) << text;
  }

  // A line end that a model file saved by a version that let steps overflow
  // holds at infinity: the line is said to be lost, with no INF or NAN.
  m.LnCoords[1][2].x = std::numeric_limits<double>::infinity();
  const std::string text = BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t").text;
  EXPECT_NE(text.find("     Line lengths and angles: the line cannot be measured any more\t"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("INF"), std::string::npos) << text;
  EXPECT_EQ(text.find("NAN"), std::string::npos) << text;
}

// A model without a circle has no ellipse to lose: its entries keep the
// zeros of the refused fit, as they always have.
TEST(LogEntry, ModelWithoutCircleLogsItsZeros) {
  ModelState m = Placed();
  m.circRad = 0;
  m.lines = false;
  m.triangle = false;
  m.nstep = 2;
  EXPECT_EQ(BuildLogEntry(m, LogEntryKind::SingleStep, "d", "t").text,
            "\n"
            "2.  \n"
            "\t\t\t\t\t\tLength\t  Stretch\t  Angle\n"
            "     Largest Principal Axis:\t  .0\t  .0\t  0.0\n"
            "     Smallest Principal Axis:\t  .0\t  .0\t  0.0\n"
            "     Angles of Lines of No Finite Elongation:  0.0\t0.0\n");
}

}  // namespace
}  // namespace qd::test
