/*
 * Strain conversions behind the deformation dialogs are checked value by value: the six linked
 * pure-shear measures derived from any one of them, constant-area pure shear from one measure,
 * angle and shear strain for simple shear, the three shear types of CalcShears, and an animation's
 * frame count and parameters. Where a field's text matters, values go through NumberToText, as the
 * fields show them.
 */
#include "model/strain_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/shear_steps.h"
#include "platform/number_text.h"

namespace qd {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// --- Pure shear: the linked measures as the dialog's fields show them --------

struct ChainCase {
  int input;
  double value;
  const char* texts[7];  // element k: field k as the default conversion writes it
};

// Fields 1 to 6 are horizontal and vertical extension, stretch and quadratic elongation, with the
// two stretches multiplying to 1. For ex = 0.5: stretches 1.5 and 0.6666667, ey = -0.3333333,
// elongations 2.25 and 0.4444444. An extension of -1 makes the other stretch infinite; a negative
// quadratic elongation has no real square root, leaving NAN in every other field.
TEST(LinkedPureMeasures, FieldsShowTheChainOfTheInput) {
  const ChainCase cases[] = {
      {kHorizontalExtension, 1, {"", "1", "-0.5", "2", "0.5", "4", "0.25"}},
      {kHorizontalExtension, 0.5, {"", "0.5", "-0.3333333", "1.5", "0.6666667", "2.25", "0.4444444"}},
      {kHorizontalExtension, 0, {"", "0", "0", "1", "1", "1", "1"}},
      {kHorizontalExtension, -3, {"", "-3", "-1.5", "-2", "-0.5", "4", "0.25"}},
      {kHorizontalExtension, -1, {"", "-1", "INF", "0", "INF", "0", "INF"}},
      {kVerticalStretch, 2, {"", "-0.5", "1", "0.5", "2", "0.25", "4"}},
      {kHorizontalStretch, 2, {"", "1", "-0.5", "2", "0.5", "4", "0.25"}},
      {kHorizontalQuadElong, 4, {"", "1", "-0.5", "2", "0.5", "4", "0.25"}},
      {kVerticalQuadElong, 0.25, {"", "1", "-0.5", "2", "0.5", "4", "0.25"}},
      {kHorizontalStretch, 0, {"", "-1", "INF", "0", "INF", "0", "INF"}},
      {kVerticalQuadElong, 0, {"", "INF", "-1", "INF", "0", "INF", "0"}},
      {kHorizontalQuadElong, -1, {"", "NAN", "NAN", "NAN", "NAN", "-1", "NAN"}},
  };
  for (const ChainCase& c : cases) {
    const auto v = LinkedPureMeasures(c.input, c.value);
    for (int k = 1; k <= 6; ++k)
      EXPECT_EQ(NumberToText(v[k]), c.texts[k]) << "input " << c.input << " = " << c.value << ", field " << k;
  }
}

TEST(LinkedPureMeasures, DerivedValueIsTheSameWhicheverFieldAsks) {
  // The cascade ends only if a derived field, asked again, writes the text it
  // already holds: the chain must be a pure function of the input.
  for (int input = 1; input <= 6; ++input)
    for (double value : {0.37, -0.8, 3.0, 1e-9, 123456.0}) {
      const auto a = LinkedPureMeasures(input, value);
      const auto b = LinkedPureMeasures(input, value);
      for (int k = 1; k <= 6; ++k) EXPECT_EQ(NumberToText(a[k]), NumberToText(b[k]));
    }
  // Inputs outside 1 to 6 leave those fields at 0.
  EXPECT_EQ(LinkedPureMeasures(0, 5)[1], 0);
  EXPECT_EQ(LinkedPureMeasures(7, 5)[3], 0);
}

// The typed measure fixes its own axis and equal area gives the other: a vertical quadratic
// elongation of 0.25 is a vertical stretch of 0.5, so horizontal stretch 2, ex = 1 and ey = -0.5.
TEST(PureShearFromMeasure, EnteredAxisThenConstantArea) {
  struct Case {
    int k;
    double m;
    double ex, ey;
  } const cases[] = {
      {kHorizontalExtension, 0.5, 0.5, 1 / 1.5 - 1},
      {kHorizontalStretch, 2, 1, -0.5},
      {kHorizontalQuadElong, 4, 1, -0.5},
      {kVerticalQuadElong, 0.25, 1, -0.5},
      {kVerticalExtension, 1, -0.5, 1},
      {kVerticalStretch, 2, -0.5, 1},
      {kHorizontalStretch, -2, -3, -1.5},  // negative stretches stay allowed
      {kHorizontalExtension, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const Extensions e = PureShearFromMeasure(c.k, c.m);
    EXPECT_DOUBLE_EQ(e.ex, c.ex) << c.k << " " << c.m;
    EXPECT_DOUBLE_EQ(e.ey, c.ey) << c.k << " " << c.m;
  }
}

TEST(PureShearFromMeasure, DegenerateEntriesAreNotValidSteps) {
  // What the dialog refuses: a stretch or quadratic elongation of 0, an
  // extension of -1, a negative quadratic elongation, anything not finite.
  const std::pair<int, double> refused[] = {
      {kHorizontalStretch, 0},     {kVerticalStretch, 0},        {kHorizontalExtension, -1},
      {kVerticalExtension, -1},    {kHorizontalQuadElong, 0},    {kVerticalQuadElong, -4},
      {kHorizontalExtension, kInf}, {kHorizontalExtension, kNaN}, {kHorizontalStretch, 1e308 * 10},
  };
  for (const auto& [k, m] : refused) {
    const Extensions e = PureShearFromMeasure(k, m);
    EXPECT_FALSE(PureShearParamsValid(e.ex, e.ey)) << k << " " << m;
  }
  const Extensions negative = PureShearFromMeasure(kHorizontalStretch, -2);
  EXPECT_TRUE(PureShearParamsValid(negative.ex, negative.ey));
}

// --- Simple shear ---------------------------------------------------------------

TEST(SimpleShearConversions, AngleAndStrain) {
  // The expected strain is the tangent of the angle over 57.2957795131 degrees per radian; angles
  // are not reduced first, yet 100 and -80, a half turn apart, share a tangent.
  EXPECT_DOUBLE_EQ(ShearStrainFromAngle(45), std::tan(45 / 57.2957795131));
  EXPECT_NEAR(ShearStrainFromAngle(45), 1, 1e-11);
  EXPECT_EQ(ShearStrainFromAngle(0), 0);
  EXPECT_NEAR(ShearStrainFromAngle(100), ShearStrainFromAngle(-80), 1e-9);  // not clamped
  EXPECT_NEAR(ShearStrainFromAngle(90), 2.06e12, 0.01e12);  // just short of a right angle
  EXPECT_NEAR(ShearStrainFromAngle(-90), -2.06e12, 0.01e12);
  EXPECT_NEAR(ShearStrainFromAngle(270), 6.88e11, 0.01e11);

  // The inverse: arctangent times the same factor, so a strain of 90 is about 89.3634 degrees and
  // -infinity is -90; 0.25 is shown with seven significant digits.
  EXPECT_DOUBLE_EQ(AngleFromShearStrain(1), std::atan(1.0) * 57.2957795131);
  EXPECT_NEAR(AngleFromShearStrain(90), 89.3634, 1e-4);
  EXPECT_EQ(NumberToText(AngleFromShearStrain(0.25)), "14.03624");
  EXPECT_NEAR(AngleFromShearStrain(-kInf), -90, 1e-9);
}

// Every angle whose tangent is a right angle's, whole half turns apart, and
// nothing next to them: their strains all come out huge but finite, so only
// the value read tells them apart.
TEST(SimpleShearConversions, RightAnglesMeanInfiniteShear) {
  // "9e1" and the long decimal both parse to exactly 90.0, and 90 + 180 * 1000 lies a whole number
  // of half turns away.
  for (const double degrees : {90.0, -90.0, 270.0, -270.0, 450.0, -450.0, 90.0 + 180.0 * 1000, ParseLenient("9e1"),
                               ParseLenient("90.00000000000000001")})
    EXPECT_TRUE(AngleGivesInfiniteShear(degrees)) << degrees;
  // One double either side of 90 is already not a right angle.
  for (const double degrees : {0.0, 45.0, -45.0, 89.9999, 90.0001, std::nextafter(90.0, 0.0),
                               std::nextafter(90.0, 100.0), 100.0, 180.0, -180.0, 360.0, 900.0, kInf, -kInf, kNaN})
    EXPECT_FALSE(AngleGivesInfiniteShear(degrees)) << degrees;
  EXPECT_GT(std::fabs(ShearStrainFromAngle(450)), 1e11);  // what the refusal spares the model
}

// --- General shear ----------------------------------------------------------------

TEST(CalcShears, HorizontalStretchTwoShearStrainOneUnderEachType) {
  // The second and third arguments give ex = 1 and ey = -0.5; the type says which gamma the first
  // argument is. gammaSP is a quarter and gammaEF half of gammaPS, and gam is 2 ln 2 / 3 times
  // gammaPS, about 0.4621 for gammaPS 1.
  struct Case {
    ShearType type;
    double gammaPS, gammaSP, gammaEF;
  } const cases[] = {
      {ShearType::PureSimple, 1, 0.25, 0.5},
      {ShearType::SimplePure, 4, 1, 2},
      {ShearType::Effective, 2, 0.5, 1},
  };
  for (const Case& c : cases) {
    const GeneralShearValues v = CalcShears(1, 2, 0.5, c.type);
    EXPECT_DOUBLE_EQ(v.gammaPS, c.gammaPS);
    EXPECT_DOUBLE_EQ(v.gammaSP, c.gammaSP);
    EXPECT_DOUBLE_EQ(v.gammaEF, c.gammaEF);
    EXPECT_EQ(v.ex, 1);
    EXPECT_EQ(v.ey, -0.5);
    EXPECT_DOUBLE_EQ(v.gam, 2 * std::log(2.0) * c.gammaPS / 3);
    // The general step turns gam into its shear term; that is gammaEF.
    const double a = 1 + v.ex;
    EXPECT_DOUBLE_EQ(v.gam * (a - 1 / a) / (2 * std::log(a)), c.gammaEF);
  }
  EXPECT_NEAR(CalcShears(1, 2, 0.5, ShearType::PureSimple).gam, 0.4621, 1e-4);
}

// With 1 as second and third argument, every gamma and gam equal the typed 0.5; a third argument
// of 1 gives this even when the second is NaN.
TEST(CalcShears, StretchOneIsASimpleShear) {
  for (ShearType type : {ShearType::PureSimple, ShearType::SimplePure, ShearType::Effective}) {
    const GeneralShearValues v = CalcShears(0.5, 1, 1, type);
    EXPECT_EQ(v.gam, 0.5);
    EXPECT_EQ(v.gammaPS, 0.5);
    EXPECT_EQ(v.gammaSP, 0.5);
    EXPECT_EQ(v.gammaEF, 0.5);
    EXPECT_EQ(v.ex, 0);
  }
  EXPECT_EQ(CalcShears(0.7, kNaN, 1, ShearType::PureSimple).gam, 0.7);
}

TEST(CalcShears, TypeSwitchKeepsTheDeformation) {
  // Reading the values of another type back under that type gives the same
  // step (what the dialog's type switch relies on).
  const GeneralShearValues ps = CalcShears(1, 2, 0.5, ShearType::PureSimple);
  for (ShearType type : {ShearType::SimplePure, ShearType::Effective}) {
    // From the PureSimple result, GammaOfType gives 0.25 for SimplePure and 0.5 for Effective.
    const GeneralShearValues other = CalcShears(GammaOfType(ps, type), 2, 0.5, type);
    EXPECT_DOUBLE_EQ(other.gam, ps.gam);
  }
}

// A second argument of 0 or less gives a horizontal stretch that is not positive.
TEST(CalcShears, NonPositiveStretchIsNoValidGeneralStep) {
  for (double sx : {0.0, -1.0, -0.5}) {
    const GeneralShearValues v = CalcShears(1, sx, 1, ShearType::PureSimple);
    EXPECT_FALSE(GeneralShearParamsValid(v.ex, v.gam)) << sx;
  }
  const GeneralShearValues fine = CalcShears(1, 0.25, 4, ShearType::PureSimple);
  EXPECT_TRUE(GeneralShearParamsValid(fine.ex, fine.gam));
}

// --- Animation ----------------------------------------------------------------------

TEST(FrameCount, TruncatesTowardZeroAndSaturates) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  const std::pair<double, std::int64_t> cases[] = {
      {12.9, 12},  {-2.5, -2},       {3, 3},           {0, 0},         {0.99, 0},
      {kNaN, 0},   {kInf, kMax},      {-kInf, kMin},    {1e300, kMax},  {-1e300, kMin},
      {9223372036854775808.0, kMax},  {-9223372036854775808.0, kMin},
      {9223372036854774784.0, 9223372036854774784LL},
  };
  for (const auto& [value, frames] : cases) EXPECT_EQ(FrameCount(value), frames) << value;
}

// 12.9 frames truncate to 12, and ex = 0.1 pairs with ey = 1/1.1 - 1, about -0.0909, to keep the
// area.
TEST(AnimationSetup, SimpleAndPureFrames) {
  const AnimationSetup simple = SimpleShearAnimation(10, 45);
  EXPECT_FALSE(simple.pure);
  EXPECT_EQ(simple.nFrames, 10);
  EXPECT_NEAR(simple.gam, 1, 1e-11);
  EXPECT_TRUE(AnimationSetupValid(simple));
  EXPECT_TRUE(AnimationSetupValid(SimpleShearAnimation(3, 90)));  // very large, but finite

  const AnimationSetup pure = PureShearAnimation(12.9, 0.1);
  EXPECT_TRUE(pure.pure);
  EXPECT_EQ(pure.nFrames, 12);
  EXPECT_EQ(pure.ex, 0.1);
  EXPECT_DOUBLE_EQ(pure.ey, 1 / 1.1 - 1);
  EXPECT_NEAR(pure.ey, -0.0909, 1e-4);
  EXPECT_TRUE(AnimationSetupValid(pure));

  // Increments that break a frame are refused.
  EXPECT_FALSE(AnimationSetupValid(PureShearAnimation(5, -1)));
  EXPECT_FALSE(AnimationSetupValid(PureShearAnimation(5, kInf)));
  EXPECT_FALSE(AnimationSetupValid(PureShearAnimation(5, 1e308 * 10)));
  EXPECT_FALSE(AnimationSetupValid(SimpleShearAnimation(5, kNaN)));
  EXPECT_TRUE(AnimationSetupValid(PureShearAnimation(5, -3)));  // negative stretch: a flip, not a collapse
}

// The simple setup writes nFrames and gam, keeps ex and the SimpleShear flag, and restarts kFrame
// at 0; the pure setup then writes ex and sets pureShear, keeps gam and stores -3 frames as given.
TEST(AnimationSetup, ApplyWritesOnlyItsKind) {
  ModelState m;
  m.ex = 0.5;
  m.ey = 1 / 1.5 - 1;
  m.gam = 0.3;
  m.kFrame = 7;
  m.SimpleShear = true;
  ApplyAnimationSetup(m, SimpleShearAnimation(4, 45));
  EXPECT_EQ(m.nFrames, 4);
  EXPECT_NEAR(m.gam, 1, 1e-11);
  EXPECT_EQ(m.ex, 0.5);
  EXPECT_FALSE(m.pureShear);
  EXPECT_TRUE(m.SimpleShear);
  EXPECT_EQ(m.kFrame, 0);

  ApplyAnimationSetup(m, PureShearAnimation(-3, 0.1));
  EXPECT_EQ(m.nFrames, -3);
  EXPECT_EQ(m.ex, 0.1);
  EXPECT_NEAR(m.gam, 1, 1e-11);
  EXPECT_TRUE(m.pureShear);
}

}  // namespace
}  // namespace qd
