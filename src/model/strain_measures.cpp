#include "model/strain_measures.h"

#include <cmath>
#include <limits>

#include "model/shear_steps.h"
#include "model/types.h"

namespace qd {

namespace {

// All six measures from the two stretches, by the one chain every input
// shares: extension = stretch - 1, quadratic elongation = stretch squared.
std::array<double, 7> FromStretches(double Sh, double Sv) {
  return {0, Sh - 1, Sv - 1, Sh, Sv, std::pow(Sh, 2), std::pow(Sv, 2)};
}

// Area is kept: the other stretch is the reciprocal of the one derived.
std::array<double, 7> FromHorizontalStretch(double Sh) { return FromStretches(Sh, 1 / Sh); }
std::array<double, 7> FromVerticalStretch(double Sv) { return FromStretches(1 / Sv, Sv); }

}  // namespace

std::array<double, 7> LinkedPureMeasures(int input, double value) {
  // Each input first gives its own axis's stretch; everything else follows
  // from that stretch, so that a derived field shows the same text whichever
  // handler writes it.
  std::array<double, 7> measures{};
  switch (input) {
    case kHorizontalExtension: measures = FromHorizontalStretch(value + 1); break;
    case kVerticalExtension: measures = FromVerticalStretch(value + 1); break;
    case kHorizontalStretch: measures = FromHorizontalStretch(value); break;
    case kVerticalStretch: measures = FromVerticalStretch(value); break;
    // The other direction's elongation is the square of the reciprocal
    // stretch, not the reciprocal of the input.
    case kHorizontalQuadElong: measures = FromHorizontalStretch(std::sqrt(value)); break;
    case kVerticalQuadElong: measures = FromVerticalStretch(std::sqrt(value)); break;
    default: return measures;
  }
  // The input's own field keeps the value as given, not as derived back.
  measures[static_cast<std::size_t>(input)] = value;
  return measures;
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

bool AngleGivesInfiniteShear(double degrees) {
  // fmod is exact, so no rounding decides which values count.
  return std::isfinite(degrees) && std::fabs(std::fmod(degrees, 180.0)) == 90.0;
}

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
  // The animation is the step the user chose last, as a single step's Okay
  // records one: Repeat with Previous Params then applies one more frame, not
  // a single step of a kind chosen before the animation.
  m.pureShear = setup.pure;
  m.SimpleShear = !setup.pure;
  m.GeneralShear = false;
  m.kFrame = 0;
}

}  // namespace qd
