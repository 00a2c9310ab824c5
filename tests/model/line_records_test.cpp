#include "model/line_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/info_table.h"
#include "model/shear_steps.h"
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
      {2, {0, 0, nan, inf}, {"2", ".0", ".0", "NAN", "INF"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TableCells(c.step, c.d), c.want) << c.step;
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
