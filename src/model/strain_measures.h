#pragma once
// The arithmetic behind the deformation dialogs, kept free of widgets so that
// it can be tested by tables: the six linked measures of a pure shear, the
// angle and strain of a simple shear, the three readings of the shear of a
// general shear (CalcShears), and the parameters of an animation.
//
// Every formula uses plain IEEE arithmetic with no checks: a stretch of 0
// gives infinities and a negative quadratic elongation NaN, which the fields
// show as they come. Whether a result may be applied to the model is a
// separate question, answered by the validators of shear_steps.h.

#include <array>
#include <cstdint>

#include "model/model_state.h"

namespace qd {

// --- Pure shear: six linked measures ------------------------------------------
//
// Measure k (1..6) is the measure of field k of the pure shear dialog:
// 1 horizontal extension, 2 vertical extension, 3 horizontal stretch,
// 4 vertical stretch, 5 horizontal quadratic elongation, 6 vertical quadratic
// elongation. Area is kept: the two stretches are reciprocal.
enum PureMeasure : int {
  kHorizontalExtension = 1,
  kVerticalExtension = 2,
  kHorizontalStretch = 3,
  kVerticalStretch = 4,
  kHorizontalQuadElong = 5,
  kVerticalQuadElong = 6,
};

// All six measures derived from the value of measure `input` (1..6), element k
// measure k (element 0 unused). The input's own element holds the value as
// given. The chain of each input is fixed (e.g. from the horizontal
// extension: Sh = eh + 1, Sv = 1 / Sh, ev = Sv - 1, quadratic elongations as
// the squares of the stretches), so every field derived from one input gets
// the same number whichever handler computes it. An input outside 1..6 gives
// all zeros.
std::array<double, 7> LinkedPureMeasures(int input, double value);

struct Extensions {
  double ex = 0;
  double ey = 0;
};

// The extensions a pure shear step applies for the value m of measure k: the
// entered axis first (m, m - 1 or sqrt(m) - 1), the other axis by constant
// area as 1 / (1 + e) - 1 of the stored value.
Extensions PureShearFromMeasure(int k, double m);

// --- Simple shear: angle and strain -------------------------------------------

// Shear strain of an angular shear in degrees: tan(deg / 57.2957795131).
double ShearStrainFromAngle(double degrees);
// Angular shear in degrees of a shear strain: atan(gam) * 57.2957795131.
double AngleFromShearStrain(double gam);

// Whether an angular shear, as read from its field, is a right angle: 90 or
// -90, or one of them give or take whole half turns (270, -270, 450, ...).
// Angles beyond 90 are taken as their tangent reads them (100 shears like
// -80), so all of these mean an infinite shear, although the tangent of the
// rounded constant comes out finite and huge. Exact on the value read, so
// 89.9999 and 90.0001 are angles like any other. Not finite: false.
bool AngleGivesInfiniteShear(double degrees);

// --- General shear ----------------------------------------------------------------

// How the entered shear combines with the pure shear: applied after it
// ("pure, simple"), before it ("simple, pure") or as the shear term of the
// combined deformation ("effective shear strain").
enum class ShearType { PureSimple, SimplePure, Effective };

struct GeneralShearValues {
  double sx = 0;       // horizontal stretch
  double sy = 0;       // vertical stretch
  double gammaPS = 0;  // the shear read as applied after the pure shear
  double gammaSP = 0;  // ... before it
  double gammaEF = 0;  // ... as the shear term of the whole step
  double ex = 0;       // sx - 1
  double ey = 0;       // sy - 1
  double gam = 0;      // the value the general step turns into its shear term
};

// The general shear dialog's CalcShears from the entered shear strain `gamma`,
// the two stretches as read and the shear type: the three readings of the
// shear, ex = sx - 1, ey = sy - 1, and gam = 2 ln(sx) gammaPS / (sx^2 - 1), so
// that the general step's shear term gam (a - 1/a) / (2 ln a) equals gammaEF.
// For sx exactly 1 (or NaN) gam is the entered gamma.
GeneralShearValues CalcShears(double gamma, double sx, double sy, ShearType type);

// The reading of the shear under one type.
double GammaOfType(const GeneralShearValues& v, ShearType type);

// --- Animation --------------------------------------------------------------------

// A number of frames from a typed number: truncated toward zero; NaN gives 0;
// values beyond the 64-bit range give its nearest end.
std::int64_t FrameCount(double steps);

struct AnimationSetup {
  bool pure = false;        // pure shear frames, else simple shear frames
  std::int64_t nFrames = 0;
  double gam = 0;           // simple: shear strain of one frame
  double ex = 0;            // pure: extensions of one frame
  double ey = 0;
};

// Simple shear frames of `degrees` angular shear each.
AnimationSetup SimpleShearAnimation(double steps, double degrees);
// Pure shear frames of horizontal extension `increment` each, area kept.
AnimationSetup PureShearAnimation(double steps, double increment);

// Whether every frame of the set-up is a sound step: finite parameters and
// no stretch of 0.
bool AnimationSetupValid(const AnimationSetup& setup);

// Writes the set-up into the model: nFrames, the frame's parameters of its
// kind (the other kind's stay), the step-kind flags (its kind's set, the
// other two cleared, so that Repeat applies one frame), and kFrame = 0.
void ApplyAnimationSetup(ModelState& m, const AnimationSetup& setup);

}  // namespace qd
