// Random runs far beyond class work: steps of every kind, huge turns and
// rescales, some from a model already flattened until its segments collapse.
// Whatever the rounding of the coordinates has left, no log entry, status
// text or Info table cell shows "nan" or "inf", and no step stores a value
// that is not finite.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <string>

#include "display/log_entry.h"
#include "model/info_table.h"
#include "model/object_transforms.h"
#include "model/single_step.h"
#include "support/placed_model.h"

namespace qd::test {
namespace {

bool ShowsNoNumberThatIsNot(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos;
}

// Every text the model shows of itself now: the three log entries, the
// status field and every cell of every record row at every step.
void ExpectEverythingShownIsANumberOrWords(ModelState& m, const std::string& where) {
  m.kFrame = std::min<std::int64_t>(m.nstep, 3);
  for (const LogEntryKind kind : {LogEntryKind::StartOfRun, LogEntryKind::SingleStep, LogEntryKind::Animation}) {
    const LogEntry e = BuildLogEntry(m, kind, "d", "t");
    ASSERT_TRUE(ShowsNoNumberThatIsNot(e.text)) << where << "\n" << e.text;
    if (e.status) {
      ASSERT_TRUE(ShowsNoNumberThatIsNot(*e.status)) << where << "\n" << *e.status;
    }
  }
  for (std::int64_t r = 0; r <= m.allLines.RowBound(); ++r) {
    for (std::int64_t s = 0; s <= m.nstep; ++s) {
      const LineData& d = m.allLines.At(r, s);
      ASSERT_TRUE(std::isfinite(d.length) && std::isfinite(d.angle) && std::isfinite(d.incrExt) &&
                  std::isfinite(d.finiteExt))
          << where << ": record " << r << " at step " << s;
      for (const std::string& cell : TableCells(s, d))
        ASSERT_TRUE(ShowsNoNumberThatIsNot(cell)) << where << ": record " << r << " at step " << s << ": " << cell;
    }
  }
}

TEST(ExtremeStates, NothingShownIsNanOrInfinite) {
  std::mt19937_64 random(20261213);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const auto logUniform = [&](double lo, double hi) { return std::pow(10.0, uniform(lo, hi)); };

  for (int run = 0; run < 240; ++run) {
    PlacedModel p({0, 45, 90, uniform(-90, 90)});
    ModelState& m = p.m;
    if (run % 3 == 0) {
      // Flattened until the vertical bisector's ends meet.
      for (int i = 0; i < 25; ++i) p.PureStretch(5);
    }
    for (int op = 0; op < 30; ++op) {
      const int what = static_cast<int>(random() % 6);
      const std::string where = "run " + std::to_string(run) + ", operation " + std::to_string(op);
      StepKind kind = StepKind::Pure;
      switch (what) {
        case 0: {  // pure shear, stretching or shrinking x up to a thousand times
          const double s = logUniform(-3, 3);
          m.ex = s - 1;
          m.ey = 1 / s - 1;
          kind = StepKind::Pure;
          break;
        }
        case 1:  // the flattening stretch of 5 again
          m.ex = 4;
          m.ey = -0.8;
          kind = StepKind::Pure;
          break;
        case 2:  // simple shear up to a shear strain of a million either way
          m.gam = (random() % 2 ? 1 : -1) * logUniform(-3, 6);
          kind = StepKind::Simple;
          break;
        case 3:  // general shear
          m.ex = logUniform(-3, 3) - 1;
          m.gam = uniform(-1e3, 1e3);
          kind = StepKind::General;
          break;
        case 4:  // a turn of up to 1e300 degrees, with or without the undeformed copies
          RotateObjects(m, (random() % 2 ? 1 : -1) * logUniform(-2, 300), random() % 2 == 0);
          ExpectEverythingShownIsANumberOrWords(m, where + " (turn)");
          continue;
        case 5:  // a rescale, possibly through the centre
          RescaleObjects(m, (random() % 4 ? 1 : -1) * logUniform(-6, 8), random() % 2 == 0);
          ExpectEverythingShownIsANumberOrWords(m, where + " (rescale)");
          continue;
      }
      // As the sheets and Repeat do: a step that would overflow is refused.
      if (!StepKeepsFinite(m, kind)) continue;
      ApplySingleStep(m, p.obs, kind);
      ExpectEverythingShownIsANumberOrWords(m, where);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace qd::test
