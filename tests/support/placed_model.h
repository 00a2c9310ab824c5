#pragma once
// A model with objects placed the way a drag on the plot canvas places them:
// a square box about a centre, the circle, the triangle and the lines built
// inside it, the box copied to its undeformed copy and step 0 recorded.

#include <cstdint>
#include <utility>
#include <vector>

#include "model/model_state.h"
#include "model/shear_steps.h"
#include "support/fake_observer.h"

namespace qd::test {

struct Placement {
  Vertex centre{600, 300};
  double halfSide = 100;
  bool circle = true;
  std::vector<double> angles;  // Langle of lines 1.., at most 4
};

// Fills m (a fresh state with the start values) and records step 0 through
// the observer.
void PlaceObjects(ModelState& m, FakeObserver& observer, const Placement& p = {});

// Sets one fossil outline per entry, each vertex given, and switches the
// fossils on. Undeformed copies equal the outlines.
void SetFossils(ModelState& m, const std::vector<std::vector<Vertex>>& outlines);

// A model placed with lines at `angles` (and the default square unless a
// centre and half side are given), with its recording window: the start of
// the tests that step a model.
struct PlacedModel {
  ModelState m;
  FakeObserver obs{m};

  explicit PlacedModel(std::vector<double> angles = {}, Vertex centre = Placement{}.centre,
                       double halfSide = Placement{}.halfSide) {
    Placement p;
    p.centre = centre;
    p.halfSide = halfSide;
    p.angles = std::move(angles);
    PlaceObjects(m, obs, p);
  }

  // One step of a rule, counted first as the commands count it.
  void Step(void (*rule)(ModelState&, ModelObserver&)) {
    ++m.nstep;
    rule(m, obs);
  }
  void Pure(double ex, double ey) {
    m.ex = ex;
    m.ey = ey;
    Step(PureT);
  }
  // A pure shear that stretches x by `stretch` and keeps the area.
  void PureStretch(double stretch) { Pure(stretch - 1, 1 / stretch - 1); }
  void Simple(double gam) {
    m.gam = gam;
    Step(SimpleT);
  }
};

// Every point a shear step moves: box corners 1-4, circle 1-72, triangle 1-9,
// line ends of lines 1..nlines, fossil vertices.
std::vector<Vertex> MovablePoints(const ModelState& m);

}  // namespace qd::test
