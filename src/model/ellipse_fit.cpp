#include "model/ellipse_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qd {

namespace {

// The program's own values of pi/4 and pi.
constexpr double kQuarterPi = 0.785398163397206;
constexpr double kPi = 3.141592653589793;

bool Finite(double v) { return std::isfinite(v); }

double AtMost90(double angle) { return angle > 90 ? angle - 180 : angle; }

// The angle d in degrees between the long axis and each line of no finite
// elongation, for accepted stretches s1 >= s2 > 0.
//
// Where both stretches lie on the same side of 1 (only floating-point error
// does that for steps that keep the area) no such line exists and the arc
// cosine's argument leaves -1..1; it is clamped, which gives the direction
// nearest to no elongation: the long axis when both shorten, the short axis
// when both lengthen.
//
// Without measurable strain (the stretches equal within rounding, as for an
// undeformed circle) every direction keeps its length and the quotient is
// rounding noise or 0/0; d is then 45 degrees, the limit of a vanishing
// area-keeping strain, so the two lines stay perpendicular and finite.
bool WithoutMeasurableStrain(double s1, double s2) { return s1 - s2 <= 1e-9 * s1; }

double HalfAngleOfNoElongation(double s1, double s2) {
  if (WithoutMeasurableStrain(s1, s2)) return 45;
  const double l1 = 1 / (s1 * s1);
  const double l2 = 1 / (s2 * s2);
  const double cosU = std::clamp((l2 + l1 - 2) / (l2 - l1), -1.0, 1.0);
  return std::acos(cosU) * 0.5 * kDegreesPerRadian;
}

}  // namespace

void EllipseFit(const ModelState& m, double& longAxis, double& shortAxis, double& s1, double& s2,
                double& longAngle, double& shortAngle, double& lnfe1, double& lnfe2) {
  const double r = m.circRad;
  // Before any circle exists the stretches would divide by zero.
  if (!(r > 0) || !Finite(r)) {
    s1 = 0;
    return;
  }

  // Moments of the deformed circle about its centre, the fixed point of
  // every step.
  double sx4 = 0, sx3y = 0, sx2y2 = 0, sxy3 = 0, sy4 = 0, sxx = 0, sxy = 0, syy = 0;
  for (int i = 1; i <= kCirclePoints; ++i) {
    const double dx = m.circCoords[i].x - m.CircCenter.x;
    const double dy = m.circCoords[i].y - m.CircCenter.y;
    sx4 += dx * dx * dx * dx;
    sx3y += dx * dx * dx * dy;
    sx2y2 += dx * dx * dy * dy;
    sxy3 += dx * dy * dy * dy;
    sy4 += dy * dy * dy * dy;
    sxx += dx * dx;
    sxy += dx * dy;
    syy += dy * dy;
  }

  // Least squares for the centred conic A dx^2 + B dx dy + C dy^2 = 1, by
  // Cramer's rule on the normal equations.
  const double d = sx4 * sx2y2 * sy4 + 2 * sx2y2 * sx3y * sxy3 - sx2y2 * sx2y2 * sx2y2 -
                   sx4 * sxy3 * sxy3 - sy4 * sx3y * sx3y;
  if (d == 0 || !Finite(d)) {
    s1 = 0;  // a degenerate point set (collapsed circle): no ellipse
    return;
  }
  const double A = (sx2y2 * sy4 * sxx + sx2y2 * sxy3 * sxy + sx3y * sxy3 * syy -
                    sx2y2 * sx2y2 * syy - sxy3 * sxy3 * sxx - sy4 * sx3y * sxy) / d;
  const double B = (sx2y2 * sxy3 * sxx + sx4 * sy4 * sxy + sx2y2 * sx3y * syy -
                    sx2y2 * sx2y2 * sxy - sx4 * sxy3 * syy - sy4 * sx3y * sxx) / d;
  const double C = (sx2y2 * sx3y * sxy + sx3y * sxy3 * sxx + sx4 * sx2y2 * syy -
                    sx2y2 * sx2y2 * sxx - sx3y * sx3y * syy - sx4 * sxy3 * sxy) / d;
  if (!Finite(A) || !Finite(B) || !Finite(C)) {
    s1 = 0;
    return;
  }

  const double theta = A != C ? 0.5 * std::atan(B / (A - C)) : kQuarterPi;
  const double cs = std::cos(theta);
  const double sn = std::sin(theta);
  const double q1 = A * cs * cs + B * cs * sn + C * sn * sn;
  const double q2 = A * sn * sn - B * cs * sn + C * cs * cs;

  // y grows downward on the screen, so the angles change sign.
  const double thetaDeg = theta * kDegreesPerRadian;
  longAngle = -(thetaDeg - 90);
  shortAngle = -thetaDeg;

  // An axis is only written where the conic is a real ellipse along it; the
  // label "long" is settled by the sort below.
  if (q2 > 0 && Finite(2 * std::sqrt(1 / q2))) longAxis = 2 * std::sqrt(1 / q2);
  if (q1 > 0 && Finite(2 * std::sqrt(1 / q1))) shortAxis = 2 * std::sqrt(1 / q1);
  s1 = longAxis / (2 * r);
  s2 = shortAxis / (2 * r);

  // Steps keep the area; a fit more than 10 % off is not the circle's ellipse.
  // A stretch that is not a number fails the test as well.
  const double a0 = r * r * kPi;
  const double area = longAxis * shortAxis * kPi * 0.25;
  if (!Finite(s1) || !Finite(s2) || !(std::fabs(area - a0) / a0 <= 0.1)) {
    s1 = 0;
    if (!Finite(s2)) s2 = 0;
    return;
  }

  if (s2 > s1) {
    std::swap(s1, s2);
    std::swap(longAxis, shortAxis);
    std::swap(longAngle, shortAngle);
  }

  LinesOfNoFiniteElongation(longAngle, s1, s2, lnfe1, lnfe2);
  longAngle = AtMost90(longAngle);
  shortAngle = AtMost90(shortAngle);
}

void LinesOfNoFiniteElongation(double longAngle, double s1, double s2, double& lnfe1, double& lnfe2) {
  // The directions at +-d from the long axis where the reciprocal quadratic
  // elongation is 1.
  const double half = HalfAngleOfNoElongation(s1, s2);
  lnfe1 = AtMost90(longAngle - half);
  lnfe2 = AtMost90(longAngle + half);
  // The +-45 degrees of an unstrained circle are our own; with the one-sided
  // reduction above they can fall below -90 (-126.57 for a long axis at
  // -81.57). Brought into -90..90, they lie in the range every other angle of
  // the program shows. Measured strain keeps the reduction as it is.
  if (WithoutMeasurableStrain(s1, s2)) {
    if (lnfe1 < -90) lnfe1 += 180;
    if (lnfe2 < -90) lnfe2 += 180;
  }
}

StrainEllipse FitStrainEllipse(const ModelState& m) {
  StrainEllipse e;
  EllipseFit(m, e.longAxis, e.shortAxis, e.s1, e.s2, e.longAngle, e.shortAngle, e.lnfe1, e.lnfe2);
  return e;
}

}  // namespace qd
