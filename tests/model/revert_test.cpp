#include "model/revert.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/info_table.h"
#include "model/object_transforms.h"
#include "model/shear_steps.h"
#include "support/fake_observer.h"
#include "support/placed_model.h"

namespace qd {
namespace {

using test::SetFossils;

struct Model : test::PlacedModel {
  explicit Model(std::vector<double> angles) : PlacedModel(std::move(angles)) {
    SetFossils(m, {{{550, 250}, {650, 260}, {640, 380}}});
  }
  void Steps(int k) {
    for (int i = 0; i < k; ++i) Step(i % 3 == 0 ? PureT : i % 3 == 1 ? SimpleT : GeneralT);
  }
};

TEST(RevertModel, AfterManyStepsBackToStepZero) {
  Model t({30, -999, 90});
  const ModelState placed = t.m;
  t.m.ex = 0.3;
  t.m.ey = 1 / 1.3 - 1;
  t.m.gam = 0.4;
  t.m.GeneralShear = true;
  t.obs.SelectChooserRow(4);  // "Line 2" stays chosen
  t.Steps(7);
  t.m.FossilEntered = false;  // fossils go back whether or not they take part

  RevertModel(t.m, t.obs);

  EXPECT_EQ(t.m.nstep, 0);
  EXPECT_EQ(t.m.BoxCoords, placed.BoxCoords);
  EXPECT_EQ(t.m.circCoords, placed.circCoords);  // rebuilt exactly as placed
  EXPECT_EQ(t.m.TriCoords, placed.TriCoords);
  EXPECT_EQ(t.m.LnCoords, placed.LnCoords);
  EXPECT_EQ(t.m.prevLength[1], placed.firstLength[1]);
  // Objects never rescaled keep the very first lengths the placing measured.
  EXPECT_EQ(t.m.firstLength, placed.firstLength);
  EXPECT_EQ(t.m.firstTriLength, placed.firstTriLength);
  EXPECT_EQ(t.m.prevTriLength, placed.firstTriLength);
  EXPECT_EQ(t.m.fossil, placed.initfossil);
  EXPECT_EQ(t.m.ParticlePaths.ColBound(), 0);  // one column
  EXPECT_EQ(t.m.ParticlePaths, placed.ParticlePaths);
  EXPECT_EQ(t.m.allLines.ColBound(), 0);
  EXPECT_EQ(t.m.allLines, placed.allLines);
  // Parameters and the kind of the last step survive for Repeat.
  EXPECT_EQ(t.m.gam, 0.4);
  EXPECT_TRUE(t.m.GeneralShear);

  EXPECT_EQ(t.obs.recordedKinds, std::vector<std::string>{"Start of Run"});
  EXPECT_EQ(t.obs.chooserIndex, 4);
  ASSERT_EQ(t.obs.table.size(), 1u);
  EXPECT_EQ(t.obs.table[0], TableCells(0, placed.allLines(5, 0)));

  // The next step writes column 1.
  t.m.FossilEntered = true;
  t.Steps(1);
  EXPECT_EQ(t.m.ParticlePaths.ColBound(), 1);
  EXPECT_EQ(t.m.allLines.ColBound(), 1);
  EXPECT_EQ(t.obs.table.size(), 2u);
}

// A rescale of the undeformed copies changes the lengths a revert restores:
// the new run's first lengths are those, so the header, the table and the
// strain colours all compare each step with the same step 0.
TEST(RevertModel, AfterARescaleTheRunStartsFromTheRestoredLengths) {
  for (const bool alsoInitial : {true, false}) {
    SCOPED_TRACE(alsoInitial);
    Model t({0, 60});
    t.Pure(0.5, 1 / 1.5 - 1);
    ASSERT_TRUE(RescaleObjects(t.m, 50, alsoInitial));
    RevertModel(t.m, t.obs);
    t.Pure(0.2, 1 / 1.2 - 1);

    for (int r = 1; r <= 5; ++r) {
      SCOPED_TRACE(r);
      const double first = r <= 3 ? t.m.firstTriLength[r] : t.m.firstLength[r - 3];
      EXPECT_EQ(first, t.m.allLines(r, 0).length);
      // The table's finite extension and the plot's comparison agree.
      const double finiteExt = t.m.allLines(r, 1).finiteExt;
      EXPECT_NEAR(finiteExt, t.m.allLines(r, 1).length / first - 1, 1e-12);
    }
    EXPECT_NEAR(t.m.firstTriLength[1], alsoInitial ? 0.5 * Model({0, 60}).m.firstTriLength[1]
                                                   : Model({0, 60}).m.firstTriLength[1], 1e-9);
  }
}

TEST(RevertModel, AtStepZeroRestartsTheTableAndTheLog) {
  Model t({45});
  t.obs.table.push_back(TableRowCells{"stray", "", "", "", ""});
  RevertModel(t.m, t.obs);
  RevertModel(t.m, t.obs);
  EXPECT_EQ(t.obs.recordedKinds, (std::vector<std::string>{"Start of Run", "Start of Run"}));
  ASSERT_EQ(t.obs.table.size(), 1u);
  EXPECT_EQ(t.obs.table[0][0], "0");
}

TEST(RevertModel, WithoutLinesTheParticlePathsKeepTheirShape) {
  Model t({});
  t.m.ParticlePaths.Resize(8, 3);
  t.m.gam = 0.2;
  t.Steps(3);
  RevertModel(t.m, t.obs);
  EXPECT_EQ(t.m.ParticlePaths.RowBound(), 8);
  EXPECT_EQ(t.m.ParticlePaths.ColBound(), 3);
  EXPECT_EQ(t.m.allLines.RowBound(), 3);
  EXPECT_EQ(t.m.allLines.ColBound(), 0);
}

}  // namespace
}  // namespace qd
