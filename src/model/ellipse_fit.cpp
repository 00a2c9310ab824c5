#include "model/ellipse_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "model/geometry.h"
#include "platform/math_constants.h"

namespace qd {

namespace {

// The program's own value of pi/4, a little below the double nearest to it.
constexpr double kQuarterPi = 0.785398163397206;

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

// The fitted conic's principal direction theta (radians in the y-down frame,
// within -45..45 degrees) and the full axis lengths along it and across it;
// a length of 0 marks an axis along which the conic is no real ellipse.
struct Axes {
  double theta = 0;
  double along = 0;
  double across = 0;
};

// From the axes on: the angles, stretches, the area test, the ordering, the
// lines of no finite elongation and the angle range, for both ways of fitting.
// An axis of length 0 keeps the value passed in. Returns whether the fit is
// accepted.
bool Finish(const Axes& axes, double r, StrainEllipse& out) {
  // y grows downward on the screen, so the angles change sign.
  const double thetaDeg = axes.theta * kDegreesPerRadian;
  out.longAngle = -(thetaDeg - 90);
  out.shortAngle = -thetaDeg;

  // An axis is only written where the conic is a real ellipse along it; the
  // label "long" is settled by the sort below.
  if (axes.across > 0) out.longAxis = axes.across;
  if (axes.along > 0) out.shortAxis = axes.along;
  out.s1 = out.longAxis / (2 * r);
  out.s2 = out.shortAxis / (2 * r);

  // Steps keep the area; a fit more than 10 % off is not the circle's ellipse.
  // A stretch that is not a number fails the test as well.
  const double a0 = r * r * kPi;
  const double area = out.longAxis * out.shortAxis * kPi * 0.25;
  if (!Finite(out.s1) || !Finite(out.s2) || !(std::fabs(area - a0) / a0 <= 0.1)) {
    out.s1 = 0;
    if (!Finite(out.s2)) out.s2 = 0;
    return false;
  }

  if (out.s2 > out.s1) {
    std::swap(out.s1, out.s2);
    std::swap(out.longAxis, out.shortAxis);
    std::swap(out.longAngle, out.shortAngle);
  }

  LinesOfNoFiniteElongation(out.longAngle, out.s1, out.s2, out.lnfe1, out.lnfe2);
  out.longAngle = AtMost90(out.longAngle);
  out.shortAngle = AtMost90(out.shortAngle);
  return true;
}

// The sums of the normal equations of the centred conic
// A x^2 + B x y + C y^2 = 1 over a set of points.
template <typename T>
struct ConicMoments {
  T x4 = 0, x3y = 0, x2y2 = 0, xy3 = 0, y4 = 0, xx = 0, xy = 0, yy = 0;
  void Add(T x, T y) {
    x4 += x * x * x * x;
    x3y += x * x * x * y;
    x2y2 += x * x * y * y;
    xy3 += x * y * y * y;
    y4 += y * y * y * y;
    xx += x * x;
    xy += x * y;
    yy += y * y;
  }
};

// A, B and C of the least-squares conic, by Cramer's rule on the normal
// equations; false where they have no finite solution (a degenerate point
// set, such as a collapsed circle).
template <typename T>
bool SolveConic(const ConicMoments<T>& s, T& A, T& B, T& C) {
  const T d = s.x4 * s.x2y2 * s.y4 + 2 * s.x2y2 * s.x3y * s.xy3 - s.x2y2 * s.x2y2 * s.x2y2 -
              s.x4 * s.xy3 * s.xy3 - s.y4 * s.x3y * s.x3y;
  if (d == 0 || !std::isfinite(d)) return false;
  A = (s.x2y2 * s.y4 * s.xx + s.x2y2 * s.xy3 * s.xy + s.x3y * s.xy3 * s.yy - s.x2y2 * s.x2y2 * s.yy -
       s.xy3 * s.xy3 * s.xx - s.y4 * s.x3y * s.xy) / d;
  B = (s.x2y2 * s.xy3 * s.xx + s.x4 * s.y4 * s.xy + s.x2y2 * s.x3y * s.yy - s.x2y2 * s.x2y2 * s.xy -
       s.x4 * s.xy3 * s.yy - s.y4 * s.x3y * s.xx) / d;
  C = (s.x2y2 * s.x3y * s.xy + s.x3y * s.xy3 * s.xx + s.x4 * s.x2y2 * s.yy - s.x2y2 * s.x2y2 * s.xx -
       s.x3y * s.x3y * s.yy - s.x4 * s.xy3 * s.xy) / d;
  return std::isfinite(A) && std::isfinite(B) && std::isfinite(C);
}

// The least-squares conic from the normal equations in the frame of the
// screen, solved by Cramer's rule. Quick and exact to the last digits while
// the ellipse is moderately long or lies along x and y; oblique and long, the
// fourth-order moments lose their digits. Returns false where it reaches no
// axes (a degenerate point set).
bool ScreenFrameAxes(const ModelState& m, Axes& axes) {
  // Moments of the deformed circle about its centre, the fixed point of
  // every step.
  ConicMoments<double> sums;
  for (int i = 1; i <= kCirclePoints; ++i)
    sums.Add(m.circCoords[i].x - m.CircCenter.x, m.circCoords[i].y - m.CircCenter.y);
  double A = 0, B = 0, C = 0;
  if (!SolveConic(sums, A, B, C)) return false;

  axes.theta = A != C ? 0.5 * std::atan(B / (A - C)) : kQuarterPi;
  const double cs = std::cos(axes.theta);
  const double sn = std::sin(axes.theta);
  const double q1 = A * cs * cs + B * cs * sn + C * sn * sn;
  const double q2 = A * sn * sn - B * cs * sn + C * cs * cs;
  if (q1 > 0 && Finite(2 * std::sqrt(1 / q1))) axes.along = 2 * std::sqrt(1 / q1);
  if (q2 > 0 && Finite(2 * std::sqrt(1 / q2))) axes.across = 2 * std::sqrt(1 / q2);
  return true;
}

using Wide = long double;

constexpr Wide kWidePi = kPiLong;

// The same least-squares conic, solved where its normal equations are well
// conditioned: the points are turned into the principal frame of their
// second moments and each coordinate is scaled to unit spread, so that they
// lie near a unit circle. The residuals of a centred conic do not change
// under a linear change of coordinates, so this is the very fit of the
// screen frame, not an approximation to it; only the rounding differs. The
// sums are taken in extended precision, whose wider exponent also keeps
// fourth powers of far-flung points finite.
//
// Also tells whether the short axis stands clear of the rounding of the
// coordinates: a double holds a coordinate to a relative 2^-52, and where the
// short half-axis is within a thousand times that of the largest coordinate
// the points no longer determine the ellipse's width.
struct PrincipalFrameResult {
  bool ellipse = false;   // the points give a real ellipse
  bool resolved = false;  // and its short axis stands clear of the rounding
  Axes axes;
};

PrincipalFrameResult PrincipalFrameAxes(const ModelState& m) {
  PrincipalFrameResult out;
  std::array<Wide, kCirclePoints + 1> dx{}, dy{};
  Wide sxx = 0, sxy = 0, syy = 0;
  double largest = std::max(std::fabs(m.CircCenter.x), std::fabs(m.CircCenter.y));
  for (int i = 1; i <= kCirclePoints; ++i) {
    const Vertex& p = m.circCoords[i];
    if (!Finite(p.x) || !Finite(p.y)) return out;
    largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    dx[i] = static_cast<Wide>(p.x) - m.CircCenter.x;
    dy[i] = static_cast<Wide>(p.y) - m.CircCenter.y;
    sxx += dx[i] * dx[i];
    sxy += dx[i] * dy[i];
    syy += dy[i] * dy[i];
  }
  if (!Finite(largest)) return out;

  // The direction of largest spread, and the points in that frame.
  const Wide phi = 0.5L * std::atan2(2 * sxy, sxx - syy);
  const Wide c = std::cos(phi);
  const Wide s = std::sin(phi);
  std::array<Wide, kCirclePoints + 1> u{}, v{};
  Wide suu = 0, svv = 0;
  for (int i = 1; i <= kCirclePoints; ++i) {
    u[i] = c * dx[i] + s * dy[i];
    v[i] = c * dy[i] - s * dx[i];
    suu += u[i] * u[i];
    svv += v[i] * v[i];
  }
  const Wide su = std::sqrt(suu / kCirclePoints);
  const Wide sv = std::sqrt(svv / kCirclePoints);
  if (!(su > 0) || !(sv > 0)) return out;  // the points on a line, or all at the centre

  // The conic of the scaled points.
  ConicMoments<Wide> sums;
  for (int i = 1; i <= kCirclePoints; ++i) sums.Add(u[i] / su, v[i] / sv);
  Wide A = 0, B = 0, C = 0;
  if (!SolveConic(sums, A, B, C)) return out;

  // The conic A a^2 + B a b + C b^2 = 1 of the scaled points has the matrix
  // [[A, B/2], [B/2, C]]; in the principal frame it is that matrix with its
  // rows and columns divided by su and sv. Its larger eigenvalue has no
  // cancellation; the smaller is taken from the determinant, which the
  // scaled frame gives to full precision however long the ellipse.
  const Wide a = A / (su * su);
  const Wide b = B / (su * sv);
  const Wide cc = C / (sv * sv);
  const Wide det = (A * C - B * B / 4) / (su * su * sv * sv);
  const Wide larger = (a + cc) / 2 + std::hypot((a - cc) / 2, b / 2);
  if (!(larger > 0) || !(det > 0) || !std::isfinite(larger) || !std::isfinite(det)) return out;
  const Wide smaller = det / larger;
  if (!(smaller > 0)) return out;

  // The larger eigenvalue belongs to the direction psi of the principal
  // frame, which is the short axis; the long axis lies across it.
  const Wide psi = 0.5L * std::atan2(b, a - cc);
  const Wide shortHalf = 1 / std::sqrt(larger);
  const Wide longHalf = 1 / std::sqrt(smaller);
  const double longAxis = static_cast<double>(2 * longHalf);
  const double shortAxis = static_cast<double>(2 * shortHalf);
  if (!Finite(longAxis) || !Finite(shortAxis) || !(shortAxis > 0)) return out;
  out.ellipse = true;
  out.resolved = shortHalf > static_cast<Wide>(kResolvedSpacings) * (static_cast<Wide>(largest) * kSpacingPerUnit);

  // theta, the direction of one axis brought within -45..45 degrees as the
  // screen-frame fit gives it, with the lengths along it and across it.
  Wide alpha = phi + psi;  // the short axis, y-down, radians
  const Wide quarter = kWidePi / 4;
  const Wide half = kWidePi / 2;
  bool shortAlong = true;
  alpha = std::fmod(alpha, kWidePi);
  if (alpha > half) alpha -= kWidePi;
  if (alpha <= -half) alpha += kWidePi;
  if (alpha > quarter) {
    alpha -= half;
    shortAlong = false;
  } else if (alpha < -quarter) {
    alpha += half;
    shortAlong = false;
  }
  out.axes.theta = static_cast<double>(alpha);
  out.axes.along = shortAlong ? shortAxis : longAxis;
  out.axes.across = shortAlong ? longAxis : shortAxis;
  return out;
}

// Orientations are lines: 90 and -90 degrees are the same direction.
double LineAngleDistance(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 180.0);
  return std::min(d, 180 - d);
}

// Whether two fits give the same ellipse within far less than any reader
// shows: the axes within a relative 1e-9, the long axis and the lines of no
// finite elongation within 1e-7 degrees. Directions are only compared where
// the strain is measurable; without it they are rounding noise in both.
bool SameEllipse(const StrainEllipse& p, const StrainEllipse& q) {
  const auto longest = [](const StrainEllipse& r) { return std::max(r.longAxis, r.shortAxis); };
  const auto shortest = [](const StrainEllipse& r) { return std::min(r.longAxis, r.shortAxis); };
  const auto longDirection = [](const StrainEllipse& r) {
    return r.longAxis >= r.shortAxis ? r.longAngle : r.shortAngle;
  };
  const auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-9 * std::fabs(y); };
  const double L = longest(q);
  const double S = shortest(q);
  if (!near(longest(p), L) || !near(shortest(p), S)) return false;
  if (WithoutMeasurableStrain(L, S)) return true;
  constexpr double kDegrees = 1e-7;
  if (!(LineAngleDistance(longDirection(p), longDirection(q)) <= kDegrees)) return false;
  if (p.s1 != 0 && q.s1 != 0)
    return LineAngleDistance(p.lnfe1, q.lnfe1) <= kDegrees && LineAngleDistance(p.lnfe2, q.lnfe2) <= kDegrees;
  return true;
}

