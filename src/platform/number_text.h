#pragma once
// The program's one number-to-text module. Every number the program shows or
// writes as text goes through here, so that the text never depends on the
// user's locale (a comma-decimal locale must not turn "0.5" into "0,5").

#include <cstdint>
#include <string>
#include <string_view>

namespace qd {

// Default conversion of a 64-bit float: at most 7 significant digits, trailing
// zeros and a trailing point dropped, "-0" written "0", exponent form only
// where the value needs it ("1.234568e+7", "1e-5"), "INF", "-INF", "NAN".
std::string NumberToText(double value);

// Plain decimal form for documents that must not hold exponents or words
// (SVG attribute values): the same 7 significant digits as NumberToText, but
// always written out in full ("12345680", "0.00001234568"), "-0" as "0". A
// value that is not finite gives "0": such a value has no place in a
// document, and callers leave out whatever would carry one.
std::string PlainNumberText(double value);
// The same, appended to `out` (no temporary string per number).
void AppendPlainNumberText(std::string& out, double value);

// A 32-bit float shows as the float it is: 0.1f gives "0.1".
std::string NumberToText(float value);

// Whole numbers in plain decimal.
std::string IntToText(std::int64_t value);

// Masked conversion: '#' an optional digit, '0' a required digit, '.' the
// decimal point, a leading '-' where a minus sign goes. Rounds half away from
// zero; an integer part longer than the mask is shown whole; no leading zero
// where the integer part of the mask is all '#' (0.25 under "-##.0#####" is
// ".25"); a negative value keeps its sign even under a mask without '-'; a
// value that rounds to zero has no sign; non-finite values as NumberToText.
// '#' after the point drops trailing zeros down to the last '0'; the point
// itself stays when no fraction digit remains (12 under "0.#####" is "12.").
// A mask without a point gives a whole number ("0000000000" pads to ten
// digits). Characters outside this notation are ignored.
std::string FormatMask(double value, std::string_view mask);

// Lenient text-to-number: the leading decimal number of the text (blanks,
// sign, digits, point, digits, exponent), otherwise 0. Never reads "inf",
// "nan" or hexadecimal; always the C locale. A number too large for a double
// gives an infinite value with its sign.
double ParseLenient(std::string_view text);

}  // namespace qd
