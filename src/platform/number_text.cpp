#include "platform/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

// Everything here is built on std::to_chars / std::from_chars: they ignore
// LC_NUMERIC, unlike the printf family and iostreams, so the text is the same
// whatever locale the user runs the program in.

namespace qd {
namespace {

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// True when |value| lies exactly halfway between two neighbours with
// `decimals` fraction digits. Writing |value| as m * 2^e with m odd, the value
// times 2 * 10^decimals is an odd integer exactly when e == -(decimals + 1):
// the odd factor 5^decimals cannot supply a missing power of two.
bool IsDecimalTie(double value, int decimals) {
  if (value == 0) return false;
  int exp2 = 0;
  const double fraction = std::frexp(std::fabs(value), &exp2);  // [0.5, 1)
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int e = exp2 - 53;
  while ((mantissa & 1u) == 0) {
    mantissa >>= 1;
    ++e;
  }
  return e == -(decimals + 1);
}

// Adds one unit in the last place to a string of decimal digits (with at most
// one '.'), carrying leftward; a carry out of the front adds a leading '1'.
void IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    char& c = digits[i];
    if (c == '.') continue;
    if (c != '9') {
      ++c;
      return;
    }
    c = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The magnitude of `value` in fixed notation with exactly `decimals` fraction
// digits, rounded half away from zero on the exact binary value.
// std::to_chars rounds exactly, but ties to even; a true tie is detected and
// rounded up by hand from the one-digit-longer (and therefore exact) text.
std::string FixedMagnitude(double magnitude, int decimals) {
  const bool tie = IsDecimalTie(magnitude, decimals);
  const int precision = tie ? decimals + 1 : decimals;
  // Integer part of the largest double: 309 digits.
  const std::size_t needed = 312 + static_cast<std::size_t>(precision);
  std::array<char, 400> small{};
  std::string large;
  char* first = small.data();
  char* last = first + small.size();
  if (needed > small.size()) {
    large.resize(needed);
    first = large.data();
    last = first + large.size();
  }
  const auto result = std::to_chars(first, last, magnitude, std::chars_format::fixed, precision);
  std::string digits(first, result.ptr);
  if (tie) {
    digits.pop_back();  // the exact '5'
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    IncrementDigits(digits);
  }
  return digits;
}

struct MaskLayout {
  bool hasPoint = false;
  int minIntDigits = 0;   // '0' characters before the point
  int fracDigits = 0;     // '#' and '0' characters after the point
  int minFracDigits = 0;  // up to and including the last '0' after the point
};

MaskLayout ReadMask(std::string_view mask) {
  MaskLayout layout;
  for (const char c : mask) {
    if (c == '.') {
      // Only the first point counts; any later one is ignored like other
      // characters outside the notation.
      layout.hasPoint = true;
      continue;
    }
    if (c != '#' && c != '0') continue;
    if (!layout.hasPoint) {
      if (c == '0') ++layout.minIntDigits;
    } else {
      ++layout.fracDigits;
      if (c == '0') layout.minFracDigits = layout.fracDigits;
    }
  }
  return layout;
}

// The %.7g digits of a finite value, both conversions' common start: 7
// significant digits, trailing zeros and point dropped, exponent form (with
// at least two exponent digits) where %g wants it. Returns the end.
using DigitBuffer = std::array<char, 32>;
char* SevenDigits(DigitBuffer& buffer, double value) {
  return std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7).ptr;
}

}  // namespace

std::string NumberToText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";  // also -0

  DigitBuffer buffer{};
  std::string text(buffer.data(), SevenDigits(buffer, value));

  // %g writes at least two exponent digits ("e+07"); show "e+7".
  const std::size_t e = text.find('e');
  if (e != std::string::npos) {
    std::size_t firstDigit = e + 2;  // after 'e' and its sign
    std::size_t end = firstDigit;
    while (end + 1 < text.size() && text[end] == '0') ++end;
    text.erase(firstDigit, end - firstDigit);
  }
  return text;
}