// Whether the model has a circle to fit: before any circle exists the
// stretches would divide by zero.
bool HasCircle(const ModelState& m) { return m.circRad > 0 && Finite(m.circRad); }

// The fit, from the eight values the caller passed in.
StrainEllipse Fit(const ModelState& m, const StrainEllipse& passedIn) {
  const double r = m.circRad;
  // The screen-frame fit gives the results the program has always shown;
  // it is kept wherever the principal-frame fit confirms it, so that those
  // stay the same to the last bit, and replaced where it has lost its digits.
  StrainEllipse screen = passedIn;
  Axes screenAxes;
  bool bothScreenAxes = ScreenFrameAxes(m, screenAxes);
  bool screenAccepted = false;
  if (bothScreenAxes) {
    screenAccepted = Finish(screenAxes, r, screen);
    bothScreenAxes = screenAxes.along > 0 && screenAxes.across > 0;
  } else {
    screen.s1 = 0;  // a degenerate point set: no ellipse
  }

  const PrincipalFrameResult principal = PrincipalFrameAxes(m);
  if (!principal.ellipse || !principal.resolved) {
    // No ellipse the points can vouch for: refused, by the screen-frame fit
    // if it refused as well, or here.
    if (!screenAccepted) return screen;
    StrainEllipse refused = passedIn;
    refused.s1 = 0;
    return refused;
  }
  StrainEllipse wide = passedIn;
  Finish(principal.axes, r, wide);
  return bothScreenAxes && SameEllipse(screen, wide) ? screen : wide;
}

}  // namespace

void EllipseFit(const ModelState& m, double& longAxis, double& shortAxis, double& s1, double& s2,
                double& longAngle, double& shortAngle, double& lnfe1, double& lnfe2) {
  if (!HasCircle(m)) {
    s1 = 0;
    return;
  }
  const StrainEllipse e = Fit(m, {longAxis, shortAxis, s1, s2, longAngle, shortAngle, lnfe1, lnfe2});
  longAxis = e.longAxis;
  shortAxis = e.shortAxis;
  s1 = e.s1;
  s2 = e.s2;
  longAngle = e.longAngle;
  shortAngle = e.shortAngle;
  lnfe1 = e.lnfe1;
  lnfe2 = e.lnfe2;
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

bool StrainEllipseLost(const ModelState& m, const StrainEllipse& fit) { return HasCircle(m) && !fit.Accepted(); }

}  // namespace qd
