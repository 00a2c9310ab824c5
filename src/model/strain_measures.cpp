#include "model/strain_measures.h"

#include <cmath>
#include <limits>

#include "model/shear_steps.h"
#include "model/types.h"

namespace qd {

std::array<double, 7> LinkedPureMeasures(int input, double value) {
  double eh = 0, ev = 0, Sh = 0, Sv = 0, lh = 0, lv = 0;
  // Each input has its own chain, in this order of operations, so that a
  // derived field shows the same text whichever handler writes it.
  switch (input) {
    case kHorizontalExtension:
      eh = value;
      Sh = eh + 1;
      Sv = 1 / Sh;
      ev = Sv - 1;
      lh = std::pow(Sh, 2);
      lv = std::pow(Sv, 2);
      break;
    case kVerticalExtension:
      ev = value;
      Sv = ev + 1;
      Sh = 1 / Sv;
      eh = Sh - 1;
      lh = std::pow(Sh, 2);
      lv = std::pow(Sv, 2);
      break;
    case kHorizontalStretch:
      Sh = value;
      eh = Sh - 1;
      Sv = 1 / Sh;
      ev = Sv - 1;
      lh = std::pow(Sh, 2);
      lv = std::pow(Sv, 2);
      break;
    case kVerticalStretch:
      Sv = value;
      ev = Sv - 1;
      Sh = 1 / Sv;
      eh = Sh - 1;
      lh = std::pow(Sh, 2);
      lv = std::pow(Sv, 2);
      break;
    case kHorizontalQuadElong:
      lh = value;
      Sh = std::sqrt(lh);
      eh = Sh - 1;
      Sv = 1 / Sh;
      ev = Sv - 1;
      // The other direction's elongation is the square of the reciprocal
      // stretch, not the reciprocal of the input.
      lv = std::pow(Sv, 2);
      break;
    case kVerticalQuadElong:
      lv = value;
      Sv = std::sqrt(lv);
      ev = Sv - 1;
      Sh = 1 / Sv;
      eh = Sh - 1;
      lh = std::pow(Sh, 2);
      break;
    default:
      break;
  }
  return {0, eh, ev, Sh, Sv, lh, lv};
}

Extensions PureShearFromMeasure(int k, double m) {
  Extensions e;
  switch (k) {
    case kHorizontalExtension: e.ex = m; break;
    case kVerticalExtension: e.ey = m; break;
    case kHorizontalStretch: e.ex = m - 1; break;
    case kVerticalStretch: e.ey = m - 1; break;
    case kHorizontalQuadElong: e.ex = std::sqrt(m) - 1; break;
    case kVerticalQuadElong: e.ey = std::sqrt(m) - 1; break;
    default: return e;
  }
  // The entered axis is stored first; the other follows from the stored value.
  if (k % 2 == 1)
    e.ey = 1 / (1 + e.ex) - 1;
  else
    e.ex = 1 / (1 + e.ey) - 1;
  return e;
}

double ShearStrainFromAngle(double degrees) { return std::tan(degrees / kDegreesPerRadian); }

double AngleFromShearStrain(double gam) { return std::atan(gam) * kDegreesPerRadian; }

GeneralShearValues CalcShears(double gamma, double sx, double sy, ShearType type) {
  GeneralShearValues v;
  v.sx = sx;
  v.sy = sy;
  v.ex = sx - 1;
  v.ey = sy - 1;
  switch (type) {
    case ShearType::PureSimple:
      v.gammaPS = gamma;
      v.gammaEF = gamma / sx;
      v.gammaSP = v.gammaPS / (sx * sx);
      break;
    case ShearType::SimplePure:
      v.gammaSP = gamma;
      v.gammaPS = sx * sx * v.gammaSP;
      v.gammaEF = sx * sx * v.gammaSP / sx;
      break;
    case ShearType::Effective:
      v.gammaEF = gamma;
      v.gammaPS = gamma * sx;
      v.gammaSP = gamma / sx;
      break;
  }
  // Without a stretch the step is a plain simple shear of the entered strain.
  if (sx == 1 || std::isnan(sx))
    v.gam = gamma;
  else
    v.gam = 2 * std::log(sx) * v.gammaPS / (sx * sx - 1);
  return v;
}

double GammaOfType(const GeneralShearValues& v, ShearType type) {
  switch (type) {
    case ShearType::PureSimple: return v.gammaPS;
    case ShearType::SimplePure: return v.gammaSP;
    case ShearType::Effective: return v.gammaEF;
  }
  return v.gammaPS;
}

std::int64_t FrameCount(double steps) {
  if (std::isnan(steps)) return 0;
  // 2^63 is exactly representable; everything below it truncates into range.
  constexpr double kTop = 9223372036854775808.0;
  if (steps >= kTop) return std::numeric_limits<std::int64_t>::max();
  if (steps < -kTop) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(steps));
}

AnimationSetup SimpleShearAnimation(double steps, double degrees) {
  AnimationSetup s;
  s.pure = false;
  s.nFrames = FrameCount(steps);
  s.gam = ShearStrainFromAngle(degrees);
  return s;
}

AnimationSetup PureShearAnimation(double steps, double increment) {
  AnimationSetup s;
  s.pure = true;
  s.nFrames = FrameCount(steps);
  s.ex = increment;
  s.ey = 1 / (1 + s.ex) - 1;
  return s;
}

bool AnimationSetupValid(const AnimationSetup& setup) {
  return setup.pure ? PureShearParamsValid(setup.ex, setup.ey) : SimpleShearParamsValid(setup.gam);
}

void ApplyAnimationSetup(ModelState& m, const AnimationSetup& setup) {
  m.nFrames = setup.nFrames;
  if (setup.pure) {
    m.ex = setup.ex;
    m.ey = setup.ey;
  } else {
    m.gam = setup.gam;
  }
  m.pureShear = setup.pure;
  m.kFrame = 0;
}

}  // namespace qd
