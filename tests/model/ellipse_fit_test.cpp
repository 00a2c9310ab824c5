#include "model/ellipse_fit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/object_transforms.h"
#include "model/shear_steps.h"
#include "support/fake_observer.h"
#include "support/placed_model.h"

namespace qd {
namespace {

using test::FakeObserver;
using test::PlaceObjects;

using Model = test::PlacedModel;  // circle of radius 100 about (600, 300)

// Orientations are lines: 90 and -90 are the same direction.
double LineAngleDistance(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 180.0);
  return std::min(d, 180 - d);
}

bool AllFinite(const StrainEllipse& e) {
  for (double v : {e.longAxis, e.shortAxis, e.s1, e.s2, e.longAngle, e.shortAngle, e.lnfe1, e.lnfe2})
    if (!std::isfinite(v)) return false;
  return true;
}

TEST(EllipseFit, WorkedExamples) {
  const double tan30 = std::tan(30 / kDegreesPerRadian);
  struct Case {
    std::string name;
    std::function<void(Model&)> deform;
    double longAxis, shortAxis, s1, s2, longAngle, lnfe1, lnfe2;
  };
  const std::vector<Case> cases = {
      {"pure shear, stretch 2", [](Model& t) { t.Pure(1, -0.5); }, 400, 100, 2, 0.5, 0,
       -26.565051177077994, 26.565051177077994},
      {"pure shear, stretch 1.5", [](Model& t) { t.Pure(0.5, 1 / 1.5 - 1); }, 300, 200 / 1.5, 1.5,
       1 / 1.5, 0, -33.690067525979785, 33.690067525979785},
      {"pure shear, vertical stretch 2", [](Model& t) { t.Pure(-0.5, 1); }, 400, 100, 2, 0.5, 90,
       63.434948822922006, -63.434948822922006},
      {"simple shear, gam tan 30", [tan30](Model& t) { t.Simple(tan30); }, 265.90162686554834,
       150.43157302766626, 1.3295081343277417, 0.7521578651383313, 36.948943124009844, 0,
       73.89788624801969},
  };
  for (const Case& c : cases) {
    Model t;
    c.deform(t);
    const StrainEllipse e = FitStrainEllipse(t.m);
    ASSERT_TRUE(e.Accepted()) << c.name;
    EXPECT_NEAR(e.longAxis, c.longAxis, 1e-6) << c.name;
    EXPECT_NEAR(e.shortAxis, c.shortAxis, 1e-6) << c.name;
    EXPECT_NEAR(e.s1, c.s1, 1e-9) << c.name;
    EXPECT_NEAR(e.s2, c.s2, 1e-9) << c.name;
    EXPECT_LT(LineAngleDistance(e.longAngle, c.longAngle), 1e-6) << c.name << " " << e.longAngle;
    EXPECT_LT(LineAngleDistance(e.shortAngle, c.longAngle + 90), 1e-6) << c.name;
    EXPECT_NEAR(e.lnfe1, c.lnfe1, 1e-6) << c.name;
    EXPECT_NEAR(e.lnfe2, c.lnfe2, 1e-6) << c.name;
    for (double a : {e.longAngle, e.shortAngle, e.lnfe1, e.lnfe2}) {
      EXPECT_LE(a, 90) << c.name;
      EXPECT_GT(a, -90) << c.name;
    }
  }
}

// With no strain every direction keeps its length and the fitted axes point
// wherever rounding puts them. The lines of no finite elongation then lie 45
// degrees either side of the long axis (the limit of a vanishing strain that
// keeps the area), never NaN.
TEST(EllipseFit, UndeformedCircleGivesFiniteResults) {
  for (double radius : {100.0, 37.0, 250.5, 1.0}) {
    test::Placement p;
    p.halfSide = radius;
    ModelState m;
    FakeObserver obs(m);
    PlaceObjects(m, obs, p);
    const StrainEllipse e = FitStrainEllipse(m);
    ASSERT_TRUE(e.Accepted()) << radius;
    EXPECT_TRUE(AllFinite(e)) << radius;
    EXPECT_NEAR(e.s1, 1, 1e-9) << radius;
    EXPECT_NEAR(e.s2, 1, 1e-9) << radius;
    EXPECT_NEAR(e.longAxis, 2 * radius, 1e-9 * radius) << radius;
    EXPECT_NEAR(LineAngleDistance(e.lnfe1, e.longAngle), 45, 1e-9) << radius;
    EXPECT_NEAR(LineAngleDistance(e.lnfe2, e.longAngle), 45, 1e-9) << radius;
    EXPECT_NEAR(LineAngleDistance(e.lnfe1, e.lnfe2), 90, 1e-9) << radius;
  }
}

// Without strain the +-45 degree lines are brought into -90..90 wherever the
// long axis points; with strain the one-sided reduction stays as it is.
TEST(EllipseFit, LinesWithoutStrainStayWithinPlusMinus90) {
  struct Case {
    double longAngle, s1, s2, lnfe1, lnfe2;
  };
  const Case cases[] = {
      {-81.57, 1, 1, 53.43, -36.57},  // was -126.57
      {-45, 1, 1, -90, 0},            // -90 is not below -90: kept
      {-44.99, 1, 1, -89.99, 0.01},
      {0, 1, 1, -45, 45},
      {60, 1, 1, 15, -75},            // 105 reduced by 180 as before
      {90, 1, 1, 45, -45},
      {-90, 1, 1, 45, -45},
      {-81.57, 1 + 1e-12, 1, 53.43, -36.57},
      // Measured strain: the reduction alone, as the log has always shown it.
      {-81.57, 2, 0.5, -81.57 - 26.565051177077994, -81.57 + 26.565051177077994},
  };
  for (const Case& c : cases) {
    double lnfe1 = 0, lnfe2 = 0;
    LinesOfNoFiniteElongation(c.longAngle, c.s1, c.s2, lnfe1, lnfe2);
    EXPECT_NEAR(lnfe1, c.lnfe1, 1e-9) << c.longAngle << " " << c.s1;
    EXPECT_NEAR(lnfe2, c.lnfe2, 1e-9) << c.longAngle << " " << c.s1;
  }
}

// A change of area within the 10 % the fit accepts can stretch or shorten
// every direction; no line keeps its length then, and the lines of no finite
// elongation take the direction nearest to it.
TEST(EllipseFit, StretchesOnOneSideOfOneGiveTheNearestDirection) {
  struct Case {
    double ex, ey;
    double lnfe;  // both lines
  };
  const std::vector<Case> cases = {
      {0.05, 0.02, 90},    // all lengthen: the short axis, vertical
      {-0.02, -0.05, 0},   // all shorten: the long axis, horizontal
      {0.06, 0, 90},       // vertical keeps its length exactly
  };
  for (const Case& c : cases) {
    Model t;
    t.Pure(c.ex, c.ey);
    const StrainEllipse e = FitStrainEllipse(t.m);
    ASSERT_TRUE(e.Accepted()) << c.ex << " " << c.ey;
    EXPECT_LT(LineAngleDistance(e.lnfe1, c.lnfe), 1e-4) << c.ex << " " << c.ey << " " << e.lnfe1;
    EXPECT_LT(LineAngleDistance(e.lnfe2, c.lnfe), 1e-4) << c.ex << " " << c.ey << " " << e.lnfe2;
  }
}

// The ellipse and its lines of no finite elongation that a deformation F
// (2 x 2, y growing downward) makes of the unit circle: the principal
// stretches from F F^T, the long axis's direction counter-clockwise on the
// screen, in extended precision.
struct Truth {
  double s1, s2, longAngle, lnfe1, lnfe2;
};

using Wide = long double;
using Matrix = std::array<Wide, 4>;  // row by row: xx, xy, yx, yy

Matrix Times(const Matrix& p, const Matrix& q) {
  return {p[0] * q[0] + p[1] * q[2], p[0] * q[1] + p[1] * q[3], p[2] * q[0] + p[3] * q[2],
          p[2] * q[1] + p[3] * q[3]};
}

Truth TruthOf(const Matrix& f) {
  const Wide bxx = f[0] * f[0] + f[1] * f[1];
  const Wide bxy = f[0] * f[2] + f[1] * f[3];
  const Wide byy = f[2] * f[2] + f[3] * f[3];
  const Wide det = f[0] * f[3] - f[1] * f[2];
  const Wide l1 = (bxx + byy) / 2 + std::hypot((bxx - byy) / 2, bxy);
  const Wide l2 = det * det / l1;
  const Wide degrees = 180 / 3.141592653589793238462643383279502884L;
  Truth t;
  t.s1 = static_cast<double>(std::sqrt(l1));
  t.s2 = static_cast<double>(std::sqrt(l2));
  t.longAngle = static_cast<double>(-0.5L * std::atan2(2 * bxy, bxx - byy) * degrees);
  const Wide r1 = 1 / l1, r2 = 1 / l2;  // reciprocal quadratic elongations
  const Wide d = 0.5L * std::acos((r2 + r1 - 2) / (r2 - r1)) * degrees;
  t.lnfe1 = static_cast<double>(t.longAngle - d);
  t.lnfe2 = static_cast<double>(t.longAngle + d);
  return t;
}

// The fit against the truth: stretches to a relative 1e-6, directions to
// 1e-6 degrees, whatever the orientation and however long the ellipse.
void ExpectFitsTruth(const StrainEllipse& e, const Truth& t, const std::string& name) {
  ASSERT_TRUE(e.Accepted()) << name;
  EXPECT_TRUE(AllFinite(e)) << name;
  EXPECT_NEAR(e.s1 / t.s1, 1, 1e-6) << name << " s1 " << e.s1 << " for " << t.s1;
  EXPECT_NEAR(e.s2 / t.s2, 1, 1e-6) << name << " s2 " << e.s2 << " for " << t.s2;
  EXPECT_LT(LineAngleDistance(e.longAngle, t.longAngle), 1e-6) << name << " " << e.longAngle;
  EXPECT_LT(LineAngleDistance(e.shortAngle, t.longAngle + 90), 1e-6) << name << " " << e.shortAngle;
  // Which line is the first depends on the reduction of the long axis's
  // angle; the pair is what the readers show.
  const bool same = LineAngleDistance(e.lnfe1, t.lnfe1) + LineAngleDistance(e.lnfe2, t.lnfe2) <=
                    LineAngleDistance(e.lnfe1, t.lnfe2) + LineAngleDistance(e.lnfe2, t.lnfe1);
  EXPECT_LT(LineAngleDistance(e.lnfe1, same ? t.lnfe1 : t.lnfe2), 1e-6) << name << " " << e.lnfe1;
  EXPECT_LT(LineAngleDistance(e.lnfe2, same ? t.lnfe2 : t.lnfe1), 1e-6) << name << " " << e.lnfe2;
  for (double a : {e.longAngle, e.shortAngle}) {
    EXPECT_LE(a, 90) << name;
    EXPECT_GT(a, -90) << name;
  }
}

// The circle of a placed model carried by F about its centre, each point
// rounded once to the doubles the model holds.
void Deform(ModelState& m, const Matrix& f) {
  for (int i = 1; i <= kCirclePoints; ++i) {
    const Wide dx = static_cast<Wide>(m.circCoords[i].x) - m.CircCenter.x;
    const Wide dy = static_cast<Wide>(m.circCoords[i].y) - m.CircCenter.y;
    m.circCoords[i].x = static_cast<double>(m.CircCenter.x + f[0] * dx + f[1] * dy);
    m.circCoords[i].y = static_cast<double>(m.CircCenter.y + f[2] * dx + f[3] * dy);
  }
}

// An oblique ellipse used to cost the fit its digits long before the circle
// was drawn out of recognition: at 45 degrees a stretch of 15 was already a
// thousandth off. Every orientation, up to an axis ratio of 1e9.
TEST(EllipseFit, AnyOrientationAndLargeStrain) {
  const Wide radians = 3.141592653589793238462643383279502884L / 180;
  for (double angle : {0.0, 0.5, 2.0, 10.0, 30.0, 45.0, 60.0, 89.5, 90.0, -30.0, -89.0, 135.0}) {
    for (double s1 : {1.5, 10.0, 100.0, 1000.0, 31622.776601683792}) {
      Model t;
      // The long axis counter-clockwise on the screen is clockwise in the
      // frame whose y grows downward.
      const Wide c = std::cos(angle * radians), s = std::sin(angle * radians);
      const Matrix f = Times({c, s, -s, c}, {s1, 0, 0, 1 / static_cast<Wide>(s1)});
      Deform(t.m, f);
      ExpectFitsTruth(FitStrainEllipse(t.m), TruthOf(f),
                      "angle " + std::to_string(angle) + " s1 " + std::to_string(s1));
    }
  }
}

// A sequence as a class runs it: three pure shears of stretch 1.2, then
// general shears of stretch 0.5 with shear strain 1 pressed again and again.
// The fifth step's ellipse had lost 4 % of its area and from the sixth the fit
// was refused; a pure shear of 16 turned by 30 degrees was refused as well.
TEST(EllipseFit, GeneralShearSequenceStaysExact) {
  Model t;
  Matrix f = {1, 0, 0, 1};
  const double ex = 0.2, ey = 1 / 1.2 - 1;
  for (int i = 0; i < 3; ++i) {
    t.Pure(ex, ey);
    f = Times({1 + ex, 0, 0, 1 + ey}, f);
  }
  const double a = 0.5, gam = 1;
  const Wide G = gam * (a - 1 / static_cast<Wide>(a)) / (2 * std::log(static_cast<Wide>(a)));
  for (int step = 4; step <= 11; ++step) {
    t.m.ex = a - 1;
    t.m.gam = gam;
    t.Step(GeneralT);
    f = Times({a, -G, 0, 1 / static_cast<Wide>(a)}, f);
    ExpectFitsTruth(FitStrainEllipse(t.m), TruthOf(f), "step " + std::to_string(step));
  }

  Model turned;
  turned.Pure(15, 1.0 / 16 - 1);
  ASSERT_TRUE(RotateObjects(turned.m, 30, false));
  const Wide c = std::cos(-30 * 3.141592653589793238462643383279502884L / 180);
  const Wide s = std::sin(-30 * 3.141592653589793238462643383279502884L / 180);
  ExpectFitsTruth(FitStrainEllipse(turned.m), TruthOf(Times({c, s, -s, c}, {16, 0, 0, 1.0L / 16})),
                  "stretch 16 turned by 30");
}

// Beyond what the doubles of the points can hold, the short axis is lost in
// the rounding of the coordinates: the fit is refused, with nothing
// non-finite, rather than giving a width made of rounding noise.
TEST(EllipseFit, ShortAxisLostInRoundingIsRefused) {
  for (double angle : {0.0, 30.0, 45.0}) {
    for (double s1 : {1e8, 1e12}) {
      Model t;
      const Wide r = angle * 3.141592653589793238462643383279502884L / 180;
      const Wide c = std::cos(r), s = std::sin(r);
      Deform(t.m, Times({c, s, -s, c}, {s1, 0, 0, 1 / static_cast<Wide>(s1)}));
      const StrainEllipse e = FitStrainEllipse(t.m);
      EXPECT_FALSE(e.Accepted()) << angle << " " << s1 << " " << e.s1 << " " << e.s2;
      EXPECT_TRUE(AllFinite(e)) << angle << " " << s1;
      EXPECT_TRUE(StrainEllipseLost(t.m, e));
    }
  }
}

TEST(EllipseFit, RejectsWithoutNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::string name;
    std::function<void(ModelState&)> spoil;
  };
  const std::vector<Case> cases = {
      {"no object yet", [](ModelState& m) { m = ModelState{}; }},
      {"circRad 0", [](ModelState& m) { m.circRad = 0; }},
      {"circRad negative", [](ModelState& m) { m.circRad = -5; }},
      {"circRad NaN", [nan](ModelState& m) { m.circRad = nan; }},
      {"points at the centre",
       [](ModelState& m) { for (int i = 1; i <= kCirclePoints; ++i) m.circCoords[i] = m.CircCenter; }},
      {"points on a line",
       [](ModelState& m) { for (int i = 1; i <= kCirclePoints; ++i) m.circCoords[i].y = m.CircCenter.y; }},
      {"a point not a number", [nan](ModelState& m) { m.circCoords[5].x = nan; }},
      {"area doubled",
       [](ModelState& m) { for (int i = 1; i <= kCirclePoints; ++i) m.circCoords[i].x = 2 * m.circCoords[i].x - 600; }},
  };
  for (const Case& c : cases) {
    Model t;
    c.spoil(t.m);
    std::array<double, 8> r = {0, 0, 7, 0, 0, 0, 7, 7};
    EllipseFit(t.m, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
    EXPECT_EQ(r[2], 0) << c.name;
    for (double v : r) EXPECT_TRUE(std::isfinite(v)) << c.name;
    EXPECT_EQ(r[6], 7) << c.name;  // lines of no finite elongation not written
    EXPECT_EQ(r[7], 7) << c.name;
  }
}

// The area test rejects only beyond 10 %: a fit whose area is exactly 10 %
// off is kept. circRad does not enter the fitted axes, so for a series of
// slightly different deformations a radius is sought (a few units in the last
// place around the exact one) for which the test's quotient, computed as the
// fit computes it, comes out as exactly 0.1.
TEST(EllipseFit, AreaExactlyTenPercentOffIsAccepted) {
  const double pi = 3.141592653589793;
  for (double factor : {1 / 1.1, 1 / 0.9}) {  // ellipse 10 % larger, 10 % smaller
    bool found = false;
    for (int i = 0; i < 2000 && !found; ++i) {
      Model t;
      const double ex = 0.2 + i * 1e-7;
      t.Pure(ex, 1 / (1 + ex) - 1);
      const StrainEllipse fitted = FitStrainEllipse(t.m);
      ASSERT_TRUE(fitted.Accepted());
      const double area = fitted.longAxis * fitted.shortAxis * pi * 0.25;
      const auto offBy = [area, pi](double r) {
        const double a0 = r * r * pi;
        return std::fabs(area - a0) / a0;
      };
      double r = std::sqrt(area * factor / pi);
      for (int k = 0; k < 4; ++k) r = std::nextafter(r, 0.0);
      for (int k = 0; k < 8 && offBy(r) != 0.1; ++k) r = std::nextafter(r, 2 * r);
      if (offBy(r) != 0.1) continue;
      found = true;
      t.m.circRad = r;
      EXPECT_TRUE(FitStrainEllipse(t.m).Accepted()) << factor;
      // Away from the circle's area until the quotient exceeds 0.1.
      const double away = factor < 1 ? 0.0 : 2 * r;
      while (!(offBy(r) > 0.1)) r = std::nextafter(r, away);
      t.m.circRad = r;
      EXPECT_FALSE(FitStrainEllipse(t.m).Accepted()) << factor;
    }
    EXPECT_TRUE(found) << factor;
  }
}

}  // namespace
}  // namespace qd
