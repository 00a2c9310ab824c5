#pragma once
// The finite strain ellipse, fitted by least squares to the 72 points of the
// deformed circle about CircCenter.

#include <string_view>

#include "model/model_state.h"

namespace qd {

// Full axis lengths (pixels), principal stretches, axis angles and the two
// lines of no finite elongation (degrees, counter-clockwise positive). A
// rejected fit is told by s1 == 0; results the fit does not reach keep the
// values passed in. The fit is rejected when circRad is not positive, when the
// points give no ellipse (a zero determinant, a collapsed circle), when the
// short axis is lost in the rounding of their coordinates or when its area is
// more than 10 % off the circle's; it writes no NaN or infinity. The ellipse
// is the least-squares one the points hold, to a relative 1e-6 or better at
// any orientation for axis ratios up to 1e9. With
// no measurable strain the lines of no finite elongation lie 45 degrees either
// side of the long axis; where every direction lengthens (or shortens) they
// take the direction that changes least.
void EllipseFit(const ModelState& m, double& longAxis, double& shortAxis, double& s1, double& s2,
                double& longAngle, double& shortAngle, double& lnfe1, double& lnfe2);

struct StrainEllipse {
  double longAxis = 0;
  double shortAxis = 0;
  double s1 = 0;
  double s2 = 0;
  double longAngle = 0;
  double shortAngle = 0;
  double lnfe1 = 0;
  double lnfe2 = 0;
  bool Accepted() const { return s1 != 0; }
};

// EllipseFit with all eight results starting at 0, as every caller uses it.
StrainEllipse FitStrainEllipse(const ModelState& m);

// Whether the model has a circle whose ellipse the fit refused: deformed
// beyond what the precision of its points can measure, or damaged in a file.
// Then nothing shows numbers from the fit; the readers say this instead. A
// model without a circle has no ellipse to lose.
bool StrainEllipseLost(const ModelState& m, const StrainEllipse& fit);
inline constexpr std::string_view kStrainEllipseLost = "the strain ellipse cannot be measured any more";

// The orientations of the two lines of no finite elongation for accepted
// stretches s1 >= s2 > 0 and the long axis at longAngle (degrees, before its
// reduction to at most 90): longAngle -+ d, each reduced by 180 when above 90.
// Without measurable strain d is 45 and both end up within -90..90.
void LinesOfNoFiniteElongation(double longAngle, double s1, double s2, double& lnfe1, double& lnfe2);

}  // namespace qd
