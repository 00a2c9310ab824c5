#pragma once
// The program's one value of pi, for every module that turns angles into
// points: the ellipse fit, the flattening of ovals and arcs, the PDF page.

namespace qd {

// Half a turn, in radians, to the precision of a long double.
inline constexpr long double kPiLong = 3.141592653589793238462643383279502884L;
// The same, as a double: the double nearest to pi.
inline constexpr double kPi = static_cast<double>(kPiLong);
static_assert(kPi == 3.141592653589793, "pi as a double");

}  // namespace qd
