#include "display/log_entry.h"

#include <cmath>
#include <optional>

#include "model/ellipse_fit.h"
#include "model/geometry.h"
#include "model/model_limits.h"
#include "model/strain_measures.h"
#include "platform/number_text.h"
#include "platform/utf8_text.h"

namespace qd {

namespace {

constexpr std::string_view kTab = "\t";
constexpr std::string_view kDegree = "\u00B0";
constexpr Colour kHeaderColour = 0x00FF0202;

// Tilt from the vertical of the box side through corners 1 and 4, degrees;
// none once the side is too short for the rounding of its corners (drawn
// out along x and flattened along y, the corners' x values outgrow the
// side's tilt).
std::optional<double> CumulativePsi(const ModelState& m) {
  const Vertex& c1 = m.BoxCoords[1];
  const Vertex& c4 = m.BoxCoords[4];
  if (!DirectionMeasurable(c1, c4)) return std::nullopt;
  return std::atan((c1.x - c4.x) / (c4.y - c1.y)) * kDegreesPerRadian;
}

// What the log writes in place of a direction the coordinates no longer
// measure.
constexpr std::string_view kAngleLost = "the angle cannot be measured any more";
constexpr std::string_view kPsiLost = "the cumulative psi cannot be measured any more";
constexpr std::string_view kLineLost = "the line cannot be measured any more";

// The step's own angular shear, "angle°".
std::string PsiText(const ModelState& m) {
  return FormatMask(AngleFromShearStrain(m.gam), "-###.0") + std::string(kDegree);
}

// One "length,  angle°" entry followed by a TAB, measured on the present
// coordinates.
void AppendSegment(std::string& out, const Vertex& p, const Vertex& q) {
  const double length = SegmentLength(p, q);
  if (!std::isfinite(length)) {
    // Only a model file saved by a version that let steps overflow holds
    // such an end point.
    out += kLineLost;
    out += kTab;
    return;
  }
  out += FormatMask(length, "####.0");
  out += ",  ";
  if (DirectionMeasurable(length, SegmentRounding(p, q))) {
    out += FormatMask(SegmentAngle(p, q), "-##.0");
    out += kDegree;
  } else {
    out += kAngleLost;
  }
  out += kTab;
}

std::string LineEntries(const ModelState& m) {
  std::string out;
  const std::int64_t n = LineCount(m);
  for (std::int64_t i = 1; i <= n; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    AppendSegment(out, m.LnCoords[ii][1], m.LnCoords[ii][2]);
  }
  return out;
}

std::string BisectorEntries(const ModelState& m) {
  std::string out;
  for (std::size_t k = 4; k <= 8; k += 2) AppendSegment(out, m.TriCoords[k], m.TriCoords[k + 1]);
  return out;
}

std::string LnfeLine(const StrainEllipse& fit, bool lost) {
  std::string s = "     Angles of Lines of No Finite Elongation:  ";
  if (lost) return s + std::string(kStrainEllipseLost);
  s += FormatMask(fit.lnfe1, "-#0.0#");
  s += kTab;
  s += FormatMask(fit.lnfe2, "-#0.0#");
  return s;
}

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += kLogEol;
}

// The fitted ellipse as a small table: the column heads, a row for each
// principal axis (length, stretch, angle) and the angles of the lines of no
// finite elongation. A step and an animation lay it out in their own ways.
struct AxesTableLayout {
  std::string_view heads;
  std::string_view largest;    // row captions, with the gap before the first cell
  std::string_view smallest;
  std::string_view separator;  // between the cells of a row
};

constexpr AxesTableLayout kStepAxes{"\t\t\t\t\t\tLength\t  Stretch\t  Angle",
                                    "     Largest Principal Axis:\t  ", "     Smallest Principal Axis:\t  ",
                                    "\t  "};
constexpr AxesTableLayout kAnimationAxes{"                                          \tLength\tStretch\tAngle",
                                         "     Largest Principal Axis;   \t", "     Smallest Principal Axis;  \t",
                                         "\t"};

// Adds the table's lines; returns its last line, which the status field shows.
// Where the circle's ellipse is lost the rows say so instead of showing what
// the refused fit left behind.
std::string AddAxesTable(std::string& text, const StrainEllipse& fit, bool lost, const AxesTableLayout& layout) {
  const auto row = [&](std::string_view caption, double length, double stretch, double angle) {
    std::string line(caption);
    if (lost) {
      line += kStrainEllipseLost;
      AddLine(text, line);
      return;
    }
    line += FormatMask(length, "#####.0#");
    line += layout.separator;
    line += FormatMask(stretch, "###.0##");
    line += layout.separator;
    line += FormatMask(angle, "-#0.0#");
    AddLine(text, line);
  };
  AddLine(text, layout.heads);
  row(layout.largest, fit.longAxis, fit.s1, fit.longAngle);
  row(layout.smallest, fit.shortAxis, fit.s2, fit.shortAngle);
  std::string lnfe = LnfeLine(fit, lost);
  AddLine(text, lnfe);
  return lnfe;
}

LogEntry StartOfRun(const ModelState& m, std::string_view shortDate, std::string_view shortTime) {
  LogEntry e;
  e.written = true;
  AddLine(e.text, "");

  std::string header = "                                Start of Run | ";
  header += shortDate;
  header += " at ";
  header += shortTime;
  header += "                                ";
  LogSpan span;
  span.utf8Start = e.text.size();
  span.utf8Length = header.size();
  span.start = Utf16Length(e.text);
  span.length = Utf16Length(header);
  span.bold = true;
  span.underline = true;
  span.colour = kHeaderColour;
  e.spans.push_back(span);
  AddLine(e.text, header);

  AddLine(e.text, "circle radius = " + FormatMask(m.circRad, "####.0"));

  if (m.triangle) {
    std::string line = "Triangular bisectors:   ";
    for (std::size_t k = 1; k <= 3; ++k) {
      if (k > 1) line += kTab;
      line += FormatMask(m.firstTriLength[k], "####.0");
    }
    AddLine(e.text, line);
  }

  const std::int64_t n = LineCount(m);
  if (n >= 1) {
    std::string line = "Initial line lengths and angles:   ";
    for (std::int64_t i = 1; i <= n; ++i) {
      const auto ii = static_cast<std::size_t>(i);
      if (i > 1) line += kTab;
      line += FormatMask(m.firstLength[ii], "####.0");
      line += ",  ";
      line += FormatMask(m.Langle[ii], "-###.0");
      line += kDegree;
    }
    AddLine(e.text, line);
  }
  return e;
}

std::string ShearText(const ModelState& m, std::string_view kindHead) {
  std::string s(kindHead);
  s += PsiText(m);
  const std::optional<double> psi = CumulativePsi(m);
  if (!psi) {
    s += ";   ";
    s += kPsiLost;
    return s;
  }
  s += ";   cumulative psi = ";
  s += FormatMask(*psi, "-###.0");
  s += kDegree;
  return s;
}

std::string HorizontalExtension(const ModelState& m, std::string_view head) {
  return std::string(head) + FormatMask(100 * m.ex, "-####.0") + " %";
}

LogEntry SingleStep(const ModelState& m) {
  LogEntry e;
  e.written = true;
  const StrainEllipse fit = FitStrainEllipse(m);
  AddLine(e.text, "");

  std::string step = IntToText(m.nstep) + ".  ";
  if (m.pureShear) {
    step += HorizontalExtension(m, "Pure shear:   extension parallel to Horizontal-axis = ");
  } else if (m.SimpleShear) {
    step += ShearText(m, "Simple shear:   incremental psi = ");
  } else if (m.GeneralShear) {
    step += HorizontalExtension(m, "General Shear:   extension parallel to Horizontal-axis = ");
    step += kLogEol;
    step += ShearText(m, "                 incremental psi = ");
  }
  AddLine(e.text, step);

  e.status = "Step " + AddAxesTable(e.text, fit, StrainEllipseLost(m, fit), kStepAxes);
  e.redrawStatusNow = false;

  if (m.lines) AddLine(e.text, "     Line lengths and angles: " + LineEntries(m));
  if (m.triangle)
    AddLine(e.text, "     Triangle bisector lengths and angles: " + BisectorEntries(m));
  return e;
}

LogEntry Animation(const ModelState& m) {
  LogEntry e;
  e.written = true;
  const StrainEllipse fit = FitStrainEllipse(m);
  AddLine(e.text, "");

  const std::string frames = IntToText(m.kFrame) + " frames, steps " +
                             IntToText(m.nstep - m.kFrame) + " to " + IntToText(m.nstep);
  if (m.pureShear) {
    AddLine(e.text,
            HorizontalExtension(m, "Pure shear animation:  " + frames + "; increment of horiz ext = "));
  } else {
    AddLine(e.text, "Simple shear animation:  " + frames + "; increment of angular shear = " + PsiText(m));
  }

  e.status = AddAxesTable(e.text, fit, StrainEllipseLost(m, fit), kAnimationAxes);
  e.redrawStatusNow = true;  // the animation runs from a timer

  if (m.lines) AddLine(e.text, "     Final line lengths and angles: " + LineEntries(m));
  if (m.triangle)
    AddLine(e.text, "     final triangle bisector lengths and angles: " + BisectorEntries(m));
  return e;
}

}  // namespace

LogEntry BuildLogEntry(const ModelState& m, LogEntryKind kind, std::string_view shortDate,
                       std::string_view shortTime) {
  switch (kind) {
    case LogEntryKind::StartOfRun: return StartOfRun(m, shortDate, shortTime);
    case LogEntryKind::SingleStep: return SingleStep(m);
    case LogEntryKind::Animation: return Animation(m);
    case LogEntryKind::RotateObjects:
    case LogEntryKind::RescaleObjects: break;
  }
  return LogEntry{};
}

}  // namespace qd
