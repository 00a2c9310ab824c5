#include "model/single_step.h"

#include <cmath>

#include "model/shear_steps.h"

namespace qd {

namespace {

void RunStep(ModelState& m, ModelObserver& observer, StepKind kind) {
  switch (kind) {
    case StepKind::Pure: PureT(m, observer); break;
    case StepKind::Simple: SimpleT(m, observer); break;
    case StepKind::General: GeneralT(m, observer); break;
  }
}

}  // namespace

bool StepParamsValid(const ModelState& m, StepKind kind) {
  switch (kind) {
    case StepKind::Pure: return PureShearParamsValid(m.ex, m.ey);
    case StepKind::Simple: return SimpleShearParamsValid(m.gam);
    case StepKind::General: return GeneralShearParamsValid(m.ex, m.gam);
  }
  return false;
}

bool StepKeepsFinite(const ModelState& m, StepKind kind) {
  switch (kind) {
    case StepKind::Pure: return PureStepKeepsFinite(m, m.ex, m.ey);
    case StepKind::Simple: return SimpleStepKeepsFinite(m, m.gam);
    case StepKind::General: return GeneralStepKeepsFinite(m, m.ex, m.gam);
  }
  return false;
}

void ApplySingleStep(ModelState& m, ModelObserver& observer, StepKind kind) {
  m.nstep = m.nstep + 1;
  RunStep(m, observer, kind);
  m.pureShear = kind == StepKind::Pure;
  m.SimpleShear = kind == StepKind::Simple;
  m.GeneralShear = kind == StepKind::General;
  observer.RecordStep(LogEntryKind::SingleStep);
  observer.InvalidatePlot();
  observer.InvalidateMohr();
}

bool PreviousStepKind(const ModelState& m, StepKind& kind) {
  if (m.pureShear)
    kind = StepKind::Pure;
  else if (m.SimpleShear)
    kind = StepKind::Simple;
  else if (m.GeneralShear)
    kind = StepKind::General;
  else
    return false;
  return true;
}

RepeatResult RepeatPreviousStep(ModelState& m, ModelObserver& observer) {
  StepKind kind{};
  // Raising the counter without a step would leave a step with no particle
  // path column and no line records.
  if (!PreviousStepKind(m, kind)) return RepeatResult::NothingToRepeat;
  // A model file or an animation set-up may have left parameters that no step
  // can apply.
  if (!StepParamsValid(m, kind)) return RepeatResult::Refused;
  // Repeating a large step grows the objects geometrically; the repeat that
  // would overflow is refused.
  if (!StepKeepsFinite(m, kind)) return RepeatResult::Overflow;
  m.nstep = m.nstep + 1;
  RunStep(m, observer, kind);
  observer.InvalidatePlot();
  observer.InvalidateMohr();
  observer.RecordStep(LogEntryKind::SingleStep);
  return RepeatResult::Applied;
}

}  // namespace qd