void AppendPlainNumberText(std::string& out, double value) {
  if (!std::isfinite(value) || value == 0) {
    out.push_back('0');
    return;
  }
  DigitBuffer buffer{};
  char* const first = buffer.data();
  char* const last = SevenDigits(buffer, value);
  char* const e = std::find(first, last, 'e');
  if (e == last) {  // already plain, the common case
    out.append(first, last);
    return;
  }

  // d.ddddddde+X: collect the significant digits (trailing zeros are already
  // gone) and the exponent, then put the point where the exponent says.
  std::array<char, 8> digits{};
  std::size_t count = 0;
  for (const char* c = first; c != e; ++c)
    if (*c >= '0' && *c <= '9' && count < digits.size()) digits[count++] = *c;
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), last, exponent);

  if (value < 0) out.push_back('-');
  const long long before = static_cast<long long>(exponent) + 1;  // digits before the point
  const auto n = static_cast<long long>(count);
  if (before <= 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-before), '0');
    out.append(digits.data(), count);
  } else if (before >= n) {
    out.append(digits.data(), count);
    out.append(static_cast<std::size_t>(before - n), '0');
  } else {
    out.append(digits.data(), static_cast<std::size_t>(before));
    out.push_back('.');
    out.append(digits.data() + before, static_cast<std::size_t>(n - before));
  }
}

std::string PlainNumberText(double value) {
  std::string text;
  AppendPlainNumberText(text, value);
  return text;
}

std::string NumberToText(float value) {
  // Widening is exact and the 7-digit rounding works on that exact value, so
  // 0.1f shows "0.1", not the digits of its nearest double-precision cousin.
  return NumberToText(static_cast<double>(value));
}

std::string IntToText(std::int64_t value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string FormatMask(double value, std::string_view mask) {
  if (!std::isfinite(value)) return NonFiniteText(value);

  const MaskLayout layout = ReadMask(mask);
  const std::string digits = FixedMagnitude(std::fabs(value), layout.fracDigits);

  const std::size_t point = digits.find('.');
  std::string_view intDigits(digits);
  std::string_view fracDigits;
  if (point != std::string::npos) {
    intDigits = std::string_view(digits).substr(0, point);
    fracDigits = std::string_view(digits).substr(point + 1);
  }

  // Leading zeros go; the mask's '0's put back as many as it requires.
  while (!intDigits.empty() && intDigits.front() == '0') intDigits.remove_prefix(1);
  // Optional fraction digits that are zero go as well.
  std::size_t fracLength = fracDigits.size();
  while (fracLength > static_cast<std::size_t>(layout.minFracDigits) && fracDigits[fracLength - 1] == '0')
    --fracLength;
  fracDigits = fracDigits.substr(0, fracLength);

  bool isZero = intDigits.empty();
  for (const char c : fracDigits) isZero = isZero && c == '0';

  std::string text;
  text.reserve(intDigits.size() + fracDigits.size() + static_cast<std::size_t>(layout.minIntDigits) + 2);
  // The sign shows for any negative value that does not round to zero, with
  // or without a '-' in the mask: dropping it would show a wrong number.
  if (value < 0 && !isZero) text.push_back('-');
  for (std::size_t i = intDigits.size(); i < static_cast<std::size_t>(layout.minIntDigits); ++i) text.push_back('0');
  text.append(intDigits);
  if (layout.hasPoint) {
    text.push_back('.');
    text.append(fracDigits);
  }
  return text;
}

double ParseLenient(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto isDigit = [&](std::size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };

  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t start = i;  // from_chars takes no '+', so the sign stays out

  // Decimal exponent of the leading significant digit, to tell overflow from
  // underflow when the value does not fit a double.
  long long leadExponent = 0;
  bool seenNonZero = false;
  std::size_t mantissaDigits = 0;
  while (isDigit(i)) {
    if (seenNonZero) {
      ++leadExponent;
    } else if (text[i] != '0') {
      seenNonZero = true;
    }
    ++mantissaDigits;
    ++i;
  }
  if (i < n && text[i] == '.') {
    ++i;
    while (isDigit(i)) {
      if (!seenNonZero) {
        --leadExponent;
        seenNonZero = text[i] != '0';
      }
      ++mantissaDigits;
      ++i;
    }
  }
  if (mantissaDigits == 0) return 0.0;  // "", "-", ".", "abc", "+.e5"

  // An exponent counts only with at least one digit: "1e" and "1e+" are 1.
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    bool expNegative = false;
    if (k < n && (text[k] == '+' || text[k] == '-')) {
      expNegative = text[k] == '-';
      ++k;
    }
    if (isDigit(k)) {
      long long exponent = 0;
      while (isDigit(k)) {
        // Saturate: far beyond any double's range, and no overflow.
        if (exponent < 1000000) exponent = exponent * 10 + (text[k] - '0');
        ++k;
      }
      leadExponent += expNegative ? -exponent : exponent;
      i = k;
    }
  }

  double value = 0.0;
  const char* first = text.data() + start;
  const char* last = text.data() + i;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone; the number is either beyond the
    // largest double or below the smallest one.
    value = (seenNonZero && leadExponent > 0) ? HUGE_VAL : 0.0;
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

}  // namespace qd
