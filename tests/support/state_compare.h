#pragma once
// Whole-state comparison for the tests and the fuzz targets: names the first
// member in which two models differ, so that a "nothing changed" check says
// what did change. Plain C++, no test framework.

#include <string>

#include "model/model_state.h"
#include "support/fake_observer.h"

namespace qd::test {

// The name of the first member that differs, or "" when the models are equal.
inline std::string FirstDifference(const ModelState& a, const ModelState& b) {
#define QD_COMPARE(member) \
  if (!(a.member == b.member)) return #member
  QD_COMPARE(BoxCoords);
  QD_COMPARE(InitBoxCoords);
  QD_COMPARE(CircCenter);
  QD_COMPARE(circRad);
  QD_COMPARE(circCoords);
  QD_COMPARE(TriCoords);
  QD_COMPARE(InitTriCoords);
  QD_COMPARE(LnCoords);
  QD_COMPARE(InitLnCoords);
  QD_COMPARE(ParticlePaths);
  QD_COMPARE(nFossil);
  QD_COMPARE(nVertFossil);
  QD_COMPARE(fossil);
  QD_COMPARE(initfossil);
  QD_COMPARE(Langle);
  QD_COMPARE(firstLength);
  QD_COMPARE(prevLength);
  QD_COMPARE(firstTriLength);
  QD_COMPARE(prevTriLength);
  QD_COMPARE(allLines);
  QD_COMPARE(nlines);
  QD_COMPARE(nstep);
  QD_COMPARE(ex);
  QD_COMPARE(ey);
  QD_COMPARE(gam);
  QD_COMPARE(nFrames);
  QD_COMPARE(kFrame);
  QD_COMPARE(box);
  QD_COMPARE(circle);
  QD_COMPARE(triangle);
  QD_COMPARE(lines);
  QD_COMPARE(FossilEntered);
  QD_COMPARE(boxLines);
  QD_COMPARE(draggingObjects);
  QD_COMPARE(pureShear);
  QD_COMPARE(SimpleShear);
  QD_COMPARE(GeneralShear);
  QD_COMPARE(TriBisectors);
  QD_COMPARE(ShowUndeformed);
  QD_COMPARE(noColorByStrain);
  QD_COMPARE(undeformedGray);
  QD_COMPARE(UnDeformedOpacity);
  QD_COMPARE(boxStyle);
  QD_COMPARE(circleStyle);
  QD_COMPARE(triStyle);
  QD_COMPARE(fossilStyle);
  QD_COMPARE(lineStyle);
  QD_COMPARE(PaxesStyle);
  QD_COMPARE(LNFEstyle);
  QD_COMPARE(shortStyle);
  QD_COMPARE(lengStyle);
  QD_COMPARE(longStyle);
  QD_COMPARE(marks);
#undef QD_COMPARE
  return "";
}

// The same for everything the fake window records.
inline std::string FirstDifference(const FakeObserver& a, const FakeObserver& b) {
#define QD_COMPARE(member) \
  if (!(a.member == b.member)) return #member
  QD_COMPARE(table);
  QD_COMPARE(chooser);
  QD_COMPARE(chooserIndex);
  QD_COMPARE(chooserChanges);
  QD_COMPARE(recordedKinds);
  QD_COMPARE(log);
  QD_COMPARE(canvas.width);
  QD_COMPARE(canvas.height);
  QD_COMPARE(plotInvalidations);
  QD_COMPARE(mohrInvalidations);
  QD_COMPARE(marksChanges);
#undef QD_COMPARE
  return "";
}

}  // namespace qd::test
