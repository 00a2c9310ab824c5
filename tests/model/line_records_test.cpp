#include "model/line_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/info_table.h"
#include "model/shear_steps.h"
#include "platform/number_text.h"
#include "support/fake_observer.h"
#include "support/placed_model.h"

namespace qd {
namespace {

using test::FakeObserver;

using Model = test::PlacedModel;

TEST(LineRecords, StepZeroAfterPlacing) {
  Model t({90, 45});
  EXPECT_EQ(t.m.allLines.RowBound(), 5);
  EXPECT_EQ(t.m.allLines.ColBound(), 0);
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(t.m.allLines(r, 0).incrExt, 0) << r;
    EXPECT_EQ(t.m.allLines(r, 0).finiteExt, 0) << r;
  }
  // The vertical line is +90, never -90; line 2 runs from upper right to
  // lower left and has a positive angle.
  EXPECT_EQ(t.m.allLines(4, 0).angle, 90);
  EXPECT_EQ(t.m.allLines(4, 0).length, 200);
  EXPECT_NEAR(t.m.allLines(5, 0).angle, 45, 1e-9);
  // Bisector 3 runs from the bottom vertex straight up.
  EXPECT_EQ(t.m.allLines(3, 0).angle, 90);
  ASSERT_EQ(t.obs.table.size(), 1u);
  EXPECT_EQ(t.obs.table[0][0], "0");
  EXPECT_EQ(t.obs.table[0], TableCells(0, t.m.allLines(1, 0)));
}

TEST(LineRecords, ExtensionsAgainstThePreviousStepAndStepZero) {
  Model t({0, 90});  // line 1 horizontal, line 2 vertical, both 200 long
  t.Pure(1, -0.5);   // x doubles, y halves
  t.Pure(-0.5, 1);   // and back
  struct Case {
    int row, step;
    double length, angle, incr, finite;
  };
  const std::vector<Case> cases = {
      {4, 1, 400, 0, 1, 1},     {5, 1, 100, 90, -0.5, -0.5},
      {4, 2, 200, 0, -0.5, 0},  {5, 2, 200, 90, 1, 0},
  };
  for (const Case& c : cases) {
    const LineData& d = t.m.allLines(c.row, c.step);
    EXPECT_NEAR(d.length, c.length, 1e-9) << c.row << "/" << c.step;
    EXPECT_NEAR(d.angle, c.angle, 1e-9) << c.row << "/" << c.step;
    EXPECT_NEAR(d.incrExt, c.incr, 1e-12) << c.row << "/" << c.step;
    EXPECT_NEAR(d.finiteExt, c.finite, 1e-12) << c.row << "/" << c.step;
  }
  EXPECT_EQ(t.m.allLines(5, 1).angle, 90);  // still exactly vertical
}

TEST(LineRecords, TableRowCellsUseTheMasks) {
  struct Case {
    std::int64_t step;
    LineData d;
    TableRowCells want;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {0, {200, 90, 0, 0}, {"0", "200.0", "90.0", ".0", ".0"}},
      {12, {141.42, 45.04, 0.25, -0.5}, {"12", "141.4", "45.0", ".25", "-.5"}},
      {3, {0.04, -33.69, 0.1234567, -1.5}, {"3", ".0", "-33.7", ".123457", "-1.5"}},
      {1234, {123456.78, -0.04, 1e-7, 2}, {"1234", "123456.8", ".0", ".0", "2.0"}},
      // What cannot be measured, and what an older model file brings in its
      // place, shows one mark.
      {2, {0, 0, nan, inf}, {"2", ".0", ".0", "\u2014", "\u2014"}},
      {5, {nan, kUnmeasured, kUnmeasured, -inf}, {"5", "\u2014", "\u2014", "\u2014", "\u2014"}},
      {6, {inf, nan, -1, kUnmeasured}, {"6", "\u2014", "\u2014", "-1.0", "\u2014"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TableCells(c.step, c.d), c.want) << c.step;
}

// Each dash gives the reason of its own column: an angle is measured at its
// step alone, each extension names the length it compares with, and a value
// that is no number came from an older model file, whatever the column. Such
// a file may also hold no number for the length at step 0 or at the step
// before: an extension a later step measures against it names that length.
TEST(LineRecords, EachDashGivesItsColumnsReason) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const LineData lost{0, kUnmeasured, kUnmeasured, kUnmeasured};
  const LineData old{nan, inf, nan, -inf};
  const std::string fromFile =
      "Not a number: the model file holds no measure here, as earlier versions of the program could store.";
  const std::string angle =
      "Cannot be measured: at this step the line is too short for the precision of its end points.";
  const std::string shortBefore =
      "Cannot be measured: the line is too short for the precision of its end points, at this step or at the "
      "step before, whose length this extension compares with.";
  const std::string shortFirst =
      "Cannot be measured: the line is too short for the precision of its end points, at this step or at step "
      "0, whose length this extension compares with.";
  const std::string noBefore =
      "Cannot be measured: the model file holds no number for the line's length at the step before, which this "
      "extension compares with, as earlier versions of the program could store.";
  const std::string noFirst =
      "Cannot be measured: the model file holds no number for the line's length at step 0, which this extension "
      "compares with, as earlier versions of the program could store.";
  // The cell of `record` at step `step` (1 or 2) of a history whose earlier
  // steps have the lengths `first` (step 0) and `between` (step 1, when
  // `step` is 2).
  const struct {
    double first, between;
    std::int64_t step;
    const LineData& record;
    int column;
    std::string want;
  } cases[] = {
      {200, 100, 2, lost, 0, ""},
      {200, 100, 2, lost, 1, ""},
      {200, 100, 2, lost, 2, angle},
      {200, 100, 2, lost, 3, shortBefore},
      {200, 100, 2, lost, 4, shortFirst},
      {200, 100, 2, old, 0, ""},
      {200, 100, 2, old, 1, fromFile},
      {200, 100, 2, old, 2, fromFile},
      {200, 100, 2, old, 3, fromFile},
      {200, 100, 2, old, 4, fromFile},
      // A length the file left without a number is named where an extension
      // compares with it, and only there.
      {nan, 100, 2, lost, 4, noFirst},
      {-inf, 100, 2, lost, 4, noFirst},
      {nan, 100, 2, lost, 3, shortBefore},
      {nan, 100, 2, lost, 2, angle},
      {200, nan, 2, lost, 3, noBefore},
      {200, inf, 2, lost, 4, shortFirst},
      {nan, 0, 1, lost, 3, noBefore},  // at step 1 the step before is step 0
      {nan, 0, 1, lost, 4, noFirst},
      {0, 0, 1, lost, 4, shortFirst},  // a length of 0 is a number
      // The cell's own missing value comes first.
      {nan, nan, 2, old, 4, fromFile},
  };
  for (const auto& c : cases) {
    Grid<LineData> lines(1, c.step);
    lines(1, 0).length = c.first;
    if (c.step == 2) lines(1, 1).length = c.between;
    lines(1, c.step) = c.record;
    EXPECT_EQ(UnmeasuredReason(lines, 1, c.step, c.column), c.want)
        << "first " << c.first << ", between " << c.between << ", step " << c.step << ", column " << c.column;
    EXPECT_EQ(CellUnmeasured(c.record, c.column), !c.want.empty()) << c.column;
  }
}

// A model file of an earlier version that holds no number for a line's
// length at step 0: the steps applied after opening it cannot measure the
// line's finite extension, and say that the number is missing, not that the
// line is too short.
TEST(LineRecords, StepsAfterAMissingFirstLengthNameIt) {
  Model t({0});
  t.m.allLines(4, 0).length = std::numeric_limits<double>::quiet_NaN();
  t.Pure(1, -0.5);
  t.Pure(1, -0.5);
  for (std::int64_t s = 1; s <= 2; ++s) {
    EXPECT_EQ(t.m.allLines(4, s).finiteExt, kUnmeasured) << s;
    EXPECT_NE(UnmeasuredReason(t.m.allLines, 4, s, 4).find("no number for the line's length at step 0"),
              std::string_view::npos)
        << s;
  }
  // Step 1 compares its incremental extension with step 0 too; step 2 with
  // step 1, which has its length.
  EXPECT_NE(UnmeasuredReason(t.m.allLines, 4, 1, 3).find("no number for the line's length at the step before"),
            std::string_view::npos);
  EXPECT_NEAR(t.m.allLines(4, 2).incrExt, 1, 1e-12);
  EXPECT_EQ(UnmeasuredReason(t.m.allLines, 4, 2, 3), "");
  // The bisectors keep their first lengths and are measured.
  EXPECT_EQ(UnmeasuredReason(t.m.allLines, 1, 2, 4), "");
  EXPECT_TRUE(Measured(t.m.allLines(1, 2).finiteExt));
}

// A segment's direction is measured while it spans at least a thousand
// spacings of doubles at its largest coordinate; an extension while the
// rounding of its two lengths stays below half the table's last digit.
TEST(LineRecords, WhatTheRoundingOfTheCoordinatesLetsBeMeasured) {
  const double x = 1 << 20;  // 2^20: the spacing there is 2^-32
  const double spacing = std::ldexp(x, -52);
  const struct {
    const char* name;
    Vertex p, q;
    bool measurable;
  } directions[] = {
      {"a thousand spacings", {x, 0}, {x, 1000 * spacing}, true},
      {"just short of them", {x, 0}, {x, 999 * spacing}, false},
      {"ends that meet", {x, 5}, {x, 5}, false},
      {"at the origin", {0, 0}, {0, 0}, false},
      {"a tiny segment near the origin", {0, 0}, {1e-100, 0}, true},
      {"an ordinary line", {500, 300}, {700, 100}, true},
      {"a point beyond the doubles", {std::numeric_limits<double>::infinity(), 0}, {0, 0}, false},
  };
  for (const auto& c : directions) EXPECT_EQ(DirectionMeasurable(c.p, c.q), c.measurable) << c.name;

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double u = std::ldexp(1.0, -52);
  const struct {
    const char* name;
    double length, lengthRounding, reference, referenceRounding;
    bool measured;
  } extensions[] = {
      {"ordinary lengths", 250, 600 * u, 200, 600 * u, true},
      {"against a collapsed length", 5, u, 0, u, false},
      {"against no length", 5, u, nan, u, false},
      {"a collapsed length against a long one", 0, 600 * u, 150, 600 * u, true},
      {"two lengths made of rounding", 4 * u, u, 20 * u, u, false},
      {"rounding at the last digit", 0.2, 0.1e-6, 1, 0.1e-6, true},
      {"rounding past the last digit", 0.2, 1e-6, 1, 1e-6, false},
      {"a huge extension to six digits", 1e12, 1e-4, 100, 1e-14, true},
      {"against a denormal length", 1, u, 1e-310, 0, false},
  };
  for (const auto& c : extensions) {
    const double e = MeasuredExtension(c.length, c.lengthRounding, c.reference, c.referenceRounding);
    if (c.measured)
      EXPECT_EQ(e, (c.length - c.reference) / c.reference) << c.name;  // bit for bit
    else
      EXPECT_EQ(e, kUnmeasured) << c.name;
  }
}

// The vertical bisector of a box flattened by pure shears of stretch 5 (see
// Flattened) shrinks until its ends meet. Every cell of its table rows is
// the true value to the digits shown, or the mark: never the rounding's
// -.80004, -.8125, 0/0 or a NAN. The record holds no value that is not
// finite.
TEST(LineRecords, CollapsedBisectorRowsAreRightOrMarked) {
  Model t({0, 45});
  for (int i = 0; i < 3; ++i) t.PureStretch(1.2);
  for (int i = 0; i < 22; ++i) t.PureStretch(5);
  ASSERT_EQ(t.m.TriCoords[8], t.m.TriCoords[9]);  // met in doubles
  t.Simple(1);                                    // 0/0 against the step before
  t.obs.SelectChooserRow(2);                      // "Triangle bisector 3"
  ASSERT_EQ(t.obs.table.size(), 27u);

  const std::string mark(kUnmeasuredMark);
  double stretch = 1;  // of the bisector since step 0
  for (std::int64_t s = 0; s <= 26; ++s) {
    const double step = s == 0 ? 1 : s <= 3 ? 1 / 1.2 : s <= 25 ? 1 / 5.0 : std::sqrt(2.0);
    stretch *= step;
    const TableRowCells& row = t.obs.table[static_cast<std::size_t>(s)];
    const LineData& d = t.m.allLines(3, s);
    for (double v : {d.length, d.angle, d.incrExt, d.finiteExt}) EXPECT_TRUE(std::isfinite(v)) << s;
    const auto rightOrMarked = [&](int column, const std::string& truth) {
      EXPECT_TRUE(row[column] == truth || row[column] == mark) << "step " << s << " column " << column << ": "
                                                                << row[column] << ", not " << truth;
    };
    rightOrMarked(2, s <= 25 ? "90.0" : "45.0");
    rightOrMarked(3, FormatMask(s == 0 ? 0 : step - 1, "-##.0#####"));
    rightOrMarked(4, FormatMask(stretch - 1, "-##.0#####"));
    if (s <= 10) {
      // Still hundreds of millions of spacings long: everything is shown.
      EXPECT_EQ(row[2], "90.0") << s;
      EXPECT_NE(row[3], mark) << s;
    }
    // Against a first length of 150 the finite extension stays known.
    EXPECT_NE(row[4], mark) << s;
  }
  // Where the length is 0 there is no direction, and nothing is measured
  // against it.
  EXPECT_EQ(t.m.allLines(3, 25).length, 0);
  EXPECT_EQ(t.obs.table[25][2], mark);
  EXPECT_EQ(t.obs.table[26][2], mark);
  EXPECT_EQ(t.obs.table[26][3], mark);
}

TEST(LineRecords, TableGainsTheRowOfTheChosenEntry) {
  Model t({0, 90});
  t.obs.SelectChooserRow(4);  // "Line 2": record row 5
  t.Pure(1, -0.5);
  ASSERT_EQ(t.obs.table.size(), 2u);
  EXPECT_EQ(t.obs.tableRecord, 5);
  EXPECT_EQ(t.obs.table[0], TableCells(0, t.m.allLines(5, 0)));
  EXPECT_EQ(t.obs.table[1], TableCells(1, t.m.allLines(5, 1)));
  EXPECT_EQ(t.obs.table[1][1], "100.0");
}

// Whoever reset the step counter without emptying the table, or a table
// that lost rows: the writer rebuilds instead of misnumbering.
TEST(LineRecords, TableOutOfStepIsRebuilt) {
  for (std::size_t rowsBefore : {0u, 1u, 5u}) {
    Model t({0});
    t.Pure(1, -0.5);
    t.Pure(1, -0.5);
    t.obs.table.resize(rowsBefore, TableRowCells{"x", "x", "x", "x", "x"});
    t.Pure(1, -0.5);
    ASSERT_EQ(t.obs.table.size(), 4u) << rowsBefore;
    for (int s = 0; s <= 3; ++s)
      EXPECT_EQ(t.obs.table[static_cast<std::size_t>(s)], TableCells(s, t.m.allLines(1, s)))
          << rowsBefore << " row " << s;
  }
}

TEST(LineRecords, ChosenEntryBeyondTheLinesFallsBackToBisectorOne) {
  Model t({0, 90});
  t.Pure(1, -0.5);
  t.obs.chooserIndex = 6;  // "Line 4", from an earlier model
  t.Pure(1, -0.5);
  EXPECT_EQ(t.obs.chooserIndex, 0);
  ASSERT_EQ(t.obs.table.size(), 3u);
  for (int s = 0; s <= 2; ++s)
    EXPECT_EQ(t.obs.table[static_cast<std::size_t>(s)], TableCells(s, t.m.allLines(1, s))) << s;
}

TEST(InfoTable, ChooserEntriesAndReset) {
  const std::vector<std::string> want = {"Triangle bisector 1", "Triangle bisector 2",
                                         "Triangle bisector 3", "Line 1", "Line 2"};
  EXPECT_EQ(ChooserEntries(2), want);
  EXPECT_EQ(ChooserEntries(0).size(), 3u);

  Model t({0, 90});
  t.Pure(1, -0.5);
  t.obs.chooserIndex = 4;
  ResetChooser(t.m, t.obs);
  EXPECT_EQ(t.obs.chooser, want);
  EXPECT_EQ(t.obs.chooserIndex, 0);
  ASSERT_EQ(t.obs.table.size(), 2u);
  EXPECT_EQ(t.obs.table[1], TableCells(1, t.m.allLines(1, 1)));
}

TEST(InfoTable, RefillEdgeCases) {
  Model t({0, 90});
  t.Pure(1, -0.5);
  struct Case {
    std::string name;
    int index;
    std::int64_t nlines;  // raised while placing, before the history has the rows
    int wantIndex;
    int wantRow;  // record row shown; -1 for zeros
  };
  const std::vector<Case> cases = {
      {"line 2", 4, 2, 4, 5},
      {"beyond the lines", 6, 2, 0, 1},
      {"no entry chosen", -1, 2, -1, 0},
      {"new line not yet recorded", 6, 4, 6, -1},
  };
  for (const Case& c : cases) {
    ModelState m = t.m;
    FakeObserver obs(m);
    m.nlines = c.nlines;
    obs.chooserIndex = c.index;
    RefillInfoTable(m, obs);
    EXPECT_EQ(obs.chooserIndex, c.wantIndex) << c.name;
    ASSERT_EQ(obs.table.size(), 2u) << c.name;
    for (int s = 0; s <= 1; ++s) {
      const LineData want = c.wantRow < 0 ? LineData{} : m.allLines(c.wantRow, s);
      EXPECT_EQ(obs.table[static_cast<std::size_t>(s)], TableCells(s, want)) << c.name;
    }
  }
}

}  // namespace
}  // namespace qd
